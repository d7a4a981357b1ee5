#pragma once
// Spin edits, recent-item lists, the font combo box, the tray icon and the
// form storage (window placement and named properties in an INI file).
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>
#include <QPointer>
#include <string>
#include <vector>

class QDoubleSpinBox;
class QSystemTrayIcon;

enum TValueType { vtInteger, vtFloat };

class TRxSpinEdit : public TWinControl {
    K_DECLARE_CLASS(TRxSpinEdit)
public:
    explicit TRxSpinEdit(TComponent* owner);
    ~TRxSpinEdit() override;
    // Kept within MinValue and MaxValue unless both are 0 (no limits).
    double Value() const { return value_; }
    void SetValue(double v);
    int AsInteger() const;
    void SetAsInteger(int v) { SetValue(v); }
    double MinValue() const { return min_; }
    void SetMinValue(double v);
    double MaxValue() const { return max_; }
    void SetMaxValue(double v);
    double Increment() const { return increment_; }
    void SetIncrement(double v);
    TValueType ValueType() const { return valueType_; }
    void SetValueType(TValueType t);
    int Decimal() const { return decimal_; }
    void SetDecimal(int d);
    // The value clamped to the limits (and rounded for integers).
    double CheckValue(double v) const;
    TNotifyEvent OnChange;

protected:
    std::string GetText() const override;
    void TextChanged() override;

private:
    QDoubleSpinBox* spin() const;
    void apply();
    double value_ = 0, min_ = 0, max_ = 0, increment_ = 1;
    TValueType valueType_ = vtInteger;
    int decimal_ = 2;
    bool syncing_ = false;
};

using TClickMenuEvent = std::function<void(TObject* Sender, const std::string& RecentName,
                                           const std::string& Caption, int UserData)>;
template <> struct TEventTypeNameOf<TClickMenuEvent> {
    static constexpr const char* value = "TClickMenuEvent";
};

// Recently used entries, newest first: an added entry goes first, an equal
// one already in the list goes, and the list keeps at most Capacity entries.
// The entries can be shown as menu items under RecentMenu.
class TMRUManager : public TComponent {
    K_DECLARE_CLASS(TMRUManager)
public:
    explicit TMRUManager(TComponent* owner);
    ~TMRUManager() override;
    int Capacity() const { return capacity_; }
    void SetCapacity(int n);
    TStrings* Recent() const { return recent_.get(); }
    void Add(const std::string& name, int userData = 0);
    void Remove(const std::string& name);
    void Clear();
    TMenuItem* RecentMenu() const { return recentMenu_; }
    void SetRecentMenu(TMenuItem* m);
    bool ShowAccelChar() const { return showAccelChar_; }
    void SetShowAccelChar(bool on);
    bool AutoUpdate() const { return autoUpdate_; }
    void SetAutoUpdate(bool on) { autoUpdate_ = on; }
    // Rebuilds the menu items from the entries.
    void UpdateRecentMenu();
    // The menu items made for the entries, in order.
    const std::vector<TMenuItem*>& MenuItems() const { return items_; }
    TClickMenuEvent OnClick;
    TNotifyEvent OnChange;

protected:
    void Notification(TComponent* c, TOperation op) override;

private:
    void changed();
    void clearMenu();
    int capacity_ = 10;
    std::unique_ptr<TStringList> recent_;
    TMenuItem* recentMenu_ = nullptr;
    std::vector<TMenuItem*> items_;
    bool showAccelChar_ = true, autoUpdate_ = true;
};

// Font option bits (a set).
using TFontListOptions = unsigned;
enum TFontListOption {
    foAnsiOnly,
    foTrueTypeOnly,
    foFixedPitchOnly,
    foNoOEMFonts,
    foOEMFontsOnly,
    foScalableOnly,
    foNoSymbolFonts
};

// The installed font families, optionally the fixed-pitch ones only.
class TFontComboBox : public TCustomComboBox {
    K_DECLARE_CLASS(TFontComboBox)
public:
    explicit TFontComboBox(TComponent* owner);
    TFontListOptions Options() const { return options_; }
    void SetOptions(TFontListOptions o);
    std::string FontName() const { return Text(); }
    void SetFontName(const std::string& n);
    void Reset();

private:
    TFontListOptions options_ = 0;
};

// The notification-area icon. Where the desktop has no notification area,
// Active is kept but nothing shows.
class TRxTrayIcon : public TComponent {
    K_DECLARE_CLASS(TRxTrayIcon)
public:
    explicit TRxTrayIcon(TComponent* owner);
    ~TRxTrayIcon() override;
    bool Active() const { return active_; }
    void SetActive(bool on);
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& h);
    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* m) { SetRef(popupMenu_, m); }
    bool Shown() const;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;

private:
    bool active_ = false;
    std::string hint_;
    TPopupMenu* popupMenu_ = nullptr;
    std::unique_ptr<QSystemTrayIcon> icon_;
};

using TFormPlacementOptions = unsigned;
enum TFormPlacementOption { fpState, fpPosition, fpActiveControl };

// The owner form's placement and named properties ("Image1.Hint") in a
// section of an INI file.
class TFormStorage : public TComponent {
    K_DECLARE_CLASS(TFormStorage)
public:
    explicit TFormStorage(TComponent* owner);
    ~TFormStorage() override;
    // A program string; empty means the executable's name + ".INI".
    const std::string& IniFileName() const { return iniFileName_; }
    void SetIniFileName(const std::string& f) { iniFileName_ = f; }
    // Empty means the form's class name.
    const std::string& IniSection() const { return iniSection_; }
    void SetIniSection(const std::string& s) { iniSection_ = s; }
    TStrings* StoredProps() const { return storedProps_.get(); }
    TFormPlacementOptions Options() const { return options_; }
    void SetOptions(TFormPlacementOptions o) { options_ = o; }
    bool Active() const { return active_; }
    void SetActive(bool on) { active_ = on; }
    void SaveFormPlacement();
    void RestoreFormPlacement();
    TNotifyEvent OnSavePlacement;
    TNotifyEvent OnRestorePlacement;

private:
    TCustomForm* form() const;
    std::string fileName() const;
    std::string section() const;
    std::string iniFileName_, iniSection_;
    std::unique_ptr<TStringList> storedProps_;
    TFormPlacementOptions options_ = (1u << fpState) | (1u << fpPosition);
    bool active_ = true;
};

const TEnumInfo& ValueTypeIdents();
