#pragma once
// The status bar with glyph panels, the splitter that collapses and restores
// the control it sizes, the colour button with a drop-down palette, and the
// system image list of file-type icons.
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class QMenu;

// Panels are the status bar's own; a panel may carry a glyph drawn before its text.
class TdfsStatusBar : public TStatusBar {
    K_DECLARE_CLASS(TdfsStatusBar)
public:
    explicit TdfsStatusBar(TComponent* owner);
    ~TdfsStatusBar() override;
    // nullptr or an empty bitmap removes the glyph.
    void SetPanelGlyph(int index, const TBitmap* glyph);
    const TBitmap* PanelGlyph(int index) const;

protected:
    void Paint() override;

private:
    std::map<int, std::unique_ptr<TBitmap>> glyphs_;
};

class TdfsSplitter : public TSplitter {
    K_DECLARE_CLASS(TdfsSplitter)
public:
    explicit TdfsSplitter(TComponent* owner);
    // The button in the middle that collapses and restores.
    bool ShowButton() const { return showButton_; }
    void SetShowButton(bool on);
    int ButtonWidth() const { return buttonWidth_; }
    void SetButtonWidth(int w);
    // Maximized: the sized control is collapsed to nothing, the rest of the
    // parent takes its place; restoring gives it its former size back.
    bool Maximized() const { return maximized_; }
    void SetMaximized(bool on);
    int RestorePos() const { return restoreSize_; }
    TControl* SizedControl() const { return findControl(); }
    TNotifyEvent OnMaximize;
    TNotifyEvent OnRestore;
    // The button's rectangle in the splitter (empty without a button).
    TRect ButtonRect() const;

protected:
    void Paint() override;
    void MouseDown(TMouseButton b, TShiftState s, int x, int y) override;

private:
    bool showButton_ = true, maximized_ = false;
    int buttonWidth_ = 100;
    int restoreSize_ = 0;
    TControl* collapsed_ = nullptr;
};

// A button whose face shows Value; clicking drops down a palette of
// colours and "Inne kolory..." (the colour dialog).
class TdfsColorButton : public TGraphicControl {
    K_DECLARE_CLASS(TdfsColorButton)
public:
    explicit TdfsColorButton(TComponent* owner);
    ~TdfsColorButton() override;
    TColor Value() const { return value_; }
    void SetValue(TColor c);
    // The drop-down's colours (16 standard ones at first).
    const std::vector<TColor>& PaletteColors() const { return palette_; }
    void SetPaletteColors(std::vector<TColor> c);
    // What picking a palette entry does (also the palette's click).
    void PickColor(TColor c);
    // Shows the palette below the button.
    void DropDown();
    void Click() override;
    TNotifyEvent OnChange;

protected:
    void Paint() override;

private:
    TColor value_ = clBlack;
    std::vector<TColor> palette_;
    std::unique_ptr<QMenu> menu_;
};

// File-type icons of the desktop's theme, 16 pixels, added on first use.
class TdfsSystemImageList : public TCustomImageList {
    K_DECLARE_CLASS(TdfsSystemImageList)
public:
    explicit TdfsSystemImageList(TComponent* owner);
    // The icon of a file (by its kind, from its name) or of a folder.
    int GetImageIndex(const std::string& fileName, bool isFolder = false);

private:
    std::map<std::string, int> byKind_;
};
