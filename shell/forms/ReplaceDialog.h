#pragma once
// The find-in-files dialog "Rozszerzone wyszukiwanie i zamiana" (modal) and
// the folder picker it uses. The dialog is the program's own, not the
// component layer's TReplaceDialog of the same name that scripts reach, so it
// lives in a namespace of its own and is in no class registry.
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <string>

// Asks for a folder through the component layer's folder dialog.
class TBrowseForFolderDialog {
public:
    std::string Title;
    std::string Path; // the picked folder, after Execute answered true
    bool Execute();
};

namespace infiles {

class TReplaceDialog : public TForm {
public:
    explicit TReplaceDialog(TComponent* owner);
    TMemo *cbTextToFind, *cbReplaceWith;
    TCheckBox* cbOnlyFindText;
    TGroupBox *GroupWhere, *GroupOptions, *GroupFolder;
    TRadioButton *rbSearchAllFilesInProject, *rbSearchAllOpenFiles, *rbSearchInDirectories;
    TComboBox* Proj;
    TCheckBox *cbCaseSensitive, *cbWholeWordsOnly, *cbPromptOnReplace;
    TComboBox *cbFilePath, *cbFileMask;
    TButton* BrowseButton;
    TCheckBox* cbIncludeSubdirectories;
    TButton *OKButton, *CancelButton;

    // The texts of the two memos (lines joined by CR LF).
    std::string TextToFind() const;
    std::string ReplaceWith() const;
    // Enables the fields of the chosen mode only.
    void ModeChanged();
    void BrowseClick();
};

} // namespace infiles
