#include "shell/HighlighterChoice.h"

#include "platform/rtl/SysUtils.h"

const std::vector<THighlighterFilter>& DefaultHighlighterFilters() {
    static const std::vector<THighlighterFilter> filters = {
        {"htm", "*.brak"},
        {"qvHTMLSynt21", "*.htm;*.html;*.shtml;*.asp;*.php"},
        {"PerlSyn", "*.pl;*.pm;*.cgi"},
        {"JavaSyn", "*.java"},
        {"CSSSyn", "*.css"},
        {"JScriptSyn", "*.js"},
        {"PHP", "*.php;*.php3;*.phtml;*.inc"},
        {"mwPasSyn1", "*.pas;*.dpr;*.dpk;*.inc"},
        {"INI", "*.ini;*.tag"},
        {"DcjCppSyn1", "*.cpp;*.h;*.hpp"},
        {"SQLSyn", "*.sql"},
        {"qvASPSyn", "*.asp"},
        {"wmHTM", "", true},
        {"wmHTM2", "", true},
    };
    return filters;
}

bool MatchHighlighterFilter(std::string_view extension, std::string_view filter) {
    if (extension.empty() || filter.empty()) return false;
    const std::string_view list = filter.substr(1);
    size_t b = 0;
    while (b <= list.size()) {
        size_t e = list.find(';', b);
        if (e == std::string_view::npos) e = list.size();
        std::string_view entry = list.substr(b, e - b);
        if (const size_t dot = entry.find('.'); dot != std::string_view::npos)
            entry = entry.substr(dot + 1);
        if (SameText(entry, extension)) return true;
        b = e + 1;
    }
    return false;
}

THighlighterChoice ChooseHighlighter(std::string_view fileName,
                                     const std::vector<THighlighterFilter>& components,
                                     std::string_view current) {
    THighlighterChoice choice{std::string(current), false};
    std::string ext = ExtractFileExt(ExtractFileName(fileName));
    if (ext.size() < 2) return choice;
    ext = UpperCase(ext.substr(1));
    for (const auto& c : components) {
        if (c.MultiLanguage || !MatchHighlighterFilter(ext, c.Filter)) continue;
        choice.Component = c.Component;
        if (c.Component == "htm") {
            choice.Component = "wmHTM";
            choice.ExtraLineSpacing = true;
        } else if (c.Component == "qvHTMLSynt21") {
            choice.Component = "wmHTM2";
            choice.ExtraLineSpacing = true;
        }
        break;
    }
    return choice;
}
