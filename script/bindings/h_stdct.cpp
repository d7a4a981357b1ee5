// h_stdct: standard controls and the editor control.
#include "platform/edit/mwCustomEdit.h"
#include "platform/vcl/StdCtrls.h"
#include "script/bindings/BindingKit.h"
#include "script/bindings/ClassBindings.h"

using namespace hbind;

namespace {

const uint8_t V = pkValue;

TDocumentsProvider& documents() {
    static TDocumentsProvider provider;
    return provider;
}

void registerLabelsAndEdits(TFunList& r) {
    Keys<TCustomLabel> l(r, "TLABEL");
    l.Ord("ALIGNMENT", &TCustomLabel::Alignment, &TCustomLabel::SetAlignment, 3);
    l.Prop("AUTOSIZE", &TCustomLabel::AutoSize, &TCustomLabel::SetAutoSize);
    l.Prop("SHOWACCELCHAR", &TCustomLabel::ShowAccelChar, &TCustomLabel::SetShowAccelChar);
    l.Prop("TRANSPARENT", &TCustomLabel::Transparent, &TCustomLabel::SetTransparent);
    l.Prop("WORDWRAP", &TCustomLabel::WordWrap, &TCustomLabel::SetWordWrap);
    l.Prop("FOCUSCONTROL", &TCustomLabel::FocusControl, &TCustomLabel::SetFocusControl);

    Keys<TCustomEdit> e(r, "TCUSTOMEDIT");
    e.Procedure("CLEAR", [](TCustomEdit& o, THalArgs&) { o.Clear(); });
    e.Procedure("CLEARSELECTION", [](TCustomEdit& o, THalArgs&) { o.ClearSelection(); });
    e.Procedure("COPYTOCLIPBOARD", [](TCustomEdit& o, THalArgs&) { o.CopyToClipboard(); });
    e.Procedure("CUTTOCLIPBOARD", [](TCustomEdit& o, THalArgs&) { o.CutToClipboard(); });
    e.Procedure("PASTEFROMCLIPBOARD", [](TCustomEdit& o, THalArgs&) { o.PasteFromClipboard(); });
    e.Procedure("SELECTALL", [](TCustomEdit& o, THalArgs&) { o.SelectAll(); });
    e.Prop("MODIFIED", &TCustomEdit::Modified, &TCustomEdit::SetModified);
    e.Prop("SELSTART", &TCustomEdit::SelStart, &TCustomEdit::SetSelStart);
    e.Prop("SELLENGTH", &TCustomEdit::SelLength, &TCustomEdit::SetSelLength);
    e.Prop("SELTEXT", &TCustomEdit::SelText, &TCustomEdit::SetSelText);

    Keys<TCustomEdit> t(r, "TEDIT");
    t.Prop("AUTOSELECT", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect);
    t.Prop("AUTOSIZE", &TCustomEdit::AutoSize, &TCustomEdit::SetAutoSize);
    t.Prop("OEMCONVERT", &TCustomEdit::OEMConvert, &TCustomEdit::SetOEMConvert);
    t.Prop("READONLY", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly);
    t.Ord("BORDERSTYLE", &TCustomEdit::BorderStyle, &TCustomEdit::SetBorderStyle, 2);
    t.Ord("CHARCASE", &TCustomEdit::CharCase, &TCustomEdit::SetCharCase, 3);
    t.Prop("MAXLENGTH", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength);
    // One character; #0 without one, and an empty string clears it.
    t.Property(
        "PASSWORDCHAR", [](TCustomEdit& o) { return Variant(std::string(1, o.PasswordChar())); },
        [](TCustomEdit& o, const Variant& v) {
            const std::string s = v.AsString();
            o.SetPasswordChar(s.empty() ? '\0' : s[0]);
        });

    Keys<TCustomMemo> m(r, "TCUSTOMMEMO");
    m.List("LINES", &TCustomMemo::Lines);
    Keys<TCustomMemo> mm(r, "TMEMO");
    mm.Ord("ALIGNMENT", &TCustomMemo::Alignment, &TCustomMemo::SetAlignment, 3);
    mm.Ord("SCROLLBARS", &TCustomMemo::ScrollBars, &TCustomMemo::SetScrollBars, 4);
    mm.Prop("WANTRETURNS", &TCustomMemo::WantReturns, &TCustomMemo::SetWantReturns);
    mm.Prop("WANTTABS", &TCustomMemo::WantTabs, &TCustomMemo::SetWantTabs);
    mm.Prop("WORDWRAP", &TCustomMemo::WordWrap, &TCustomMemo::SetWordWrap);
}

void registerChoices(TFunList& r) {
    Keys<TCustomComboBox> c(r, "TCUSTOMCOMBOBOX");
    c.Procedure("SELECTALL", [](TCustomComboBox& o, THalArgs&) { o.SelectAll(); });
    c.Prop("DROPPEDDOWN", &TCustomComboBox::DroppedDown, &TCustomComboBox::SetDroppedDown);
    c.List("ITEMS", &TCustomComboBox::Items);
    c.Prop("ITEMINDEX", &TCustomComboBox::ItemIndex, &TCustomComboBox::SetItemIndex);
    c.Prop("SELSTART", &TCustomComboBox::SelStart, &TCustomComboBox::SetSelStart);
    c.Prop("SELLENGTH", &TCustomComboBox::SelLength, &TCustomComboBox::SetSelLength);
    c.Prop("SELTEXT", &TCustomComboBox::SelText, &TCustomComboBox::SetSelText);
    Keys<TCustomComboBox> cb(r, "TCOMBOBOX");
    cb.Ord("STYLE", &TCustomComboBox::Style, &TCustomComboBox::SetStyle, 5);
    cb.Prop("ITEMHEIGHT", &TCustomComboBox::ItemHeight, &TCustomComboBox::SetItemHeight);
    cb.Prop("MAXLENGTH", &TCustomComboBox::MaxLength, &TCustomComboBox::SetMaxLength);
    cb.Prop("SORTED", &TCustomComboBox::Sorted, &TCustomComboBox::SetSorted);

    Keys<TButton> b(r, "TBUTTON");
    b.Procedure("CLICK", [](TButton& o, THalArgs&) { o.Click(); });
    b.Prop("CANCEL", &TButton::Cancel, &TButton::SetCancel);
    b.Prop("DEFAULT", &TButton::Default, &TButton::SetDefault);
    b.Prop("MODALRESULT", &TButton::ModalResult, &TButton::SetModalResult);

    Keys<TCustomCheckBox> x(r, "TCHECKBOX");
    x.Ord("ALIGNMENT", &TCustomCheckBox::Alignment, &TCustomCheckBox::SetAlignment, 2);
    x.Ord("STATE", &TCustomCheckBox::State, &TCustomCheckBox::SetState, 3);
    x.Prop("ALLOWGRAYED", &TCustomCheckBox::AllowGrayed, &TCustomCheckBox::SetAllowGrayed);
    x.Prop("CHECKED", &TCustomCheckBox::Checked, &TCustomCheckBox::SetChecked);

    Keys<TRadioButton> o(r, "TRADIOBUTTON");
    o.Ord("ALIGNMENT", &TRadioButton::Alignment, &TRadioButton::SetAlignment, 2);
}

void registerListsAndBars(TFunList& r) {
    Keys<TCustomListBox> l(r, "TCUSTOMLISTBOX");
    l.Procedure("CLEAR", [](TCustomListBox& o, THalArgs&) { o.Clear(); });
    l.List("ITEMS", &TCustomListBox::Items);
    l.Prop("ITEMINDEX", &TCustomListBox::ItemIndex, &TCustomListBox::SetItemIndex);
    l.Prop("TOPINDEX", &TCustomListBox::TopIndex, &TCustomListBox::SetTopIndex);
    Keys<TCustomListBox> lb(r, "TLISTBOX");
    lb.Prop("COLUMNS", &TCustomListBox::Columns, &TCustomListBox::SetColumns);
    lb.Prop("ITEMHEIGHT", &TCustomListBox::ItemHeight, &TCustomListBox::SetItemHeight);
    lb.Prop("TABWIDTH", &TCustomListBox::TabWidth, &TCustomListBox::SetTabWidth);
    lb.Prop("EXTENDEDSELECT", &TCustomListBox::ExtendedSelect, &TCustomListBox::SetExtendedSelect);
    lb.Prop("INTEGRALHEIGHT", &TCustomListBox::IntegralHeight, &TCustomListBox::SetIntegralHeight);
    lb.Prop("MULTISELECT", &TCustomListBox::MultiSelect, &TCustomListBox::SetMultiSelect);
    lb.Prop("SORTED", &TCustomListBox::Sorted, &TCustomListBox::SetSorted);
    lb.Ord("STYLE", &TCustomListBox::Style, &TCustomListBox::SetStyle, 3);

    Keys<TScrollBar> s(r, "TSCROLLBAR");
    s.Ord("KIND", &TScrollBar::Kind, &TScrollBar::SetKind, 2);
    s.Prop("LARGECHANGE", &TScrollBar::LargeChange, &TScrollBar::SetLargeChange);
    s.Prop("MAX", &TScrollBar::Max, &TScrollBar::SetMax);
    s.Prop("MIN", &TScrollBar::Min, &TScrollBar::SetMin);
    s.Prop("POSITION", &TScrollBar::Position, &TScrollBar::SetPosition);
    s.Prop("SMALLCHANGE", &TScrollBar::SmallChange, &TScrollBar::SetSmallChange);
}

void registerEditor(TFunList& r) {
    Keys<TmwCustomEdit> e(r, "TmwCUSTOMEDIT");
    e.Property(
        "TEXT", [](TmwCustomEdit& o) { return Variant(o.Text()); },
        [](TmwCustomEdit& o, const Variant& v) { o.SetText(v.AsString()); });
    e.Prop("SELTEXT", &TmwCustomEdit::SelText, &TmwCustomEdit::SetSelText);
    e.List("LINES", &TmwCustomEdit::Lines);
    e.Prop("CARETX", &TmwCustomEdit::CaretX, &TmwCustomEdit::SetCaretX);
    e.Prop("CARETY", &TmwCustomEdit::CaretY, &TmwCustomEdit::SetCaretY);
    // Scripts count selection offsets from 0, the control from 1.
    e.Property(
        "SelStart", [](TmwCustomEdit& o) { return Variant(o.SelStart() - 1); },
        [](TmwCustomEdit& o, const Variant& v) { o.SetSelStart(v.AsInteger() + 1); });
    e.Prop("SelLength", &TmwCustomEdit::SelLength, &TmwCustomEdit::SetSelLength);
    e.Prop("FILENAME", &TControl::Hint, &TControl::SetHint);
    e.Prop("HighLighter", &TmwCustomEdit::HighLighter, &TmwCustomEdit::SetHighLighter);
    e.Func("MODIFIED", [](TmwCustomEdit& o, THalArgs&) { return Variant(o.Modified()); });
    e.Procedure("CLEARALL", [](TmwCustomEdit& o, THalArgs&) { o.ClearAll(); });
    e.Procedure("COPYTOCLIPBOARD", [](TmwCustomEdit& o, THalArgs&) { o.CopyToClipboard(); });
    e.Procedure("CUTTOCLIPBOARD", [](TmwCustomEdit& o, THalArgs&) { o.CutToClipboard(); });
    e.Procedure("SELECTALL", [](TmwCustomEdit& o, THalArgs&) { o.SelectAll(); });
    e.Func("FIND",
           [](TmwCustomEdit& o, THalArgs& a) {
               return Variant(o.SearchReplace(a[0].AsString(), "", 0));
           },
           {V});
    e.Func("REPLACE",
           [](TmwCustomEdit& o, THalArgs& a) {
               return Variant(o.SearchReplace(a[0].AsString(), a[1].AsString(), ssoReplaceAll));
           },
           {V, V});
}

} // namespace

void SetDocumentsProvider(TDocumentsProvider provider) {
    documents() = std::move(provider);
}

void RegisterHStdCt(THalEngine& engine) {
    TFunList& r = engine.Routines();
    r.RegisterFunction("Documents",
                       [](THalObjectRef, const std::string&, THalArgs& a, Variant& res) {
                           TmwCustomEdit* e = documents() ? documents()(a[0].AsInteger()) : nullptr;
                           if (!e) Fail(halPl("Dokumenty nie są dostępne w tym programie."));
                           res = Out(static_cast<const TObject*>(e));
                       },
                       {V});
    Create<TCustomGroupBox>(r, "TGROUPBOX.CREATE");
    Create<TCustomLabel>(r, "TCUSTOMLABEL.CREATE");
    Create<TCustomEdit>(r, "TCUSTOMEDIT.CREATE");
    Create<TCustomMemo>(r, "TCUSTOMMEMO.CREATE");
    Create<TmwCustomEdit>(r, "TmwCUSTOMEdit.CREATE");
    Create<TButton>(r, "TBUTTON.CREATE");
    Create<TCheckBox>(r, "TCHECKBOX.CREATE");
    Create<TRadioButton>(r, "TRADIOBUTTON.CREATE");
    Create<TCustomListBox>(r, "TCUSTOMLISTBOX.CREATE");
    Create<TScrollBar>(r, "TSCROLLBAR.CREATE");
    registerLabelsAndEdits(r);
    registerChoices(r);
    registerListsAndBars(r);
    registerEditor(r);

    TResConstList& k = engine.Constants();
    const std::pair<const char*, int> consts[] = {
        {"taLeftJustify", 0},  {"taRightJustify", 1},   {"taCenter", 2},
        {"ecNormal", 0},       {"ecUpperCase", 1},      {"ecLowerCase", 2},
        {"ssNone", 0},         {"ssHorizontal", 1},     {"ssVertical", 2},
        {"ssBoth", 3},         {"csDropDown", 0},       {"csSimple", 1},
        {"csDropDownList", 2}, {"csOwnerDrawFixed", 3}, {"csOwnerDrawVariable", 4},
        {"cbUnchecked", 0},    {"cbChecked", 1},        {"cbGrayed", 2},
        {"lbStandard", 0},     {"lbOwnerDrawFixed", 1}, {"lbOwnerDrawVariable", 2}};
    for (const auto& [name, value] : consts) k.RegisterConst(name, Variant(value));

    EnterClasses(engine.Classes(),
                 {&TMemo::StaticClassInfo(), &TmwCustomEdit::StaticClassInfo(),
                  &TEdit::StaticClassInfo(), &TLabel::StaticClassInfo(),
                  &TButton::StaticClassInfo(), &TComboBox::StaticClassInfo(),
                  &TScrollBar::StaticClassInfo(), &TListBox::StaticClassInfo(),
                  &TCustomListBox::StaticClassInfo(), &TRadioButton::StaticClassInfo(),
                  &TCheckBox::StaticClassInfo(), &TCustomComboBox::StaticClassInfo(),
                  &TCustomEdit::StaticClassInfo(), &TGroupBox::StaticClassInfo(),
                  &TCustomLabel::StaticClassInfo()});
}
