#pragma once
// The window-free parts of the main window's own commands: the import
// transform, the preview copy's name, the preview's address made readable and
// the shortcut list's group prefixes. Texts are Windows-1250.
#include <string>

// A text file as HTML: "&", "<" and ">" escaped ("&" first, so the others'
// entities stay intact), "<br" + emptyEnding + ">" at the end of every line,
// each line ended by CR LF. Any line end of the input is accepted.
std::string ImportAsHtml(const std::string& text, const std::string& emptyEnding);

// The preview copy of a document: programDir + "Settings/kv~temp.html" for an
// untitled one, else "kv~temp" + the document's extension in its folder.
std::string PreviewCopyName(const std::string& documentPath, bool untitled,
                            const std::string& programDir);

// The preview's address as the address box shows it: a file:// address becomes
// its local path (leading "/" kept, every %XX decoded from the file system's
// UTF-8 into the program's code page); any other address has each "%20" as a blank.
std::string ReadableAddress(const std::string& url);

// The shortcut list's caption prefix for an action's help context ("Tabele: "
// for 7); "" for a context without a group.
std::string ShortcutGroupPrefix(int helpContext);
