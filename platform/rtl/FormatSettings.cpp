#include "platform/rtl/FormatSettings.h"

TFormatSettings::TFormatSettings()
    : ShortMonthNames{"sty", "lut", "mar", "kwi",    "maj", "cze",
                      "lip", "sie", "wrz", "pa\x9F", "lis", "gru"},
      LongMonthNames{"stycze\xF1", "luty",       "marzec",      "kwiecie\xF1", "maj",
                     "czerwiec",   "lipiec",     "sierpie\xF1", "wrzesie\xF1", "pa\x9F\x64ziernik",
                     "listopad",   "grudzie\xF1"},
      ShortDayNames{"N", "Pn", "Wt", "\x8Cr", "Cz", "Pt", "So"},
      LongDayNames{"niedziela", "poniedzia\xB3\x65k", "wtorek", "\x9Croda",
                   "czwartek",  "pi\xB9tek",          "sobota"} {}

TFormatSettings& FormatSettings() {
    static TFormatSettings settings;
    return settings;
}

void ResetFormatSettings() {
    FormatSettings() = TFormatSettings();
}
