#include "shell/controls/QVMyHint.h"

#include "platform/controls/ClassFactory.h"
#include "platform/rtl/CodePage.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/TypInfo.h"

#include <QKeySequence>
#include <QPainter>
#include <QShortcut>

namespace {

constexpr TColor kGrey = 8421504;

void defineHint(TClassInfo& ci) {
    using namespace vclprop;
    ObjProp(ci, "HintRows", &TQVMyHint::HintRows);
    RefProp(ci, "FocusControl", &TQVMyHint::FocusControl, &TQVMyHint::SetFocusControl);
    Prop(ci, "AutoSize", &TQVMyHint::AutoSize, &TQVMyHint::SetAutoSize);
    SetComponentFactory<TQVMyHint>(ci);
}

// The character after the caption's single "&" (0 for none).
char accelOf(const std::string& caption) {
    for (size_t i = 0; i + 1 < caption.size(); ++i)
        if (caption[i] == '&') {
            if (caption[i + 1] != '&') return caption[i + 1];
            ++i;
        }
    return 0;
}

char upper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 32) : c;
}

} // namespace

K_DEFINE_CLASS_INIT(TQVMyHint, TGraphicControl, defineHint)

std::vector<THintRun> HintRuns(const TStrings& lines) {
    std::vector<THintRun> runs;
    bool bold = false;
    TColor color = clWindowText;
    for (int l = 0; l < lines.Count(); ++l) {
        const std::string s = lines.Strings(l);
        auto put = [&](char c) {
            if (runs.empty() || runs.back().line != l || runs.back().bold != bold ||
                runs.back().color != color)
                runs.push_back(THintRun{l, std::string(), bold, color});
            runs.back().text += c;
        };
        for (char c : s) {
            switch (c) {
            case '*':
                bold = !bold;
                break;
            case '>':
                color = color == clHighlight ? clWindowText : clHighlight;
                break;
            case '[':
                color = kGrey;
                put(c);
                break;
            case ']':
                put(c);
                color = clWindowText;
                break;
            default:
                put(c);
            }
        }
    }
    return runs;
}

TQVMyHint::TQVMyHint(TComponent* owner)
    : TGraphicControl(owner), hintRows_(std::make_unique<TStringList>()) {
    TrackRef(focusControl_);
    SetParentColor(false);
    SetColor(13828095);
    SetBounds(Left(), Top(), 50, 18);
}

TQVMyHint::~TQVMyHint() = default;

void TQVMyHint::SetHintRows(const TStrings* rows) {
    hintRows_->Assign(rows);
    Repaint();
}

void TQVMyHint::SetAutoSize(bool on) {
    autoSize_ = on;
    Invalidate();
}

std::string TQVMyHint::WidestLine() const {
    std::string w = hintRows_->Count() ? hintRows_->Strings(0) : std::string();
    for (int i = 1; i < hintRows_->Count(); ++i)
        if (hintRows_->Strings(i).size() > w.size()) w = hintRows_->Strings(i);
    return w;
}

void TQVMyHint::TextChanged() {
    // The caption's accelerator moves the focus to FocusControl.
    char a = accelOf(Caption());
    if (shortcut_) delete shortcut_.data();
    if (a && Widget()) {
        shortcut_ = new QShortcut(QKeySequence(Qt::ALT | VKToQtKey(uint16_t(upper(a)))), Widget());
        shortcut_->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut_.data(), &QShortcut::activated, Ctx(),
                         [this, a] { DialogChar(a); });
    }
    Invalidate();
}

bool TQVMyHint::DialogChar(char key) {
    if (!focusControl_ || !Enabled()) return false;
    char a = accelOf(Caption());
    if (!a || upper(a) != upper(key)) return false;
    if (focusControl_->CanFocus()) focusControl_->SetFocus();
    return true;
}

void TQVMyHint::Paint() {
    TCanvas* cv = Canvas();
    cv->Font()->Assign(Font());
    const std::string widest = WidestLine();
    if (Caption() != widest) SetCaption(widest);
    const int lineH = cv->TextHeight(widest);
    if (autoSize_) {
        int w = cv->TextWidth(widest) + 20;
        int h = lineH * hintRows_->Count() + 2;
        if (w != Width() || h != Height()) SetBounds(Left(), Top(), w, h);
    }
    cv->Brush()->SetColor(Color());
    cv->Brush()->SetStyle(bsSolid);
    cv->FillRect(ClientRect());
    cv->Brush()->SetStyle(bsClear);
    int x = 2, line = -1;
    for (const THintRun& run : HintRuns(*hintRows_)) {
        if (run.line != line) {
            x = 2;
            line = run.line;
        }
        cv->Font()->SetStyle(run.bold ? FontStyle(fsBold) : 0);
        cv->Font()->SetColor(run.color);
        // Character by character, as the box has always drawn them.
        for (char c : run.text) {
            std::string one(1, c);
            cv->TextOut(x, line * lineH, one);
            x += cv->TextWidth(one);
        }
    }
    cv->Pen()->SetColor(clBlack);
    const int w = Width(), h = Height();
    cv->MoveTo(0, h);
    cv->LineTo(0, 0);
    cv->LineTo(w, 0);
    cv->MoveTo(w - 1, 0);
    cv->LineTo(w - 1, h - 1);
    cv->LineTo(0, h - 1);
}
