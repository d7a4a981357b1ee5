#include "shell/forms/FramesUnit.h"

#include "shell/forms/FormMaking.h"
#include "shell/forms/ReplaceDialog.h"
#include "shell/forms/WizardMaking.h"

using formmaking::make;
using formmaking::pl;

TformFrames* formFrames = nullptr;

K_DEFINE_CLASS(TformFrames, TForm)

namespace {

TLabel* label(TComponent* owner, TWinControl* parent, int left, int top, const char* utf8,
              TWinControl* focus) {
    auto* l = make<TLabel>(owner, parent, "", left, top, 200, 16);
    l->SetCaption(pl(utf8));
    l->SetFocusControl(focus);
    return l;
}

} // namespace

TformFrames::TformFrames(TComponent* owner) : TForm(owner) {
    wizard::dialogFrame(this, "formFrames", "Ramki", 360, 300);

    PageControl1 = make<TPageControl>(this, this, "PageControl1", 0, 0, 360, 258);
    TTabSheet** sheets[] = {&TabSheet1, &TabSheet2, &TabSheet3, &TabSheet4};
    const char* names[] = {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4"};
    for (int i = 0; i < 4; ++i) {
        auto* s = new TTabSheet(this);
        s->SetName(names[i]);
        s->SetPageControl(PageControl1);
        // Every caller shows one page, so no tab is offered.
        s->SetTabVisible(false);
        *sheets[i] = s;
    }
    TabSheet4->SetCaption("Kreator nowego projektu");
    buildBuilderPages();

    prname = make<TEdit>(this, TabSheet4, "prname", 12, 28, 330, 21);
    label(this, TabSheet4, 12, 10, "Nazwa projektu:", prname);
    prpath = make<TEdit>(this, TabSheet4, "prpath", 12, 74, 304, 21);
    label(this, TabSheet4, 12, 56, "Katalog główny:", prpath);
    ToolbarButton971 = make<TToolbarButton97>(this, TabSheet4, "ToolbarButton971", 320, 74, 22, 21);
    ToolbarButton971->SetCaption("...");
    ToolbarButton971->OnClick = [this](TObject* s) { ToolbarButton971Click(s); };
    prsubf = make<TCheckBox>(this, TabSheet4, "prsubf", 12, 104, 330, 17);
    prsubf->SetCaption("Dodaj podfoldery do projektu");
    GroupBox4 = make<TGroupBox>(this, TabSheet4, "GroupBox4", 12, 130, 330, 104);
    GroupBox4->SetCaption(" Autor projektu (pola opcjonalne) ");
    prautor = make<TEdit>(this, GroupBox4, "prautor", 12, 34, 306, 21);
    label(this, GroupBox4, 12, 18, "Autor:", prautor);
    prmail = make<TEdit>(this, GroupBox4, "prmail", 12, 76, 306, 21);
    label(this, GroupBox4, 12, 60, "E-Mail:", prmail);

    wizard::okCancel(this, 268, &OKButton, &CancelButton);

    ShowPage(TabSheet1);
}

void TformFrames::ShowPage(TTabSheet* page) {
    PageControl1->SetActivePage(page);
}

void TformFrames::ToolbarButton971Click(TObject*) {
    TBrowseForFolderDialog d;
    d.Title = pl("Katalog główny:");
    d.Path = prpath->Text();
    if (!d.Execute()) return;
    prpath->SetText(d.Path);
    if (prpath->CanFocus()) prpath->SetFocus();
}
