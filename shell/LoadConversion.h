#pragma once
// What happens to a document's text on its way into the editor: tabs become
// blanks, the generator meta tag is completed, the charset the save would write
// is read back into Windows-1250, and the saved macro pairs fold back into their
// placeholders. Loading and saving agree, so a page saved unedited comes back
// byte for byte.
#include "shell/SavePipeline.h"

#include <string>
#include <string_view>

// Every tab as seven blanks.
std::string TabsToBlanks(std::string_view text);

// TMainForm.KonwersjaWindows: tabs, meta tag (its errors ignored), then the
// charset the save would write read back into Windows-1250: a page saved as
// UTF-8 or ISO-8859-2 through its whole table (characters Windows-1250 lacks as
// references or script and style escapes, see PageCharsets.h), any other with
// the UTF-8 pairs of the 18 Polish letters mapped. An undeclared page in
// well-formed UTF-8 is read as UTF-8; a UTF-8 byte-order mark is taken off.
// found gets both, for the save. editorHint names the file (for the meta tag).
std::string KonwersjaWindows(std::string_view text, std::string_view editorHint,
                             const TPipelineSettings& settings, TFileEncoding* found = nullptr);

// TMainForm.PrepareMacros: each pair from its begin marker through its end
// marker (letter case ignored) becomes its placeholder; an Insert pair becomes
// "<%%WSTAW(" + name + ")%%>". A begin marker without its end marker stays.
std::string PrepareMacros(std::string_view text);

// The text a file's bytes open with: what loading them into the editor (every
// line then ending in CR LF), KonwersjaWindows and PrepareMacros give one after
// another, worked out on the bytes themselves. The line-end style and final line
// end of the file are the caller's to keep (they are read from the bytes).
std::string OpenedText(std::string bytes, std::string_view editorHint,
                       const TPipelineSettings& settings, TFileEncoding* found = nullptr);
// The same on bytes read into a block (ReadRegularFileBytes with OpeningRoom),
// which then holds the text: a page whose lines all end in CR LF and that
// holds no tab is completed in place and, when its charset needs it, decoded
// once into a block of its own; it is never copied otherwise.
class TFileBytes;
void OpenedTextInPlace(TFileBytes& bytes, std::string_view editorHint,
                       const TPipelineSettings& settings, TFileEncoding* found = nullptr);
// The room a block for OpenedTextInPlace keeps on both sides of the bytes:
// enough for the generator meta tag and a final line end.
inline constexpr size_t OpeningRoom = 4096;
