// TMainForm's colour schemes: saving and applying scheme files, the
// highlighter menu, and the caret-line colour of the active editor.
#include "language/MainHighlighters.h"
#include "language/qvHighlighterMulti.h"
#include "platform/controls/DfsCtrls.h"
#include "platform/os/Paths.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/os/FolderListing.h"
#include "shell/SettingsLayout.h"
#include "shell/forms/MainFormSupport.h"
#include "shell/forms/MainUnit.h"
#include "shell/forms/SettingsUnit.h"
#include "workspace/SchemeText.h"

#include <algorithm>

using namespace mainform;

namespace {
constexpr int HighlighterImage = 89;

// The highlighters a scheme holds: every one but the multi-language ones.
std::vector<TmwCustomHighLighter*> schemeHighlighters(const TComponent* form) {
    std::vector<TmwCustomHighLighter*> list;
    for (int i = 0; i < form->ComponentCount(); ++i)
        if (auto* h = dynamic_cast<TmwCustomHighLighter*>(form->Components(i)))
            if (!dynamic_cast<TqvMultiSyn2*>(h)) list.push_back(h);
    return list;
}

TAttrText attrText(const TmwHighLightAttributes& a) {
    const TFontStyles s = a.Style();
    return {uint32_t(a.Background()), uint32_t(a.Foreground()), bool(s & (1u << fsBold)),
            bool(s & (1u << fsItalic)), bool(s & (1u << fsUnderline)),
            bool(s & (1u << fsStrikeOut))};
}

void applyAttr(TmwHighLightAttributes& a, const TAttrText& t) {
    TFontStyles s = 0;
    if (t.bold) s |= 1u << fsBold;
    if (t.italic) s |= 1u << fsItalic;
    if (t.underline) s |= 1u << fsUnderline;
    if (t.strikeOut) s |= 1u << fsStrikeOut;
    a.SetAll(TColor(t.foreground), TColor(t.background), s);
}
} // namespace

void TMainForm::buildSchemes() {
    PopupMenu28 = new TPopupMenu(this);
    PopupMenu28->SetName("PopupMenu28");
    PopupMenu28->SetImages(actImgList);
    PopupMenu28->OnPopup = [this](TObject* s) { PopupMenu28Popup(s); };
}

void TMainForm::SaveHighsScheme(const std::string& name) {
    const std::string file = settings::SchemeFile(ProgramDir(), name);
    if (file.empty()) return; // a name that would leave the scheme folder
    ForceDirectories(ExtractFilePath(file));
    TIniFile ini(file);
    if (formSettings) {
        ini.WriteString("Main", "Color", ColorToString(formSettings->text1->Color()));
        ini.WriteString("Main", "CurrLineBG", ColorToString(formSettings->CurrLineColor->Value()));
    }
    for (TmwCustomHighLighter* h : schemeHighlighters(this))
        for (int i = 0; i < h->GetAttribCount(); ++i)
            if (TmwHighLightAttributes* a = h->GetAttribute(i))
                ini.WriteString(h->GetLanguageName(), a->Name(), AttrToText(attrText(*a)));
}

void TMainForm::SetHighsScheme(const std::string& name) {
    const std::string file = settings::SchemeFile(ProgramDir(), name);
    if (file.empty()) return;
    CurrentSchemeName = name;
    if (!FileExists(file)) return;
    TIniFile ini(file);
    if (formSettings) {
        formSettings->text1->SetColor(StringToColor(ini.ReadString("Main", "Color", "clWindow")));
        formSettings->CurrLineColor->SetValue(
            StringToColor(ini.ReadString("Main", "CurrLineBG", "clWindow")));
    }
    for (TmwCustomHighLighter* h : schemeHighlighters(this))
        for (int i = 0; i < h->GetAttribCount(); ++i)
            if (TmwHighLightAttributes* a = h->GetAttribute(i)) {
                TAttrText t = attrText(*a);
                TextToAttr(ini.ReadString(h->GetLanguageName(), a->Name(), AttrToText(t)), t,
                           uint32_t(clWindow), uint32_t(clWindowText));
                applyAttr(*a, t);
            }
    for (const char* multi : {"wmHTM", "wmHTM2"})
        if (auto* m = dynamic_cast<TqvMultiSyn2*>(FindComponent(multi))) CopyMarkerAttributes(*m);
}

void TMainForm::PrepareHighsList() {
    while (PopupMenu28->Items()->Count()) delete PopupMenu28->Items()->Items(0);
    for (int i = 0; i < ComponentCount(); ++i) {
        auto* h = dynamic_cast<TmwCustomHighLighter*>(Components(i));
        if (!h || dynamic_cast<TqvMultiSyn2*>(h)) continue;
        auto* item = new TMenuItem(this);
        item->SetName("high" + IntToStr(i));
        item->SetCaption(h->GetLanguageName());
        item->SetHint(h->Name());
        item->SetRadioItem(true);
        item->SetGroupIndex(2);
        item->SetImageIndex(HighlighterImage);
        item->OnClick = [this](TObject* s) { menuKolorowanie(s); };
        PopupMenu28->Items()->Add(item);
    }
    if (!formSettings) return;
    // The file system gives no order; the names go case-insensitively sorted.
    std::vector<std::string> names;
    for (const TFoundEntry& e :
         ListFolder(osPath(ProgramDir() + "Settings/HighLighter"), faArchive | faReadOnly)) {
        const std::string n = programPath(e.name);
        if (SameText(ExtractFileExt(n), ".ini")) names.push_back(ChangeFileExt(n, ""));
    }
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return AnsiCompareText(a, b) < 0; });
    formSettings->hg_schemes->Items()->Clear();
    for (const std::string& n : names) formSettings->hg_schemes->Items()->Add(n);
}

void TMainForm::PopupMenu28Popup(TObject*) {
    TmwCustomEdit* e = ActiveEditorOrNull();
    if (!e || !e->HighLighter()) return;
    std::string name = e->HighLighter()->Name();
    if (SameText(name, "wmHTM"))
        name = "HTM";
    else if (SameText(name, "wmHTM2"))
        name = "qvHTMLSynt21";
    for (int i = 0; i < PopupMenu28->Items()->Count(); ++i)
        if (SameText(PopupMenu28->Items()->Items(i)->Hint(), name)) {
            PopupMenu28->Items()->Items(i)->SetChecked(true);
            break;
        }
}

void TMainForm::SetLineTag() {
    TmwCustomEdit* e = ActiveEditorOrNull();
    if (!e || e->CaretY() == e->Tag()) return;
    const int old = e->Tag();
    e->SetTag(e->CaretY());
    if (old > 0) e->InvalidateLine(old);
    e->InvalidateLine(e->Tag());
}

void TMainForm::TextEditorSpecialLineColors(TObject* sender, int line, bool& special, TColor& fg,
                                            TColor& bg) {
    TmwCustomEdit* e = ActiveEditorOrNull();
    // Only the active editor's caret line; another view's equal line number is not it.
    if (!e || sender != e || line != e->Tag() || !formSettings) return;
    special = true;
    bg = formSettings->CurrLineColor->Value();
    fg = TColor(0xFFFFFF);
}
