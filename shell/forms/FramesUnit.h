#pragma once
// The frames dialog "Ramki": four pages with hidden tabs, one per caller
// (frameset, frame, animated button, new project). The caller makes it, shows
// the page it needs and reads the fields on OK.
#include "markup/TagBuilders.h"
#include "platform/controls/TB97.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

class TRadioGroup;
class TRxSpinEdit;
class TImage;
class TPanel;
class TSpeedButton;

class TformFrames : public TForm {
    K_DECLARE_CLASS(TformFrames)
public:
    explicit TformFrames(TComponent* owner);

    TPageControl* PageControl1;
    // Frameset, frame and animated button; their fields are added by the builders.
    TTabSheet *TabSheet1, *TabSheet2, *TabSheet3;
    // The builders' pages (FramePagesUnit.cpp). Frameset:
    TRadioGroup* RadioGroup1;
    TRxSpinEdit* ilosc;
    TEdit *style, *class1, *id;
    // frame; Panel1 holds the inline frame's size:
    TEdit* name;
    TComboBox *url, *scroll;
    TRxSpinEdit *wys, *szer;
    TCheckBox *CheckBox1, *CheckBox2;
    TEdit *style2, *class2, *id2;
    TPanel* Panel1;
    TRxSpinEdit *szerokosc, *wysokosc;
    // animated button, with its preview in GroupBox1:
    TGroupBox* GroupBox1;
    TImage* Image1;
    TEdit *imgname, *imgsrc, *highimgsrc, *href, *alt;
    TRadioButton *RadioButton3, *RadioButton4;
    // The full paths of the normal and the highlighted picture.
    std::string NormalPicture, HighlightPicture;
    TFramesetFields FramesetFields() const;
    TFrameFields FrameFields(bool inlineFrame) const;
    TRolloverFields RolloverFields() const;
    // The preview shows the highlighted picture under the pointer, else the
    // normal one; a picture that cannot be read leaves it empty.
    void RollOn(TObject* sender);
    void RollOut(TObject* sender);
    // The open dialogs: url and href relative; the pictures' full paths kept.
    void GetURL(TObject* sender);
    void NormalIMG(TObject* sender);
    void HighLightIMG(TObject* sender);
    void GetHref(TObject* sender);
    // The style editor's declarations into style or style2.
    void GetStyle(TObject* sender);
    void GetStyle2(TObject* sender);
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

private:
    void buildBuilderPages();
    void showPreview(const std::string& file);
    std::string previewShown_; // the file in Image1, so pointer moves do not reload it
};

// Made by each caller and freed after use.
extern TformFrames* formFrames;
