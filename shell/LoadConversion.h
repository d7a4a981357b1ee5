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

// TMainForm.KonwersjaWindows: tabs, meta tag (its errors ignored), then UTF-8 to
// Windows-1250 (every character when the page is saved as UTF-8, else the 18
// Polish letters), then the six ISO-8859-2 letters only when the page is saved
// as ISO-8859-2. editorHint names the file (for the meta tag).
std::string KonwersjaWindows(std::string_view text, std::string_view editorHint,
                             const TPipelineSettings& settings);

// TMainForm.PrepareMacros: each pair from its begin marker through its end
// marker (letter case ignored) becomes its placeholder; an Insert pair becomes
// "<%%WSTAW(" + name + ")%%>". A begin marker without its end marker stays.
std::string PrepareMacros(std::string_view text);
