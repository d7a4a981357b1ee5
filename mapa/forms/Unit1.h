#pragma once
// The area dialog "Ustawienia obszaru": shape, coordinates, link (with a
// browse button), target frame and description of one area.
#include "platform/controls/TB97.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/controls/Gradpanl.h"
#include "shell/controls/QVFlatMemo.h"
#include "shell/controls/QVKvTBB97.h"
#include "shell/controls/RFlatEdit.h"

#include <QString>
#include <string>

namespace mapa {

class TMapEditor;

// A widget's text as a program string: characters Windows-1250 lacks become
// numeric character references, so nothing is lost on the way to HTML.
std::string ProgramTextWithReferences(const QString& text);

class TfrmSettings : public TForm {
    K_DECLARE_CLASS(TfrmSettings)
public:
    explicit TfrmSettings(TComponent* owner);
    // The editor whose base folder and picture the browse button takes links from.
    TMapEditor* Editor = nullptr;

    TgradientPanel* gradientPanel1;
    TLabel *ShapeLabel, *RectLabel, *HrefLabel, *TargetLabel, *AltLabel;
    TRFlatComboBox* shape;
    TQVFlatMemo* Rect;
    TEdit* Href;
    TQVKvTBB97* ToolbarButton971; // browse
    TRFlatComboBox* Target;
    TEdit* Alt;
    TQVKvTBB97 *OkButton, *CancelButton;
    TOpenDialog* OpenDialog1;

    // The texts of the fields, characters outside Windows-1250 as references.
    std::string CoordText() const;
    std::string HrefText() const;
    std::string AltText() const;
    std::string TargetText() const;

    void ToolbarButton971Click(TObject* sender);
    // The link for a chosen file: relative to BaseFolder when set, else to the
    // picture's folder, with "/".
    std::string LinkFor(const std::string& fileName) const;
};

} // namespace mapa
