#pragma once
// The object core: TObject with its class information, TPersistent, the class
// registry by name, and the handle table through which scripts hold objects.
#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TObject;
class TPersistent;
class Variant;

// The identifiers of an enumeration or of a set's elements ("alClient",
// "fsBold"), with their values; names compare without letter case.
struct TEnumInfo {
    std::string typeName;
    std::vector<std::pair<std::string, int>> values;

    std::optional<int> ValueOf(std::string_view ident) const;
    // The identifier of a value; empty when the enumeration has none.
    std::string NameOf(int value) const;
};

// How a published property's value travels through a Variant.
enum class TPropKind {
    Integer,
    Boolean,
    String,
    Char,
    Float,
    Enum,      // ordinal; identifiers in enumInfo
    Set,       // bit i for the element of ordinal i; identifiers in enumInfo
    Color,     // TColor; "clXxx" identifiers
    Cursor,    // cr codes
    ShortCut,  // a shortcut word, written as text or number
    Object,    // a persistent sub-object (Font, Lines, Items, Picture); see TPropInfo::object
    Reference, // a component found by name (PopupMenu, FocusControl, ActiveControl)
    Binary     // raw bytes in a string
};

// A published property: get and set through Variant. A property without a setter
// is read-only. Object properties also answer the sub-object itself.
struct TPropInfo {
    std::string name;
    TPropKind kind = TPropKind::Integer;
    const TEnumInfo* enumInfo = nullptr;
    std::function<Variant(const TObject&)> get;
    std::function<void(TObject&, const Variant&)> set;
    std::function<TObject*(const TObject&)> object;
    // For Reference properties: set the referenced object directly.
    std::function<void(TObject&, TObject*)> setObject;

    bool ReadOnly() const { return !set && !setObject; }
};

// An event property: the handler is the event's std::function type held in a
// std::any; an empty any clears the event.
struct TEventInfo {
    std::string name;     // "OnClick"
    std::string typeName; // "TNotifyEvent"
    std::function<void(TObject&, const std::any&)> set;
    std::function<bool(const TObject&)> assigned;
    // The current handler (an empty any when none).
    std::function<std::any(const TObject&)> get;
};

// A published handler method of a class (a form's Button1Click), bound to an
// instance as the event's std::function in a std::any.
struct TMethodInfo {
    std::string name;
    std::string typeName;
    std::function<std::any(TObject& self)> bind;
};

// Class information: the original library's class reference. Later layers
// (components, bindings) hang their tables on it.
class TClassInfo {
public:
    using Factory = std::function<TObject*(TObject* owner)>;

    TClassInfo(std::string name, const TClassInfo* parent, size_t instanceSize);
    TClassInfo(const TClassInfo&) = delete;
    TClassInfo& operator=(const TClassInfo&) = delete;

    const std::string& ClassName() const { return name_; }
    const TClassInfo* ClassParent() const { return parent_; }
    size_t InstanceSize() const { return instanceSize_; }
    // Case-insensitive, as the original compares class names.
    bool ClassNameIs(std::string_view name) const;
    bool InheritsFrom(const TClassInfo& ancestor) const;
    // The chain from this class up to TObject, this class first.
    std::vector<const TClassInfo*> Chain() const;

    // Makes an instance (nullptr when the class cannot be made by name).
    const Factory& factory() const { return factory_; }
    void setFactory(Factory f) { factory_ = std::move(f); }

    // Published properties, events and handler methods, each declared on the class
    // that declares it in the original library; look-ups climb to the ancestors
    // and compare names without letter case.
    void AddProperty(TPropInfo p);
    void AddEvent(TEventInfo e);
    void AddMethod(TMethodInfo m);
    const TPropInfo* FindProperty(std::string_view name) const;
    const TEventInfo* FindEvent(std::string_view name) const;
    const TMethodInfo* FindMethod(std::string_view name) const;
    // The whole tables, ancestors' entries first; a name declared again on a
    // descendant appears once, as the descendant declares it.
    std::vector<const TPropInfo*> Properties() const;
    std::vector<const TEventInfo*> Events() const;
    // Only the entries this class itself declares.
    const std::vector<TPropInfo>& OwnProperties() const { return props_; }
    const std::vector<TEventInfo>& OwnEvents() const { return events_; }

private:
    std::string name_;
    const TClassInfo* parent_;
    size_t instanceSize_;
    Factory factory_;
    std::vector<TPropInfo> props_;
    std::vector<TEventInfo> events_;
    std::vector<TMethodInfo> methods_;
};

// Declares a class's information inside its body.
#define K_DECLARE_CLASS(Name)                                                                      \
public:                                                                                            \
    static const TClassInfo& StaticClassInfo();                                                    \
    const TClassInfo& classInfo() const override { return Name::StaticClassInfo(); }              \
                                                                                                   \
private:

// Defines it in the unit's source file.
#define K_DEFINE_CLASS(Name, Parent)                                                               \
    const TClassInfo& Name::StaticClassInfo() {                                                    \
        static const TClassInfo info(#Name, &Parent::StaticClassInfo(), sizeof(Name));             \
        return info;                                                                               \
    }

// As K_DEFINE_CLASS, and fills the class's tables once with Init(TClassInfo&),
// on first use. Init must not ask for this class's own information.
#define K_DEFINE_CLASS_INIT(Name, Parent, Init)                                                    \
    const TClassInfo& Name::StaticClassInfo() {                                                    \
        static TClassInfo info(#Name, &Parent::StaticClassInfo(), sizeof(Name));                   \
        static const bool filled = (Init(info), true);                                             \
        (void)filled;                                                                              \
        return info;                                                                               \
    }

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject();

    static const TClassInfo& StaticClassInfo();
    virtual const TClassInfo& classInfo() const { return StaticClassInfo(); }

    const std::string& ClassName() const { return classInfo().ClassName(); }
    const TClassInfo* ClassParent() const { return classInfo().ClassParent(); }
    bool ClassNameIs(std::string_view name) const { return classInfo().ClassNameIs(name); }
    bool InheritsFrom(const TClassInfo& c) const { return classInfo().InheritsFrom(c); }
    size_t InstanceSize() const { return classInfo().InstanceSize(); }

    // The object's script handle, made on first use.
    uint32_t Handle() const;

private:
    friend class TObjectHandles;
    mutable uint32_t handle_ = 0;
};

// Assign and AssignTo with the original library's rules: Assign asks the source
// to assign itself to this object; when neither side knows how, EConvertError
// "Cannot assign a <source class or nil> to a <destination class>".
class TPersistent : public TObject {
    K_DECLARE_CLASS(TPersistent)
public:
    virtual void Assign(const TPersistent* source);

protected:
    virtual void AssignTo(TPersistent* dest) const;
    [[noreturn]] void AssignError(const TPersistent* source) const;
};

// Classes known by name (the form reader and scripts find them here). Registering
// a class registers its ancestors up to TPersistent as well.
namespace TClassRegistry {
void RegisterClass(const TClassInfo& info);
void UnRegisterClass(const TClassInfo& info);
// Case-insensitive; nullptr when not registered.
const TClassInfo* GetClass(std::string_view name);
// As GetClass, but raises EClassNotFound "Class X not found".
const TClassInfo& FindClass(std::string_view name);
} // namespace TClassRegistry

// 32-bit handles for objects held by scripts: never 0..7, never reused, each a
// weak reference. Only live objects take room in the table; any issued handle
// that is not live answers Dead.
class TObjectHandles {
public:
    static constexpr uint32_t kFirst = 8;
    enum class State { Unknown, Alive, Dead };

    static uint32_t HandleOf(const TObject* obj); // 0 for nullptr
    // nullptr for an unknown or dead handle.
    static TObject* Resolve(uint32_t handle);
    static State StateOf(uint32_t handle);
    // Entries held (the live objects that have a handle).
    static size_t LiveCount();

private:
    friend class TObject;
    static void released(const TObject* obj);
};
