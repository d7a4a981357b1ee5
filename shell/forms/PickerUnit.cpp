#include "shell/forms/PickerUnit.h"

#include "markup/ColourText.h"
#include "platform/rtl/CodePage.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Graphics.h"
#include "shell/controls/Gradpanl.h"
#include "shell/forms/PaletteUnit.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QWidget>

K_DEFINE_CLASS(TPickerForm1, TForm)

// The screen picture, filling the window; it reports the pointer to the picker.
class TPickerSurface : public TCustomControl {
public:
    TPickerSurface(TPickerForm1* picker) : TCustomControl(picker), picker_(picker) {
        Widget()->setMouseTracking(true);
    }

protected:
    void Paint() override {
        if (QPainter* p = Canvas()->Painter()) {
            if (!picker_->ScreenImage().isNull()) p->drawImage(0, 0, picker_->ScreenImage());
        }
    }
    void MouseMove(TShiftState s, int x, int y) override {
        picker_->SampleAt(x, y);
        TCustomControl::MouseMove(s, x, y);
    }
    void MouseDown(TMouseButton b, TShiftState s, int x, int y) override {
        if (b == mbLeft) picker_->SampleAt(x, y);
        TCustomControl::MouseDown(b, s, x, y);
    }
    void DblClick() override { picker_->Choose(); }

private:
    TPickerForm1* picker_;
};

std::function<QImage()> TPickerForm1::GrabScreen;

QImage TPickerForm1::GrabRealScreen() {
    // Only an X11 desktop hands its picture to any client that asks.
    if (QGuiApplication::platformName() != "xcb") return {};
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    return screen->grabWindow(0).toImage();
}

TPickerForm1::TPickerForm1(TComponent* owner) : TForm(owner) {
    SetName("PickerForm1");
    SetCaption("Pobierz kolor");
    SetBorderStyle(bsNone);
    SetPosition(poDesigned);
    SetKeyPreview(true);

    surface_ = new TPickerSurface(this);
    surface_->SetParent(this);
    surface_->SetAlign(alClient);

    Panel1 = new TPanel(this);
    Panel1->SetName("Panel1");
    Panel1->SetParent(this);
    Panel1->SetCaption("");
    Panel1->SetBounds(0, 0, 200, 25);
    Panel1->SetVisible(false);
    Panel1->OnClick = [this](TObject*) { Choose(); };
    Label2 = new TPanel(this);
    Label2->SetName("Label2");
    Label2->SetParent(Panel1);
    Label2->SetCaption("");
    Label2->SetBevelOuter(bvNone);
    Label2->SetBounds(2, 2, 47, 21);
    Label2->OnClick = [this](TObject*) { Choose(); };
    Label1 = new TgradientPanel(this);
    Label1->SetName("Label1");
    Label1->SetParent(Panel1);
    Label1->SetBounds(51, 2, 147, 21);
    Label1->SetBeginColor(TColor(0 | (64 << 8) | (128 << 16)));
    Label1->SetEndColor(clMenu);
    Label1->Font()->SetColor(clWhite);
    Label1->SetCaption("");
    Label1->OnClick = [this](TObject*) { Choose(); };

    CancelButton = new TButton(this);
    CancelButton->SetName("CancelButton");
    CancelButton->SetParent(this);
    CancelButton->SetBounds(-200, -200, 10, 10);
    CancelButton->SetCancel(true);
    CancelButton->SetModalResult(mrCancel);
}

void TPickerForm1::SetScreenImage(const QImage& image) {
    image_ = image.convertToFormat(QImage::Format_RGB32);
    surface_->Repaint();
}

int TPickerForm1::ShowModal() {
    if (image_.isNull()) SetScreenImage(GrabScreen ? GrabScreen() : GrabRealScreen());
    if (image_.isNull()) {
        MessageBoxDialog(fromQt(QString::fromUtf8(
                             "Pulpit nie udostępnia obrazu ekranu: nie można pobrać koloru.")),
                         "Pobierz kolor", 0x10 /* MB_ICONSTOP */);
        return mrCancel;
    }
    const int w = Screen ? Screen->Width() : image_.width();
    const int h = Screen ? Screen->Height() : image_.height();
    SetBounds(0, 0, w, h > 30 ? h - 30 : h);
    layoutIndicator();
    Panel1->SetVisible(true);
    return TForm::ShowModal();
}

void TPickerForm1::layoutIndicator() {
    Panel1->SetLeft(ClientWidth() - Panel1->Width() - 1);
    Panel1->SetTop(ClientHeight() - Panel1->Height() - 1);
    Panel1->BringToFront();
}

void TPickerForm1::SampleAt(int x, int y) {
    last_ = TPoint{x, y};
    if (image_.isNull() || !image_.rect().contains(x, y)) return;
    const QRgb p = image_.pixel(x, y);
    sampled_ = TColor(qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16));
    Label2->SetColor(sampled_);
    Label1->SetCaption(SampledText());
}

std::string TPickerForm1::SampledText() const {
    return PickerColorText(sampled_ & 0xFF, (sampled_ >> 8) & 0xFF, (sampled_ >> 16) & 0xFF);
}

void TPickerForm1::Choose() {
    if (Target) Target->SetSwatch(sampled_, SampledText());
    SetModalResult(mrOk);
}
