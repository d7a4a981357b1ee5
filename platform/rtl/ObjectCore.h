#pragma once
// The object core: TObject with its class information, TPersistent, the class
// registry by name, and the handle table through which scripts hold objects.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TObject;
class TPersistent;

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

private:
    std::string name_;
    const TClassInfo* parent_;
    size_t instanceSize_;
    Factory factory_;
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
// weak reference. A destroyed object's handle stays known as dead.
class TObjectHandles {
public:
    static constexpr uint32_t kFirst = 8;
    enum class State { Unknown, Alive, Dead };

    static uint32_t HandleOf(const TObject* obj); // 0 for nullptr
    // nullptr for an unknown or dead handle.
    static TObject* Resolve(uint32_t handle);
    static State StateOf(uint32_t handle);

private:
    friend class TObject;
    static void released(const TObject* obj);
};
