#include "shell/WindowCommands.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"

#include <QString>

std::string ImportAsHtml(const std::string& text, const std::string& emptyEnding) {
    std::string out;
    out.reserve(text.size() + text.size() / 8 + 8);
    const std::string br = "<br" + emptyEnding + ">\r\n";
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            out += br;
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            continue;
        }
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
        ++i;
    }
    // The last line without a line end is a line too.
    if (!text.empty() && text.back() != '\r' && text.back() != '\n') out += br;
    return out;
}

std::string PreviewCopyName(const std::string& documentPath, bool untitled,
                            const std::string& programDir) {
    if (untitled) return programDir + "Settings/kv~temp.html";
    return ExtractFilePath(documentPath) + "kv~temp" + ExtractFileExt(documentPath);
}

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::string ReadableAddress(const std::string& url) {
    static const std::string scheme = "file://";
    if (url.size() > scheme.size() && CompareText(url.substr(0, scheme.size()), scheme) == 0) {
        std::string rest = url.substr(scheme.size());
        // "file://localhost/a" names the same file as "file:///a".
        if (CompareText(rest.substr(0, 10), "localhost/") == 0) rest = rest.substr(9);
        std::string bytes;
        for (size_t i = 0; i < rest.size(); ++i) {
            int hi, lo;
            if (rest[i] == '%' && i + 2 < rest.size() && (hi = hexDigit(rest[i + 1])) >= 0 &&
                (lo = hexDigit(rest[i + 2])) >= 0) {
                bytes += char(hi * 16 + lo);
                i += 2;
            } else {
                bytes += rest[i];
            }
        }
        return programPath(bytes);
    }
    std::string out = url;
    for (size_t p = 0; (p = out.find("%20", p)) != std::string::npos; ++p) out.replace(p, 3, " ");
    return out;
}

std::string ShortcutGroupPrefix(int helpContext) {
    static const char* const groups[] = {"Tekst: ", "Ramki: ", "Tabele: ", "Formularze: ", "Listy: ",
                                         nullptr,   nullptr,   "Generator: ", "PHP: "};
    if (helpContext == 10) return fromQt(QString::fromUtf8("Wyrównanie: "));
    if (helpContext == 11) return fromQt(QString::fromUtf8("Nagłówek: "));
    if (helpContext >= 5 && helpContext <= 13 && groups[helpContext - 5])
        return groups[helpContext - 5];
    return {};
}
