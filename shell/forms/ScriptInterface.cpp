// The editor's own script keys. Every document key goes through
// TMainForm::TextEditor, whose EAbort ends a script silently when no document
// is open. A key whose command the program does not have yet raises a script
// error naming that command.
#include "shell/forms/ScriptInterface.h"

#include "script/bindings/BindingKit.h"
#include "script/bindings/HalComp.h"

#include "platform/controls/TB97.h"
#include "platform/db/DBTables.h"
#include "platform/os/Paths.h"
#include "platform/os/X11Desktop.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ListView.h"
#include "shell/controls/myToolBarButton.h"
#include "shell/controls/QVKvTBB97.h"
#include "shell/controls/RFlatEdit.h"
#include "shell/FileReading.h"
#include "shell/forms/EditorText.h"
#include "shell/forms/FormsUnit.h"
#include "shell/forms/MainUnit.h"
#include "shell/forms/NMHTTP.h"
#include "shell/forms/ReplaceDialog.h"
#include "shell/forms/SettingsUnit.h"
#include "shell/forms/SpellChecker.h"
#include "shell/forms/StylesUnit.h"
#include "shell/SavePipeline.h"
#include "shell/ScriptRoutines.h"
#include "shell/StartUp.h"
#include "shell/Uruchamiacz.h"
#include "workspace/FindReplaceInFiles.h"
#include "workspace/FolderFiles.h"

#include <QGuiApplication>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using hbind::Fail;

TMainForm& main() {
    if (!MainForm) Fail(halPl("Brak głównego okna."));
    return *MainForm;
}

TmwCustomEdit& editor() {
    return *main().TextEditor();
}

[[noreturn]] void notAvailable(const std::string& what) {
    Fail(halPl("Polecenie niedostępne: ") + what);
}

// One registration helper per kind, so each key reads as one line of the table.
class Reg {
public:
    explicit Reg(TFunList& list) : r_(list) {}
    using Fn = std::function<Variant(THalArgs&)>;
    using Proc = std::function<void(THalArgs&)>;
    void func(const std::string& key, int params, Fn fn) {
        r_.RegisterFunction(
            key,
            [fn](THalObjectRef, const std::string&, THalArgs& a, Variant& res) { res = fn(a); },
            kinds(params));
    }
    void proc(const std::string& key, int params, Proc fn) {
        r_.RegisterProcedure(
            key, [fn](THalObjectRef, const std::string&, THalArgs& a, Variant&) { fn(a); },
            kinds(params));
    }
    void prop(const std::string& key, std::function<Variant()> get,
              std::function<void(const Variant&)> set) {
        r_.RegisterProperty(
            key, [get](THalObjectRef, const std::string&, THalArgs&, Variant& res) { res = get(); },
            [set](THalObjectRef, const std::string&, THalArgs& a, Variant&) { set(a[0]); });
    }
    void indexed(const std::string& key, std::function<Variant(THalArgs&)> get,
                 std::function<void(THalArgs&)> set) {
        r_.RegisterIndexedProperty(
            key, 1,
            [get](THalObjectRef, const std::string&, THalArgs& a, Variant& res) { res = get(a); },
            [set](THalObjectRef, const std::string&, THalArgs& a, Variant&) { set(a); });
    }
    TFunList& list() { return r_; }

private:
    static std::vector<uint8_t> kinds(int params) {
        return std::vector<uint8_t>(size_t(params), pkValue);
    }
    TFunList& r_;
};

Variant lines(const std::vector<std::string>& items) {
    std::string s;
    for (const auto& i : items) s += i + "\r\n";
    return Variant(s);
}

void showTabsAfterOpen(const std::string& fileName) {
    main().Otworz(fileName);
    main().ShowTabs();
}

// --- documents --------------------------------------------------------------

void registerDocuments(Reg& r) {
    r.proc("NewFile", 0, [](THalArgs&) { main().menuTemplate(nullptr); });
    r.proc("OpenFile", 1, [](THalArgs& a) { showTabsAfterOpen(a[0].AsString()); });
    r.proc("CloseFile", 0, [](THalArgs&) { main().menuClose(nullptr); });
    r.proc("CloseAll", 0, [](THalArgs&) { main().menuCloseAll(nullptr); });
    r.proc("SaveFile", 0, [](THalArgs&) { main().menuSave(nullptr); });
    r.proc("SaveAs", 0, [](THalArgs&) { main().menuSaveAs(nullptr); });
    r.proc("SaveAll", 0, [](THalArgs&) { main().menuSaveAll(nullptr); });
    r.proc("NextDoc", 0, [](THalArgs&) { main().menuNextEdit(nullptr); });
    r.proc("PrevDoc", 0, [](THalArgs&) { main().menuPrevDocument(nullptr); });
    r.func("ActiveDoc", 0,
           [](THalArgs&) { return Variant(std::to_string(main().Edytor->ActivePageIndex())); });
    r.proc("SetActiveDoc", 1,
           [](THalArgs& a) { main().Edytor->SetActivePageIndex(StrToInt(a[0].AsString())); });
    r.func("DocumentCount", 0, [](THalArgs&) { return Variant(main().Edytor->PageCount()); });
    r.func("GetActiveHTMLTab", 0,
           [](THalArgs&) { return Variant(main().Zakladki->ActivePageIndex()); });
    auto toggle = [](int page) {
        TPageControl* p = main().PageControl1;
        if (page >= p->PageCount()) notAvailable("PageControl1");
        p->SetActivePageIndex(page);
        main().PageControl1Changing();
    };
    r.proc("ToggleBrowse", 0, [toggle](THalArgs&) { toggle(1); });
    r.proc("ToggleEdit", 0, [toggle](THalArgs&) { toggle(0); });
    r.func("Editor", 0, [](THalArgs&) { return hbind::Part(editor().Lines()); });
    r.proc("CompleteMETA", 0, [](THalArgs&) {
        TmwCustomEdit& e = editor();
        TTabSheet* page = main().PageOf(&e);
        TmwCustomEdit* scratch = formForms->Form;
        scratch->SetText(e.Text());
        const int generator = formSettings ? formSettings->PipelineSettings().GeneratorType : 0;
        scratch->SetText(
            CompleteMetaTag(scratch->Text(), page ? page->Hint() : e.Hint(), generator));
        e.SetText(scratch->Text());
    });
    r.proc("AddToMeta", 1, [](THalArgs& a) { TextSettings().EmptyElementSlash = a[0].AsString(); });
}

void registerDocumentGroup(Reg& r) {
    r.prop(
        "Document.TEXT", [] { return Variant(editor().Text()); },
        [](const Variant& v) { editor().SetText(v.AsString()); });
    r.prop(
        "Document.SELTEXT", [] { return Variant(editor().SelText()); },
        [](const Variant& v) {
            TmwCustomEdit& e = editor();
            e.SetSelText(v.AsString());
            if (e.CanFocus()) e.SetFocus();
        });
    r.prop(
        "Document.LINES", [] { return hbind::Part(editor().Lines()); },
        [](const Variant& v) { hbind::CopyStrings(*editor().Lines(), v); });
    r.prop(
        "Document.CARETX", [] { return Variant(editor().CaretX()); },
        [](const Variant& v) { editor().SetCaretX(v.AsInteger()); });
    r.prop(
        "Document.CARETY", [] { return Variant(editor().CaretY()); },
        [](const Variant& v) { editor().SetCaretY(v.AsInteger()); });
    // The editor's own selection start, as every other part of the program sees it.
    r.prop(
        "Document.SelStart", [] { return Variant(editor().SelStart()); },
        [](const Variant& v) { editor().SetSelStart(v.AsInteger()); });
    r.prop(
        "Document.SelLength", [] { return Variant(editor().SelLength()); },
        [](const Variant& v) { editor().SetSelLength(v.AsInteger()); });
    r.prop(
        "Document.FILENAME", [] { return Variant(editor().Hint()); },
        [](const Variant& v) { editor().SetHint(v.AsString()); });
    r.func("Document.MODIFIED", 0, [](THalArgs&) { return Variant(editor().Modified()); });
    r.proc("Document.SELECTALL", 0, [](THalArgs&) { editor().SelectAll(); });
    r.proc("Document.CLEARALL", 0, [](THalArgs&) { editor().ClearAll(); });
    r.proc("Document.COPYTOCLIPBOARD", 0, [](THalArgs&) { editor().CopyToClipboard(); });
    r.proc("Document.CUTTOCLIPBOARD", 0, [](THalArgs&) { editor().CutToClipboard(); });
    r.proc("Document.Indent", 0, [](THalArgs&) {
        editor();
        main().Indent(nullptr);
    });
    r.proc("Document.UnIndent", 0, [](THalArgs&) {
        editor();
        main().Unident(nullptr);
    });
    r.func("Document.FIND", 1,
           [](THalArgs& a) { return Variant(editor().SearchReplace(a[0].AsString(), "", 0)); });
    r.func("Document.REPLACE", 2, [](THalArgs& a) {
        return Variant(editor().SearchReplace(a[0].AsString(), a[1].AsString(), ssoReplaceAll));
    });
    // Answers the active editor; it is not made again.
    r.func("Document.CREATE", 1, [](THalArgs&) { return hbind::Out(&editor()); });
}

// --- tags and markup ---------------------------------------------------------

void registerTags(Reg& r) {
    r.func("GetCurrentTag", 0, [](THalArgs&) {
        TEditorTextOf t(&editor());
        return Variant(GetTagNameAtCaret(0, &t));
    });
    r.func("GetPrevTag", 1, [](THalArgs& a) {
        TEditorTextOf t(&editor());
        return Variant(GetPrevTagName(&t, a[0].AsInteger()));
    });
    r.func("GetNextTag", 1, [](THalArgs& a) {
        TEditorTextOf t(&editor());
        return Variant(GetNextTagName(&t, a[0].AsInteger()));
    });
    r.func("SelectTag", 1, [](THalArgs& a) {
        TmwCustomEdit& e = editor();
        TEditorTextOf t(&e);
        const TTagBounds b = GetTagBounds(&t, a[0].AsInteger());
        e.SetSelStart(b.Start);
        e.SetSelEnd(b.End);
        return Variant(e.SelText());
    });
    r.func("GetPrevChar", 0, [](THalArgs&) {
        TEditorTextOf t(&editor());
        return Variant(std::string(1, GetPrevChar(&t)));
    });
    r.func("GetNextChar", 0, [](THalArgs&) {
        TEditorTextOf t(&editor());
        return Variant(std::string(1, GetNextChar(&t)));
    });
    r.func("GetPrevWord", 0, [](THalArgs&) {
        TEditorTextOf t(&editor());
        return Variant(GetWordBeforeCaret(&t, true));
    });
    r.func("InCode", 2, [](THalArgs& a) {
        TmwCustomEdit& e = editor();
        return Variant(ScriptInCode(a[0].AsString(), a[1].AsString(), e.Text(), e.SelStart()));
    });
    r.func("GetTagValue", 2,
           [](THalArgs& a) { return Variant(ScriptTagValue(a[0].AsString(), a[1].AsString())); });
    r.func("GetTagParams", 1,
           [](THalArgs& a) { return Variant(ScriptTagParams(a[0].AsString())); });
    r.func("GetLinks", 1, [](THalArgs& a) { return Variant(ScriptLinks(a[0].AsString())); });
}

// The tag builders by tool name; each name runs its one command. A builder
// the program does not have yet says which command is missing.
void runTool(const std::string& name) {
    TMainForm& f = main();
    using Run = void (*)(TMainForm&);
    struct Tool {
        const char* name;
        const char* command;
        Run run; // nullptr: not built yet
    };
    static const Tool tools[] = {
        {"START", "menuStart", [](TMainForm& m) { m.menuStart(nullptr); }},
        {"META", "menuMETA", [](TMainForm& m) { m.menuMETA(nullptr); }},
        {"BODY", "menuBODY", [](TMainForm& m) { m.menuBODY(nullptr); }},
        {"A", "menuHref", [](TMainForm& m) { m.menuHref(nullptr); }},
        {"IMG", "menuImG", [](TMainForm& m) { m.menuImG(nullptr); }},
        {"TABLE", "menuFastTable", [](TMainForm& m) { m.menuFastTable(nullptr); }},
        {"TABLE2", "menuTD", [](TMainForm& m) { m.menuTD(m.actGTable); }},
        {"TR", "menuTR", [](TMainForm& m) { m.menuTR(nullptr); }},
        {"TD", "menuTD", [](TMainForm& m) { m.menuTD(m.actGTD); }},
        {"FRAMESET", "menuFRAMESET", [](TMainForm& m) { m.menuFRAMESET(nullptr); }},
        {"FRAME", "menuFRAME", [](TMainForm& m) { m.menuFRAME(m.frame1); }},
        {"IFRAME", "menuFRAME", [](TMainForm& m) { m.menuFRAME(m.IFRAME); }},
        {"FORM", "menuForm", [](TMainForm& m) { m.menuForm(nullptr); }},
        {"STYLE", "menuStyle", [](TMainForm& m) { m.menuStyle(nullptr); }},
        {"HR", "menuHrLine", [](TMainForm& m) { m.menuHrLine(nullptr); }},
        {"FONT", "menuFont", [](TMainForm& m) { m.menuFont(nullptr); }},
        {"OL", "menuList", [](TMainForm& m) { m.menuList(nullptr); }},
        {"UL", "menuList", [](TMainForm& m) { m.menuList(nullptr); }},
        {"ANIM", "menuAnimButton", [](TMainForm& m) { m.menuAnimButton(nullptr); }},
        {"SCRIPT", "menuSkrypt", [](TMainForm& m) { m.menuSkrypt(nullptr); }},
        {"APPLET", "menuApplet", [](TMainForm& m) { m.menuApplet(nullptr); }},
    };
    const std::string upper = UpperCase(name);
    for (const Tool& t : tools) {
        if (upper != t.name) continue;
        if (!t.run) notAvailable(std::string("TMainForm.") + t.command);
        t.run(f);
        return;
    }
}

void registerMarkup(Reg& r) {
    r.proc("RunTool", 1, [](THalArgs& a) { runTool(a[0].AsString()); });
    r.func("TagCase", 1, [](THalArgs& a) { return Variant(TagCase(a[0].AsString())); });
    r.func("GetStyle", 0, [](THalArgs&) {
        try {
            return Variant(PickStyleText());
        } catch (const EAbort&) {
            return Variant();
        }
    });
    r.func("GetColor", 0, [](THalArgs&) { return Variant(PickPaletteColor()); });
    r.func("ColorToHTML", 1,
           [](THalArgs& a) { return Variant(ColorToHtmlColor(TColor(a[0].AsInteger()), true)); });
    r.func("HTMLToColor", 1,
           [](THalArgs& a) { return Variant(int(HtmlColorToColor(a[0].AsString()))); });
}

// --- toolbars and menus -----------------------------------------------------

TmyToolBarButton* newButton(const std::string& hint, const std::string& glyph,
                            const std::string& caption) {
    auto* b = new TmyToolBarButton(&main());
    b->Font()->SetName("Arial");
    b->Font()->SetStyle(FontStyle(fsBold));
    b->Font()->SetColor(TColor(0x800000));
    b->SetHint(hint);
    b->SetShowHint(true);
    b->SetWidth(23);
    b->SetHeight(20);
    b->SetOpaque(false);
    b->SetCursor(crHandPoint);
    if (!glyph.empty() && FileExists(glyph)) {
        try {
            b->Glyph()->LoadFromFile(glyph);
        } catch (const Exception&) {
            // An unreadable picture leaves the button without a glyph.
        }
    }
    if (caption.empty()) {
        b->SetDisplayMode(dmGlyphOnly);
    } else {
        b->SetCaption(caption);
    }
    return b;
}

// The toolbar of a palette sheet is "tlb" followed by the sheet's caption.
TToolbar97* paletteToolbar(TTabSheet* sheet) {
    const std::string name = "tlb" + (sheet ? sheet->Caption() : std::string());
    auto* bar = dynamic_cast<TToolbar97*>(main().FindComponent(name));
    if (!bar) Fail(halPl("To nie jest pasek narzędzi: ") + name);
    return bar;
}

// Places 0 to 7 are the palette's tabs, read as unsigned like the rest.
uint32_t placeOf(const Variant& place) {
    return place.IsObject() ? place.ObjectHandle() : uint32_t(place.AsInteger());
}

TToolbar97* paletteTab(uint32_t tab) {
    TPageControl* tabs = main().Zakladki;
    return paletteToolbar(int(tab) < tabs->PageCount() ? tabs->Pages(int(tab)) : nullptr);
}

// A place of 8 or more is the handle of a toolbar; 0 to 7 a palette tab.
TToolbar97* toolbarAt(const Variant& place) {
    const uint32_t v = placeOf(place);
    if (v <= 7) return paletteTab(v);
    auto* bar = dynamic_cast<TToolbar97*>(TObjectHandles::Resolve(v));
    if (!bar) Fail(halPl("To nie jest pasek narzędzi: ") + std::to_string(v));
    return bar;
}

std::string freeItemName(TComponent& owner) {
    for (int n = owner.ComponentCount();; ++n) {
        const std::string name = "MenuITDOd" + std::to_string(n);
        if (!owner.FindComponent(name)) return name;
    }
}

void registerToolbars(Reg& r) {
    r.proc("CreateToolbar", 2, [](THalArgs& a) {
        TMainForm& f = main();
        auto* bar = new TToolbar97(&f);
        try {
            bar->SetName(a[1].AsString());
        } catch (...) {
            delete bar;
            throw;
        }
        bar->SetCaption(a[0].AsString());
        bar->SetDockedTo(f.Uchwyt1);
    });
    r.proc("AddButton", 6, [](THalArgs& a) {
        TToolbar97* bar = toolbarAt(a[3]);
        TmyToolBarButton* b = newButton(a[0].AsString(), a[2].AsString(), a[5].AsString());
        b->SetTagName(a[1].AsString());
        const bool isForm = a[4].AsBoolean();
        b->OnClick = [isForm](TObject* sender) {
            if (isForm)
                main().OpenButtonMacro(sender);
            else
                main().RunMenuScript(sender);
        };
        b->SetParent(bar);
    });
    r.proc("AddTagButton", 5, [](THalArgs& a) {
        const uint32_t tab = placeOf(a[3]);
        TToolbar97* bar =
            tab <= 7 ? paletteTab(tab) : paletteToolbar(main().Zakladki->ActivePage());
        TmyToolBarButton* b = newButton(a[1].AsString(), a[2].AsString(), a[4].AsString());
        b->SetTagName(a[0].AsString());
        b->OnClick = [](TObject* sender) { main().AddButtonInsTag(sender); };
        b->SetParent(bar);
    });
    r.proc("AddScript", 4, [](THalArgs& a) {
        TMainForm& f = main();
        TComponent* parent = hbind::Arg<TComponent>(a[2]);
        auto* item = new TMenuItem(&f);
        item->SetName(freeItemName(f));
        item->SetCaption(a[0].AsString());
        item->SetHint(a[1].AsString());
        item->SetImageIndex(a[3].AsInteger());
        item->OnClick = [](TObject* sender) { main().RunMenuScript(sender); };
        if (auto* m = dynamic_cast<TMenuItem*>(parent))
            m->Add(item);
        else if (auto* p = dynamic_cast<TPopupMenu*>(parent))
            p->Items()->Add(item);
    });
    r.proc("DelItem", 1, [](THalArgs& a) {
        TObject* obj = hbind::Arg<TObject>(a[0]);
        // The main window owns the running script component: never freed here.
        if (obj && obj == MainForm)
            Fail(Format(halPl("Obiektu %s nie można zwolnić."), {Variant(obj->ClassName())}));
        ScriptFreeObject(obj);
    });
    r.func("FindComponent", 1,
           [](THalArgs& a) { return hbind::Out(main().FindComponent(a[0].AsString())); });
    r.func("LoadMacros", 0, [](THalArgs&) {
        main().MakraLoad();
        return Variant();
    });

    TFunList& l = r.list();
    l.RegisterProperty(
        "TMAINMENU.IMAGES",
        [](THalObjectRef self, const std::string&, THalArgs&, Variant& res) {
            res = hbind::Out(hbind::Self<TMenu>(self)->Images());
        },
        [](THalObjectRef self, const std::string&, THalArgs& a, Variant&) {
            hbind::Self<TMenu>(self)->SetImages(hbind::Arg<TCustomImageList>(a[0]));
        });
    l.RegisterProperty(
        "TListView.GridLines",
        [](THalObjectRef self, const std::string&, THalArgs&, Variant& res) {
            res = Variant(hbind::Self<TCustomListView>(self)->GridLines());
        },
        [](THalObjectRef self, const std::string&, THalArgs& a, Variant&) {
            hbind::Self<TCustomListView>(self)->SetGridLines(a[0].AsBoolean());
        });
    l.RegisterProperty(
        "TListView.FlatScrollBars",
        [](THalObjectRef self, const std::string&, THalArgs&, Variant& res) {
            res = Variant(hbind::Self<TCustomListView>(self)->FlatScrollBars());
        },
        [](THalObjectRef self, const std::string&, THalArgs& a, Variant&) {
            hbind::Self<TCustomListView>(self)->SetFlatScrollBars(a[0].AsBoolean());
        });
}

// --- files and system ---------------------------------------------------------

// Runs FR as a replace of every hit, outside the result list and the replace
// question, and gives FR back as it was whatever happens.
void replaceInFiles(THalArgs& a) {
    TFindReplaceInFiles& fr = *main().FR;
    const bool onlyFind = fr.OnlyFindText(), replaceAll = fr.ReplaceAll();
    auto afterFind = std::move(fr.AfterFind);
    auto beforeReplace = std::move(fr.BeforeReplace);
    fr.AfterFind = nullptr;
    fr.BeforeReplace = nullptr;
    struct Restore {
        TFindReplaceInFiles& fr;
        bool onlyFind, replaceAll;
        decltype(fr.AfterFind)& afterFind;
        decltype(fr.BeforeReplace)& beforeReplace;
        ~Restore() {
            fr.SetOnlyFindText(onlyFind);
            fr.SetReplaceAll(replaceAll);
            fr.AfterFind = std::move(afterFind);
            fr.BeforeReplace = std::move(beforeReplace);
        }
    } restore{fr, onlyFind, replaceAll, afterFind, beforeReplace};
    fr.SetReplaceAll(true);
    fr.SetOnlyFindText(false);
    fr.SetFindText(a[0].AsString());
    fr.SetReplaceText(a[1].AsString());
    fr.SetIncludeSubdirectories(a[4].AsBoolean());
    fr.SearchDirectory(a[2].AsString(), a[3].AsString());
}

// The desktop routines reach the desktop only when the program's own windows
// are on X11; elsewhere (Wayland, offscreen) they do nothing.
bool onX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb") && x11desktop::Available();
}

// The file's text through the scratch editor: its letters converted, its
// charset declaration set to match (no messages), written back.
void convertFile(const std::string& fileName, bool toWindows) {
    TmwCustomEdit* scratch = formForms->Form;
    scratch->SetText(ReadRegularFile(fileName, DocumentSizeLimit));
    TStrings* lines = scratch->Lines();
    TStringList converted;
    for (int i = 0; i < lines->Count(); ++i)
        converted.Add(toWindows ? IsoToWin(lines->Strings(i)) : WinToIso(lines->Strings(i)));
    lines->Assign(&converted);
    main().Konwertuj(scratch, toWindows, false);
    AtomicWriteFile(fileName, scratch->Text());
}

void registerFiles(Reg& r) {
    r.func("AppPath", 0, [](THalArgs&) { return Variant(ProgramDir()); });
    r.func("Version", 0, [](THalArgs&) { return Variant(ProductVersionText()); });
    r.func("ExtractFileName", 1,
           [](THalArgs& a) { return Variant(ScriptExtractFileName(a[0].AsString())); });
    r.func("ExtractFilePath", 1,
           [](THalArgs& a) { return Variant(ScriptExtractFilePath(a[0].AsString())); });
    r.func("GetRelPath", 1, [](THalArgs& a) { return Variant(MakeRelativeUrl(a[0].AsString())); });
    r.func("GetNormalPath", 1,
           [](THalArgs& a) { return Variant(ScriptNormalPath(a[0].AsString())); });
    r.func("IsoToWin", 1, [](THalArgs& a) { return Variant(IsoToWin(a[0].AsString())); });
    r.func("WinToIso", 1, [](THalArgs& a) { return Variant(WinToIso(a[0].AsString())); });
    r.proc("ConvertToISO", 1, [](THalArgs& a) { convertFile(a[0].AsString(), false); });
    r.proc("ConvertToWIN", 1, [](THalArgs& a) { convertFile(a[0].AsString(), true); });
    r.func("GetFolderFiles", 1,
           [](THalArgs& a) { return lines(FolderFilesByMask(a[0].AsString())); });
    r.func("GetDirectory", 2, [](THalArgs& a) {
        TBrowseForFolderDialog d;
        d.Title = a[0].AsString();
        d.Path = a[1].AsString();
        return Variant(d.Execute() ? d.Path : std::string());
    });
    r.proc("DeleteFile", 1, [](THalArgs& a) { ::unlink(osPath(a[0].AsString()).c_str()); });
    r.proc("MakeDir", 1, [](THalArgs& a) { ::mkdir(osPath(a[0].AsString()).c_str(), 0777); });
    r.proc("AddFileToTemp", 1, [](THalArgs& a) { main().TempFiles->Add(a[0].AsString()); });
    r.proc("CMDRegister", 1, [](THalArgs& a) {
        TStringList script;
        script.LoadFromFile(StartupScriptFile());
        script.Add(a[0].AsString());
        script.SaveToFile(StartupScriptFile());
    });
    r.func("ReplaceInFiles", 5, [](THalArgs& a) {
        replaceInFiles(a);
        return Variant();
    });
    r.proc("ShellExecute", 2,
           [](THalArgs& a) { ScriptShellExecute(a[0].AsString(), a[1].AsString()); });
    r.proc("WinExec", 1, [](THalArgs& a) { ScriptWinExec(a[0].AsString()); });
    r.proc("KillApp", 1, [](THalArgs& a) {
        if (onX11()) x11desktop::EndProgramOfWindow(toQt(a[0].AsString()).toUtf8().toStdString());
    });
    r.proc("Browse", 1, [](THalArgs& a) {
        TMainForm& f = main();
        f.urls->SetText(a[0].AsString());
        uint16_t enter = 13;
        f.urlClick(f.urls, enter, {});
    });
    r.proc("Close", 0, [](THalArgs&) { main().Close(); });
    r.proc("LoadPlugins", 0, [](THalArgs&) { main().LoadPlugIns(); });
    r.proc("FreePlugins", 0, [](THalArgs&) { main().FreePlugIns(); });
    r.func("MessageBox", 3, [](THalArgs& a) {
        return Variant(Application->MessageBox(a[0].AsString(), a[1].AsString(), a[2].AsInteger()));
    });
    r.proc("SetCursorPos", 2, [](THalArgs& a) {
        if (onX11()) x11desktop::MovePointer(a[0].AsInteger(), a[1].AsInteger());
    });
    // Top edge first, then left, right and bottom.
    r.proc("ClipCursor", 4, [](THalArgs& a) {
        if (onX11())
            x11desktop::ConfinePointer(a[1].AsInteger(), a[0].AsInteger(), a[2].AsInteger(),
                                       a[3].AsInteger());
    });
    r.proc("SwapMouseButton", 1, [](THalArgs& a) {
        if (onX11()) x11desktop::SwapPointerButtons(a[0].AsBoolean());
    });
    r.func("stringReplace", 3, [](THalArgs& a) {
        return Variant(ScriptStringReplace(a[0].AsString(), a[1].AsString(), a[2].AsString()));
    });
}

// --- database, web, speller -----------------------------------------------------

TQuery& query() {
    TQuery* q = main().Query1;
    if (!q) notAvailable("Query1");
    return *q;
}

// The main window's query; each key is the query's own operation, so a failed
// statement or a wrong field ends the script with the database's message.
void registerSql(Reg& r) {
    r.proc("SQL.SetQuery", 2, [](THalArgs& a) {
        TQuery& q = query();
        q.Close();
        q.DatabaseName = a[0].AsString();
        q.SQL.SetText(a[1].AsString());
        q.Open();
    });
    using Op = void (TDataSet::*)();
    const std::pair<const char*, Op> ops[] = {
        {"SQL.First", &TDataSet::First}, {"SQL.Next", &TDataSet::Next},
        {"SQL.Last", &TDataSet::Last},   {"SQL.Edit", &TDataSet::Edit},
        {"SQL.Insert", &TDataSet::Insert}, {"SQL.Post", &TDataSet::Post},
        {"SQL.Cancel", &TDataSet::Cancel}, {"SQL.Close", &TDataSet::Close},
    };
    for (const auto& [key, op] : ops) r.proc(key, 0, [op](THalArgs&) { (query().*op)(); });
    r.func("SQL.EOF", 0, [](THalArgs&) { return Variant(query().Eof()); });
    r.func("SQL.RecordCount", 0, [](THalArgs&) { return Variant(query().RecordCount()); });
    r.func("SQL.FieldCount", 0, [](THalArgs&) { return Variant(query().FieldCount()); });
    r.indexed(
        "SQL.Field",
        [](THalArgs& a) { return Variant(query().FieldByName(a[0].AsString())->AsString()); },
        [](THalArgs& a) { query().FieldByName(a[0].AsString())->SetValue(a[1]); });
    r.indexed(
        "SQL.Fields", [](THalArgs& a) { return Variant(query().Fields(a[0].AsInteger())->AsString()); },
        [](THalArgs& a) { query().Fields(a[0].AsInteger())->SetAsString(a[1].AsString()); });
    r.func("SQL.FieldsName", 1,
           [](THalArgs& a) { return Variant(query().Fields(a[0].AsInteger())->FieldName); });
}

// The members of a TNMHTTP component that the script's object table names.
void registerHttp(TFunList& l) {
    using hbind::Self;
    auto http = [](THalObjectRef self) -> net::THttpClient& { return Self<TNMHTTP>(self)->Client; };
    l.RegisterFunction("TNMHTTP.Get",
                       [http](THalObjectRef self, const std::string&, THalArgs& a, Variant& res) {
                           net::THttpClient& c = http(self);
                           c.Get(a[0].AsString());
                           res = Variant(c.Body);
                       },
                       {pkValue});
    l.RegisterFunction("TNMHTTP.Head",
                       [http](THalObjectRef self, const std::string&, THalArgs& a, Variant& res) {
                           net::THttpClient& c = http(self);
                           c.Head(a[0].AsString());
                           res = Variant(c.Header);
                       },
                       {pkValue});
    auto text = [&l, http](const char* key, std::string net::THttpClient::*field) {
        l.RegisterProperty(
            key,
            [http, field](THalObjectRef self, const std::string&, THalArgs&, Variant& res) {
                res = Variant(http(self).*field);
            },
            [http, field](THalObjectRef self, const std::string&, THalArgs& a, Variant&) {
                http(self).*field = a[0].AsString();
            });
    };
    text("TNMHTTP.Body", &net::THttpClient::Body);
    text("TNMHTTP.Proxy", &net::THttpClient::Proxy);
    text("TNMHTTP.UserName", &net::THttpClient::UserName);
    text("TNMHTTP.Password", &net::THttpClient::Password);
    l.RegisterProperty(
        "TNMHTTP.ProxyPort",
        [http](THalObjectRef self, const std::string&, THalArgs&, Variant& res) {
            res = Variant(http(self).ProxyPort);
        },
        [http](THalObjectRef self, const std::string&, THalArgs& a, Variant&) {
            http(self).ProxyPort = a[0].AsInteger();
        });
}

void registerSpeller(Reg& r) {
    r.func("Speller.IsKnownWord", 1, [](THalArgs& a) {
        TSpellChecker& s = *main().SpellChecker1;
        return Variant(s.CheckWord(a[0].AsString(), s.Language()));
    });
    r.func("Speller.GetVariants", 1, [](THalArgs& a) {
        TSpellChecker& s = *main().SpellChecker1;
        std::vector<std::string> variants;
        s.GetVariants(a[0].AsString(), variants, s.Language());
        return lines(variants);
    });
}

void registerConstants(TResConstList& c) {
    const std::pair<const char*, int> constants[] = {
        {"MB_OK", 0},
        {"MB_OKCANCEL", 1},
        {"MB_ABORTRETRYIGNORE", 2},
        {"MB_YESNOCANCEL", 3},
        {"MB_YESNO", 4},
        {"MB_RETRYCANCEL", 5},
        {"MB_ICONHAND", 16},
        {"MB_ICONQUESTION", 32},
        {"MB_ICONEXCLAMATION", 48},
        {"MB_ICONASTERISK", 64},
        {"MB_USERICON", 128},
        {"MB_ICONWARNING", 48},
        {"MB_ICONERROR", 16},
        {"MB_ICONINFORMATION", 64},
        {"MB_ICONSTOP", 16},
        {"ID_OK", 1},
        {"ID_CANCEL", 2},
        {"ID_ABORT", 3},
        {"ID_RETRY", 4},
        {"ID_YES", 6},
        {"ID_NO", 7},
        {"ID_CLOSE", 8},
        {"ID_HELP", 9},
    };
    for (const auto& [name, value] : constants) c.RegisterConst(name, Variant(value));
}

} // namespace

void RegisterEditorScriptInterface(THalEngine& engine) {
    Reg r(engine.Routines());
    registerDocuments(r);
    registerDocumentGroup(r);
    registerTags(r);
    registerMarkup(r);
    registerToolbars(r);
    registerFiles(r);
    registerSql(r);
    registerHttp(engine.Routines());
    // Form files make it by name; scripts reach it only through a named component.
    TClassRegistry::RegisterClass(TNMHTTP::StaticClassInfo());
    registerSpeller(r);
    registerConstants(engine.Constants());
    hbind::EnterClasses(engine.Classes(),
                        {&TToolbarButton97::StaticClassInfo(), &TQVKvTBB97::StaticClassInfo(),
                         &TEdit97::StaticClassInfo()});
}

void RegisterEditorScriptInterface() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterScriptRoutines();
    RegisterEditorScriptInterface(ProgramEngine());
}

