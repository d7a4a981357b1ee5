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
// Whether the name holds any of " ' * / ? \.
bool SnippetNameHasBadCharacter(const std::string& name);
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

// The snippets of a category folder (a program string ending in "/"), its own
// files only, matching "*.snp;*.sns", in case-insensitive name order.
std::vector<std::string> ListSnippetFiles(const std::string& folder);
// folder + name + ".sns" for a script, ".snp" for a text.
std::string SnippetFileName(const std::string& folder, const std::string& name, bool script);
// Whether writing target would replace a snippet other than the one at oldPath
// (empty for a new snippet).
bool SnippetReplacesAnother(const std::string& target, const std::string& oldPath);
// Writes the beginning to target and a non-blank end to its "2" file, each
// atomically; only then removes what this save did not rewrite: the "2" file of
// target when the end is blank, and oldPath with its "2" file when the path
// changed. A failed write leaves every old file as it was.
void SaveSnippetFiles(const std::string& target, const std::string& beginning,
                      const std::string& end, const std::string& oldPath);
// Removes the snippet file and its "2" file.
void DeleteSnippetFiles(const std::string& path);
// The beginning part followed by the end part (when its file exists).
std::string SnippetPreviewText(const std::string& path);

// The shortcut of the snippet at path in iniFile ("" when none); keys written
// on another machine are matched as ReadSnippetShortcuts resolves them.
std::string SnippetShortcutOf(const std::string& iniFile, const std::string& snippetsFolder,
                              const std::string& path);
// Gives the snippet at path its shortcut (an empty one removes its key) and,
// when oldPath differs, removes the keys of oldPath.
void SetSnippetShortcut(const std::string& iniFile, const std::string& snippetsFolder,
                        const std::string& path, const std::string& shortcut,
                        const std::string& oldPath = {});
