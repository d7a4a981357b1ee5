// The one-click inserts of the main window (tags, script and server snippets,
// small inserts, files dropped on an editor) and the rewrites of the selected
// text. The texts and rewrites themselves are markup/QuickTags.h and
// markup/SelectionTransforms.h; the menus and toolbars are QuickTagsMenus.cpp.
#include "markup/QuickTags.h"
#include "markup/SelectionTransforms.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/ListView.h"
#include "shell/forms/FormsUnit.h"
#include "shell/forms/MainFormSupport.h"
#include "shell/forms/MainUnit.h"
#include "shell/Uruchamiacz.h"

using namespace mainform;

std::string mainform::SenderHint(TObject* sender) {
    if (auto* a = dynamic_cast<TCustomAction*>(sender)) return a->Hint();
    if (auto* m = dynamic_cast<TMenuItem*>(sender)) return m->Hint();
    if (auto* c = dynamic_cast<TControl*>(sender)) return c->Hint();
    return {};
}

namespace {

std::string captionOf(TObject* sender) {
    if (auto* a = dynamic_cast<TCustomAction*>(sender)) return a->Caption();
    if (auto* m = dynamic_cast<TMenuItem*>(sender)) return m->Caption();
    if (auto* c = dynamic_cast<TControl*>(sender)) return c->Caption();
    return {};
}

int tagOf(TObject* sender) {
    auto* c = dynamic_cast<TComponent*>(sender);
    return c ? c->Tag() : 0;
}

void focus(TmwCustomEdit* e) {
    if (e->Showing() && e->CanFocus()) e->SetFocus();
}

void insertAndStepBack(TmwCustomEdit* e, const std::string& text, int back) {
    e->SetSelText(text);
    if (back) e->SetCaretX(std::max(1, e->CaretX() - back));
}

// The two steps of a script skeleton: the caret ends between them.
void insertAround(TmwCustomEdit* e, const std::string& first, const std::string& second) {
    e->SetSelText(first);
    const int caret = e->SelStart();
    e->SetSelText(second);
    e->SetSelStart(caret);
    focus(e);
}

} // namespace

// ---------------------------------------------------------------------------
// Tags around the selection

void TMainForm::WstawZnacznik(const std::string& opening, const std::string& closing,
                              TmwCustomEdit* editor) {
    TmwCustomEdit* e = editor ? editor : TextEditor();
    const int start = e->SelStart();
    const TWrapResult r = WrapInParts({opening, closing}, e->SelText());
    e->SetSelText(r.Text);
    e->SetSelStart(start + r.SelectFrom);
    if (r.SelectTo != r.SelectFrom) e->SetSelEnd(start + r.SelectTo);
    focus(e);
}

void TMainForm::menuInsTag(TObject* sender) {
    TmwCustomEdit* e = TextEditor();
    const TTagParts parts = StoredTextParts(SenderHint(sender), AddXMLSlash());
    WstawZnacznik(parts.Opening, parts.Closing, e);
}

void TMainForm::menuInsTag2(TObject* sender) {
    TmwCustomEdit* e = TextEditor();
    const TTagParts parts = PaletteParts(captionOf(sender), tagOf(sender), AddXMLSlash());
    WstawZnacznik(parts.Opening, parts.Closing, e);
}

void TMainForm::menuInsTagHead(TObject* sender) {
    insertAndStepBack(TextEditor(), SenderHint(sender), 5);
}

void TMainForm::menuInsVar(TObject* sender) {
    insertAndStepBack(TextEditor(), SenderHint(sender), tagOf(sender));
}

void TMainForm::menuInsOn(TObject* sender) {
    insertAndStepBack(TextEditor(), EventAttribute(captionOf(sender)), 1);
}

void TMainForm::menuInsFunc(TObject* sender) {
    TmwCustomEdit* e = TextEditor();
    // The menu item names the function by its hint; the toolbar button writes "Funkcja".
    const std::string name = dynamic_cast<TMenuItem*>(sender) ? SenderHint(sender) : "Funkcja";
    insertAround(e, "function " + name + "() {\r\n", "\r\n}");
}

void TMainForm::menuInsIf(TObject*) {
    insertAround(TextEditor(), "if (warunek) {\r\n", "\r\n}");
}

void TMainForm::menuInsFor(TObject*) {
    insertAround(TextEditor(), "for ( ; ; ) {\r\n", "\r\n}");
}

void TMainForm::menuInsScript(TObject*) {
    insertAround(TextEditor(), "<script language=\"JavaScript\">\r\n<!--\r\n",
                 "\r\n//-->\r\n</script>");
}

void TMainForm::meniInsAlert(TObject*) {
    TmwCustomEdit* e = TextEditor();
    std::string answer;
    if (!InputQuery(pl("Ostrzeżenie \"Alert\""), pl("Podaj treść ostrzeżenia:"), answer)) return;
    if (const std::string call = AlertCall("alert", answer); !call.empty()) e->SetSelText(call);
}

void TMainForm::menuInsConfirm(TObject*) {
    TmwCustomEdit* e = TextEditor();
    std::string answer;
    if (!InputQuery("Pytanie \"Confirm\"", pl("Podaj treść pytania:"), answer)) return;
    if (const std::string call = AlertCall("confirm", answer); !call.empty()) e->SetSelText(call);
}

void TMainForm::InsertASP(TObject* sender) {
    TextEditor()->SetSelText(ServerVariableMarkup(captionOf(sender)));
}

void TMainForm::menuInsPHP(TObject* sender) {
    TmwCustomEdit* e = TextEditor();
    const bool inside = IsInsideBlock("<?", "?>", e->Text(), e->SelStart());
    const TTagParts parts = PhpSnippetParts(SenderHint(sender), inside);
    WstawZnacznik(parts.Opening, parts.Closing, e);
}

// ---------------------------------------------------------------------------
// Small inserts

void TMainForm::menuInsBR(TObject*) {
    TmwCustomEdit* e = TextEditor();
    e->SetSelText("<br" + AddXMLSlash() + ">");
}

void TMainForm::menuInsSpace(TObject*) {
    TextEditor()->SetSelText("&nbsp;");
}

void TMainForm::menuInsDate(TObject*) {
    TextEditor()->SetSelText(DateToStr(Date()));
}

void TMainForm::menuInsert(TObject*) {
    TmwCustomEdit* e = TextEditor();
    if (!OpenDialog->Execute()) return;
    TmwCustomEdit* scratch = formForms ? formForms->Form : nullptr;
    if (!scratch) return;
    // An unreadable file ends the command before anything changes.
    scratch->Lines()->LoadFromFile(OpenDialog->FileName());
    const std::string text = scratch->Text();
    scratch->ClearAll();
    e->SetSelText(text);
}

void TMainForm::menuInsLogo(TObject*) {
    TmwCustomEdit* e = TextEditor();
    const std::string document =
        TextHooks().ActiveDocumentPath ? TextHooks().ActiveDocumentPath() : "";
    // A document on an FTP server has no folder here to copy the picture into.
    if (document.empty() || document.rfind("ftp://", 0) == 0) {
        insertAndStepBack(e, LogoMarkup(std::string(MakerAddress) + GeneratorPicture), 4);
        return;
    }
    const std::string source = ProgramDir() + "Settings/" + GeneratorPicture;
    const std::string target = ExtractFilePath(document) + GeneratorPicture;
    if (FileExists(source)) {
        const std::string bytes = ReadFileBytes(source);
        bool write = true;
        if (FileExists(target) && ReadFileBytes(target) != bytes) {
            const std::string question = pl("Plik \"") + target +
                                         pl("\" już istnieje i różni się od logo programu.\r\n"
                                            "Czy chcesz go zastąpić?");
            write = Application->MessageBox(question, "Uwaga", MB_YESNO | MB_ICONQUESTION) == IDYES;
        } else if (FileExists(target)) {
            write = false;
        }
        if (write) AtomicWriteFile(target, bytes);
    }
    insertAndStepBack(e, LogoMarkup(GeneratorPicture), 4);
}

// ---------------------------------------------------------------------------
// Files dropped on an editor

void TMainForm::TextDragDrop(TObject* sender, TObject* source, int, int) {
    auto* list = dynamic_cast<TListView*>(source);
    if (auto* drag = dynamic_cast<TDragObject*>(source))
        list = dynamic_cast<TListView*>(drag->Control());
    if (!list) return;
    auto* e = dynamic_cast<TmwCustomEdit*>(sender);
    if (!e) e = TextEditor();
    if (list->Name() == "lvSnippety") {
        // The snippets panel inserts its snippet as on a double click.
        if (list->OnDblClick)
            list->OnDblClick(list);
        else if (auto handler = MethodAddress("lvSnippetyDblClick"); handler.has_value())
            if (auto* fn = std::any_cast<TNotifyEvent>(&handler)) (*fn)(list);
        return;
    }
    if (list->Name() != "Pliki" && list->Name() != "prfiles") return;
    TListItem* item = list->Selected();
    if (!item || item->SubItems()->Count() < 1) return;
    const std::string path = item->SubItems()->Strings(0);
    const TDropKind kind = DropKindOf(path);
    int width = 0, height = 0;
    if (kind == TDropKind::Picture) {
        // A picture that cannot be read ends the drop with nothing inserted.
        TPicture picture;
        picture.LoadFromFile(path);
        width = picture.Width();
        height = picture.Height();
    }
    const std::string slash =
        kind == TDropKind::Picture || kind == TDropKind::StyleSheet ? AddXMLSlash() : std::string();
    const TDropMarkup m =
        DropMarkup(kind, MakeRelativeUrl(path), slash, e->SelText(), width, height);
    insertAndStepBack(e, m.Text, m.CaretBack);
    focus(e);
}

// ---------------------------------------------------------------------------
// Rewrites of the selection, each one undo step

void TMainForm::WrapSelectedLines(const std::string& prefix, const std::string& suffix) {
    TmwCustomEdit* e = TextEditor();
    const std::string result = ::WrapSelectedLines(e->SelText(), prefix, suffix);
    if (!result.empty()) e->SetSelText(result);
}

void TMainForm::menuLinie(TObject*) {
    WrapSelectedLines("", "<" + TagCase("br") + ">");
}

void TMainForm::PopupAkapit(TObject*) {
    WrapSelectedLines("<" + TagCase("p") + ">", "");
}

void TMainForm::PopupSeperator(TObject*) {
    TextEditor(); // without a document nothing is asked
    const std::string caption = "Obramuj wybranym seperatorem...";
    const std::string first = InputBox(caption, pl("Wpisz seperator początku wiersza:"), "");
    const std::string second = InputBox(caption, pl("Wpisz seperator końca wiersza:"), first);
    WrapSelectedLines(first, second);
}

void TMainForm::PopupPrint(TObject*) {
    WrapSelectedLines(PrintPrefix('"'), PrintSuffix());
}

void TMainForm::PopupPrint2(TObject*) {
    WrapSelectedLines(PrintPrefix('\''), Print2Suffix());
}

void TMainForm::PopupBlackRamka(TObject*) {
    TmwCustomEdit* e = TextEditor();
    e->SetSelText(BlackFrame(e->SelText()));
}

void TMainForm::PopupTable(TObject*) {
    TmwCustomEdit* e = TextEditor();
    e->SetSelText(TableRows(e->SelText()));
}

namespace {

// The selection, or with none the whole document selected, without the line
// end that closes the document's text (so the rewrite adds no line).
std::string sourceOfRewrite(TmwCustomEdit* e) {
    if (e->SelAvail()) return e->SelText();
    std::string text = e->Text();
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0)
        text.resize(text.size() - 2);
    e->SelectAll();
    return text;
}

} // namespace

void TMainForm::PopupDelHTML(TObject*) {
    TmwCustomEdit* e = TextEditor();
    e->SetSelText(RemoveTags(sourceOfRewrite(e)));
}

void TMainForm::convertTagCase(bool upper) {
    TmwCustomEdit* e = TextEditor();
    e->SetSelText(ConvertTagCase(sourceOfRewrite(e), upper));
}

void TMainForm::TagsLowerCase(TObject*) {
    convertTagCase(false);
}

void TMainForm::TagsUpperCase(TObject*) {
    convertTagCase(true);
}
