#pragma once
// The recent-files list: the newest file first, at most MaxItems, kept in the
// registry under a key as string values "0", "1", ... of one subkey, and shown
// in a popup menu after its first items, with the commands that empty the
// list and drop the entries whose files are gone.
#include "platform/vcl/Menus.h"

#include <functional>
#include <string>
#include <vector>

class TdfsMRUFileList : public TComponent {
    K_DECLARE_CLASS(TdfsMRUFileList)
public:
    explicit TdfsMRUFileList(TComponent* owner);
    ~TdfsMRUFileList() override;

    int MaxItems() const { return maxItems_; }
    void SetMaxItems(int n);
    // Under HKEY_CURRENT_USER; read by Load, written by every change.
    const std::string& RegistryKey() const { return registryKey_; }
    void SetRegistryKey(const std::string& key) { registryKey_ = key; }
    const std::string& SubKey() const { return subKey_; }
    void SetSubKey(const std::string& key) { subKey_ = key; }
    // The entries are put after this many items of the menu.
    TPopupMenu* PopupMenu() const { return popup_; }
    void SetPopupMenu(TPopupMenu* m, int fixedItems = 1);
    // The captions of the two commands after the entries.
    std::string ClearCaption;          // "&Wyczyść listę"
    std::string RemoveObsoleteCaption; // "&Usuń przestarzałe"

    const std::vector<std::string>& Items() const { return items_; }
    // Moves the file to the front (an entry naming the same file goes).
    void AddItem(const std::string& fileName);
    void RemoveItem(const std::string& fileName);
    void Clear();
    // Drops the entries whose files no longer exist.
    void RemoveObsolete();
    void Load();
    void Save() const;
    // Rebuilds the menu items after the fixed ones.
    void UpdateMenu();
    // The menu items of the entries, in order (MaxItems of them; unused ones hidden).
    const std::vector<TMenuItem*>& EntryItems() const { return entryItems_; }
    TMenuItem* ClearItem() const { return clearItem_; }
    TMenuItem* RemoveObsoleteItem() const { return obsoleteItem_; }

    // An entry chosen in the menu.
    std::function<void(TObject* sender, const std::string& fileName)> OnMRUItemClick;

protected:
    void Notification(TComponent* c, TOperation op) override;

private:
    void changed();
    void clearMenu();
    int maxItems_ = 5;
    std::string registryKey_, subKey_ = "MRU Items";
    std::vector<std::string> items_;
    TPopupMenu* popup_ = nullptr;
    int fixedItems_ = 1;
    std::vector<TMenuItem*> entryItems_;
    TMenuItem* lineItem_ = nullptr;
    TMenuItem* clearItem_ = nullptr;
    TMenuItem* obsoleteItem_ = nullptr;
};
