#pragma once
// The style editor "Arkusz CSS": property fields on seven bands build CSS as a
// whole rule, as an element with a style attribute, or as bare declarations for
// the wizards' style fields; named templates live in "Settings/Styletemp.ini".
#include "markup/StyleText.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <string>

class TColorButton;
class TWebBrowser;

class TformStyles : public TForm {
    K_DECLARE_CLASS(TformStyles)
public:
    explicit TformStyles(TComponent* owner);

    TPanel* Panel2; // the selector panel
    TComboBox *element, *stylwsta, *tagname;
    TPanel* TemplPanel;
    TComboBox* Templ;
    TButton *NewTemplButton, *SaveTemplButton, *DelTemplButton;
    TPageControl* PageControl1;
    TTabSheet *CssPage, *PreviewPage;
    TMemo* kod;
    TWebBrowser* Browser; // the "Podgląd" page; nullptr until first shown
    TWebBrowser* PreviewBrowser();
    TButton *OKButton, *CancelButton;
    // The property fields' bands, made when first needed (first showing or
    // first use of a field): until then every field reads as empty, as a
    // freshly made one does.
    TScrollBox* Bands;
    bool BandsBuilt() const { return bandsBuilt_; }
    void BuildBands();
    void MakeDeferredComponents() override { BuildBands(); }
    TComboBox* ListField(const char* component) const;
    TEdit* EditField(const char* component) const;
    TColorButton* ColorField(const char* component) const;

    // The fields' values as the code builder reads them.
    StyleFields Values() const;
    std::string FieldText(int index) const;
    void SetFieldText(int index, const std::string& text);
    StyleMode Mode() const;
    // Rebuilds kod and writes the preview file.
    void ZmienKod();
    // Appends a unit to a field, as the unit pickers do.
    void ChooseUnit(int index, const std::string& unit);
    static std::string PreviewFile();
    static std::string TemplatesFile();

    // Templates.
    void LoadTemplates();
    void ChooseTemplate(const std::string& name);
    void NewTemplate();
    void SaveTemplate();
    void DeleteTemplate();

    // Inline mode: the selector panel disabled, Tag 0; the caret line of kod on OK.
    bool EditInline(std::string& declarations);
    // A rule for a selector: Tag 11 while it shows, the old Tag back afterwards;
    // the whole kod on OK.
    bool EditRule(const std::string& selector, std::string& code);

    int ShowModal() override;

private:
    // Each property field by its place in StyleField's table.
    TControl* Fields[StyleFieldCount];
    bool bandsBuilt_ = false;
    void setSelectorEnabled(bool on);
    void clearFields();
    void fillFonts();
    bool building_ = false;
};

// The wizards' and the code insight's style field: the style editor in inline
// mode; a cancelled editor ends the action (EAbort).
std::string PickStyleText();
