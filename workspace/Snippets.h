#pragma once
// Snippet files: "<name>.snp" (text) or "<name>.sns" (script) with the
// beginning part, "<name>.snp2"/".sns2" with the end part, and the shortcuts
// in "Snippets/shortcuts.ini" [Main] (full path = shortcut text).
#include <cstdint>
#include <string>
#include <vector>

// "Tekst" when the extension in upper case is ".SNP", else "Skrypt".
std::string SnippetKindText(const std::string& path);
// The capture field's text for a key press: the prefix of the exact set of
// modifiers, then the key's character or name; keyFound says whether the key
// itself gave a part (modifiers alone give none).
std::string ShortcutCaptureText(std::uint16_t key, bool shift, bool alt, bool ctrl, bool& keyFound);
// "Nowy folder " + the first number from 1 with no such folder in folder
// (a program string ending in "/").
std::string NewCategoryName(const std::string& folder);
// A name without any of " ' * / ? \ (and not empty, not "." or "..").
bool SnippetNameValid(const std::string& name);
// The message shown for a name that is not valid.
std::string SnippetNameMessage();
// "Skrót: " + the shortcut, or "Skrót: brak".
std::string SnippetShortcutStatus(const std::string& shortcut);

struct TSnippetShortcut {
    std::string actionName; // "SnactionList" + the key's position from 0
    std::string path;       // the snippet's full path
    std::string shortcut;   // its text ("Ctrl+Q")
    bool operator==(const TSnippetShortcut&) const = default;
};
// The keys of [Main] of iniFile in file order, those with an empty value
// skipped. A path that does not exist but runs through a "Snippets" folder is
// taken relative to snippetsFolder (the program's, ending in "/").
std::vector<TSnippetShortcut> ReadSnippetShortcuts(const std::string& iniFile,
                                                   const std::string& snippetsFolder);

// A text snippet put around the selection: the beginning without its final
// line break, the selection, the end without its final line break; caret is
// the offset just before the end part.
struct TSnippetText {
    std::string text;
    std::size_t caret = 0;
};
TSnippetText ComposeTextSnippet(const std::string& beginning, const std::string& selection,
                                const std::string& end);
// The file that holds the end part of path.
inline std::string SnippetEndFile(const std::string& path) {
    return path + "2";
}
