#pragma once
// Menus: a tree of TMenuItem under a main menu (the form's menu bar) or a
// pop-up menu, with radio groups, check marks and shortcuts in the original's
// notation ("Ctrl+S", "Shift+Alt+F5").
#include "platform/vcl/Component.h"
#include "platform/vcl/Events.h"

#include <cstdint>
#include <memory>
#include <QPointer>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class TMenu;
class TCustomForm;
class TBasicAction;
class TCustomImageList;

using TShortCut = uint16_t;
constexpr TShortCut scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000, scNone = 0;

TShortCut ShortCut(uint16_t key, TShiftState shift);
void ShortCutToKey(TShortCut sc, uint16_t& key, TShiftState& shift);
// "Shift+Ctrl+Alt+" then the key's name ("A", "F5", "Del", "Enter", ",").
std::string ShortCutToText(TShortCut sc);
// The reverse; modifiers in any order and key names without regard to case
// ("INS", "DEL", "BKSP" and "Esc" included); 0 when the text names no key.
TShortCut TextToShortCut(std::string_view text);
// Qt's key sequence of a shortcut.
int ShortCutToQtKey(TShortCut sc);

class TMenuItem : public TComponent {
    K_DECLARE_CLASS(TMenuItem)
public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& c);
    bool Checked() const { return checked_; }
    // A radio item unchecks the other radio items of its group.
    void SetChecked(bool on);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool Visible() const { return visible_; }
    void SetVisible(bool on);
    bool Default() const { return default_; }
    void SetDefault(bool on);
    bool RadioItem() const { return radioItem_; }
    void SetRadioItem(bool on);
    bool AutoCheck() const { return autoCheck_; }
    void SetAutoCheck(bool on) { autoCheck_ = on; }
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int g);
    TShortCut ShortCut() const { return shortCut_; }
    void SetShortCut(TShortCut sc);
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& h) { hint_ = h; }
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int i);
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int c) { helpContext_ = c; }
    TBasicAction* Action() const { return action_; }
    void SetAction(TBasicAction* a);
    // Copies the linked action's caption, state and shortcut.
    void ActionChanged();

    int Count() const { return int(items_.size()); }
    TMenuItem* Items(int index) const;
    TMenuItem* Parent() const { return parentItem_; }
    int MenuIndex() const;
    void SetMenuIndex(int index);
    int IndexOf(const TMenuItem* item) const;
    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);
    void Delete(int index);
    void Remove(TMenuItem* item);
    void Clear();
    TMenuItem* Find(std::string_view caption) const;
    bool IsLine() const { return caption_ == "-"; }

    virtual void Click();
    TNotifyEvent OnClick;

    // The Qt action that shows this item (a submenu's menuAction for a parent).
    QAction* QtAction();
    QMenu* QtMenu();
    TMenu* GetParentMenu() const;
    TComponent* GetParentComponent() const override;
    bool HasParent() const override { return true; }
    void SetParentComponent(TComponent* parent) override;

protected:
    void Notification(TComponent* c, TOperation op) override;

private:
    friend class TMenu;
    void changed();
    void rebuild();
    // Answers whether the row changed.
    bool syncRow();
    void applyAction();

    std::string caption_;
    bool checked_ = false, enabled_ = true, visible_ = true, default_ = false;
    bool radioItem_ = false, autoCheck_ = false;
    int groupIndex_ = 0;
    TShortCut shortCut_ = 0;
    std::string hint_;
    int imageIndex_ = -1;
    int helpContext_ = 0;
    TBasicAction* action_ = nullptr;
    std::vector<TMenuItem*> items_;
    TMenuItem* parentItem_ = nullptr;
    TMenu* menu_ = nullptr; // the menu whose root this is
    std::unique_ptr<QAction> qaction_;
    std::unique_ptr<QMenu> qmenu_;
    bool syncing_ = false;
};

class TMenu : public TComponent {
    K_DECLARE_CLASS(TMenu)
public:
    explicit TMenu(TComponent* owner);
    ~TMenu() override;
    // The invisible root whose children are the menu's items.
    TMenuItem* Items() const { return items_; }
    // Finds an item by its shortcut anywhere in the tree.
    TMenuItem* FindItemByShortCut(TShortCut sc) const;
    // Runs the item whose shortcut this is; false when none is.
    bool IsShortCut(uint16_t key, TShiftState shift);
    virtual void MenuChanged() {}
    // The pictures the items draw by their ImageIndex.
    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* l);

private:
    TMenuItem* items_;
    TCustomImageList* images_ = nullptr;
};

class TMainMenu : public TMenu {
    K_DECLARE_CLASS(TMainMenu)
public:
    explicit TMainMenu(TComponent* owner);
    ~TMainMenu() override;
    TCustomForm* Form() const { return form_; }
    void SetForm(TCustomForm* f) { form_ = f; }
    void FillMenuBar(QMenuBar* bar);
    // The bar holds exactly the actions FillMenuBar would give it.
    bool FillsMenuBar(const QMenuBar* bar);
    void MenuChanged() override;
    bool AutoMerge() const { return autoMerge_; }
    void SetAutoMerge(bool on) { autoMerge_ = on; }

private:
    TCustomForm* form_ = nullptr;
    bool autoMerge_ = false;
};

class TPopupMenu : public TMenu {
    K_DECLARE_CLASS(TPopupMenu)
public:
    explicit TPopupMenu(TComponent* owner);
    // Shows the menu at a screen point and returns when it closes.
    virtual void Popup(int x, int y);
    bool AutoPopup() const { return autoPopup_; }
    void SetAutoPopup(bool on) { autoPopup_ = on; }
    TComponent* PopupComponent() const { return popupComponent_; }
    void SetPopupComponent(TComponent* c) { SetRef(popupComponent_, c); }
    TNotifyEvent OnPopup;

private:
    bool autoPopup_ = true;
    TComponent* popupComponent_ = nullptr;
};

// Strips the accelerator marks ("&Plik" -> "Plik", "&&" -> "&").
std::string StripHotkey(std::string_view caption);
