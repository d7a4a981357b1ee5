#pragma once
// Components: named objects owned by other components, found by name, freed
// with their owner, and told when a component they refer to goes away.
// Collections of items (status-bar panels, list columns, header sections).
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/ObjectCore.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QTimer;
class TComponent;

// Components in order, with constant-time add, look-up and removal (amortised):
// a removal leaves a hole, closed when an index is next asked for or when
// holes outnumber the components.
class TComponentList {
public:
    size_t size() const { return slots_.size(); }
    bool empty() const { return slots_.empty(); }
    bool contains(const TComponent* c) const { return slots_.count(c) != 0; }
    // At the end; nothing when already there.
    void add(TComponent* c);
    bool remove(const TComponent* c);
    TComponent* at(size_t index);
    // size() when absent.
    size_t indexOf(const TComponent* c);
    void move(TComponent* c, size_t index);
    TComponent* last() const;
    // The components in order, as a copy that later changes do not touch.
    std::vector<TComponent*> items() const;

private:
    void compact();
    std::vector<TComponent*> items_; // nullptr for a hole
    std::unordered_map<const TComponent*, size_t> slots_;
};

KORVANE_EXCEPTION(EComponentError, Exception)

enum TOperation { opInsert, opRemove };

// Component states (a set).
using TComponentState = unsigned;
constexpr TComponentState csLoading = 1, csReading = 2, csWriting = 4, csDestroying = 8,
                          csDesigning = 16;

// A letter or "_" first, then letters, digits or "_" (ASCII, as the original).
bool IsValidIdent(std::string_view ident);

class TComponent : public TPersistent {
    K_DECLARE_CLASS(TComponent)
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;

    // Name: a valid identifier (or empty), unique among the owner's components
    // without regard to letter case; EComponentError otherwise.
    const std::string& Name() const { return name_; }
    virtual void SetName(const std::string& name);
    int32_t Tag() const { return tag_; }
    void SetTag(int32_t tag) { tag_ = tag; }

    TComponent* Owner() const { return owner_; }
    int ComponentCount() const { return int(components_.size()); }
    // EListError "List index out of bounds (i)" outside 0..ComponentCount-1.
    TComponent* Components(int index) const;
    // Position among the owner's components (-1 without owner).
    int ComponentIndex() const;
    void SetComponentIndex(int index);
    // The owned component of that name, compared without letter case; nullptr
    // when none.
    TComponent* FindComponent(std::string_view name) const;
    // A component that makes some of its own components only when first
    // needed (a dialog's rarely seen fields) makes them now; scripts call it
    // before they look among a component's components.
    virtual void MakeDeferredComponents() {}
    // Takes the component over from its former owner (checking the name).
    void InsertComponent(TComponent* c);
    void RemoveComponent(TComponent* c);
    // Frees every owned component, the last first.
    void DestroyComponents();

    // Both components are told (Notification opRemove) when the other goes.
    // This is how a component learns that one it refers to is destroyed (SetRef
    // registers it); the owner is told of its own components' insertion and
    // removal, and passes neither on, so making and freeing components takes
    // constant time whatever their number.
    void FreeNotification(TComponent* c);
    void RemoveFreeNotification(TComponent* c);

    TComponentState ComponentState() const { return state_; }
    bool IsLoading() const { return state_ & csLoading; }
    bool IsDestroying() const { return state_ & csDestroying; }
    // Called by the form reader around reading this component's properties.
    virtual void BeginLoading();
    virtual void Loaded();

    // The parent in the original's sense (a control's parent control).
    virtual TComponent* GetParentComponent() const { return nullptr; }
    virtual bool HasParent() const { return false; }
    // What the form reader calls for an object nested in another's text: a
    // control takes the enclosing control as its parent, a menu item its
    // enclosing item, an action its list.
    virtual void SetParentComponent(TComponent*) {}

    // A handler method by name for the form reader: the class's published
    // methods, then handlers registered on this instance.
    virtual std::any MethodAddress(std::string_view name);
    void RegisterHandler(const std::string& name, std::any handler);

    // Frees the component: BeforeDestruction (OnDestroy of forms and data
    // modules runs there, while the object is whole), then delete. Owners and
    // parents free what they hold this way.
    void Free();
    virtual void BeforeDestruction();

protected:
    // Told when a component is inserted into or removed from this owner, and
    // when a component this one follows is destroyed. The base clears every
    // reference registered with TrackRef that points at the removed component.
    virtual void Notification(TComponent* c, TOperation op);
    virtual void ValidateRename(TComponent* c, const std::string& curName,
                                const std::string& newName) const;
    // Marks csDestroying here and in the owned components.
    void Destroying();

    // A reference field cleared when its target goes; set it with SetRef.
    template <class T> void TrackRef(T*& field) {
        refClearers_.push_back([&field](TComponent* gone) {
            if (field && static_cast<TComponent*>(field) == gone) field = nullptr;
        });
    }
    template <class T> void SetRef(T*& field, T* value) {
        if (field == value) return;
        field = value;
        if (value) value->FreeNotification(this);
    }

private:
    void insert(TComponent* c);
    void remove(TComponent* c);

    std::string name_;
    int32_t tag_ = 0;
    TComponent* owner_ = nullptr;
    TComponentList components_;
    // Owned components by upper-case name (only named ones; names are unique).
    std::unordered_map<std::string, TComponent*> names_;
    TComponentList freeNotifies_;
    std::vector<std::function<void(TComponent*)>> refClearers_;
    std::vector<std::pair<std::string, std::any>> handlers_;
    TComponentState state_ = 0;
};

class TCollection;

class TCollectionItem : public TPersistent {
    K_DECLARE_CLASS(TCollectionItem)
public:
    explicit TCollectionItem(TCollection* collection);
    ~TCollectionItem() override;
    TCollection* Collection() const { return collection_; }
    int Index() const;
    void SetIndex(int index);
    int ID() const { return id_; }
    virtual std::string DisplayName() const { return ClassName(); }

protected:
    // Tells the collection that this item changed (it repaints its control).
    void Changed();

private:
    friend class TCollection;
    TCollection* collection_ = nullptr;
    int id_ = 0;
};

// Items of one class, made by the item class's factory; owns its items.
class TCollection : public TPersistent {
    K_DECLARE_CLASS(TCollection)
public:
    using ItemFactory = std::function<TCollectionItem*(TCollection*)>;
    TCollection(const TClassInfo& itemClass, ItemFactory factory);
    ~TCollection() override;

    int Count() const { return int(items_.size()); }
    TCollectionItem* Items(int index) const;
    TCollectionItem* Add();
    TCollectionItem* Insert(int index);
    void Delete(int index);
    void Clear();
    TCollectionItem* FindItemID(int id) const;
    const TClassInfo& ItemClass() const { return *itemClass_; }
    void BeginUpdate();
    void EndUpdate();
    void Assign(const TPersistent* source) override;

    // Told about every change (adapters update their widget here).
    std::function<void(TCollection*, TCollectionItem* changed)> OnUpdate;

protected:
    virtual void Update(TCollectionItem* item);

private:
    friend class TCollectionItem;
    void changed(TCollectionItem* item);
    const TClassInfo* itemClass_;
    ItemFactory factory_;
    std::vector<TCollectionItem*> items_;
    int nextId_ = 0;
    int updateCount_ = 0;
    bool clearing_ = false;
};

// A timer on the user-interface thread: OnTimer every Interval milliseconds
// while Enabled and a handler is set.
class TTimer : public TComponent {
    K_DECLARE_CLASS(TTimer)
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    int Interval() const { return interval_; }
    void SetInterval(int ms);
    void SetOnTimer(TNotifyEvent handler);
    TNotifyEvent OnTimer;
    // Fires the event now (what the interval's end does).
    void Timer();

private:
    void update();
    std::unique_ptr<QTimer> timer_;
    bool enabled_ = true;
    int interval_ = 1000;
};

// A handler in a std::any of the event's type, for TComponent::RegisterHandler.
template <class F> std::any Handler(F f) {
    return std::any(f);
}
