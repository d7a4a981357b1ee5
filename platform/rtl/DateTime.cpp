#include "platform/rtl/DateTime.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/SysUtils.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace {

constexpr int64_t kDateDelta = 693594; // days from 0001-01-01 (day 1) to 1899-12-30
constexpr int64_t kMSecsPerDay = 86400000;
// Serial numbers of 0001-01-01 and 9999-12-31.
constexpr double kMinDate = -693593;
constexpr double kMaxDate = 2958465;

const int kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Day number since 0001-01-01 (that day being 1) and milliseconds of the day.
// Negative serials keep the time as their positive fraction, as the original.
// False for values outside the calendar.
bool toStamp(TDateTime value, int64_t& day, int64_t& msec) {
    if (!(value >= kMinDate - 1 && value < kMaxDate + 1)) return false;
    double whole = std::trunc(value);
    int64_t ms = std::llround(std::fabs(value - whole) * double(kMSecsPerDay));
    day = kDateDelta + int64_t(whole);
    if (ms >= kMSecsPerDay) {
        ms -= kMSecsPerDay;
        day += value >= 0 ? 1 : -1;
    }
    msec = ms;
    return day >= 1 && day <= kDateDelta + int64_t(kMaxDate);
}

void decodeDay(int64_t day, int& year, int& month, int& dayOfMonth) {
    const int64_t d1 = 365, d4 = d1 * 4 + 1, d100 = d4 * 25 - 1, d400 = d100 * 4 + 1;
    int64_t t = day - 1;
    int64_t y = 1;
    y += (t / d400) * 400;
    t %= d400;
    int64_t i = t / d100, d = t % d100;
    if (i == 4) {
        --i;
        d += d100;
    }
    y += i * 100;
    i = d / d4;
    d %= d4;
    y += i * 4;
    i = d / d1;
    d %= d1;
    if (i == 4) {
        --i;
        d += d1;
    }
    y += i;
    year = int(y);
    int m = 0;
    while (true) {
        int len = DaysInMonth(year, m + 1);
        if (d < len) break;
        d -= len;
        ++m;
    }
    month = m + 1;
    dayOfMonth = int(d) + 1;
}

std::string twoDigits(int n) {
    std::string s = std::to_string(n);
    return s.size() < 2 ? "0" + s : s;
}

std::string padded(int n, size_t width) {
    std::string s = std::to_string(n);
    if (s.size() < width) s.insert(0, width - s.size(), '0');
    return s;
}

bool startsWithNoCase(std::string_view s, size_t at, std::string_view prefix) {
    if (s.size() - at < prefix.size()) return false;
    return SameText(s.substr(at, prefix.size()), prefix);
}

// Whether a format asks for the 12-hour clock (holds am/pm, a/p or ampm
// outside quotes).
bool uses12Hour(std::string_view f) {
    char quote = 0;
    for (size_t i = 0; i < f.size(); ++i) {
        char c = f[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == 'a' || c == 'A') {
            if (startsWithNoCase(f, i, "am/pm") || startsWithNoCase(f, i, "a/p") ||
                startsWithNoCase(f, i, "ampm"))
                return true;
        }
    }
    return false;
}

class DateFormatter {
public:
    explicit DateFormatter(TDateTime value) {
        valid_ = toStamp(value, day_, msec_);
        if (valid_) {
            decodeDay(day_, year_, month_, mday_);
        } else {
            day_ = 0;
            msec_ = 0;
        }
        hour_ = int(msec_ / 3600000);
        min_ = int(msec_ / 60000 % 60);
        sec_ = int(msec_ / 1000 % 60);
        ms_ = int(msec_ % 1000);
    }

    void append(std::string_view f, int level) {
        if (f.empty() && level == 0) f = "c";
        const TFormatSettings& fs = FormatSettings();
        bool twelve = uses12Hour(f);
        char lastToken = 0;
        size_t i = 0;
        while (i < f.size()) {
            char c = f[i];
            char token = UpCase(c);
            size_t count = 1;
            bool letter = token >= 'A' && token <= 'Z';
            while (letter && i + count < f.size() && UpCase(f[i + count]) == token) ++count;
            // "m" right after an hour (separators between) is the minute.
            if (letter) {
                if (token == 'M' && lastToken == 'H') token = 'N';
                lastToken = token;
            }
            switch (token) {
            case '"':
            case '\'': {
                size_t end = f.find(c, i + 1);
                if (end == std::string_view::npos) end = f.size();
                out_.append(f.substr(i + 1, end - i - 1));
                i = end + 1;
                continue;
            }
            case 'Y':
                out_ += count <= 2 ? twoDigits(year_ % 100) : padded(year_, 4);
                break;
            case 'M':
                if (count == 1) {
                    out_ += std::to_string(month_);
                } else if (count == 2) {
                    out_ += twoDigits(month_);
                } else if (count == 3) {
                    out_ += valid_ ? fs.ShortMonthNames[size_t(month_ - 1)] : "";
                } else {
                    out_ += valid_ ? fs.LongMonthNames[size_t(month_ - 1)] : "";
                }
                break;
            case 'D':
                if (count == 1) {
                    out_ += std::to_string(mday_);
                } else if (count == 2) {
                    out_ += twoDigits(mday_);
                } else if (count == 3) {
                    out_ += valid_ ? fs.ShortDayNames[size_t(weekday())] : "";
                } else if (count == 4) {
                    out_ += valid_ ? fs.LongDayNames[size_t(weekday())] : "";
                } else if (level < 2) {
                    append(count == 5 ? fs.ShortDateFormat : fs.LongDateFormat, level + 1);
                }
                break;
            case 'H': {
                int h = hour_;
                if (twelve) {
                    h %= 12;
                    if (h == 0) h = 12;
                }
                out_ += count == 1 ? std::to_string(h) : twoDigits(h);
                break;
            }
            case 'N':
                out_ += count == 1 ? std::to_string(min_) : twoDigits(min_);
                break;
            case 'S':
                out_ += count == 1 ? std::to_string(sec_) : twoDigits(sec_);
                break;
            case 'Z':
                out_ += count == 1 ? std::to_string(ms_) : padded(ms_, 3);
                break;
            case 'T':
                if (level < 2)
                    append(count == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, level + 1);
                break;
            case 'C':
                if (level < 2) {
                    append(fs.ShortDateFormat, level + 1);
                    if (msec_ != 0) {
                        out_ += ' ';
                        append(fs.LongTimeFormat, level + 1);
                    }
                }
                break;
            case 'A':
                count = 1;
                if (startsWithNoCase(f, i, "am/pm")) {
                    out_.append(f.substr(hour_ >= 12 ? i + 3 : i, 2));
                    count = 5;
                } else if (startsWithNoCase(f, i, "a/p")) {
                    out_ += f[hour_ >= 12 ? i + 2 : i];
                    count = 3;
                } else if (startsWithNoCase(f, i, "ampm")) {
                    out_ += hour_ >= 12 ? fs.TimePMString : fs.TimeAMString;
                    count = 4;
                } else {
                    out_ += c;
                }
                break;
            case '/':
                count = 1;
                if (fs.DateSeparator) out_ += fs.DateSeparator;
                break;
            case ':':
                count = 1;
                if (fs.TimeSeparator) out_ += fs.TimeSeparator;
                break;
            default:
                // Other letters and characters stand for themselves.
                out_.append(f.substr(i, count));
                break;
            }
            i += count;
        }
    }

    std::string& result() { return out_; }

private:
    bool valid_ = false;
    int64_t day_ = 0, msec_ = 0;
    int year_ = 0, month_ = 0, mday_ = 0;
    int hour_ = 0, min_ = 0, sec_ = 0, ms_ = 0;
    std::string out_;

    // 0 = Sunday.
    int weekday() const { return int(day_ % 7); }
};

// ---- reading -------------------------------------------------------------

class Scanner {
public:
    explicit Scanner(std::string_view s) : s_(s) {}

    bool atEnd() const { return pos_ >= s_.size(); }
    size_t pos() const { return pos_; }
    void setPos(size_t p) { pos_ = p; }

    void blanks() {
        while (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;
    }

    bool number(int& value, int& length) {
        blanks();
        size_t start = pos_;
        int n = 0;
        while (pos_ < s_.size() && IsDigit(s_[pos_]) && n < 1000) n = n * 10 + (s_[pos_++] - '0');
        length = int(pos_ - start);
        if (length == 0) return false;
        value = n;
        return true;
    }

    bool character(char c) {
        blanks();
        if (c != 0 && pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    bool word(std::string_view w) {
        blanks();
        if (w.empty() || !startsWithNoCase(s_, pos_, w)) return false;
        pos_ += w.size();
        return true;
    }

private:
    std::string_view s_;
    size_t pos_ = 0;
};

enum class DateOrder { MDY, DMY, YMD };

DateOrder dateOrder(std::string_view format) {
    for (char c : format) {
        switch (UpCase(c)) {
        case 'D':
            return DateOrder::DMY;
        case 'M':
            return DateOrder::MDY;
        case 'Y':
            return DateOrder::YMD;
        default:
            break;
        }
    }
    return DateOrder::MDY;
}

int currentYear() {
    int y, m, d;
    DecodeDate(Date(), y, m, d);
    return y;
}

bool scanDate(Scanner& sc, TDateTime& value) {
    const TFormatSettings& fs = FormatSettings();
    DateOrder order = dateOrder(fs.ShortDateFormat);
    int n1, n2, n3, l1, l2, l3;
    int y, m, d;
    if (!(sc.number(n1, l1) && sc.character(fs.DateSeparator) && sc.number(n2, l2))) return false;
    if (sc.character(fs.DateSeparator)) {
        if (!sc.number(n3, l3)) return false;
        int yearLength;
        switch (order) {
        case DateOrder::MDY:
            y = n3, yearLength = l3, m = n1, d = n2;
            break;
        case DateOrder::DMY:
            y = n3, yearLength = l3, m = n2, d = n1;
            break;
        default:
            y = n1, yearLength = l1, m = n2, d = n3;
            break;
        }
        if (y <= 99 && yearLength <= 2) {
            int centuryBase = currentYear() - fs.TwoDigitYearCenturyWindow;
            y += centuryBase / 100 * 100;
            if (fs.TwoDigitYearCenturyWindow > 0 && y < centuryBase) y += 100;
        }
    } else {
        y = currentYear();
        if (order == DateOrder::DMY) {
            d = n1, m = n2;
        } else {
            m = n1, d = n2;
        }
    }
    sc.character(fs.DateSeparator);
    sc.blanks();
    return TryEncodeDate(y, m, d, value);
}

bool scanTime(Scanner& sc, TDateTime& value) {
    const TFormatSettings& fs = FormatSettings();
    int baseHour = -1;
    auto ampm = [&]() {
        if (sc.word(fs.TimeAMString) || sc.word("AM"))
            baseHour = 0;
        else if (sc.word(fs.TimePMString) || sc.word("PM"))
            baseHour = 12;
    };
    ampm();
    int hour, min = 0, sec = 0, msec = 0, len;
    if (!sc.number(hour, len)) return false;
    if (sc.character(fs.TimeSeparator)) {
        if (!sc.number(min, len)) return false;
        if (sc.character(fs.TimeSeparator)) {
            if (!sc.number(sec, len)) return false;
            if (sc.character(fs.DecimalSeparator) && !sc.number(msec, len)) return false;
        }
    }
    if (baseHour < 0) ampm();
    if (baseHour >= 0) {
        if (hour == 0 || hour > 12) return false;
        if (hour == 12) hour = 0;
        hour += baseHour;
    }
    sc.blanks();
    return TryEncodeTime(hour, min, sec, msec, value);
}

[[noreturn]] void convertError(std::string_view s, const char* what) {
    throw EConvertError("'" + std::string(s) + "' is not a valid " + what);
}

} // namespace

// ---- encoding ------------------------------------------------------------

bool IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDaysInMonth[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime& value) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month))
        return false;
    int64_t dayOfYear = day;
    for (int m = 1; m < month; ++m) dayOfYear += DaysInMonth(year, m);
    int64_t i = year - 1;
    value = double(i * 365 + i / 4 - i / 100 + i / 400 + dayOfYear - kDateDelta);
    return true;
}

bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& value) {
    if (hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 || sec > 59 || msec < 0 ||
        msec > 999)
        return false;
    value = double(int64_t(hour) * 3600000 + min * 60000 + sec * 1000 + msec) / kMSecsPerDay;
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime v;
    if (!TryEncodeDate(year, month, day, v)) throw EConvertError("Invalid argument to date encode");
    return v;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec) {
    TDateTime v;
    if (!TryEncodeTime(hour, min, sec, msec, v))
        throw EConvertError("Invalid argument to time encode");
    return v;
}

void DecodeDate(TDateTime value, int& year, int& month, int& day) {
    int64_t d, ms;
    if (!toStamp(value, d, ms)) {
        year = month = day = 0;
        return;
    }
    decodeDay(d, year, month, day);
}

void DecodeTime(TDateTime value, int& hour, int& min, int& sec, int& msec) {
    int64_t d, ms;
    if (!toStamp(value, d, ms)) ms = 0;
    hour = int(ms / 3600000);
    min = int(ms / 60000 % 60);
    sec = int(ms / 1000 % 60);
    msec = int(ms % 1000);
}

int DayOfWeek(TDateTime value) {
    int64_t d, ms;
    if (!toStamp(value, d, ms)) return 0;
    return int(d % 7) + 1;
}

// ---- clock ---------------------------------------------------------------

TDateTime Now() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    int ms = int(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm tm{};
    localtime_r(&t, &tm);
    return EncodeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday) +
           EncodeTime(tm.tm_hour, tm.tm_min, std::min(tm.tm_sec, 59), ms);
}

TDateTime Date() {
    return std::trunc(Now());
}

TDateTime Time() {
    TDateTime n = Now();
    return n - std::trunc(n);
}

// ---- text ----------------------------------------------------------------

std::string FormatDateTime(std::string_view format, TDateTime value) {
    DateFormatter f(value);
    f.append(format, 0);
    return std::move(f.result());
}

std::string DateToStr(TDateTime value) {
    return FormatDateTime("ddddd", value);
}
std::string TimeToStr(TDateTime value) {
    return FormatDateTime("tt", value);
}
std::string DateTimeToStr(TDateTime value) {
    return FormatDateTime("c", value);
}

bool TryStrToDate(std::string_view s, TDateTime& value) {
    Scanner sc(s);
    TDateTime d;
    if (!scanDate(sc, d) || !sc.atEnd()) return false;
    value = d;
    return true;
}

bool TryStrToTime(std::string_view s, TDateTime& value) {
    Scanner sc(s);
    TDateTime t;
    if (!scanTime(sc, t) || !sc.atEnd()) return false;
    value = t;
    return true;
}

bool TryStrToDateTime(std::string_view s, TDateTime& value) {
    Scanner sc(s);
    TDateTime d, t = 0;
    if (scanDate(sc, d) && (sc.atEnd() || (scanTime(sc, t) && sc.atEnd()))) {
        value = d >= 0 ? d + t : d - t;
        return true;
    }
    return TryStrToTime(s, value);
}

TDateTime StrToDate(std::string_view s) {
    TDateTime v;
    if (!TryStrToDate(s, v)) convertError(s, "date");
    return v;
}

TDateTime StrToTime(std::string_view s) {
    TDateTime v;
    if (!TryStrToTime(s, v)) convertError(s, "time");
    return v;
}

TDateTime StrToDateTime(std::string_view s) {
    TDateTime v;
    if (!TryStrToDateTime(s, v)) convertError(s, "date and time");
    return v;
}
