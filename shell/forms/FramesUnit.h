#pragma once
// The frames dialog "Ramki": four pages with hidden tabs, one per caller
// (frameset, frame, animated button, new project). The caller makes it, shows
// the page it needs and reads the fields on OK.
#include "platform/controls/TB97.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

class TformFrames : public TForm {
    K_DECLARE_CLASS(TformFrames)
public:
    explicit TformFrames(TComponent* owner);

    TPageControl* PageControl1;
    // Frameset, frame and animated button; their fields are added by the builders.
    TTabSheet *TabSheet1, *TabSheet2, *TabSheet3;
    // New project: "Kreator nowego projektu".
    TTabSheet* TabSheet4;
    TEdit* prname;
    TEdit* prpath;
    TToolbarButton97* ToolbarButton971;
    TCheckBox* prsubf;
    TGroupBox* GroupBox4;
    TEdit* prautor;
    TEdit* prmail;

    TButton* OKButton;
    TButton* CancelButton;

    // Shows one page; the tabs stay hidden.
    void ShowPage(TTabSheet* page);
    // The folder chooser of the new-project page.
    void ToolbarButton971Click(TObject* sender);
};

// Made by each caller and freed after use.
extern TformFrames* formFrames;
