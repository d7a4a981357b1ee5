#include "platform/controls/DfsMRUFileList.h"

#include "platform/os/Paths.h"
#include "platform/os/Registry.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"

#include <QString>
#include <algorithm>

K_DEFINE_CLASS(TdfsMRUFileList, TComponent)

namespace {

std::string joinKey(const std::string& key, const std::string& sub) {
    std::string k = key;
    if (!k.empty() && k.back() != '\\') k += '\\';
    return k + sub;
}

bool sameName(const std::string& a, const std::string& b) {
    return toQt(a).compare(toQt(b), Qt::CaseSensitive) == 0;
}

} // namespace

TdfsMRUFileList::TdfsMRUFileList(TComponent* owner)
    : TComponent(owner), ClearCaption(fromQt(QString::fromUtf8("&Wyczyść listę"))),
      RemoveObsoleteCaption(fromQt(QString::fromUtf8("&Usuń przestarzałe"))) {
    TrackRef(popup_);
}

TdfsMRUFileList::~TdfsMRUFileList() {
    Destroying();
    clearMenu();
}

void TdfsMRUFileList::Notification(TComponent* c, TOperation op) {
    if (op == opRemove && c == popup_) {
        entryItems_.clear();
        lineItem_ = clearItem_ = obsoleteItem_ = nullptr;
    }
    TComponent::Notification(c, op);
}

void TdfsMRUFileList::SetMaxItems(int n) {
    clearMenu();
    maxItems_ = std::max(0, n);
    if (int(items_.size()) > maxItems_) {
        items_.resize(size_t(maxItems_));
        Save();
    }
    UpdateMenu();
}

void TdfsMRUFileList::SetPopupMenu(TPopupMenu* m, int fixedItems) {
    clearMenu();
    SetRef(popup_, m);
    fixedItems_ = std::max(0, fixedItems);
    UpdateMenu();
}

void TdfsMRUFileList::AddItem(const std::string& fileName) {
    if (fileName.empty() || maxItems_ == 0) return;
    items_.erase(std::remove_if(items_.begin(), items_.end(),
                                [&](const std::string& s) { return sameName(s, fileName); }),
                 items_.end());
    items_.insert(items_.begin(), fileName);
    if (int(items_.size()) > maxItems_) items_.resize(size_t(maxItems_));
    changed();
}

void TdfsMRUFileList::RemoveItem(const std::string& fileName) {
    const auto n = items_.size();
    items_.erase(std::remove_if(items_.begin(), items_.end(),
                                [&](const std::string& s) { return sameName(s, fileName); }),
                 items_.end());
    if (items_.size() != n) changed();
}

void TdfsMRUFileList::Clear() {
    items_.clear();
    changed();
}

void TdfsMRUFileList::RemoveObsolete() {
    const auto n = items_.size();
    items_.erase(std::remove_if(items_.begin(), items_.end(),
                                [](const std::string& s) { return !FileExists(s); }),
                 items_.end());
    if (items_.size() != n) changed();
}

void TdfsMRUFileList::Load() {
    items_.clear();
    if (!registryKey_.empty()) {
        try {
            TRegistry reg;
            reg.SetRootKey(HKEY_CURRENT_USER);
            if (reg.OpenKeyReadOnly(joinKey(registryKey_, subKey_))) {
                for (int i = 0; i < maxItems_; ++i) {
                    const std::string name = IntToStr(i);
                    if (!reg.ValueExists(name)) break;
                    const std::string v = reg.ReadString(name);
                    if (!v.empty()) items_.push_back(v);
                }
            }
        } catch (const Exception&) {
            // An unreadable store gives an empty list.
        }
    }
    UpdateMenu();
}

void TdfsMRUFileList::Save() const {
    if (registryKey_.empty()) return;
    try {
        TRegistry reg;
        reg.SetRootKey(HKEY_CURRENT_USER);
        if (!reg.OpenKey(joinKey(registryKey_, subKey_), true)) return;
        for (size_t i = 0; i < items_.size(); ++i) reg.WriteString(IntToStr(int(i)), items_[i]);
        // Entries past the list's end are old ones.
        for (int i = int(items_.size()); i < std::max(maxItems_, 10); ++i)
            if (reg.ValueExists(IntToStr(i))) reg.DeleteValue(IntToStr(i));
    } catch (const Exception&) {
        // The list lives on in memory; the next change tries again.
    }
}

void TdfsMRUFileList::changed() {
    Save();
    UpdateMenu();
}

void TdfsMRUFileList::clearMenu() {
    for (TMenuItem* i : entryItems_) delete i;
    entryItems_.clear();
    delete lineItem_;
    delete clearItem_;
    delete obsoleteItem_;
    lineItem_ = clearItem_ = obsoleteItem_ = nullptr;
}

// The items are made once and only changed afterwards, so a rebuild from an
// item's own click never destroys the item that is running.
void TdfsMRUFileList::UpdateMenu() {
    if (!popup_) return;
    TMenuItem* root = popup_->Items();
    if (!clearItem_) {
        int at = std::min(fixedItems_, root->Count());
        for (int i = 0; i < maxItems_; ++i) {
            auto* item = new TMenuItem(this);
            item->OnClick = [this, i](TObject* s) {
                if (i < int(items_.size()) && OnMRUItemClick) {
                    const std::string name = items_[size_t(i)];
                    OnMRUItemClick(s, name);
                }
            };
            root->Insert(at++, item);
            entryItems_.push_back(item);
        }
        lineItem_ = new TMenuItem(this);
        lineItem_->SetCaption("-");
        root->Insert(at++, lineItem_);
        clearItem_ = new TMenuItem(this);
        clearItem_->OnClick = [this](TObject*) { Clear(); };
        root->Insert(at++, clearItem_);
        obsoleteItem_ = new TMenuItem(this);
        obsoleteItem_->OnClick = [this](TObject*) { RemoveObsolete(); };
        root->Insert(at++, obsoleteItem_);
    }
    for (size_t i = 0; i < entryItems_.size(); ++i) {
        const bool used = i < items_.size();
        entryItems_[i]->SetCaption(used ? "&" + IntToStr(int(i) + 1) + " " + items_[i] : "");
        entryItems_[i]->SetVisible(used);
    }
    clearItem_->SetCaption(ClearCaption);
    obsoleteItem_->SetCaption(RemoveObsoleteCaption);
}
