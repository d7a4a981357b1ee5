// TMainForm: the tag builders' commands. Each shows its dialog modally, builds
// the markup from the dialog's fields on OK and puts it in place of the active
// editor's selection; the dialog is made for the one use and freed, also when
// an error ends the command. Without a document every command ends silently.
#include "markup/TagBuilders.h"
#include "platform/controls/RxCtrls.h"
#include "platform/os/Paths.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exception.h"
#include "platform/vcl/Application.h"
#include "shell/forms/AppletUnit.h"
#include "shell/forms/FramesUnit.h"
#include "shell/forms/HrefUnit.h"
#include "shell/forms/HRUnit.h"
#include "shell/forms/ImageUnit.h"
#include "shell/forms/MainFormSupport.h"
#include "shell/forms/MainUnit.h"
#include "shell/forms/ScriptUnit.h"
#include "shell/forms/StylesUnit.h"
#include "shell/forms/TableUnit.h"
#include "shell/Uruchamiacz.h"

#include <algorithm>
#include <memory>

using namespace mainform;

namespace {

void setCaption(TForm* form, const char* utf8) {
    form->SetCaption(pl(utf8));
}

std::string RolloverScriptFile() {
    return ProgramDir() + "Settings/RollOverImg.src";
}

// What a re-edit kept goes only into the re-edited tag, never into a new one.
TBuilderContext context(bool reedit) {
    if (!reedit) return {AddXMLSlash(), "", false, {}};
    return {AddXMLSlash(), MainForm->KeptAttributes, true, MainForm->KeptPercent};
}

} // namespace

void TMainForm::buildBuilders() {
    auto action = [this](const char* name, const std::string& caption,
                         void (TMainForm::*handler)(TObject*)) {
        auto* a = new TAction(this);
        a->SetName(name);
        a->SetCaption(caption);
        a->SetHelpContext(1); // needs a document
        a->SetActionList(ActionList1);
        a->OnExecute = [this, handler](TObject* s) { (this->*handler)(s); };
        return a;
    };
    actGImg = action("actGImg", "Grafika", &TMainForm::menuImG);
    actGHref = action("actGHref", pl("Odsyłacz"), &TMainForm::menuHref);
    actGHr = action("actGHr", "&Pozioma linia HR", &TMainForm::menuHrLine);
    actFlash = action("actFlash", "Wstaw obiekt Flasha", &TMainForm::actFlashExecute);
    actGTR = action("actGTR", "Wiersz tabeli", &TMainForm::menuTR);
    actGTD = action("actGTD", pl("Komórka tabeli"), &TMainForm::menuTD);
    actGTable = action("actGTable", "Tabela", &TMainForm::menuTD);
    actGApplet = action("actGApplet", "Applet Javy", &TMainForm::menuApplet);
    actGParam = action("actGParam", "Parametr appletu", &TMainForm::menuParams);
    actGScript = action("actGScript", "Skrypt", &TMainForm::menuSkrypt);
    actGStyle = action("actGStyle", "Arkusz CSS", &TMainForm::menuSSheet);
    actGFRAMESET = action("actGFRAMESET", "<FRAMESET>", &TMainForm::menuFRAMESET);
    actGFRAME = action("actGFRAME", "<FRAME>", &TMainForm::menuFRAME);
    actGIFRAME = action("actGIFRAME", pl("Pływająca ramka"), &TMainForm::menuFRAME);
    actGAnimButton =
        action("actGAnimButton", "Animowany przycisk (RollOver)", &TMainForm::menuAnimButton);

    // Not bound to their actions, so the command sees the item itself; the tag
    // menus place them.
    auto senderItem = [this](const char* name, const TAction* like,
                             void (TMainForm::*handler)(TObject*)) {
        auto* m = new TMenuItem(this);
        m->SetName(name);
        m->SetCaption(like->Caption());
        m->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
        return m;
    };
    Tabela2 = senderItem("Tabela2", actGTable, &TMainForm::menuTD);
    frame1 = senderItem("frame1", actGFRAME, &TMainForm::menuFRAME);
    IFRAME = senderItem("IFRAME", actGIFRAME, &TMainForm::menuFRAME);
}

void TMainForm::menuImG(TObject* sender) {
    if (!ActiveEditorOrNull()) return;
    const bool reedit = sender == ReeditTags;
    OneUse<TformIMG> d(formIMG, reedit);
    if (!reedit) {
        d->url->Items()->Assign(HistoriaIMG->Recent());
        d->Href->Items()->Assign(HistoriaHREF->Recent());
    }
    if (d->ShowModal() != mrOk) return;
    TmwCustomEdit* e = TextEditor();
    const TImageFields f = d->Fields();
    e->SetSelText(BuildImage(f, context(reedit)));
    if (!f.url.empty()) HistoriaIMG->Add(f.url);
}

void TMainForm::menuHref(TObject* sender) {
    TmwCustomEdit* e = ActiveEditorOrNull();
    if (!e) return;
    const bool reedit = sender == ReeditTags;
    OneUse<TformHref> d(formHref, reedit);
    if (!reedit) {
        d->Opis->SetText(e->SelText());
        d->url->Items()->Assign(HistoriaHREF->Recent());
    }
    for (const std::string& anchor : DocumentAnchors(e->Text()))
        if (d->kotwica->Items()->IndexOf(anchor) < 0) d->kotwica->Items()->Add(anchor);
    if (d->ShowModal() != mrOk) return;
    e = TextEditor();
    const TLinkFields f = d->Fields();
    e->SetSelText(BuildLink(f, context(reedit)));
    if (!reedit) e->SetCaretX(std::max(1, e->CaretX() - 4)); // in front of "</a>"
    if (!f.url.empty()) HistoriaHREF->Add(f.url);
}

void TMainForm::menuHrLine(TObject* sender) {
    if (!ActiveEditorOrNull()) return;
    const bool reedit = sender == ReeditTags;
    OneUse<TformHR> d(formHR, reedit);
    setCaption(d.get(), "Pozioma linia HR");
    d->PageControl1->SetActivePage(d->TabSheet1);
    d->SetActiveControl(d->wyrownanie);
    if (d->ShowModal() != mrOk) return;
    const std::string markup = BuildRule(d->RuleFields(), context(reedit));
    TextEditor()->SetSelText(markup);
}

void TMainForm::actFlashExecute(TObject*) {
    if (!ActiveEditorOrNull()) return;
    OneUse<TformHR> d(formHR, false);
    setCaption(d.get(), "Obiekt Flasha");
    d->PageControl1->SetActivePage(d->TabSheet2);
    d->SetActiveControl(d->url);
    if (d->ShowModal() != mrOk) return;
    const std::string markup = BuildFlash(d->FlashFields(), AddXMLSlash());
    TextEditor()->SetSelText(markup);
}

void TMainForm::menuTR(TObject* sender) {
    if (!ActiveEditorOrNull()) return;
    const bool reedit = sender == ReeditTags;
    OneUse<TformTable> d(formTable, reedit);
    setCaption(d.get(), "Wiersz tabeli");
    d->PageControl1->SetActivePage(d->TabSheet1);
    d->SetActiveControl(d->poziom);
    if (d->ShowModal() != mrOk) return;
    const std::string markup = BuildRow(d->RowFields(), context(reedit));
    TextEditor()->SetSelText(markup);
}

void TMainForm::menuTD(TObject* sender) {
    if (!ActiveEditorOrNull()) return;
    const bool reedit = sender == ReeditTags || sender == this;
    const bool table = sender == this || sender == actGTable || sender == Tabela2;
    OneUse<TformTable> d(formTable, reedit);
    setCaption(d.get(), table ? "Tabela" : "Komórka tabeli");
    d->PageControl1->SetActivePage(d->TabSheet2);
    d->SetActiveControl(d->url);
    if (table) {
        d->Panel1->SetVisible(true);
        d->Panel2->SetVisible(false);
        d->Panel4->SetVisible(false);
    }
    if (d->ShowModal() != mrOk) return;
    const std::string markup =
        BuildCell(d->CellFields(table), context(reedit));
    TextEditor()->SetSelText(markup);
}

void TMainForm::menuApplet(TObject* sender) {
    if (!ActiveEditorOrNull()) return;
    const bool reedit = sender == ReeditTags;
    OneUse<TformApplet> d(formApplet, reedit);
    if (d->ShowModal() != mrOk) return;
    const std::string markup = BuildApplet(d->Fields(), context(reedit));
    TextEditor()->SetSelText(markup);
}

void TMainForm::menuParams(TObject*) {
    if (!ActiveEditorOrNull()) return;
    OneUse<TformApplet> d(formApplet, false);
    d->PageControl1->SetActivePage(d->TabSheet2);
    d->TabSheet1->SetTabVisible(false);
    d->TabSheet1->SetEnabled(false);
    d->SetActiveControl(d->param);
    if (d->ShowModal() != mrOk) return;
    TextEditor()->SetSelText(d->Params->Lines()->Text());
}

void TMainForm::menuSkrypt(TObject* sender) {
    if (!ActiveEditorOrNull()) return;
    const bool reedit = sender == ReeditTags;
    OneUse<TformScript> d(formScript, reedit);
    if (d->ShowModal() != mrOk) return;
    const std::string markup = BuildScript(d->Fields(), context(reedit));
    TextEditor()->SetSelText(markup);
}

void TMainForm::menuSSheet(TObject*) {
    if (!ActiveEditorOrNull()) return;
    // A style editor of its own, so the shared one keeps its state.
    std::unique_ptr<TformStyles> d(new TformStyles(nullptr));
    if (d->ShowModal() != mrOk) return;
    const std::string markup = BuildStyleBlock(d->kod->Text(), d->stylwsta->ItemIndex() == 1);
    TextEditor()->SetSelText(markup);
}

void TMainForm::menuStyle(TObject*) {
    if (!ActiveEditorOrNull()) return;
    OpenDialog->SetFilterIndex(4);
    bool chosen = false;
    try {
        chosen = OpenDialog->Execute();
    } catch (...) {
        OpenDialog->SetFilterIndex(1);
        throw;
    }
    OpenDialog->SetFilterIndex(1);
    if (!chosen) return;
    const std::string markup =
        BuildStyleSheetLink(MakeRelativeUrl(OpenDialog->FileName()), AddXMLSlash());
    TextEditor()->SetSelText(markup);
}

void TMainForm::menuFRAMESET(TObject*) {
    if (!ActiveEditorOrNull()) return;
    OneUse<TformFrames> d(formFrames, false);
    d->SetCaption("<FRAMESET>");
    d->ShowPage(d->TabSheet1);
    d->SetActiveControl(d->ilosc);
    if (d->ShowModal() != mrOk) return;
    TextEditor()->SetSelText(BuildFrameset(d->FramesetFields()));
}

void TMainForm::menuFRAME(TObject* sender) {
    if (!ActiveEditorOrNull()) return;
    const bool inlineFrame = sender == actGIFRAME || sender == IFRAME;
    OneUse<TformFrames> d(formFrames, false);
    setCaption(d.get(), inlineFrame ? "Pływająca ramka" : "<FRAME>");
    d->ShowPage(d->TabSheet2);
    d->Panel1->SetVisible(inlineFrame);
    d->SetActiveControl(d->name);
    if (d->ShowModal() != mrOk) return;
    TextEditor()->SetSelText(BuildFrame(d->FrameFields(inlineFrame), AddXMLSlash()));
}

void TMainForm::menuAnimButton(TObject* sender) {
    if (!ActiveEditorOrNull()) return;
    OneUse<TformFrames> d(formFrames, sender == ReeditTags);
    d->NormalPicture = ProgramDir() + "Settings/RollOut.bmp";
    d->HighlightPicture = ProgramDir() + "Settings/RollOn.bmp";
    d->SetCaption("Animowany przycisk");
    d->ShowPage(d->TabSheet3);
    d->SetActiveControl(d->imgname);
    d->RollOut(nullptr); // a missing picture leaves the preview empty
    if (d->ShowModal() != mrOk) return;
    const std::string button = BuildRolloverButton(d->RolloverFields(), AddXMLSlash());
    TmwCustomEdit* e = TextEditor();
    const std::string text = e->Text();
    const int start = e->SelStart();
    if (!PlanRollover(text, start, 0).insertScript) {
        e->SetSelEnd(start);
        e->SetSelText(button);
        return;
    }
    TStringList lines;
    try {
        lines.LoadFromFile(RolloverScriptFile());
    } catch (const Exception&) {
        Application->MessageBox(pl("Nie można odczytać skryptu przycisku z pliku \"") +
                                    RolloverScriptFile() + "\"!",
                                ErrorCaption, MB_OK | MB_ICONERROR);
        return;
    }
    std::string script;
    for (int i = 0; i < lines.Count(); ++i) script += lines.Strings(i) + "\r\n";
    // Script and button go in as one change over the text between their places;
    // the selected text stays.
    const TRolloverPlan plan = PlanRollover(text, start, int(script.size()));
    const int from = std::min(start, plan.scriptAt), to = std::max(start, plan.scriptAt);
    const std::string between = text.substr(size_t(from - 1), size_t(to - from));
    e->SetSelStart(from);
    e->SetSelEnd(to);
    if (start >= plan.scriptAt) {
        e->SetSelText(script + between + button);
    } else {
        e->SetSelText(button + between + script);
        e->SetSelStart(from + int(button.size()));
    }
}
