#pragma once
// What the units of TMainForm share: Polish texts, message captions, the guard
// around start-up steps and the hourglass scope.
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exception.h"
#include "platform/vcl/Application.h"

#include <QIcon>
#include <QString>
#include <QStyle>

#include <exception>
#include <functional>
#include <string>
#include <vector>

class TCustomListView;
class TBitmap;
class TImageList;
class TToolbarButton97;
class TWinControl;

namespace mainform {

inline std::string pl(const char* utf8) {
    return fromQt(QString::fromUtf8(utf8));
}

inline const char* const InfoCaption = "Informacja";
inline const std::string ErrorCaption = pl("Błąd");
inline const std::string ConfirmCaption = pl("Potwierdź");

// Status panel widths as designed; panel 5 gets twice its width less 152.
inline constexpr int PanelWidths[] = {90, 130, 330, 40, 60, 200};

// Runs a step of the start-up or shutdown; an error ends it in the
// application's exception handler.
template <class Fn> bool guarded(TObject* sender, Fn fn) {
    try {
        fn();
        return true;
    } catch (const Exception& e) {
        Application->HandleException(sender, e);
    } catch (const std::exception& e) {
        Application->HandleException(sender, Exception(e.what()));
    }
    return false;
}

class CursorScope {
public:
    explicit CursorScope(TCursor c) : old_(Screen ? Screen->Cursor() : crDefault) {
        if (Screen) Screen->SetCursor(c);
    }
    ~CursorScope() {
        if (Screen) Screen->SetCursor(old_);
    }
    CursorScope(const CursorScope&) = delete;
    CursorScope& operator=(const CursorScope&) = delete;

private:
    TCursor old_;
};

// The command's dialog in its global: made unless the re-edit command prepared
// it, freed when the command ends however it ends.
template <class F> class OneUse {
public:
    OneUse(F*& global, bool prepared) : global_(global) {
        if (!prepared || !global_) {
            delete global_;
            global_ = new F(Application);
        }
    }
    ~OneUse() {
        delete global_;
        global_ = nullptr;
    }
    OneUse(const OneUse&) = delete;
    OneUse& operator=(const OneUse&) = delete;
    F* operator->() const { return global_; }
    F* get() const { return global_; }

private:
    F*& global_;
};

// The hint of the action, menu item or control that started a command.
std::string SenderHint(TObject* sender);
// A caption of the list is being edited in place.
bool CaptionEditing(const TCustomListView* list);
// The file lists' type column: the desktop's name for the file's kind.
std::string FileTypeName(const std::string& fileName);
// The file lists' date column: the last write as the system's date and time.
std::string FileModifiedText(const std::string& fileName);

// A 16-pixel picture of a style or theme icon, for glyphs and image lists.
void iconBitmap(const QIcon& icon, TBitmap& b);
void addImage(TImageList* list, const QIcon& icon);
// The desktop theme's icon of that name, else the style's own picture.
QIcon themeOr(const char* name, QStyle::StandardPixmap fallback);

// Runs make once, when the control is first shown (at once when it shows
// already): for what nobody sees before that.
void WhenFirstShown(TWinControl* control, std::function<void()> make);
// The buttons' glyphs of themeOr(theme, fallback), made when the page holding
// them is first shown.
struct ThemeGlyph {
    TToolbarButton97* button;
    const char* theme;
    QStyle::StandardPixmap fallback;
};
void GlyphsWhenShown(TWinControl* page, std::vector<ThemeGlyph> glyphs);

} // namespace mainform
