#pragma once
// Which highlighter a document gets by its file's extension: the first of the
// main window's highlighter components, in the order the window owns them, whose
// extension list holds the extension.
#include <string>
#include <string_view>
#include <vector>

struct THighlighterFilter {
    std::string Component;      // the component's name on the main window ("PerlSyn")
    std::string Filter;         // its extension list ("*.pl;*.pm;*.cgi")
    bool MultiLanguage = false; // wmHTM and wmHTM2 take no part in the choice
};

// The main window's highlighter components in their order, with the extension
// lists they have before the settings replace them.
const std::vector<THighlighterFilter>& DefaultHighlighterFilters();

// True when extension (without its dot, any letter case) equals one entry of the
// list: the list's first character (the "*") is dropped, the rest is split at
// ";", and each entry counts from after its first ".".
bool MatchHighlighterFilter(std::string_view extension, std::string_view filter);

struct THighlighterChoice {
    std::string Component;         // the highlighter the editor gets
    bool ExtraLineSpacing = false; // the HTML highlighters set the editor's extra spacing to 1
};
// The choice for fileName, starting from the highlighter current (a new editor:
// "wmHTM"), which stays when nothing matches; a name without an extension matches
// nothing. The HTML highlighters htm and qvHTMLSynt21 are given as the
// multi-language wmHTM and wmHTM2.
THighlighterChoice ChooseHighlighter(std::string_view fileName,
                                     const std::vector<THighlighterFilter>& components,
                                     std::string_view current = "wmHTM");
