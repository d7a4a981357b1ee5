#include "shell/LoadConversion.h"

#include "platform/rtl/Exception.h"
#include "shell/MacroMarkers.h"
#include "shell/PageCharsets.h"
#include "shell/Uruchamiacz.h"

using macros::FindNoCase;
using macros::MatchesAt;

std::string TabsToBlanks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Runs between tabs are copied whole: every opened page passes here.
    size_t from = 0;
    for (size_t tab; (tab = text.find('\t', from)) != std::string_view::npos; from = tab + 1) {
        out.append(text.substr(from, tab - from));
        out.append(7, ' ');
    }
    out.append(text.substr(from));
    return out;
}

std::string KonwersjaWindows(std::string_view text, std::string_view editorHint,
                             const TPipelineSettings& settings, TFileEncoding* found) {
    TFileEncoding encoding;
    std::string_view body = text;
    if (body.substr(0, Utf8Bom.size()) == Utf8Bom) {
        encoding.Bom = true;
        body.remove_prefix(Utf8Bom.size());
    }
    std::string scratch = TabsToBlanks(body);
    try {
        scratch = CompleteMetaTag(scratch, editorHint, settings.GeneratorType);
    } catch (const Exception&) {
    }
    // An undeclared page in well-formed UTF-8 (or with the mark) is read, and
    // later written, as UTF-8.
    if (DeclaredCharset(scratch) == TDeclaredCharset::None &&
        (encoding.Bom || LooksLikeUtf8(scratch)))
        encoding.Charset = TSaveCharset::Utf8;
    const TSaveCharset charset = SaveCharset(scratch, settings.DefaultConversion, encoding);
    if (charset != TSaveCharset::Utf8 && encoding.Bom) {
        // The mark belongs to the text of a page read in another charset.
        scratch.insert(0, Utf8Bom);
        encoding.Bom = false;
    }
    switch (charset) {
    case TSaveCharset::Utf8:
        scratch = DecodePage(scratch, TPageEncoding::Utf8);
        break;
    case TSaveCharset::Iso88592:
        scratch = DecodePage(scratch, TPageEncoding::Iso88592);
        break;
    case TSaveCharset::None:
        scratch = Utf8ToWin(scratch);
        break;
    }
    if (found) *found = encoding;
    return scratch;
}

std::string PrepareMacros(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        // Text up to the next possible marker is copied whole: every opened
        // page passes here, and most hold no macro at all.
        if (text[i] != '<') {
            size_t lt = text.find('<', i);
            if (lt == std::string_view::npos) lt = text.size();
            out.append(text.substr(i, lt - i));
            i = lt;
            continue;
        }
        if (MatchesAt(text, i, macros::MarkerStart)) {
            const size_t kindAt = i + macros::MarkerStart.size();
            std::string placeholder, end;
            size_t after = kindAt;
            for (const auto& m : macros::Simple) {
                const std::string begin = macros::BeginMarker(m.Kind);
                if (MatchesAt(text, i, begin)) {
                    placeholder = m.Placeholder;
                    end = macros::EndMarker(m.Kind);
                    after = i + begin.size();
                    break;
                }
            }
            const std::string insertOpen = std::string(macros::InsertKind) + "(";
            if (placeholder.empty() && MatchesAt(text, kindAt, insertOpen)) {
                const size_t nameAt = kindAt + insertOpen.size();
                const size_t close = FindNoCase(text, ")-B-->", nameAt);
                if (close != std::string_view::npos) {
                    const std::string_view name = text.substr(nameAt, close - nameAt);
                    placeholder = std::string(macros::IncludeStart) + std::string(name) +
                                  std::string(macros::IncludeEnd);
                    end = macros::EndMarker(macros::InsertKindOf(name));
                    after = close + 6;
                }
            }
            if (!placeholder.empty()) {
                const size_t e = FindNoCase(text, end, after);
                if (e != std::string_view::npos) {
                    out += placeholder;
                    i = e + end.size();
                    continue;
                }
            }
        }
        out += text[i++];
    }
    return out;
}
