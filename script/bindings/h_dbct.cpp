// h_dbct: the data-aware controls.
#include "platform/db/controls/DBCtrls.h"
#include "platform/vcl/Graphics.h"
#include "script/bindings/BindingKit.h"
#include "script/bindings/ClassBindings.h"
#include "script/bindings/ControlKeys.h"

#include <sstream>

using namespace hbind;

namespace {

const uint8_t V = pkValue;

// The shared members a class offers, each under the class's own prefix; the
// control members go through ControlKeys.
template <class T> void shared(TFunList& r, const std::string& prefix, const std::string& names) {
    Keys<T> k(r, prefix);
    std::istringstream in(names);
    std::string n, rest;
    while (in >> n) {
        if (n == "CREATE") {
            Create<T>(r, prefix + ".CREATE");
        } else if (n == "FIELD") {
            if constexpr (requires(T& t) { t.Field(); })
                k.Property(n, [](T& o) { return Out(static_cast<const TObject*>(o.Field())); });
            else
                Fail("No FIELD on " + prefix);
        } else if (n == "DATAFIELD") {
            if constexpr (requires(T& t) { t.SetDataField(std::string()); })
                k.Property(
                    n, [](T& o) { return Out(o.DataField()); },
                    [](T& o, const Variant& v) { o.SetDataField(v.AsString()); });
            else
                Fail("No DATAFIELD on " + prefix);
        } else if (n == "DATASOURCE") {
            k.Property(
                n, [](T& o) { return Out(static_cast<const TObject*>(o.DataSource())); },
                [](T& o, const Variant& v) { o.SetDataSource(Arg<TDataSource>(v)); });
        } else if (n == "READONLY") {
            if constexpr (requires(T& t) { t.SetReadOnly(true); })
                k.Property(
                    n, [](T& o) { return Out(o.ReadOnly()); },
                    [](T& o, const Variant& v) { o.SetReadOnly(v.AsBoolean()); });
            else
                Fail("No READONLY on " + prefix);
        } else if (n == "BORDERSTYLE") {
            if constexpr (requires(T& t) { t.BorderStyle(); })
                k.Property(
                    n, [](T& o) { return Out(o.BorderStyle()); },
                    [](T& o, const Variant& v) { o.SetBorderStyle(TBorderStyle(Ordinal(v, 2))); });
            else
                Fail("No BORDERSTYLE on " + prefix);
        } else {
            rest += n + " ";
        }
    }
    ControlKeys(r, prefix, rest);
}

// An indexed string property over one of the control's lists.
template <class T> void listAt(TFunList& r, const std::string& key, TStrings* (T::*list)() const) {
    r.RegisterIndexedProperty(
        key, 1,
        [list](THalObjectRef self, const std::string&, THalArgs& a, Variant& res) {
            res = Variant((Self<T>(self)->*list)()->Strings(a[0].AsInteger()));
        },
        [list](THalObjectRef self, const std::string&, THalArgs& a, Variant&) {
            (Self<T>(self)->*list)()->SetStrings(a[0].AsInteger(), a[1].AsString());
        });
}

void registerEditAndText(TFunList& r) {
    shared<TDBEdit>(r, "TDBEDIT",
                    "CREATE FIELD BORDERSTYLE COLOR CTL3D DATAFIELD DATASOURCE DRAGCURSOR DRAGMODE ENABLED FONT "
                    "PARENTCOLOR PARENTCTL3D PARENTFONT PARENTSHOWHINT POPUPMENU READONLY SHOWHINT TABORDER "
                    "TABSTOP VISIBLE");
    Keys<TDBEdit> e(r, "TDBEDIT");
    e.Prop("AUTOSELECT", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect);
    e.Prop("AUTOSIZE", &TCustomEdit::AutoSize, &TCustomEdit::SetAutoSize);
    e.Ord("CHARCASE", &TCustomEdit::CharCase, &TCustomEdit::SetCharCase, 3);
    e.Prop("MAXLENGTH", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength);
    // One character; #0 without one, and an empty string clears it.
    e.Property(
        "PASSWORDCHAR", [](TDBEdit& o) { return Variant(std::string(1, o.PasswordChar())); },
        [](TDBEdit& o, const Variant& v) {
            const std::string s = v.AsString();
            o.SetPasswordChar(s.empty() ? '\0' : s[0]);
        });

    shared<TDBText>(r, "TDBTEXT",
                    "CREATE FIELD ALIGN COLOR DATAFIELD DATASOURCE DRAGCURSOR DRAGMODE ENABLED FONT PARENTCOLOR "
                    "PARENTFONT PARENTSHOWHINT POPUPMENU SHOWHINT VISIBLE");
    Keys<TDBText> t(r, "TDBTEXT");
    t.Ord("ALIGNMENT", &TCustomLabel::Alignment, &TCustomLabel::SetAlignment, 3);
    t.Prop("AUTOSIZE", &TCustomLabel::AutoSize, &TCustomLabel::SetAutoSize);
    t.Prop("TRANSPARENT", &TCustomLabel::Transparent, &TCustomLabel::SetTransparent);
    t.Prop("WORDWRAP", &TCustomLabel::WordWrap, &TCustomLabel::SetWordWrap);
}

void registerChoices(TFunList& r) {
    shared<TDBCheckBox>(r, "TDBCHECKBOX",
                        "CREATE FIELD COLOR CTL3D DATAFIELD DATASOURCE DRAGCURSOR DRAGMODE ENABLED FONT PARENTCOLOR "
                        "PARENTCTL3D PARENTFONT PARENTSHOWHINT POPUPMENU READONLY SHOWHINT TABORDER TABSTOP VISIBLE");
    Keys<TDBCheckBox> c(r, "TDBCHECKBOX");
    c.Prop("CHECKED", &TCustomCheckBox::Checked, &TCustomCheckBox::SetChecked);
    c.Ord("STATE", &TCustomCheckBox::State, &TCustomCheckBox::SetState, 3);
    c.Ord("ALIGNMENT", &TCustomCheckBox::Alignment, &TCustomCheckBox::SetAlignment, 2);
    c.Prop("ALLOWGRAYED", &TCustomCheckBox::AllowGrayed, &TCustomCheckBox::SetAllowGrayed);
    c.Prop("CAPTION", &TControl::Caption, &TControl::SetCaption);
    c.Property("VALUECHECKED", [](TDBCheckBox& o) { return Variant(o.ValueChecked); },
               [](TDBCheckBox& o, const Variant& v) { o.SetValueChecked(v.AsString()); });
    c.Property("VALUEUNCHECKED", [](TDBCheckBox& o) { return Variant(o.ValueUnchecked); },
               [](TDBCheckBox& o, const Variant& v) { o.SetValueUnchecked(v.AsString()); });

    shared<TDBComboBox>(r, "TDBCOMBOBOX",
                        "CREATE FIELD COLOR CTL3D DATAFIELD DATASOURCE DRAGMODE DRAGCURSOR ENABLED FONT PARENTCOLOR "
                        "PARENTCTL3D PARENTFONT PARENTSHOWHINT POPUPMENU READONLY SHOWHINT TABORDER TABSTOP VISIBLE");
    Keys<TDBComboBox> cb(r, "TDBCOMBOBOX");
    cb.Prop("TEXT", &TControl::Text, &TControl::SetText);
    cb.Ord("STYLE", &TCustomComboBox::Style, &TCustomComboBox::SetStyle, 5);
    cb.Prop("DROPDOWNCOUNT", &TCustomComboBox::DropDownCount, &TCustomComboBox::SetDropDownCount);
    cb.Prop("ITEMHEIGHT", &TCustomComboBox::ItemHeight, &TCustomComboBox::SetItemHeight);
    cb.Prop("SORTED", &TCustomComboBox::Sorted, &TCustomComboBox::SetSorted);
    listAt<TDBComboBox>(r, "TDBCOMBOBOX.ITEMS", &TCustomComboBox::Items);

    shared<TDBListBox>(r, "TDBLISTBOX",
                       "CREATE FIELD ALIGN BORDERSTYLE COLOR CTL3D DATAFIELD DATASOURCE DRAGCURSOR DRAGMODE ENABLED "
                       "FONT PARENTCOLOR PARENTCTL3D PARENTFONT PARENTSHOWHINT POPUPMENU READONLY SHOWHINT TABORDER "
                       "TABSTOP VISIBLE");
    Keys<TDBListBox> lb(r, "TDBLISTBOX");
    lb.Prop("INTEGRALHEIGHT", &TCustomListBox::IntegralHeight, &TCustomListBox::SetIntegralHeight);
    lb.Prop("ITEMHEIGHT", &TCustomListBox::ItemHeight, &TCustomListBox::SetItemHeight);
    lb.Ord("STYLE", &TCustomListBox::Style, &TCustomListBox::SetStyle, 3);
    listAt<TDBListBox>(r, "TDBLISTBOX.ITEMS", &TCustomListBox::Items);

    shared<TDBRadioGroup>(r, "TDBRADIOGROUP",
                          "CREATE FIELD ALIGN COLOR CTL3D DATAFIELD DATASOURCE DRAGCURSOR DRAGMODE ENABLED FONT "
                          "PARENTCOLOR PARENTCTL3D PARENTFONT PARENTSHOWHINT POPUPMENU READONLY SHOWHINT TABORDER "
                          "TABSTOP VISIBLE");
    Keys<TDBRadioGroup> rg(r, "TDBRADIOGROUP");
    rg.Prop("ITEMINDEX", &TCustomRadioGroup::ItemIndex, &TCustomRadioGroup::SetItemIndex);
    rg.Prop("VALUE", &TDBRadioGroup::Value, &TDBRadioGroup::SetValue);
    rg.Prop("CAPTION", &TControl::Caption, &TControl::SetCaption);
    rg.Prop("COLUMNS", &TCustomRadioGroup::Columns, &TCustomRadioGroup::SetColumns);
    listAt<TDBRadioGroup>(r, "TDBRADIOGROUP.ITEMS", &TCustomRadioGroup::Items);
    listAt<TDBRadioGroup>(r, "TDBRADIOGROUP.VALUES", &TDBRadioGroup::Values);
}

void registerMemoAndImage(TFunList& r) {
    shared<TDBMemo>(r, "TDBMEMO",
                    "CREATE FIELD ALIGN BORDERSTYLE COLOR CTL3D DATAFIELD DATASOURCE DRAGCURSOR DRAGMODE ENABLED FONT "
                    "PARENTCOLOR PARENTCTL3D PARENTFONT PARENTSHOWHINT POPUPMENU READONLY SHOWHINT TABORDER TABSTOP "
                    "VISIBLE");
    Keys<TDBMemo> m(r, "TDBMEMO");
    m.Procedure("LOADMEMO", [](TDBMemo& o, THalArgs&) { o.LoadMemo(); });
    m.Ord("ALIGNMENT", &TCustomMemo::Alignment, &TCustomMemo::SetAlignment, 3);
    m.Prop("AUTODISPLAY", &TDBMemo::AutoDisplay, &TDBMemo::SetAutoDisplay);
    m.Prop("MAXLENGTH", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength);
    m.Ord("SCROLLBARS", &TCustomMemo::ScrollBars, &TCustomMemo::SetScrollBars, 4);
    m.Prop("WANTTABS", &TCustomMemo::WantTabs, &TCustomMemo::SetWantTabs);
    m.Prop("WORDWRAP", &TCustomMemo::WordWrap, &TCustomMemo::SetWordWrap);

    shared<TDBImage>(r, "TDBIMAGE",
                     "CREATE FIELD ALIGN BORDERSTYLE COLOR CTL3D DATAFIELD DATASOURCE DRAGCURSOR DRAGMODE ENABLED FONT "
                     "PARENTCOLOR PARENTCTL3D PARENTFONT PARENTSHOWHINT POPUPMENU READONLY SHOWHINT TABORDER TABSTOP "
                     "VISIBLE");
    Keys<TDBImage> i(r, "TDBIMAGE");
    i.Procedure("COPYTOCLIPBOARD", [](TDBImage& o, THalArgs&) { o.CopyToClipboard(); });
    i.Procedure("CUTTOCLIPBOARD", [](TDBImage& o, THalArgs&) { o.CutToClipboard(); });
    i.Procedure("LOADPICTURE", [](TDBImage& o, THalArgs&) { o.LoadPicture(); });
    i.Procedure("PASTEFROMCLIPBOARD", [](TDBImage& o, THalArgs&) { o.PasteFromClipboard(); });
    i.Property(
        "PICTURE", [](TDBImage& o) { return Part(o.Picture()); },
        [](TDBImage& o, const Variant& v) { o.SetPicture(Arg<TPicture>(v)); });
    i.Prop("AUTODISPLAY", &TDBImage::AutoDisplay, &TDBImage::SetAutoDisplay);
    i.Prop("CENTER", &TDBImage::Center, &TDBImage::SetCenter);
    i.Prop("QUICKDRAW", &TDBImage::QuickDraw, &TDBImage::SetQuickDraw);
    i.Prop("STRETCH", &TDBImage::Stretch, &TDBImage::SetStretch);
}

void registerNavigator(TFunList& r) {
    shared<TDBNavigator>(r, "TDBNAVIGATOR",
                         "CREATE DATASOURCE ALIGN DRAGCURSOR DRAGMODE ENABLED CTL3D PARENTCTL3D PARENTSHOWHINT "
                         "POPUPMENU SHOWHINT TABORDER TABSTOP VISIBLE");
    Keys<TDBNavigator> n(r, "TDBNAVIGATOR");
    n.Procedure("SETBOUNDS",
                [](TDBNavigator& o, THalArgs& a) {
                    o.SetBounds(a[0].AsInteger(), a[1].AsInteger(), a[2].AsInteger(), a[3].AsInteger());
                },
                {V, V, V, V});
    n.Procedure("BTNCLICK", [](TDBNavigator& o, THalArgs& a) { o.BtnClick(TNavigateBtn(Ordinal(a[0], 10))); },
                {V});
    n.Prop("CONFIRMDELETE", &TDBNavigator::ConfirmDelete, &TDBNavigator::SetConfirmDelete);
    listAt<TDBNavigator>(r, "TDBNAVIGATOR.HINTS", &TDBNavigator::Hints);
}

template <class T> void lookupKeys(TFunList& r, const std::string& prefix) {
    Keys<T> k(r, prefix);
    // The key passes as it is, in both directions.
    k.Property(
        "KEYVALUE", [](T& o) { return o.KeyValue(); }, [](T& o, const Variant& v) { o.SetKeyValue(v); });
    k.Prop("KEYFIELD", &TDBLookupControl::KeyField, &TDBLookupControl::SetKeyField);
    k.Prop("LISTFIELD", &TDBLookupControl::ListField, &TDBLookupControl::SetListField);
    k.Prop("LISTFIELDINDEX", &TDBLookupControl::ListFieldIndex, &TDBLookupControl::SetListFieldIndex);
    k.Prop("LISTSOURCE", &TDBLookupControl::ListSource, &TDBLookupControl::SetListSource);
}

void registerLookups(TFunList& r) {
    shared<TDBLookupListBox>(r, "TDBLOOKUPLISTBOX",
                             "CREATE ALIGN BORDERSTYLE COLOR CTL3D DATAFIELD DATASOURCE DRAGCURSOR DRAGMODE ENABLED "
                             "FONT PARENTCOLOR PARENTCTL3D PARENTFONT PARENTSHOWHINT POPUPMENU READONLY SHOWHINT "
                             "TABORDER TABSTOP VISIBLE");
    lookupKeys<TDBLookupListBox>(r, "TDBLOOKUPLISTBOX");
    Keys<TDBLookupListBox> l(r, "TDBLOOKUPLISTBOX");
    l.Prop("ROWCOUNT", &TDBLookupListBox::RowCount, &TDBLookupListBox::SetRowCount);

    shared<TDBLookupComboBox>(r, "TDBLOOKUPCOMBOBOX",
                              "CREATE COLOR CTL3D DATAFIELD DATASOURCE DRAGCURSOR DRAGMODE ENABLED FONT PARENTCOLOR "
                              "PARENTCTL3D PARENTFONT PARENTSHOWHINT POPUPMENU READONLY SHOWHINT TABORDER TABSTOP "
                              "VISIBLE");
    lookupKeys<TDBLookupComboBox>(r, "TDBLOOKUPCOMBOBOX");
    Keys<TDBLookupComboBox> c(r, "TDBLOOKUPCOMBOBOX");
    c.Procedure("CLOSEUP", [](TDBLookupComboBox& o, THalArgs& a) { o.CloseUp(a[0].AsBoolean()); }, {V});
    c.Procedure("DROPDOWN", [](TDBLookupComboBox& o, THalArgs&) { o.DropDown(); });
    c.Get("LISTVISIBLE", &TDBLookupComboBox::ListVisible);
    c.Get("TEXT", &TDBLookupComboBox::Text);
    c.Ord("DROPDOWNALIGN", &TDBLookupComboBox::DropDownAlign, &TDBLookupComboBox::SetDropDownAlign, 3);
    c.Prop("DROPDOWNROWS", &TDBLookupComboBox::DropDownRows, &TDBLookupComboBox::SetDropDownRows);
    c.Prop("DROPDOWNWIDTH", &TDBLookupComboBox::DropDownWidth, &TDBLookupComboBox::SetDropDownWidth);
}

} // namespace

void RegisterHDbCt(THalEngine& engine) {
    RegisterDbControlClasses();
    TResConstList& k = engine.Constants();
    const char* buttons[] = {"nbFirst", "nbPrior", "nbNext", "nbLast",  "nbInsert",
                             "nbDelete", "nbEdit", "nbPost", "nbCancel", "nbRefresh"};
    for (int i = 0; i < 10; ++i) k.RegisterConst(buttons[i], Variant(i));

    TFunList& r = engine.Routines();
    registerEditAndText(r);
    registerChoices(r);
    registerMemoAndImage(r);
    registerNavigator(r);
    registerLookups(r);

    EnterClasses(engine.Classes(),
                 {&TDBEdit::StaticClassInfo(), &TDBText::StaticClassInfo(), &TDBCheckBox::StaticClassInfo(),
                  &TDBComboBox::StaticClassInfo(), &TDBListBox::StaticClassInfo(),
                  &TDBRadioGroup::StaticClassInfo(), &TDBMemo::StaticClassInfo(), &TDBImage::StaticClassInfo(),
                  &TDBNavigator::StaticClassInfo(), &TNavButton::StaticClassInfo(), &NavDataLinkClass(),
                  &DataSourceLinkClass(), &ListSourceLinkClass(), &TDBLookupControl::StaticClassInfo(),
                  &TDBLookupListBox::StaticClassInfo(), &TPopupDataList::StaticClassInfo(),
                  &TDBLookupComboBox::StaticClassInfo(), &TDBGrid::StaticClassInfo()});
}
