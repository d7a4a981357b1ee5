// h_contr: controls and windowed controls.
#include "platform/edit/mwCustomEdit.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "script/bindings/BindingKit.h"
#include "script/bindings/ClassBindings.h"
#include "script/bindings/ControlKeys.h"

#include <QAbstractScrollArea>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <algorithm>

using namespace hbind;

namespace {

const uint8_t V = pkValue;

// Window messages that scripts may send; each is carried out on the control.
constexpr unsigned WM_SETREDRAW = 0x000B, WM_CLOSE = 0x0010, WM_HSCROLL = 0x0114,
                   WM_VSCROLL = 0x0115, EM_SETSEL = 0x00B1, EM_SCROLLCARET = 0x00B7,
                   EM_GETLINECOUNT = 0x00BA, EM_LINEINDEX = 0x00BB, EM_LINEFROMCHAR = 0x00C9;

// The text side of an edit, a memo or the editor control: text with CR LF line
// ends, 0-based selection offsets that count a line end as two.
struct TextView {
    std::string text;
    int selStart = 0, selEnd = 0, lines = 1;
};

bool textView(TControl& c, TextView& v) {
    if (auto* e = dynamic_cast<TmwCustomEdit*>(&c)) {
        v.text = e->Text();
        v.selStart = e->SelStart() - 1;
        v.selEnd = e->SelEnd() - 1;
        v.lines = std::max(1, e->LineCount());
        return true;
    }
    if (auto* e = dynamic_cast<TCustomEdit*>(&c)) {
        v.text = e->Text();
        v.selStart = e->SelStart();
        v.selEnd = e->SelStart() + e->SelLength();
        auto* m = dynamic_cast<TCustomMemo*>(e);
        v.lines = m ? std::max(1, m->Lines()->Count()) : 1;
        return true;
    }
    return false;
}

// Where each line starts in the text.
std::vector<int> lineStarts(const TextView& v) {
    std::vector<int> starts{0};
    for (size_t i = 0; i < v.text.size(); ++i)
        if (v.text[i] == '\n' && int(starts.size()) < v.lines) starts.push_back(int(i) + 1);
    return starts;
}

void setSelection(TControl& c, int start, int end) {
    if (auto* e = dynamic_cast<TmwCustomEdit*>(&c)) {
        e->SetSelStart(start + 1);
        e->SetSelEnd(end + 1);
    } else if (auto* e = dynamic_cast<TCustomEdit*>(&c)) {
        e->SetSelStart(start);
        e->SetSelLength(end - start);
    }
}

void scroll(TControl& c, bool vertical, int wParam) {
    QWidget* w = c.Widget();
    auto* area = qobject_cast<QAbstractScrollArea*>(w);
    QScrollBar* bar = area ? (vertical ? area->verticalScrollBar() : area->horizontalScrollBar())
                           : qobject_cast<QScrollBar*>(w);
    if (!bar) return;
    switch (wParam & 0xFFFF) {
    case 0:
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case 1:
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    case 2:
        bar->triggerAction(QAbstractSlider::SliderPageStepSub);
        break;
    case 3:
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        break;
    case 4:
    case 5:
        bar->setValue(int16_t(uint32_t(wParam) >> 16));
        break;
    case 6:
        bar->triggerAction(QAbstractSlider::SliderToMinimum);
        break;
    case 7:
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        break;
    default:
        break;
    }
}

int perform(TControl& c, int msg, int wParam, int lParam) {
    TextView v;
    switch (unsigned(msg)) {
    case WM_CLOSE:
    case WM_SETREDRAW:
        return c.Perform(unsigned(msg), wParam, lParam);
    case WM_HSCROLL:
    case WM_VSCROLL:
        // lParam names a scroll-bar window; only the control's own bars exist.
        if (lParam != 0) break;
        scroll(c, unsigned(msg) == WM_VSCROLL, wParam);
        return 0;
    case EM_SCROLLCARET:
        if (auto* e = dynamic_cast<TmwCustomEdit*>(&c))
            e->EnsureCursorPosVisible();
        else if (auto* p = qobject_cast<QPlainTextEdit*>(c.Widget()))
            p->ensureCursorVisible();
        return 0;
    case EM_GETLINECOUNT:
        return textView(c, v) ? v.lines : 0;
    case EM_LINEFROMCHAR: {
        if (!textView(c, v)) return 0;
        const int at = wParam < 0 ? v.selStart : wParam;
        const std::vector<int> starts = lineStarts(v);
        return int(std::upper_bound(starts.begin(), starts.end(), at) - starts.begin()) - 1;
    }
    case EM_LINEINDEX: {
        if (!textView(c, v)) return -1;
        const std::vector<int> starts = lineStarts(v);
        int line = wParam;
        if (line < 0)
            line =
                int(std::upper_bound(starts.begin(), starts.end(), v.selStart) - starts.begin()) -
                1;
        return line < int(starts.size()) ? starts[size_t(line)] : -1;
    }
    case EM_SETSEL: {
        if (!textView(c, v)) return 0;
        const int len = int(v.text.size());
        if (wParam < 0) { // -1 removes the selection
            setSelection(c, v.selStart, v.selStart);
            return 0;
        }
        int start = std::min(wParam, len), end = lParam < 0 ? len : std::min(lParam, len);
        if (start > end) std::swap(start, end);
        setSelection(c, start, end);
        return 0;
    }
    default:
        break;
    }
    Fail(Format(halPl("Komunikat %d nie może być wysłany ze skryptu."), {Variant(msg)}));
}

void setParent(TControl& c, TWinControl* parent) {
    // A page given a notebook as its parent becomes one of its pages.
    if (auto* page = dynamic_cast<TPage*>(&c))
        if (auto* nb = dynamic_cast<TNotebook*>(parent)) {
            nb->AddPage(page);
            return;
        }
    c.SetParent(parent);
}

} // namespace

void RegisterHContr(THalEngine& engine) {
    TFunList& r = engine.Routines();
    Keys<TControl> c(r, "TCONTROL");
    c.Procedure("BRINGTOFRONT", [](TControl& o, THalArgs&) { o.BringToFront(); });
    c.Procedure("HIDE", [](TControl& o, THalArgs&) { o.Hide(); });
    c.Procedure("INVALIDATE", [](TControl& o, THalArgs&) { o.Invalidate(); });
    c.Func("PERFORM",
           [](TControl& o, THalArgs& a) {
               return Variant(perform(o, a[0].AsInteger(), a[1].AsInteger(), a[2].AsInteger()));
           },
           {V, V, V});
    c.Procedure("REFRESH", [](TControl& o, THalArgs&) { o.Refresh(); });
    c.Procedure("REPAINT", [](TControl& o, THalArgs&) { o.Repaint(); });
    c.Procedure("SENDTOBACK", [](TControl& o, THalArgs&) { o.SendToBack(); });
    c.Procedure("SETBOUNDS",
                [](TControl& o, THalArgs& a) {
                    o.SetBounds(a[0].AsInteger(), a[1].AsInteger(), a[2].AsInteger(),
                                a[3].AsInteger());
                },
                {V, V, V, V});
    c.Procedure("SHOW", [](TControl& o, THalArgs&) { o.Show(); });
    c.Procedure("UPDATE", [](TControl& o, THalArgs&) { o.Update(); });
    c.Prop("CLIENTHEIGHT", &TControl::ClientHeight, &TControl::SetClientHeight);
    c.Prop("CLIENTWIDTH", &TControl::ClientWidth, &TControl::SetClientWidth);
    c.Property(
        "PARENT", [](TControl& o) { return Out(o.Parent()); },
        [](TControl& o, const Variant& v) { setParent(o, Arg<TWinControl>(v)); });
    ControlKeys(r, "TCONTROL", "ALIGN ENABLED SHOWHINT VISIBLE");
    c.Prop("LEFT", &TControl::Left, &TControl::SetLeft);
    c.Prop("TOP", &TControl::Top, &TControl::SetTop);
    c.Prop("WIDTH", &TControl::Width, &TControl::SetWidth);
    c.Prop("HEIGHT", &TControl::Height, &TControl::SetHeight);
    c.Prop("CURSOR", &TControl::Cursor, &TControl::SetCursor);
    c.Prop("HINT", &TControl::Hint, &TControl::SetHint);

    // Caption and Text: one getter and one setter under both keys.
    THalHandler getText = [](THalObjectRef self, const std::string&, THalArgs&, Variant& res) {
        res = Variant(Self<TControl>(self)->Text());
    };
    THalHandler setText = [](THalObjectRef self, const std::string&, THalArgs& a, Variant&) {
        Self<TControl>(self)->SetText(a[0].AsString());
    };
    r.RegisterProperty("TControl.CAPTION", getText, setText);
    r.RegisterProperty("TWINControl.TEXT", getText, setText);

    Keys<TWinControl> w(r, "TWINCONTROL");
    w.Func("CANFOCUS", [](TWinControl& o, THalArgs&) { return Variant(o.CanFocus()); });
    w.Func("CONTAINSCONTROL",
           [](TWinControl& o, THalArgs& a) {
               return Variant(o.ContainsControl(NonNil<TControl>(a[0])));
           },
           {V});
    w.Func("FOCUSED", [](TWinControl& o, THalArgs&) { return Variant(o.Focused()); });
    w.Procedure("INSERTCONTROL",
                [](TWinControl& o, THalArgs& a) {
                    TControl* child = NonNil<TControl>(a[0]);
                    if (child == &o) Fail(halPl("Kontrolka nie może być swoim rodzicem."));
                    o.InsertControl(child);
                },
                {V});
    w.Procedure("REMOVECONTROL",
                [](TWinControl& o, THalArgs& a) { o.RemoveControl(NonNil<TControl>(a[0])); }, {V});
    w.Procedure("SCALEBY",
                [](TWinControl& o, THalArgs& a) {
                    const int m = a[0].AsInteger(), d = a[1].AsInteger();
                    if (d == 0) Fail("Dzielenie przez zero");
                    o.ScaleBy(m, d);
                },
                {V, V});
    w.Procedure("SCROLLBY",
                [](TWinControl& o, THalArgs& a) { o.ScrollBy(a[0].AsInteger(), a[1].AsInteger()); },
                {V, V});
    w.Procedure("SETFOCUS", [](TWinControl& o, THalArgs&) { o.SetFocus(); });
    w.Get("CONTROLCOUNT", &TWinControl::ControlCount);
    w.Get("SHOWING", &TControl::Showing);
    w.Prop("HELPCONTEXT", &TControl::HelpContext, &TControl::SetHelpContext);
    ControlKeys(r, "TWINCONTROL",
                "ALIGN ENABLED SHOWHINT VISIBLE COLOR CTL3D DRAGCURSOR DRAGMODE FONT PARENTCOLOR "
                "PARENTCTL3D PARENTFONT PARENTSHOWHINT POPUPMENU TABORDER TABSTOP");

    TResConstList& k = engine.Constants();
    const std::pair<const char*, int> consts[] = {
        {"clNavy", 0x800000}, {"crDefault", 0}, {"crArrow", -2},      {"crCross", -3},
        {"crSize", -22},      {"crIBeam", -4},  {"crHourglass", -11}, {"crDrag", -12},
        {"alNone", 0},        {"alTop", 1},     {"alBottom", 2},      {"alLeft", 3},
        {"alRight", 4},       {"alClient", 5},  {"dmManual", 0},      {"dmAutomatic", 1}};
    for (const auto& [name, value] : consts) k.RegisterConst(name, Variant(value));
}
