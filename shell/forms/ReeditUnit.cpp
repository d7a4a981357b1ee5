// TMainForm: re-editing the tag at the caret. The tag is selected whole, its
// attributes fill the dialog of its builder (the fields by name, the rest kept
// verbatim in KeptAttributes), and the builder in its re-edit form writes the
// opening tag over the selection.
#include "markup/Reedit.h"
#include "platform/controls/RxCtrls.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Application.h"
#include "shell/forms/AppletUnit.h"
#include "shell/forms/ColorButton.h"
#include "shell/forms/FastStartUnit.h"
#include "shell/forms/FastTableUnit.h"
#include "shell/forms/FontUnit.h"
#include "shell/forms/FormsUnit.h"
#include "shell/forms/ListUnit.h"
#include "shell/forms/TempsUnit.h"
#include "shell/forms/EditorText.h"
#include "shell/forms/HrefUnit.h"
#include "shell/forms/HRUnit.h"
#include "shell/forms/ImageUnit.h"
#include "shell/forms/MainFormSupport.h"
#include "shell/forms/MainUnit.h"
#include "shell/forms/ScriptUnit.h"
#include "shell/forms/TableUnit.h"
#include "shell/HTMLPars.h"
#include "shell/Uruchamiacz.h"

#include <functional>
#include <memory>

using namespace mainform;

namespace {

// Runs its action when the command ends, however it ends.
class AtEnd {
public:
    explicit AtEnd(std::function<void()> f) : f_(std::move(f)) {}
    ~AtEnd() { f_(); }
    AtEnd(const AtEnd&) = delete;
    AtEnd& operator=(const AtEnd&) = delete;

private:
    std::function<void()> f_;
};

std::vector<std::string> listItems(TForm* dialog, std::string_view field) {
    std::vector<std::string> items;
    if (auto* c = dynamic_cast<TComboBox*>(dialog->FindComponent(std::string(field))))
        for (int i = 0; i < c->Items()->Count(); ++i) items.push_back(c->Items()->Strings(i));
    return items;
}

void applyFill(TForm* dialog, const TReeditFill& f) {
    TComponent* c = dialog->FindComponent(f.Field);
    switch (f.Kind) {
    case TReeditKind::Number:
        if (auto* s = dynamic_cast<TRxSpinEdit*>(c)) s->SetAsInteger(f.Number);
        return;
    case TReeditKind::Colour:
        if (auto* b = dynamic_cast<TColorButton*>(c)) b->SetChoice(HtmlColorToColor(f.Value), f.Value);
        return;
    case TReeditKind::Tick:
    case TReeditKind::Untick:
        if (auto* b = dynamic_cast<TCheckBox*>(c)) b->SetChecked(f.Kind == TReeditKind::Tick);
        return;
    case TReeditKind::List:
        if (auto* l = dynamic_cast<TComboBox*>(c)) l->SetItemIndex(l->Items()->IndexOf(f.Value));
        return;
    case TReeditKind::Text:
        if (auto* l = dynamic_cast<TComboBox*>(c))
            l->SetText(f.Value);
        else if (auto* e = dynamic_cast<TCustomEdit*>(c))
            e->SetText(f.Value);
        return;
    }
}

// The picture of a local address: as given, else in the document's folder;
// "" when neither exists.
std::string localPicture(const std::string& address, const std::string& documentPath) {
    if (!address.empty() && FileExists(address)) return address;
    const std::string folder = ExtractFilePath(documentPath);
    if (folder.empty() || address.empty()) return {};
    const std::string joined = folder + BackslashToSlash(address);
    return FileExists(joined) ? joined : std::string();
}

// The picture into a preview, or the message why not; false when none loaded.
bool loadPicture(TImage* image, const std::string& address, const std::string& documentPath) {
    const std::string file = localPicture(address, documentPath);
    if (file.empty()) {
        Application->MessageBox(pl("Nie można odnaleźć obrazka!"), ErrorCaption,
                                MB_OK | MB_ICONERROR);
        return false;
    }
    try {
        image->Picture()->LoadFromFile(file);
        return true;
    } catch (const Exception&) {
        image->Picture()->SetGraphic(nullptr);
        Application->MessageBox(pl("Nie można załadować obrazka!"), ErrorCaption,
                                MB_OK | MB_ICONERROR);
        return false;
    }
}

// The image dialog's preview of src, and the picture's size when the tag gives
// none. A remote address asks nothing.
void previewPicture(TformIMG* d, const TReeditPlan& plan, const std::string& documentPath) {
    if (IsRemoteAddress(plan.Src)) return;
    if (loadPicture(d->Image2, plan.Src, documentPath))
        d->PictureFile = localPicture(plan.Src, documentPath);
    if (plan.HasSize) return;
    d->wysokosc->SetAsInteger(d->Image2->Picture()->Height());
    d->szerokosc->SetAsInteger(d->Image2->Picture()->Width());
}

} // namespace

void TMainForm::buildReedit() {
    auto action = [this](const char* name, const char* caption,
                         void (TMainForm::*handler)(TObject*)) {
        auto* a = new TAction(this);
        a->SetName(name);
        a->SetCaption(pl(caption));
        a->SetHelpContext(1); // needs a document
        a->SetActionList(ActionList1);
        a->OnExecute = [this, handler](TObject* s) { (this->*handler)(s); };
        return a;
    };
    actReedit = action("actReedit", "Edytuj bieżący znacznik", &TMainForm::menuReedit);
    actColorPalette = action("actColorPalette", "Paleta kolorów", &TMainForm::menuPallet);
    actGBody = action("actGBody", "Sekcja <&BODY>", &TMainForm::menuBODY);
    actGMeta = action("actGMeta", "Sekcja <&META>", &TMainForm::menuMETA);
    actFastStart = action("actFastStart", "&Szybki start", &TMainForm::menuStart);
    actFastStart->SetHelpContext(0); // opens a document of its own
    actGForm = action("actGForm", "&Formularz", &TMainForm::menuForm);
    actGFastTable = action("actGFastTable", "&Szybka tabela", &TMainForm::menuFastTable);
    actGFont = action("actGFont", "&Czcionka", &TMainForm::menuFont);
    actGList = action("actGList", "Lista", &TMainForm::menuList);
    actTemplates = action("actTemplates", "Szablony", &TMainForm::menuTempsShow);
    actTemplates->SetHelpContext(0); // inserts as a new document
    ReeditTags->SetAction(actReedit);
    // Menu items with captions of their own; the tag menus place them.
    // Not bound to the action, which would give them its caption.
    auto item = [this](const char* name, const char* caption, TAction* a) {
        auto* m = new TMenuItem(this);
        m->SetName(name);
        m->SetCaption(pl(caption));
        m->OnClick = [a](TObject*) { a->Execute(); };
        return m;
    };
    WlasciwosciStrony1 = item("WlasciwosciStrony1", "Właściwości strony", actGBody);
    Liste1 = item("Liste1", "Listę", actGList);
}

void TMainForm::menuBODY(TObject*) {
    TmwCustomEdit* e = ActiveEditorOrNull();
    if (!e) return;
    OneUse<TformFastStart> d(formFastStart, false);
    d->podklad->Items()->Assign(HistoriaIMG->Recent());
    d->ShowKind(wizardmarkup::TFastStartKind::Body);
    d->SetTag(0);
    const TTextRange body = FindBodyTag(e->Text());
    if (body.Found) {
        e->SetSelStart(body.Start);
        e->SetSelEnd(body.End);
    }
    if (body.Closed) {
        d->SetTag(1);
        HTMLParser = std::make_shared<THTMLParser>();
        HTMLParser->Lines.SetText(e->SelText());
        HTMLParser->Execute();
        const std::string document = PageOf(e) ? PageOf(e)->Hint() : "";
        for (const auto& item : HTMLParser->Parsed) {
            const auto* tag = dynamic_cast<const THTMLTag*>(item.get());
            if (!tag) continue;
            const TReeditPlan plan = PlanReedit(*tag, {});
            for (const TReeditFill& f : plan.Fills) {
                applyFill(d.get(), f);
                if (f.Field == "podklad" && !f.Value.empty() && !IsRemoteAddress(f.Value))
                    loadPicture(d->Image4, f.Value, document);
                d->ColorsChanged();
            }
            d->KeptAttributes += plan.Kept;
        }
    }
    d->ShowModal();
}

void TMainForm::menuMETA(TObject*) {
    TmwCustomEdit* e = ActiveEditorOrNull();
    if (!e) return;
    OneUse<TformFastStart> d(formFastStart, false);
    d->ShowKind(wizardmarkup::TFastStartKind::Meta);
    {
        const std::string text = e->Text();
        const TTextRange run = FindMetaRun(text);
        if (run.Found)
            d->ReadMetas(wizardmarkup::ReadMetaSection(
                std::string_view(text).substr(size_t(run.Start - 1), size_t(run.End - run.Start))));
    }
    // Nothing is prepared before OK, so Cancel leaves the document as it was.
    d->Place = [this, e](const std::string& markup) {
        // The run's own line end follows it: the last line takes that one, so
        // writing again adds no empty line each time.
        const auto linesFor = [&markup](const std::string& text, const TTextRange& run) {
            const size_t after = size_t(run.End - 1);
            if (markup.size() >= 2 && markup.compare(markup.size() - 2, 2, "\r\n") == 0 &&
                after < text.size() && (text[after] == '\r' || text[after] == '\n'))
                return markup.substr(0, markup.size() - 2);
            return markup;
        };
        {
            // Nothing to write, or the same metas again: no change at all.
            const std::string text = e->Text();
            const TTextRange run = FindMetaRun(text);
            if (run.Found ? text.compare(size_t(run.Start - 1), size_t(run.End - run.Start),
                                         linesFor(text, run)) == 0
                          : markup.empty())
                return;
        }
        e->Buffer()->BeginUndoBlock();
        AtEnd endUndo([e] { e->Buffer()->EndUndoBlock(); });
        EnsureHeadSection(e, false);
        const std::string text = e->Text();
        const TTextRange run = FindMetaRun(text);
        if (run.Found) {
            e->SetSelStart(run.Start);
            e->SetSelEnd(run.End);
            e->SetSelText(linesFor(text, run));
            return;
        }
        // An empty line after the head tag takes the lines.
        const int head = HeadTagEnd(text);
        const int at = head > 0 ? head : int(text.size()) + 1;
        e->SetSelStart(at);
        e->SetSelEnd(at);
        e->SetSelText("\r\n");
        e->SetSelText(markup);
    };
    d->ShowModal();
}

void TMainForm::menuStart(TObject*) {
    menuBlank(nullptr);
    OneUse<TformFastStart> d(formFastStart, false);
    d->podklad->Items()->Assign(HistoriaIMG->Recent());
    d->ShowKind(wizardmarkup::TFastStartKind::NewDocument);
    d->ShowModal();
}

void TMainForm::menuForm(TObject*) {
    if (!ActiveEditorOrNull() || !formForms) return;
    formForms->PrepareWizard(); // empties the code editor Form, the list and Elem
    formForms->ShowModal();
}

void TMainForm::menuFastTable(TObject*) {
    if (!ActiveEditorOrNull()) return;
    OneUse<TformFastTable> d(formFastTable, false);
    d->ShowModal();
}

void TMainForm::menuFont(TObject*) {
    if (!ActiveEditorOrNull()) return;
    OneUse<TformFont> d(formFont, false);
    d->ShowModal();
}

void TMainForm::menuList(TObject*) {
    if (!ActiveEditorOrNull()) return;
    OneUse<TformList> d(formList, false);
    d->Memo1->Lines()->SetText(TextEditor()->SelText());
    d->ShowModal();
}

void TMainForm::menuTempsShow(TObject*) {
    OneUse<TformTemps> d(formTemps, false);
    d->Temp->SetText(DefaultTemplatePath);
    d->ShowModal();
}

void TMainForm::menuPallet(TObject*) {
    if (!ActiveEditorOrNull()) return;
    const std::string color = PickPaletteColor();
    TextEditor()->SetSelText(color);
}

void TMainForm::menuReedit(TObject*) {
    TmwCustomEdit* e = ActiveEditorOrNull();
    if (!e) return;
    // Name and bounds from one place: the selection's start.
    const int at = e->SelStart();
    e->SetSelStart(at);
    e->SetSelEnd(at);
    TEditorTextOf text(e);
    const std::string name = UpperCase(GetTagNameAtCaret(0, &text));
    if (name.empty()) return;
    const TTagBounds bounds = GetTagBounds(&text, at);
    if (bounds.Start < 1 || bounds.End <= bounds.Start) return;
    e->SetSelStart(bounds.Start);
    e->SetSelEnd(bounds.End);
    KeptAttributes.clear();
    KeptPercent.clear();
    if (!IsReeditTag(name)) return;
    if (name == "BODY") {
        menuBODY(ReeditTags); // reads the body tag itself
        return;
    }

    TForm* dialog = nullptr;
    // The dialog is the builder's to free; one the builder never reached is freed here.
    AtEnd cleanup([this] {
        KeptAttributes.clear();
        KeptPercent.clear();
        const auto freeIt = [](auto*& global) {
            delete global;
            global = nullptr;
        };
        freeIt(formHR);
        freeIt(formHref);
        freeIt(formIMG);
        freeIt(formScript);
        freeIt(formApplet);
        freeIt(formTable);
    });
    if (name == "HR") {
        dialog = formHR = new TformHR(Application);
    } else if (name == "A") {
        formHref = new TformHref(Application);
        formHref->url->Items()->Assign(HistoriaHREF->Recent());
        formHref->url->SetText("");
        formHref->Opis->SetEnabled(false);
        dialog = formHref;
    } else if (name == "IMG") {
        formIMG = new TformIMG(Application);
        formIMG->url->Items()->Assign(HistoriaIMG->Recent());
        formIMG->url->SetText("");
        formIMG->Href->SetEnabled(false); // the link field belongs to the A tag
        dialog = formIMG;
    } else if (name == "SCRIPT") {
        formScript = new TformScript(Application);
        formScript->CheckBox2->SetEnabled(false);
        formScript->Src->SetEnabled(false);
        dialog = formScript;
    } else if (name == "APPLET") {
        dialog = formApplet = new TformApplet(Application);
    } else {
        formTable = new TformTable(Application);
        if (name == "TD" || name == "TH") {
            formTable->RadioButton1->SetChecked(name == "TD");
            formTable->RadioButton2->SetChecked(name == "TH");
            formTable->RadioButton1->SetEnabled(false);
            formTable->RadioButton2->SetEnabled(false);
        }
        dialog = formTable;
    }

    HTMLParser = std::make_shared<THTMLParser>();
    HTMLParser->Lines.SetText(e->SelText());
    HTMLParser->Execute();
    for (const auto& item : HTMLParser->Parsed) {
        const auto* tag = dynamic_cast<const THTMLTag*>(item.get());
        if (!tag) continue;
        const TReeditPlan plan =
            PlanReedit(*tag, [dialog](std::string_view f) { return listItems(dialog, f); });
        for (const TReeditFill& f : plan.Fills) applyFill(dialog, f);
        KeptAttributes += plan.Kept;
        KeptPercent.insert(KeptPercent.end(), plan.Percent.begin(), plan.Percent.end());
        if (plan.HasRuleWidth) {
            formHR->r1->SetChecked(plan.RulePercent);
            formHR->r2->SetChecked(!plan.RulePercent);
        }
        if (plan.HasSrc) previewPicture(formIMG, plan, PageOf(e) ? PageOf(e)->Hint() : "");
    }

    if (name == "HR") menuHrLine(ReeditTags);
    else if (name == "A") menuHref(ReeditTags);
    else if (name == "IMG") menuImG(ReeditTags);
    else if (name == "SCRIPT") menuSkrypt(ReeditTags);
    else if (name == "APPLET") menuApplet(ReeditTags);
    else if (name == "TR") menuTR(ReeditTags);
    else if (name == "TABLE") menuTD(this); // the table form, prepared as the table command
    else menuTD(ReeditTags);
}
