#include "platform/vcl/StdCtrls.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ActnList.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/TypInfo.h"

#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <QTextBlock>

namespace {

const TEnumInfo kCharCase{
    "TEditCharCase",
    {{"ecNormal", ecNormal}, {"ecUpperCase", ecUpperCase}, {"ecLowerCase", ecLowerCase}}};
const TEnumInfo kScrollStyle{"TScrollStyle",
                             {{"ssNone", ssNone},
                              {"ssHorizontal", ssHorizontal},
                              {"ssVertical", ssVertical},
                              {"ssBoth", ssBoth}}};
const TEnumInfo kComboStyle{"TComboBoxStyle",
                            {{"csDropDown", csDropDown},
                             {"csSimple", csSimple},
                             {"csDropDownList", csDropDownList},
                             {"csOwnerDrawFixed", csOwnerDrawFixed},
                             {"csOwnerDrawVariable", csOwnerDrawVariable}}};
const TEnumInfo kCheckState{
    "TCheckBoxState",
    {{"cbUnchecked", cbUnchecked}, {"cbChecked", cbChecked}, {"cbGrayed", cbGrayed}}};
const TEnumInfo kListStyle{"TListBoxStyle",
                           {{"lbStandard", lbStandard},
                            {"lbOwnerDrawFixed", lbOwnerDrawFixed},
                            {"lbOwnerDrawVariable", lbOwnerDrawVariable}}};
const TEnumInfo kTextLayout{"TTextLayout",
                            {{"tlTop", tlTop}, {"tlCenter", tlCenter}, {"tlBottom", tlBottom}}};
const TEnumInfo kLeftRight{"TLeftRight", {{"taLeftJustify", taLeft}, {"taRightJustify", taRight}}};
const TEnumInfo kScrollKind{"TScrollBarKind", {{"sbHorizontal", 0}, {"sbVertical", 1}}};

// A style that shows a chosen password character for one widget.
class PasswordStyle : public QProxyStyle {
public:
    explicit PasswordStyle(QChar ch) : ch_(ch) {}
    int styleHint(StyleHint hint, const QStyleOption* opt, const QWidget* w,
                  QStyleHintReturn* ret) const override {
        if (hint == SH_LineEdit_PasswordCharacter) return ch_.unicode();
        return QProxyStyle::styleHint(hint, opt, w, ret);
    }

private:
    QChar ch_;
};

Qt::Alignment qtAlign(TAlignment a) {
    switch (a) {
    case taRightJustify:
        return Qt::AlignRight;
    case taCenter:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

std::string applyCase(std::string s, TEditCharCase c) {
    if (c == ecUpperCase) return AnsiUpperCase(s);
    if (c == ecLowerCase) return AnsiLowerCase(s);
    return s;
}

// Positions in a memo: Qt counts a line end as one character, the original as two.
int qtToVcl(const QString& text, int qpos) {
    int n = 0;
    for (int i = 0; i < qpos && i < text.size(); ++i)
        if (text[i] == '\n') ++n;
    return qpos + n;
}

int vclToQt(const QString& text, int vpos) {
    int v = 0;
    int i = 0;
    for (; i < text.size() && v < vpos; ++i) v += text[i] == '\n' ? 2 : 1;
    return i;
}

template <class C> void factoryOf(TClassInfo& ci) {
    ci.setFactory(
        [](TObject* owner) -> TObject* { return new C(dynamic_cast<TComponent*>(owner)); });
}

} // namespace

const TEnumInfo& EditCharCaseIdents() {
    return kCharCase;
}
const TEnumInfo& ScrollStyleIdents() {
    return kScrollStyle;
}
const TEnumInfo& ComboBoxStyleIdents() {
    return kComboStyle;
}
const TEnumInfo& CheckBoxStateIdents() {
    return kCheckState;
}
const TEnumInfo& ListBoxStyleIdents() {
    return kListStyle;
}
const TEnumInfo& TextLayoutIdents() {
    return kTextLayout;
}
const TEnumInfo& LeftRightIdents() {
    return kLeftRight;
}
const TEnumInfo& ScrollBarKindIdents() {
    return kScrollKind;
}

// --- class tables ---

static void defineWidgetStrings(TClassInfo&) {}

const TEnumInfo& StaticBorderStyleIdents() {
    static const TEnumInfo info{
        "TStaticBorderStyle", {{"sbsNone", sbsNone}, {"sbsSingle", sbsSingle}, {"sbsSunken", sbsSunken}}};
    return info;
}

static void defineStaticText(TClassInfo& ci) {
    using namespace vclprop;
    EnumProp(ci, "BorderStyle", StaticBorderStyleIdents(), &TStaticText::BorderStyle,
             &TStaticText::SetBorderStyle);
    factoryOf<TStaticText>(ci);
}

static void defineCustomLabel(TClassInfo& ci) {
    using namespace vclprop;
    EnumProp(ci, "Alignment", AlignmentIdents(), &TCustomLabel::Alignment,
             &TCustomLabel::SetAlignment);
    Prop(ci, "AutoSize", &TCustomLabel::AutoSize, &TCustomLabel::SetAutoSize);
    Prop(ci, "ShowAccelChar", &TCustomLabel::ShowAccelChar, &TCustomLabel::SetShowAccelChar);
    Prop(ci, "Transparent", &TCustomLabel::Transparent, &TCustomLabel::SetTransparent);
    Prop(ci, "WordWrap", &TCustomLabel::WordWrap, &TCustomLabel::SetWordWrap);
    EnumProp(ci, "Layout", TextLayoutIdents(), &TCustomLabel::Layout, &TCustomLabel::SetLayout);
    RefProp(ci, "FocusControl", &TCustomLabel::FocusControl, &TCustomLabel::SetFocusControl);
    factoryOf<TCustomLabel>(ci);
}

static void defineCustomEdit(TClassInfo& ci) {
    using namespace vclprop;
    Prop(ci, "Modified", &TCustomEdit::Modified, &TCustomEdit::SetModified);
    Prop(ci, "SelStart", &TCustomEdit::SelStart, &TCustomEdit::SetSelStart);
    Prop(ci, "SelLength", &TCustomEdit::SelLength, &TCustomEdit::SetSelLength);
    Prop(ci, "SelText", &TCustomEdit::SelText, &TCustomEdit::SetSelText);
    Prop(ci, "MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength);
    Prop(ci, "ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly);
    EnumProp(ci, "CharCase", EditCharCaseIdents(), &TCustomEdit::CharCase,
             &TCustomEdit::SetCharCase);
    Prop(ci, "PasswordChar", &TCustomEdit::PasswordChar, &TCustomEdit::SetPasswordChar);
    Prop(ci, "AutoSelect", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect);
    Prop(ci, "AutoSize", &TCustomEdit::AutoSize, &TCustomEdit::SetAutoSize);
    Prop(ci, "OEMConvert", &TCustomEdit::OEMConvert, &TCustomEdit::SetOEMConvert);
    Prop(ci, "HideSelection", &TCustomEdit::HideSelection, &TCustomEdit::SetHideSelection);
    EnumProp(ci, "BorderStyle", BorderStyleIdents(), &TCustomEdit::BorderStyle,
             &TCustomEdit::SetBorderStyle);
    Event(ci, "OnChange", &TCustomEdit::OnChange);
    factoryOf<TCustomEdit>(ci);
}

static void defineCustomMemo(TClassInfo& ci) {
    using namespace vclprop;
    ObjProp(ci, "Lines", &TCustomMemo::Lines);
    EnumProp(ci, "Alignment", AlignmentIdents(), &TCustomMemo::Alignment,
             &TCustomMemo::SetAlignment);
    EnumProp(ci, "ScrollBars", ScrollStyleIdents(), &TCustomMemo::ScrollBars,
             &TCustomMemo::SetScrollBars);
    Prop(ci, "WantReturns", &TCustomMemo::WantReturns, &TCustomMemo::SetWantReturns);
    Prop(ci, "WantTabs", &TCustomMemo::WantTabs, &TCustomMemo::SetWantTabs);
    Prop(ci, "WordWrap", &TCustomMemo::WordWrap, &TCustomMemo::SetWordWrap);
    factoryOf<TCustomMemo>(ci);
}

static void defineButtonControl(TClassInfo& ci) {
    using namespace vclprop;
    RefProp(ci, "Action", &TButtonControl::Action, &TButtonControl::SetAction);
}

static void defineButton(TClassInfo& ci) {
    using namespace vclprop;
    Prop(ci, "Default", &TButton::Default, &TButton::SetDefault);
    Prop(ci, "Cancel", &TButton::Cancel, &TButton::SetCancel);
    Prop(ci, "ModalResult", &TButton::ModalResult, &TButton::SetModalResult, TPropKind::Enum,
         &ModalResultIdents());
    factoryOf<TButton>(ci);
}

static void defineCustomCheckBox(TClassInfo& ci) {
    using namespace vclprop;
    EnumProp(ci, "Alignment", LeftRightIdents(), &TCustomCheckBox::Alignment,
             &TCustomCheckBox::SetAlignment);
    Prop(ci, "AllowGrayed", &TCustomCheckBox::AllowGrayed, &TCustomCheckBox::SetAllowGrayed);
    Prop(ci, "Checked", &TCustomCheckBox::Checked, &TCustomCheckBox::SetChecked);
    EnumProp(ci, "State", CheckBoxStateIdents(), &TCustomCheckBox::State,
             &TCustomCheckBox::SetState);
    factoryOf<TCustomCheckBox>(ci);
}

static void defineRadioButton(TClassInfo& ci) {
    using namespace vclprop;
    EnumProp(ci, "Alignment", LeftRightIdents(), &TRadioButton::Alignment,
             &TRadioButton::SetAlignment);
    Prop(ci, "Checked", &TRadioButton::Checked, &TRadioButton::SetChecked);
    factoryOf<TRadioButton>(ci);
}

static void defineCustomListBox(TClassInfo& ci) {
    using namespace vclprop;
    ObjProp(ci, "Items", &TCustomListBox::Items);
    Prop(ci, "ItemIndex", &TCustomListBox::ItemIndex, &TCustomListBox::SetItemIndex);
    Prop(ci, "TopIndex", &TCustomListBox::TopIndex, &TCustomListBox::SetTopIndex);
    Prop(ci, "SelCount", &TCustomListBox::SelCount, nullptr);
    Prop(ci, "MultiSelect", &TCustomListBox::MultiSelect, &TCustomListBox::SetMultiSelect);
    Prop(ci, "ExtendedSelect", &TCustomListBox::ExtendedSelect, &TCustomListBox::SetExtendedSelect);
    Prop(ci, "Sorted", &TCustomListBox::Sorted, &TCustomListBox::SetSorted);
    Prop(ci, "Columns", &TCustomListBox::Columns, &TCustomListBox::SetColumns);
    Prop(ci, "ItemHeight", &TCustomListBox::ItemHeight, &TCustomListBox::SetItemHeight);
    Prop(ci, "TabWidth", &TCustomListBox::TabWidth, &TCustomListBox::SetTabWidth);
    Prop(ci, "IntegralHeight", &TCustomListBox::IntegralHeight, &TCustomListBox::SetIntegralHeight);
    EnumProp(ci, "Style", ListBoxStyleIdents(), &TCustomListBox::Style, &TCustomListBox::SetStyle);
    Event(ci, "OnDrawItem", &TCustomListBox::OnDrawItem);
    Event(ci, "OnMeasureItem", &TCustomListBox::OnMeasureItem);
    factoryOf<TCustomListBox>(ci);
}

static void defineCheckListBox(TClassInfo& ci) {
    using namespace vclprop;
    Prop(ci, "AllowGrayed", &TCheckListBox::AllowGrayed, &TCheckListBox::SetAllowGrayed);
    Event(ci, "OnClickCheck", &TCheckListBox::OnClickCheck);
    factoryOf<TCheckListBox>(ci);
}

static void defineCustomComboBox(TClassInfo& ci) {
    using namespace vclprop;
    ObjProp(ci, "Items", &TCustomComboBox::Items);
    Prop(ci, "ItemIndex", &TCustomComboBox::ItemIndex, &TCustomComboBox::SetItemIndex);
    Prop(ci, "DroppedDown", &TCustomComboBox::DroppedDown, &TCustomComboBox::SetDroppedDown);
    Prop(ci, "SelStart", &TCustomComboBox::SelStart, &TCustomComboBox::SetSelStart);
    Prop(ci, "SelLength", &TCustomComboBox::SelLength, &TCustomComboBox::SetSelLength);
    Prop(ci, "SelText", &TCustomComboBox::SelText, &TCustomComboBox::SetSelText);
    EnumProp(ci, "Style", ComboBoxStyleIdents(), &TCustomComboBox::Style,
             &TCustomComboBox::SetStyle);
    Prop(ci, "ItemHeight", &TCustomComboBox::ItemHeight, &TCustomComboBox::SetItemHeight);
    Prop(ci, "MaxLength", &TCustomComboBox::MaxLength, &TCustomComboBox::SetMaxLength);
    Prop(ci, "Sorted", &TCustomComboBox::Sorted, &TCustomComboBox::SetSorted);
    Prop(ci, "DropDownCount", &TCustomComboBox::DropDownCount, &TCustomComboBox::SetDropDownCount);
    Event(ci, "OnChange", &TCustomComboBox::OnChange);
    Event(ci, "OnDropDown", &TCustomComboBox::OnDropDown);
    Event(ci, "OnDrawItem", &TCustomComboBox::OnDrawItem);
    Event(ci, "OnMeasureItem", &TCustomComboBox::OnMeasureItem);
}

static void defineScrollBar(TClassInfo& ci) {
    using namespace vclprop;
    EnumProp(ci, "Kind", ScrollBarKindIdents(), &TScrollBar::Kind, &TScrollBar::SetKind);
    Prop(ci, "Min", &TScrollBar::Min, &TScrollBar::SetMin);
    Prop(ci, "Max", &TScrollBar::Max, &TScrollBar::SetMax);
    Prop(ci, "Position", &TScrollBar::Position, &TScrollBar::SetPosition);
    Prop(ci, "SmallChange", &TScrollBar::SmallChange, &TScrollBar::SetSmallChange);
    Prop(ci, "LargeChange", &TScrollBar::LargeChange, &TScrollBar::SetLargeChange);
    Prop(ci, "PageSize", &TScrollBar::PageSize, &TScrollBar::SetPageSize);
    Event(ci, "OnChange", &TScrollBar::OnChange);
    factoryOf<TScrollBar>(ci);
}

K_DEFINE_CLASS_INIT(TWidgetStrings, TStrings, defineWidgetStrings)
K_DEFINE_CLASS_INIT(TCustomLabel, TGraphicControl, defineCustomLabel)
K_DEFINE_CLASS_INIT(TLabel, TCustomLabel, factoryOf<TLabel>)
K_DEFINE_CLASS_INIT(TStaticText, TCustomLabel, defineStaticText)
K_DEFINE_CLASS_INIT(TCustomEdit, TWinControl, defineCustomEdit)
K_DEFINE_CLASS_INIT(TEdit, TCustomEdit, factoryOf<TEdit>)
K_DEFINE_CLASS_INIT(TCustomMemo, TCustomEdit, defineCustomMemo)
K_DEFINE_CLASS_INIT(TMemo, TCustomMemo, factoryOf<TMemo>)
K_DEFINE_CLASS_INIT(TButtonControl, TWinControl, defineButtonControl)
K_DEFINE_CLASS_INIT(TButton, TButtonControl, defineButton)
K_DEFINE_CLASS_INIT(TCustomCheckBox, TButtonControl, defineCustomCheckBox)
K_DEFINE_CLASS_INIT(TCheckBox, TCustomCheckBox, factoryOf<TCheckBox>)
K_DEFINE_CLASS_INIT(TRadioButton, TButtonControl, defineRadioButton)
K_DEFINE_CLASS_INIT(TCustomListBox, TWinControl, defineCustomListBox)
K_DEFINE_CLASS_INIT(TListBox, TCustomListBox, factoryOf<TListBox>)
K_DEFINE_CLASS_INIT(TCheckListBox, TCustomListBox, defineCheckListBox)
K_DEFINE_CLASS_INIT(TCustomComboBox, TWinControl, defineCustomComboBox)
K_DEFINE_CLASS_INIT(TComboBox, TCustomComboBox, factoryOf<TComboBox>)
K_DEFINE_CLASS_INIT(TScrollBar, TWinControl, defineScrollBar)
K_DEFINE_CLASS_INIT(TCustomGroupBox, TCustomControl, factoryOf<TCustomGroupBox>)
K_DEFINE_CLASS_INIT(TGroupBox, TCustomGroupBox, factoryOf<TGroupBox>)

// --- widget string views ---

TWidgetStrings::TWidgetStrings(Ops ops) : ops_(std::move(ops)) {}

int TWidgetStrings::Count() const {
    return ops_.count();
}

void TWidgetStrings::check(int index) const {
    if (index < 0 || index >= Count()) IndexError(index);
}

void TWidgetStrings::changed() {
    if (UpdateCount() == 0 && OnChange) OnChange(this);
}

void TWidgetStrings::SetUpdateState(bool updating) {
    if (!updating) changed();
}

std::string TWidgetStrings::Get(int index) const {
    check(index);
    return ops_.get(index);
}

void TWidgetStrings::Put(int index, const std::string& s) {
    check(index);
    if (sorted_) throw EStringListError("Operation not allowed on sorted list");
    ops_.put(index, s);
    changed();
}

TObject* TWidgetStrings::GetObject(int index) const {
    check(index);
    return size_t(index) < objects_.size() ? objects_[size_t(index)] : nullptr;
}

void TWidgetStrings::PutObject(int index, TObject* obj) {
    check(index);
    if (objects_.size() < size_t(Count())) objects_.resize(size_t(Count()), nullptr);
    objects_[size_t(index)] = obj;
}

void TWidgetStrings::Clear() {
    ops_.clear();
    objects_.clear();
    changed();
}

void TWidgetStrings::Delete(int index) {
    check(index);
    ops_.remove(index);
    if (size_t(index) < objects_.size()) objects_.erase(objects_.begin() + index);
    changed();
}

void TWidgetStrings::Insert(int index, const std::string& s) {
    InsertObject(index, s, nullptr);
}

void TWidgetStrings::InsertObject(int index, const std::string& s, TObject* obj) {
    if (index < 0 || index > Count()) IndexError(index);
    ops_.insert(index, s);
    if (objects_.size() < size_t(Count()) - 1) objects_.resize(size_t(Count()) - 1, nullptr);
    objects_.insert(objects_.begin() + index, obj);
    changed();
}

int TWidgetStrings::Add(const std::string& s) {
    return AddObject(s, nullptr);
}

int TWidgetStrings::AddObject(const std::string& s, TObject* obj) {
    int index = Count();
    if (sorted_) {
        index = 0;
        while (index < Count() && AnsiCompareText(ops_.get(index), s) <= 0) ++index;
    }
    InsertObject(index, s, obj);
    return index;
}

void TWidgetStrings::Exchange(int a, int b) {
    check(a);
    check(b);
    std::string sa = ops_.get(a), sb = ops_.get(b);
    TObject* oa = GetObject(a);
    TObject* ob = GetObject(b);
    ops_.put(a, sb);
    ops_.put(b, sa);
    PutObject(a, ob);
    PutObject(b, oa);
    changed();
}

void TWidgetStrings::SetSorted(bool on) {
    if (on == sorted_) return;
    sorted_ = on;
    if (!on || Count() < 2) return;
    std::vector<std::pair<std::string, TObject*>> items;
    for (int i = 0; i < Count(); ++i) items.emplace_back(ops_.get(i), GetObject(i));
    std::stable_sort(items.begin(), items.end(),
                     [](auto& x, auto& y) { return AnsiCompareText(x.first, y.first) < 0; });
    BeginUpdate();
    ops_.clear();
    objects_.clear();
    for (auto& [s, o] : items) {
        ops_.insert(Count(), s);
        objects_.push_back(o);
    }
    EndUpdate();
}

void TWidgetStrings::SetTextStr(std::string_view text) {
    if (ops_.setText && !sorted_) {
        ops_.setText(text);
        objects_.clear();
        changed();
        return;
    }
    TStrings::SetTextStr(text);
}

// --- labels ---

TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner, new QLabel) {
    TrackRef(focusControl_);
    label()->setTextFormat(Qt::PlainText);
    SetBounds(0, 0, 65, 17);
    update();
}

QLabel* TCustomLabel::label() const {
    return static_cast<QLabel*>(Widget());
}

void TCustomLabel::update() {
    QLabel* l = label();
    if (!l) return;
    std::string shown = text_;
    if (showAccelChar_) shown = StripHotkey(shown);
    l->setText(toQt(shown));
    Qt::Alignment v = layout_ == tlCenter   ? Qt::AlignVCenter
                      : layout_ == tlBottom ? Qt::AlignBottom
                                            : Qt::AlignTop;
    l->setAlignment(qtAlign(alignment_) | v);
    l->setWordWrap(wordWrap_);
    l->setAutoFillBackground(!transparent_ && !ParentColor());
    adjustSize();
}

void TCustomLabel::adjustSize() {
    if (!autoSize_ || IsLoading() || !label()) return;
    QSize s = label()->sizeHint();
    if (wordWrap_)
        SetBounds(Left(), Top(), Width(), label()->heightForWidth(Width()));
    else
        SetBounds(Left(), Top(), s.width(), s.height());
}

void TCustomLabel::SetAlignment(TAlignment a) {
    alignment_ = a;
    update();
}
void TCustomLabel::SetAutoSize(bool on) {
    autoSize_ = on;
    update();
}
void TCustomLabel::SetShowAccelChar(bool on) {
    showAccelChar_ = on;
    update();
}
void TCustomLabel::SetTransparent(bool on) {
    transparent_ = on;
    update();
}
void TCustomLabel::SetWordWrap(bool on) {
    wordWrap_ = on;
    update();
}
void TCustomLabel::SetLayout(TTextLayout l) {
    layout_ = l;
    update();
}
void TCustomLabel::TextChanged() {
    update();
}
void TCustomLabel::ApplyFont() {
    TGraphicControl::ApplyFont();
    adjustSize();
}
void TCustomLabel::ApplyColor() {
    TGraphicControl::ApplyColor();
    if (label()) label()->setAutoFillBackground(!transparent_ && !ParentColor());
}
void TCustomLabel::Loaded() {
    TGraphicControl::Loaded();
    adjustSize();
}

TLabel::TLabel(TComponent* owner) : TCustomLabel(owner) {}

TStaticText::TStaticText(TComponent* owner) : TCustomLabel(owner) {}

void TStaticText::SetBorderStyle(TStaticBorderStyle b) {
    borderStyle_ = b;
    auto* l = static_cast<QLabel*>(Widget());
    if (!l) return;
    l->setFrameShape(b == sbsNone ? QFrame::NoFrame : QFrame::Box);
    l->setFrameShadow(b == sbsSunken ? QFrame::Sunken : QFrame::Plain);
}

// --- edits ---

TCustomEdit::TCustomEdit(TComponent* owner) : TCustomEdit(owner, new QLineEdit) {}

TCustomEdit::TCustomEdit(TComponent* owner, QWidget* widget) : TWinControl(owner, widget) {
    line_ = qobject_cast<QLineEdit*>(widget);
    plain_ = qobject_cast<QPlainTextEdit*>(widget);
    SetTabStop(true);
    SetColor(clWindow);
    if (line_) {
        QObject::connect(line_, &QLineEdit::textChanged, Ctx(), [this] {
            if (!settingText_) SafeCall([this] { Change(); }, this);
        });
        SetBounds(0, 0, 121, 21);
    }
    if (plain_) {
        Watch(plain_->viewport());
        QObject::connect(plain_, &QPlainTextEdit::textChanged, Ctx(), [this] {
            if (!settingText_) SafeCall([this] { Change(); }, this);
        });
        SetBounds(0, 0, 185, 89);
    }
}

TCustomEdit::~TCustomEdit() {
    if (Widget() && passwordStyle_) Widget()->setStyle(nullptr);
}

void TCustomEdit::Change() {
    if (OnChange) OnChange(this);
}

std::string TCustomEdit::GetText() const {
    if (line_) return fromQt(line_->text());
    if (plain_) {
        QString t = plain_->toPlainText();
        t.replace('\n', QStringLiteral("\r\n"));
        return fromQt(t);
    }
    return text_;
}

void TCustomEdit::TextChanged() {
    std::string t = applyCase(text_, charCase_);
    if (line_) {
        if (maxLength_ > 0 && int(t.size()) > maxLength_) t.resize(size_t(maxLength_));
        line_->setText(toQt(t));
    } else if (plain_) {
        QString q = toQt(t);
        q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        q.replace('\r', '\n');
        plain_->setPlainText(q);
    }
}

void TCustomEdit::Clear() {
    SetText("");
}

void TCustomEdit::ClearSelection() {
    if (line_)
        line_->del();
    else if (plain_)
        plain_->textCursor().removeSelectedText();
}

void TCustomEdit::CopyToClipboard() {
    if (line_)
        line_->copy();
    else if (plain_)
        plain_->copy();
}

void TCustomEdit::CutToClipboard() {
    if (line_)
        line_->cut();
    else if (plain_)
        plain_->cut();
}

void TCustomEdit::PasteFromClipboard() {
    if (line_)
        line_->paste();
    else if (plain_)
        plain_->paste();
}

void TCustomEdit::SelectAll() {
    if (line_)
        line_->selectAll();
    else if (plain_)
        plain_->selectAll();
}

bool TCustomEdit::Modified() const {
    if (line_) return line_->isModified();
    if (plain_) return plain_->document()->isModified();
    return false;
}

void TCustomEdit::SetModified(bool on) {
    if (line_)
        line_->setModified(on);
    else if (plain_)
        plain_->document()->setModified(on);
}

int TCustomEdit::SelStart() const {
    if (line_) return line_->hasSelectedText() ? line_->selectionStart() : line_->cursorPosition();
    if (plain_) {
        QTextCursor c = plain_->textCursor();
        return qtToVcl(plain_->toPlainText(), c.selectionStart());
    }
    return 0;
}

void TCustomEdit::SetSelStart(int pos) {
    if (line_) {
        line_->deselect();
        line_->setCursorPosition(std::clamp(pos, 0, int(line_->text().size())));
    } else if (plain_) {
        QString t = plain_->toPlainText();
        QTextCursor c = plain_->textCursor();
        c.setPosition(std::clamp(vclToQt(t, pos), 0, int(t.size())));
        plain_->setTextCursor(c);
    }
}

int TCustomEdit::SelLength() const {
    if (line_) return line_->hasSelectedText() ? int(line_->selectedText().size()) : 0;
    if (plain_) {
        QTextCursor c = plain_->textCursor();
        QString t = plain_->toPlainText();
        return qtToVcl(t, c.selectionEnd()) - qtToVcl(t, c.selectionStart());
    }
    return 0;
}

void TCustomEdit::SetSelLength(int len) {
    int start = SelStart();
    if (line_) {
        line_->setSelection(start, std::max(0, len));
    } else if (plain_) {
        QString t = plain_->toPlainText();
        QTextCursor c = plain_->textCursor();
        int a = vclToQt(t, start);
        c.setPosition(a);
        c.setPosition(std::clamp(vclToQt(t, start + std::max(0, len)), 0, int(t.size())),
                      QTextCursor::KeepAnchor);
        plain_->setTextCursor(c);
    }
}

std::string TCustomEdit::SelText() const {
    if (line_) return fromQt(line_->selectedText());
    if (plain_) {
        QString s = plain_->textCursor().selectedText();
        s.replace(QChar(0x2029), QStringLiteral("\r\n"));
        return fromQt(s);
    }
    return {};
}

void TCustomEdit::SetSelText(const std::string& s) {
    if (line_)
        line_->insert(toQt(s));
    else if (plain_) {
        QString q = toQt(s);
        q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        plain_->textCursor().insertText(q);
    }
}

void TCustomEdit::SetMaxLength(int n) {
    maxLength_ = std::max(0, n);
    if (line_) line_->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
}

void TCustomEdit::SetReadOnly(bool on) {
    readOnly_ = on;
    if (line_)
        line_->setReadOnly(on);
    else if (plain_)
        plain_->setReadOnly(on);
}

void TCustomEdit::SetCharCase(TEditCharCase c) {
    charCase_ = c;
    if (c != ecNormal) SetText(applyCase(GetText(), c));
}

void TCustomEdit::SetPasswordChar(char c) {
    passwordChar_ = c;
    if (!line_) return;
    if (c == '\0') {
        line_->setEchoMode(QLineEdit::Normal);
        line_->setStyle(nullptr);
        passwordStyle_.reset();
        return;
    }
    auto style = std::make_unique<PasswordStyle>(toQt(std::string(1, c)).at(0));
    line_->setStyle(style.get());
    passwordStyle_ = std::move(style);
    line_->setEchoMode(QLineEdit::Password);
}

void TCustomEdit::SetBorderStyle(TBorderStyle b) {
    borderStyle_ = b;
    if (line_)
        line_->setFrame(b != bsNone);
    else if (plain_)
        plain_->setFrameShape(b == bsNone ? QFrame::NoFrame : QFrame::StyledPanel);
}

TEdit::TEdit(TComponent* owner) : TCustomEdit(owner) {}

// --- memos ---

TCustomMemo::TCustomMemo(TComponent* owner) : TCustomEdit(owner, new QPlainTextEdit) {
    QPlainTextEdit* p = plain();
    p->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    p->setTabChangesFocus(true);
    // The lines are a view on the document: a final line end adds no line.
    TWidgetStrings::Ops ops;
    ops.count = [p] {
        QTextDocument* d = p->document();
        int n = d->blockCount();
        if (d->lastBlock().text().isEmpty()) --n;
        return n;
    };
    ops.get = [p](int i) { return fromQt(p->document()->findBlockByNumber(i).text()); };
    ops.put = [p](int i, const std::string& s) {
        QTextBlock b = p->document()->findBlockByNumber(i);
        QTextCursor c(b);
        c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        c.insertText(toQt(s));
    };
    ops.insert = [p, this](int i, const std::string& s) {
        QTextDocument* d = p->document();
        int count = lines_->Count();
        if (i < count || d->lastBlock().text().isEmpty()) {
            QTextCursor c(d->findBlockByNumber(i));
            c.insertText(toQt(s) + '\n');
        } else {
            QTextCursor c(d);
            c.movePosition(QTextCursor::End);
            c.insertText('\n' + toQt(s));
        }
    };
    ops.remove = [p](int i) {
        QTextDocument* d = p->document();
        QTextBlock b = d->findBlockByNumber(i);
        QTextCursor c(b);
        QTextBlock next = b.next();
        if (next.isValid()) {
            c.setPosition(next.position(), QTextCursor::KeepAnchor);
        } else {
            if (b.position() > 0) {
                c.setPosition(b.position() - 1);
                c.setPosition(b.position() + b.length() - 1, QTextCursor::KeepAnchor);
            } else
                c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        }
        c.removeSelectedText();
    };
    ops.clear = [p] { p->setPlainText(QString()); };
    ops.setText = [this](std::string_view t) { SetText(std::string(t)); };
    lines_ = std::make_unique<TWidgetStrings>(std::move(ops));
}

TCustomMemo::~TCustomMemo() = default;

void TCustomMemo::SetAlignment(TAlignment a) {
    alignment_ = a;
    QTextOption o = plain()->document()->defaultTextOption();
    o.setAlignment(qtAlign(a));
    plain()->document()->setDefaultTextOption(o);
}

void TCustomMemo::SetScrollBars(TScrollStyle s) {
    scrollBars_ = s;
    plain()->setHorizontalScrollBarPolicy(
        s == ssHorizontal || s == ssBoth ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    plain()->setVerticalScrollBarPolicy(s == ssVertical || s == ssBoth ? Qt::ScrollBarAlwaysOn
                                                                       : Qt::ScrollBarAsNeeded);
}

void TCustomMemo::SetWantTabs(bool on) {
    wantTabs_ = on;
    plain()->setTabChangesFocus(!on);
}

void TCustomMemo::SetWordWrap(bool on) {
    wordWrap_ = on;
    plain()->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

TPoint TCustomMemo::CaretPos() const {
    QTextCursor c = plain()->textCursor();
    return TPoint{c.positionInBlock(), c.blockNumber()};
}

bool TCustomMemo::KeyDown(uint16_t& key, TShiftState shift) {
    if (TCustomEdit::KeyDown(key, shift)) return true;
    // Without WantReturns, Enter belongs to the form's default button.
    if (key == vk::Return && !wantReturns_ && !(shift & ssCtrl)) {
        if (TCustomForm* f = GetParentForm(this))
            if (TControl* b = f->DialogButton(false, this)) {
                b->Click();
                return true;
            }
        return true;
    }
    return false;
}

TMemo::TMemo(TComponent* owner) : TCustomMemo(owner) {}

// --- buttons ---

TButtonControl::TButtonControl(TComponent* owner) : TWinControl(owner) {}

TButtonControl::TButtonControl(TComponent* owner, QWidget* widget) : TWinControl(owner, widget) {
    TrackRef(action_);
    SetTabStop(true);
}

TButtonControl::~TButtonControl() {
    if (action_) action_->UnRegisterClient(this);
}

void TButtonControl::SetAction(TBasicAction* a) {
    if (a == action_) return;
    if (action_) action_->UnRegisterClient(this);
    SetRef(action_, a);
    if (action_) {
        action_->RegisterClient(this);
        ActionChanged();
    }
}

void TButtonControl::ActionChanged() {
    auto* a = dynamic_cast<TCustomAction*>(action_);
    if (!a) return;
    SetCaption(a->Caption());
    SetEnabled(a->Enabled());
    SetVisible(a->Visible());
    SetHint(a->Hint());
}

void TButtonControl::Click() {
    if (OnClick)
        OnClick(this);
    else if (action_)
        action_->Execute();
}

TButton::TButton(TComponent* owner) : TButtonControl(owner, new QPushButton) {
    button()->setAutoDefault(false);
    QObject::connect(button(), &QPushButton::clicked, Ctx(),
                     [this] { SafeCall([this] { Click(); }, this); });
    SetBounds(0, 0, 75, 25);
}

QPushButton* TButton::button() const {
    return static_cast<QPushButton*>(Widget());
}

std::string TButton::GetText() const {
    return button() ? fromQt(button()->text()) : text_;
}
void TButton::TextChanged() {
    button()->setText(toQt(text_));
}

void TButton::SetDefault(bool on) {
    default_ = on;
    button()->setDefault(on);
}

void TButton::Click() {
    if (TCustomForm* f = GetParentForm(this); f && modalResult_ != mrNone)
        f->SetModalResult(modalResult_);
    TButtonControl::Click();
}

bool TButton::IsDialogButton(bool cancel, bool asFocused) const {
    if (asFocused) return Focused();
    return cancel ? cancel_ : default_;
}

TCustomCheckBox::TCustomCheckBox(TComponent* owner) : TButtonControl(owner, new QCheckBox) {
    QObject::connect(box(), &QCheckBox::stateChanged, Ctx(), [this](int s) {
        if (syncing_) return;
        SafeCall(
            [this, s] {
                state_ = s == Qt::Checked            ? cbChecked
                         : s == Qt::PartiallyChecked ? cbGrayed
                                                     : cbUnchecked;
                Click();
            },
            this);
    });
    SetBounds(0, 0, 97, 17);
}

QCheckBox* TCustomCheckBox::box() const {
    return static_cast<QCheckBox*>(Widget());
}
std::string TCustomCheckBox::GetText() const {
    return box() ? fromQt(box()->text()) : text_;
}
void TCustomCheckBox::TextChanged() {
    box()->setText(toQt(text_));
}

void TCustomCheckBox::SetState(TCheckBoxState s) {
    if (s == cbGrayed && !allowGrayed_) box()->setTristate(true);
    if (s == state_) return;
    state_ = s;
    syncing_ = true;
    box()->setCheckState(s == cbChecked  ? Qt::Checked
                         : s == cbGrayed ? Qt::PartiallyChecked
                                         : Qt::Unchecked);
    syncing_ = false;
    if (!IsLoading()) Click();
}

void TCustomCheckBox::SetAllowGrayed(bool on) {
    allowGrayed_ = on;
    box()->setTristate(on);
}

void TCustomCheckBox::SetAlignment(TLeftRight a) {
    alignment_ = a;
    box()->setLayoutDirection(a == taLeft ? Qt::RightToLeft : Qt::LeftToRight);
}

TCheckBox::TCheckBox(TComponent* owner) : TCustomCheckBox(owner) {}

TRadioButton::TRadioButton(TComponent* owner) : TButtonControl(owner, new QRadioButton) {
    QObject::connect(radio(), &QRadioButton::toggled, Ctx(), [this](bool on) {
        if (syncing_) return;
        SafeCall(
            [this, on] {
                checked_ = on;
                if (on) Click();
            },
            this);
    });
    SetBounds(0, 0, 113, 17);
}

QRadioButton* TRadioButton::radio() const {
    return static_cast<QRadioButton*>(Widget());
}
std::string TRadioButton::GetText() const {
    return radio() ? fromQt(radio()->text()) : text_;
}
void TRadioButton::TextChanged() {
    radio()->setText(toQt(text_));
}

void TRadioButton::SetChecked(bool on) {
    if (on == checked_) return;
    checked_ = on;
    syncing_ = true;
    radio()->setChecked(on);
    syncing_ = false;
    // The others of the group see their own toggled(false).
    if (Parent())
        for (int i = 0; i < Parent()->ControlCount(); ++i)
            if (auto* r = dynamic_cast<TRadioButton*>(Parent()->Controls(i)); r && r != this && on)
                r->checked_ = r->radio()->isChecked();
    if (on && !IsLoading()) Click();
}

void TRadioButton::SetAlignment(TLeftRight a) {
    alignment_ = a;
    radio()->setLayoutDirection(a == taLeft ? Qt::RightToLeft : Qt::LeftToRight);
}

// --- owner-drawn items ---

// Paints the items of an owner-drawn list or combo box through the control's
// DrawItem and sizes them by its item height; standard styles draw as Qt does.
class OwnerDrawDelegate : public QStyledItemDelegate {
public:
    OwnerDrawDelegate(TCustomListBox* list, TCustomComboBox* combo, QObject* parent)
        : QStyledItemDelegate(parent), list_(list), combo_(combo) {}

    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        if (!ownerDraw()) return QStyledItemDelegate::paint(p, o, i);
        TOwnerDrawState st = 0;
        if (o.state & QStyle::State_Selected) st |= odSelected;
        if (o.state & QStyle::State_HasFocus) st |= odFocused;
        if (!(o.state & QStyle::State_Enabled)) st |= odDisabled;
        const QRect& r = o.rect;
        drawOn(*p, i.row(), Rect(r.left(), r.top(), r.right() + 1, r.bottom() + 1), st);
    }
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        QSize s = QStyledItemDelegate::sizeHint(o, i);
        if (ownerDraw()) s.setHeight(std::max(1, itemHeight(i.row())));
        return s;
    }

    void drawOn(QPainter& p, int index, const TRect& r, TOwnerDrawState st) const {
        TWinControl* c = list_ ? static_cast<TWinControl*>(list_) : combo_;
        TCanvas* cv = list_ ? list_->Canvas() : combo_->Canvas();
        cv->Font()->Assign(c->Font());
        // The selection colours, as the original's item painting sets them up.
        if (st & odSelected) {
            cv->Brush()->SetColor(clHighlight);
            cv->Font()->SetColor(clHighlightText);
        } else
            cv->Brush()->SetColor(c->Color());
        cv->Brush()->SetStyle(bsSolid);
        p.save();
        p.setClipRect(QRect(r.Left, r.Top, r.Width(), r.Height()));
        cv->Bind(&p);
        SafeCall(
            [&] {
                if (list_)
                    list_->DrawItem(index, r, st);
                else
                    combo_->DrawItem(index, r, st);
            },
            c);
        cv->Bind(nullptr);
        p.restore();
    }

private:
    bool ownerDraw() const { return list_ ? list_->OwnerDraw() : combo_->OwnerDraw(); }
    int itemHeight(int row) const {
        int h = list_ ? list_->ItemHeight() : combo_->ItemHeight();
        bool variable =
            list_ ? list_->Style() == lbOwnerDrawVariable : combo_->Style() == csOwnerDrawVariable;
        if (variable) {
            if (list_)
                list_->MeasureItem(row, h);
            else
                combo_->MeasureItem(row, h);
        }
        return h;
    }
    TCustomListBox* list_;
    TCustomComboBox* combo_;
};

// --- list boxes ---

TCustomListBox::TCustomListBox(TComponent* owner) : TCustomListBox(owner, new QListWidget) {}

TCustomListBox::TCustomListBox(TComponent* owner, QListWidget* widget)
    : TWinControl(owner, widget) {
    init();
}

QListWidget* TCustomListBox::list() const {
    return static_cast<QListWidget*>(Widget());
}

void TCustomListBox::init() {
    QListWidget* l = list();
    canvas_ = std::make_unique<TCanvas>();
    l->setItemDelegate(new OwnerDrawDelegate(this, nullptr, l));
    Watch(l->viewport());
    SetTabStop(true);
    SetColor(clWindow);
    TWidgetStrings::Ops ops;
    ops.count = [l] { return l->count(); };
    ops.get = [l](int i) { return fromQt(l->item(i)->text()); };
    ops.put = [l](int i, const std::string& s) { l->item(i)->setText(toQt(s)); };
    ops.insert = [this, l](int i, const std::string& s) {
        syncing_ = true;
        auto* it = new QListWidgetItem(toQt(s));
        if (dynamic_cast<TCheckListBox*>(this)) it->setCheckState(Qt::Unchecked);
        l->insertItem(i, it);
        syncing_ = false;
    };
    ops.remove = [this, l](int i) {
        syncing_ = true;
        delete l->takeItem(i);
        syncing_ = false;
    };
    ops.clear = [this, l] {
        syncing_ = true;
        l->clear();
        syncing_ = false;
    };
    items_ = std::make_unique<TWidgetStrings>(std::move(ops));
    QObject::connect(l, &QListWidget::currentRowChanged, Ctx(), [this] {
        if (!syncing_) SafeCall([this] { Click(); }, this);
    });
    QObject::connect(l, &QListWidget::itemChanged, Ctx(), [this](QListWidgetItem*) {
        if (syncing_) return;
        if (auto* c = dynamic_cast<TCheckListBox*>(this); c && c->OnClickCheck)
            SafeCall([c] { c->OnClickCheck(c); }, this);
    });
    SetBounds(0, 0, 121, 97);
}

TCustomListBox::~TCustomListBox() = default;

// What an owner-drawn item shows without OnDrawItem: its text on the fill.
static void drawItemText(TCanvas* canvas, const TStrings* items, int index, const TRect& rect) {
    canvas->FillRect(rect);
    if (index >= 0 && index < items->Count())
        canvas->TextOut(rect.Left + 2, rect.Top, items->Strings(index));
}

void TCustomListBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
    if (OnDrawItem)
        OnDrawItem(this, index, rect, state);
    else
        drawItemText(canvas_.get(), items_.get(), index, rect);
}

void TCustomListBox::MeasureItem(int index, int& height) {
    if (OnMeasureItem) OnMeasureItem(this, index, height);
}

void TCustomListBox::relayoutItems() {
    QListWidget* l = list();
    l->setUniformItemSizes(style_ == lbOwnerDrawFixed);
    l->doItemsLayout();
    l->viewport()->update();
}

void TCustomListBox::SetStyle(TListBoxStyle s) {
    style_ = s;
    relayoutItems();
}

void TCustomListBox::SetItemHeight(int h) {
    itemHeight_ = h;
    if (OwnerDraw()) relayoutItems();
}

int TCustomListBox::ItemIndex() const {
    return list()->currentRow();
}

void TCustomListBox::SetItemIndex(int i) {
    syncing_ = true;
    list()->setCurrentRow(i < 0 || i >= list()->count() ? -1 : i);
    if (i < 0) list()->clearSelection();
    syncing_ = false;
}

int TCustomListBox::TopIndex() const {
    return list()->indexAt(QPoint(2, 2)).row();
}

void TCustomListBox::SetTopIndex(int i) {
    if (auto* it = list()->item(i)) list()->scrollToItem(it, QAbstractItemView::PositionAtTop);
}

bool TCustomListBox::Selected(int index) const {
    if (index < 0 || index >= list()->count())
        throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    return list()->item(index)->isSelected();
}

void TCustomListBox::SetSelected(int index, bool on) {
    if (index < 0 || index >= list()->count())
        throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    syncing_ = true;
    if (!multiSelect_ && on)
        list()->setCurrentRow(index);
    else
        list()->item(index)->setSelected(on);
    syncing_ = false;
}

int TCustomListBox::SelCount() const {
    return multiSelect_ ? int(list()->selectedItems().size()) : -1;
}

void TCustomListBox::SetMultiSelect(bool on) {
    multiSelect_ = on;
    list()->setSelectionMode(!on               ? QAbstractItemView::SingleSelection
                             : extendedSelect_ ? QAbstractItemView::ExtendedSelection
                                               : QAbstractItemView::MultiSelection);
}

void TCustomListBox::SetExtendedSelect(bool on) {
    extendedSelect_ = on;
    SetMultiSelect(multiSelect_);
}

void TCustomListBox::SetColumns(int n) {
    columns_ = n;
    list()->setFlow(n > 0 ? QListView::TopToBottom : QListView::TopToBottom);
    list()->setWrapping(n > 0);
}

int TCustomListBox::ItemAtPos(TPoint p, bool existing) const {
    QModelIndex i = list()->indexAt(list()->viewport()->mapFrom(list(), QPoint(p.X, p.Y)));
    if (i.isValid()) return i.row();
    return existing ? -1 : list()->count();
}

TRect TCustomListBox::ItemRect(int index) const {
    auto* it = list()->item(index);
    if (!it) return {};
    QRect r = list()->visualItemRect(it);
    r.translate(list()->viewport()->pos());
    return Rect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
}

TListBox::TListBox(TComponent* owner) : TCustomListBox(owner) {}

TCheckListBox::TCheckListBox(TComponent* owner) : TCustomListBox(owner) {}

bool TCheckListBox::Checked(int index) const {
    return State(index) == cbChecked;
}
void TCheckListBox::SetChecked(int index, bool on) {
    SetState(index, on ? cbChecked : cbUnchecked);
}

TCheckBoxState TCheckListBox::State(int index) const {
    auto* it = list()->item(index);
    if (!it) throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    auto s = it->checkState();
    return s == Qt::Checked ? cbChecked : s == Qt::PartiallyChecked ? cbGrayed : cbUnchecked;
}

void TCheckListBox::SetState(int index, TCheckBoxState s) {
    auto* it = list()->item(index);
    if (!it) throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    QSignalBlocker block(list());
    it->setCheckState(s == cbChecked  ? Qt::Checked
                      : s == cbGrayed ? Qt::PartiallyChecked
                                      : Qt::Unchecked);
}

// --- combo boxes ---

TCustomComboBox::TCustomComboBox(TComponent* owner) : TWinControl(owner, new QComboBox) {
    QComboBox* c = combo();
    canvas_ = std::make_unique<TCanvas>();
    // Editable (csDropDown) from the start, its line editor made on first show.
    editPending_ = true;
    editorPalette_ = c->palette();
    c->setInsertPolicy(QComboBox::NoInsert);
    SetTabStop(true);
    SetColor(clWindow);
    TWidgetStrings::Ops ops;
    ops.count = [c] { return c->count(); };
    ops.get = [c](int i) { return fromQt(c->itemText(i)); };
    ops.put = [this, c](int i, const std::string& s) {
        c->setItemText(i, toQt(s));
        // An editor shows the current item's new text.
        if (editPending_ && i == c->currentIndex()) pendingText_ = c->itemText(i);
    };
    ops.insert = [this, c](int i, const std::string& s) {
        syncing_ = true;
        const bool editable = c->isEditable() || editPending_;
        QString keep = c->isEditable() ? c->currentText() : QString();
        c->insertItem(i, toQt(s));
        if (editable && c->count() == 1) {
            c->setCurrentIndex(-1);
            if (c->isEditable()) c->setEditText(keep);
        }
        syncing_ = false;
    };
    ops.remove = [this, c](int i) {
        syncing_ = true;
        const int current = c->currentIndex();
        c->removeItem(i);
        // An editor takes the text of the item that becomes current.
        if (editPending_ && (i == current || c->currentIndex() != current))
            pendingText_ = c->currentIndex() >= 0 ? c->itemText(c->currentIndex()) : QString();
        syncing_ = false;
    };
    ops.clear = [this, c] {
        syncing_ = true;
        QString keep = c->isEditable() ? c->currentText() : QString();
        c->clear();
        if (c->isEditable()) c->setEditText(keep);
        syncing_ = false;
    };
    items_ = std::make_unique<TWidgetStrings>(std::move(ops));
    QObject::connect(c, QOverload<int>::of(&QComboBox::activated), Ctx(), [this](int) {
        if (syncing_) return;
        SafeCall(
            [this] {
                Click();
                if (OnChange) OnChange(this);
            },
            this);
    });
    QObject::connect(c, &QComboBox::editTextChanged, Ctx(), [this](const QString&) {
        if (syncing_ || !combo()->lineEdit() || !combo()->lineEdit()->hasFocus()) return;
        SafeCall(
            [this] {
                if (OnChange) OnChange(this);
            },
            this);
    });
    SetBounds(0, 0, 145, 21);
}

TCustomComboBox::~TCustomComboBox() = default;

void TCustomComboBox::tellFontChange() {
    if (!fontChangeWaits_) return;
    fontChangeWaits_ = false;
    QEvent change(QEvent::FontChange);
    QCoreApplication::sendEvent(combo(), &change);
}

void TCustomComboBox::MakeEditor() {
    // Making the editor makes the drop-down view, which takes the font.
    tellFontChange();
    if (!editPending_) return;
    editPending_ = false;
    QComboBox* c = combo();
    syncing_ = true;
    // The palette the editor would have had, made with the control.
    const QPalette now = c->palette();
    c->setPalette(editorPalette_);
    c->setEditable(true);
    c->setPalette(now);
    c->setInsertPolicy(QComboBox::NoInsert);
    Watch(c->lineEdit());
    c->setEditText(pendingText_);
    pendingText_.clear();
    syncing_ = false;
}

void TCustomComboBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
    if (OnDrawItem)
        OnDrawItem(this, index, rect, state);
    else
        drawItemText(canvas_.get(), items_.get(), index, rect);
}

void TCustomComboBox::MeasureItem(int index, int& height) {
    if (OnMeasureItem) OnMeasureItem(this, index, height);
}

void TCustomComboBox::SetItemHeight(int h) {
    itemHeight_ = h;
    if (OwnerDraw()) combo()->view()->doItemsLayout();
}

bool TCustomComboBox::widgetEvent(QWidget* source, QEvent* e) {
    if (source == combo() && !shown_) {
        // Qt's combo answers a font change by making its drop-down view to
        // give it the font; each one gets a new font when its control is put
        // on a form. Until first shown the change waits, told once then.
        if (e->type() == QEvent::FontChange) {
            fontChangeWaits_ = true;
            return true;
        }
        if (e->type() == QEvent::Show) {
            shown_ = true;
            tellFontChange();
            MakeEditor();
        }
    }
    if (source == combo() && e->type() == QEvent::Paint && OwnerDraw()) {
        paintFace();
        return true;
    }
    return TWinControl::widgetEvent(source, e);
}

// The closed face of an owner-drawn combo: Qt's frame and arrow, then the
// selected item drawn by DrawItem in the edit field.
void TCustomComboBox::paintFace() {
    QComboBox* c = combo();
    QStylePainter p(c);
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = false;
    opt.frame = true;
    opt.currentText.clear();
    if (c->view()->isVisible()) opt.state |= QStyle::State_On;
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
    QRect f =
        c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
    int i = c->currentIndex();
    if (i < 0) return;
    TOwnerDrawState st = odComboBoxEdit;
    if (c->hasFocus()) st |= odSelected | odFocused;
    if (!c->isEnabled()) st |= odDisabled;
    auto* d = dynamic_cast<OwnerDrawDelegate*>(c->itemDelegate());
    if (d) d->drawOn(p, i, Rect(f.left(), f.top(), f.right() + 1, f.bottom() + 1), st);
}

QComboBox* TCustomComboBox::combo() const {
    return static_cast<QComboBox*>(Widget());
}

std::string TCustomComboBox::GetText() const {
    if (editPending_) return fromQt(pendingText_);
    return combo() ? fromQt(combo()->currentText()) : text_;
}

void TCustomComboBox::TextChanged() {
    if (editPending_) {
        pendingText_ = toQt(text_);
        return;
    }
    syncing_ = true;
    QComboBox* c = combo();
    if (c->isEditable())
        c->setEditText(toQt(text_));
    else
        c->setCurrentIndex(c->findText(toQt(text_)));
    syncing_ = false;
}

int TCustomComboBox::ItemIndex() const {
    QComboBox* c = combo();
    int i = c->currentIndex();
    if (i >= 0 && editPending_ && pendingText_ != c->itemText(i)) return -1;
    if (i >= 0 && c->isEditable() && c->currentText() != c->itemText(i)) return -1;
    return i;
}

void TCustomComboBox::SetItemIndex(int i) {
    syncing_ = true;
    QComboBox* c = combo();
    if (i < 0 || i >= c->count()) {
        c->setCurrentIndex(-1);
        if (c->isEditable()) c->setEditText(QString());
    } else
        c->setCurrentIndex(i);
    if (editPending_) pendingText_ = c->currentIndex() >= 0 ? c->itemText(c->currentIndex()) : QString();
    syncing_ = false;
}

bool TCustomComboBox::DroppedDown() const {
    return combo()->view()->isVisible();
}

void TCustomComboBox::SetDroppedDown(bool on) {
    if (on) {
        tellFontChange();
        MakeEditor();
        if (OnDropDown) OnDropDown(this);
        combo()->showPopup();
    } else
        combo()->hidePopup();
}

void TCustomComboBox::SelectAll() {
    MakeEditor();
    if (combo()->lineEdit()) combo()->lineEdit()->selectAll();
}

int TCustomComboBox::SelStart() const {
    const_cast<TCustomComboBox*>(this)->MakeEditor();
    QLineEdit* e = combo()->lineEdit();
    if (!e) return 0;
    return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}

void TCustomComboBox::SetSelStart(int p) {
    MakeEditor();
    if (QLineEdit* e = combo()->lineEdit()) {
        e->deselect();
        e->setCursorPosition(p);
    }
}

int TCustomComboBox::SelLength() const {
    const_cast<TCustomComboBox*>(this)->MakeEditor();
    QLineEdit* e = combo()->lineEdit();
    return e && e->hasSelectedText() ? int(e->selectedText().size()) : 0;
}

void TCustomComboBox::SetSelLength(int n) {
    MakeEditor();
    if (QLineEdit* e = combo()->lineEdit()) e->setSelection(SelStart(), n);
}

std::string TCustomComboBox::SelText() const {
    const_cast<TCustomComboBox*>(this)->MakeEditor();
    QLineEdit* e = combo()->lineEdit();
    return e ? fromQt(e->selectedText()) : std::string();
}

void TCustomComboBox::SetSelText(const std::string& s) {
    MakeEditor();
    if (QLineEdit* e = combo()->lineEdit()) e->insert(toQt(s));
}

void TCustomComboBox::SetStyle(TComboBoxStyle s) {
    style_ = s;
    bool editable = s == csDropDown || s == csSimple;
    QComboBox* c = combo();
    // Qt's own menu delegate draws standard combos; owner-drawn ones get ours.
    // The drop-down view is only asked for when the delegate changes: asking
    // makes it.
    auto* ours = ownerDelegate_.data();
    if (OwnerDraw() && !ours) {
        standardDelegate_ = c->itemDelegate();
        ownerDelegate_ = new OwnerDrawDelegate(nullptr, this, c);
        c->setItemDelegate(ownerDelegate_);
        c->view()->doItemsLayout();
    } else if (!OwnerDraw() && ours && standardDelegate_) {
        c->setItemDelegate(standardDelegate_);
        ours->deleteLater();
        ownerDelegate_ = nullptr;
        c->view()->doItemsLayout();
    }
    c->update();
    if (editPending_) {
        if (editable) return;
        // A list: the current item is the text, as when an editor goes.
        editPending_ = false;
        pendingText_.clear();
        return;
    }
    if (c->isEditable() == editable) return;
    if (editable && deferEditor_ && !c->isVisible()) {
        // Made when first shown, starting from the current item's text.
        editPending_ = true;
        pendingText_ = c->currentText();
        editorPalette_ = c->palette();
        return;
    }
    syncing_ = true;
    c->setEditable(editable);
    if (editable) {
        c->setInsertPolicy(QComboBox::NoInsert);
        Watch(c->lineEdit());
    }
    syncing_ = false;
}

void TCustomComboBox::SetMaxLength(int n) {
    MakeEditor(); // the editor cuts the text it holds
    maxLength_ = n;
    if (QLineEdit* e = combo()->lineEdit()) e->setMaxLength(n > 0 ? n : 32767);
}

void TCustomComboBox::SetDropDownCount(int n) {
    dropDownCount_ = n;
    combo()->setMaxVisibleItems(std::max(1, n));
}

TComboBox::TComboBox(TComponent* owner) : TCustomComboBox(owner) {}

// --- scroll bars ---

TScrollBar::TScrollBar(TComponent* owner) : TWinControl(owner, new QScrollBar(Qt::Horizontal)) {
    QObject::connect(bar(), &QScrollBar::valueChanged, Ctx(), [this](int v) {
        if (syncing_) return;
        SafeCall(
            [this, v] {
                position_ = v;
                if (OnChange) OnChange(this);
            },
            this);
    });
    SetTabStop(true);
    SetBounds(0, 0, 121, 16);
    apply();
}

QScrollBar* TScrollBar::bar() const {
    return static_cast<QScrollBar*>(Widget());
}

void TScrollBar::apply() {
    syncing_ = true;
    QScrollBar* b = bar();
    b->setOrientation(kind_ == 1 ? Qt::Vertical : Qt::Horizontal);
    b->setRange(min_, std::max(min_, max_ - std::max(0, pageSize_ - 1)));
    b->setSingleStep(smallChange_);
    b->setPageStep(std::max(largeChange_, pageSize_));
    b->setValue(position_);
    syncing_ = false;
}

void TScrollBar::SetKind(int k) {
    kind_ = k;
    apply();
}
void TScrollBar::SetMin(int v) {
    min_ = v;
    apply();
}
void TScrollBar::SetMax(int v) {
    max_ = v;
    apply();
}
void TScrollBar::SetPosition(int v) {
    v = std::clamp(v, min_, std::max(min_, max_));
    if (v == position_) return;
    position_ = v;
    apply();
    if (OnChange && !IsLoading()) OnChange(this);
}
void TScrollBar::SetSmallChange(int v) {
    smallChange_ = v;
    apply();
}
void TScrollBar::SetLargeChange(int v) {
    largeChange_ = v;
    apply();
}
void TScrollBar::SetPageSize(int v) {
    pageSize_ = v;
    apply();
}

// --- group boxes ---

TCustomGroupBox::TCustomGroupBox(TComponent* owner) : TCustomGroupBox(owner, new QGroupBox) {}

TCustomGroupBox::TCustomGroupBox(TComponent* owner, QWidget* widget)
    : TCustomControl(owner, widget) {
    SetBounds(0, 0, 185, 105);
}

QGroupBox* TCustomGroupBox::box() const {
    return static_cast<QGroupBox*>(Widget());
}

std::string TCustomGroupBox::GetText() const {
    return box() ? fromQt(box()->title()) : text_;
}

void TCustomGroupBox::TextChanged() {
    box()->setTitle(toQt(text_));
}

TRect TCustomGroupBox::AlignRect() const {
    // Inside the frame, below the caption.
    QFontMetrics fm(Font()->ToQFont());
    int top = fm.height();
    return Rect(2, top, std::max(2, ClientWidth() - 2), std::max(top, ClientHeight() - 2));
}

TGroupBox::TGroupBox(TComponent* owner) : TCustomGroupBox(owner) {}
