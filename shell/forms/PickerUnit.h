#pragma once
// The screen colour picker "Pobierz kolor": shows a picture of the screen taken
// as it opens, samples the pixel under the pointer and, on a double-click or a
// click on its indicator, hands the colour to the colour dialog.
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>

#include <functional>
#include <string>

class TgradientPanel;
class TPalleteDialog;
class TPickerSurface;

class TPickerForm1 : public TForm {
    K_DECLARE_CLASS(TPickerForm1)
public:
    explicit TPickerForm1(TComponent* owner);

    TPanel* Panel1;         // the indicator, bottom right
    TPanel* Label2;         // its swatch
    TgradientPanel* Label1; // its colour text
    TButton* CancelButton;  // Esc
    // Where a choice goes; nullptr: nowhere.
    TPalleteDialog* Target = nullptr;

    // Takes the screen picture (or the one GrabScreen gives), then shows
    // modally; says so and answers mrCancel when there is no picture to take.
    int ShowModal() override;
    // Replaces the real grab; the grab answers a null image when refused.
    static std::function<QImage()> GrabScreen;
    static QImage GrabRealScreen();

    void SetScreenImage(const QImage& image);
    const QImage& ScreenImage() const { return image_; }
    // Samples the picture at a point of the window.
    void SampleAt(int x, int y);
    TColor SampledColor() const { return sampled_; }
    std::string SampledText() const;
    // Writes the sample into the colour dialog and closes with OK.
    void Choose();

private:
    void layoutIndicator();
    QImage image_;
    TPickerSurface* surface_ = nullptr;
    TColor sampled_ = 0;
    TPoint last_{0, 0};
};
