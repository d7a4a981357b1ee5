#pragma once
// The registries of everything a script reaches that is not written in it:
// routines and properties (TFunList), resident constants (TResConstList),
// host-variable providers (TDynaVars) and the engine's class table
// (THalClassTable). One of each lives in a THalEngine (Engine.h).
//
// The compiler may rely on:
// - keys are stored upper-cased; a later registration of a key replaces the
//   earlier item but keeps its index;
// - indices are stable for the life of the registry: routine and constant
//   indices are registration order, provider numbers are never reused (a
//   removed provider keeps its number and fails when called);
// - TFunList::FindRoutine (exact) and TFunList::Resolve (with the ancestor
//   retry through the class table); TResConstList::IndexOf;
//   TDynaVars::FindVar (newest provider first, other owners' local providers
//   skipped); THalClassTable::Known / ParentOf.
#include "script/engine/Tokens.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class Variant;
class TObject;
class TClassInfo;

// Object references travel as the 32-bit handles of TObjectHandles.
using THalObjectRef = uint32_t;

inline constexpr int kHalArgCount = 101; // argument area, indices 0 to 100
inline constexpr int kHalMaxParams = 100;
using THalArgs = std::array<Variant, kHalArgCount>;

// Parameter kinds of a registered routine.
enum THalParamKind : uint8_t {
    pkValue = 0,     // any expression
    pkVar = 1,       // a script variable, written back after the call
    pkNone = 2,      // no parameters (only as the first entry of a list)
    pkOpenArray = 3, // an array constructor
    pkIndexEnd = 4,  // the value assigned to an indexed property (setters only)
};

// A script-callable routine: the current object, the item's Name, the argument
// area and the result (empty on entry). Failures are exceptions.
using THalHandler = std::function<void(THalObjectRef self, const std::string& name, THalArgs& args,
                                       Variant& result)>;

// An optional second form of a function of string values answering an integer
// (Length, Pos): the machine calls it with views of the strings its slots hold
// when every argument already is a string, so a call in a loop copies no text
// and builds no variant. Any other call goes through the handler, which must
// answer the same.
using THalStringToInt = int32_t (*)(const std::string_view* args);
inline constexpr int kHalStringToIntMaxParams = 4;

struct TFunListItem {
    std::string Key;  // upper case, "_SET"/"_VET" included
    std::string Name; // text after the key's first dot, as registered, no "_SET"/"_VET"
    THalHandler Handler;
    THalStringToInt StringToInt = nullptr; // see THalStringToInt
    int32_t ParamCount = 0;
    bool IsProcedure = false;
    std::array<uint8_t, kHalArgCount> ParamKinds{};
    bool IsProperty = false;
    bool IsSetter = false;
};

// Open-array arguments: element 0 of the script's array holds the count n;
// fills args with copies of elements 1 to n and answers n. The count is
// clamped to the elements the array has. Raises the variant error for a value
// that is not an array.
int32_t VariantArrayToOpenArray(const Variant& array, std::vector<Variant>& args);

class THalClassTable;

class TFunList {
public:
    void RegisterProcedure(std::string_view key, THalHandler handler,
                           std::initializer_list<uint8_t> kinds = {});
    void RegisterFunction(std::string_view key, THalHandler handler,
                          std::initializer_list<uint8_t> kinds = {});
    void RegisterProcedure(std::string_view key, THalHandler handler,
                           const std::vector<uint8_t>& kinds);
    void RegisterFunction(std::string_view key, THalHandler handler,
                          const std::vector<uint8_t>& kinds);
    // A function with its string-to-integer form as well. The form is kept only
    // for 1 to kHalStringToIntMaxParams value parameters; otherwise the item
    // has the handler alone.
    void RegisterFunction(std::string_view key, THalHandler handler,
                          std::initializer_list<uint8_t> kinds, THalStringToInt stringToInt);
    // Getter under key (no parameters); setter, when given, under key + "_SET"
    // with one value parameter.
    void RegisterProperty(std::string_view key, THalHandler getter, THalHandler setter = {});
    // Getter under key with indexCount value parameters; setter, when given,
    // under key + "_VET" with those and one pkIndexEnd parameter.
    void RegisterIndexedProperty(std::string_view key, int indexCount, THalHandler getter,
                                 THalHandler setter = {});

    // Exact look-up of a key (any case); -1 when missing.
    int32_t IndexOf(std::string_view key) const;
    const TFunListItem* FindRoutine(std::string_view key) const;
    // Look-up with the ancestor retry: when "CLASS.MEMBER" is missing and the
    // class table knows CLASS with a parent, tries "PARENT.MEMBER", and so on.
    // -1 when nothing is found.
    int32_t Resolve(std::string_view key, const THalClassTable& classes) const;

    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    // Nullptr for an index out of range.
    const TFunListItem* Item(int32_t index) const {
        return index >= 0 && size_t(index) < items_.size() ? &items_[size_t(index)] : nullptr;
    }

private:
    // Answers the item's index.
    int32_t add(std::string_view key, THalHandler handler, const uint8_t* kinds, size_t nkinds,
                bool isProcedure, bool isProperty, bool isSetter, std::string_view suffix = {});

    std::vector<TFunListItem> items_;
    std::unordered_map<std::string, int32_t> index_;
};

// Resident constants: names the tokenizer turns into constant tokens.
class TResConstList {
public:
    // Answers the constant's index; a name registered again keeps its index
    // and takes the new value.
    int32_t RegisterConst(std::string_view name, const Variant& value);
    int32_t IndexOf(std::string_view name) const; // -1 when unknown
    int32_t Count() const { return static_cast<int32_t>(names_.size()); }
    // Nullptr for an index out of range.
    const Variant* Value(int32_t index) const;
    const std::string* Name(int32_t index) const;

    TResConstList();
    ~TResConstList();
    TResConstList(const TResConstList&) = delete;
    TResConstList& operator=(const TResConstList&) = delete;

private:
    std::vector<std::string> names_;
    std::vector<std::unique_ptr<Variant>> values_;
    std::unordered_map<std::string, int32_t> index_;
};

// Host-variable providers. A global provider serves every script; a local one
// only the scripts whose owner is its owner.
using TDynaVarNameToId = std::function<int32_t(const std::string& name)>; // -1: unknown
using TDynaGetVar = std::function<void(int32_t id, Variant& value)>;
using TDynaSetVar = std::function<void(int32_t id, const Variant& value)>;

struct TDynaVarItem {
    std::string Name; // upper case
    TDynaVarNameToId NameToId;
    TDynaGetVar Get;
    TDynaSetVar Set;
    bool Local = false;
    const void* Owner = nullptr;
    bool Removed = false;
};

class TDynaVars {
public:
    // Both answer the provider's number, which compiled programs keep.
    int32_t RegisterGlobalVarProvider(std::string_view name, TDynaVarNameToId nameToId,
                                      TDynaGetVar get, TDynaSetVar set);
    int32_t RegisterHostVarProvider(std::string_view name, const void* owner,
                                    TDynaVarNameToId nameToId, TDynaGetVar get, TDynaSetVar set);
    // Removes the provider with this number (by identity, never by name); its
    // number is not reused and programs that reach it fail.
    void UnregisterVarProvider(int32_t provider);
    // Newest provider first; local providers of another owner are skipped.
    bool FindVar(const std::string& name, const void* owner, int32_t& provider, int32_t& id) const;

    // Raise ECompilerError "Host variable provider not available" for a
    // removed or unknown provider.
    void GetVar(int32_t provider, int32_t id, Variant& value) const;
    void SetVar(int32_t provider, int32_t id, const Variant& value) const;

    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    const TDynaVarItem* Item(int32_t provider) const {
        return provider >= 0 && size_t(provider) < items_.size() ? &items_[size_t(provider)]
                                                                 : nullptr;
    }

private:
    const TDynaVarItem& live(int32_t provider) const;
    std::vector<TDynaVarItem> items_;
};

// The engine's class table: a class name and its parent's name, entered by the
// binding units for the classes they bind. TObject and form classes are not
// entered, so keys are looked up through ancestors only for bound classes.
class THalClassTable {
public:
    // Enters a class (any case) with its parent ("" for none); a later entry
    // replaces the parent.
    void RegisterClass(std::string_view name, std::string_view parent);
    // Enters the class and each ancestor up to TPersistent (each with its
    // parent's name; TObject itself is not entered).
    void RegisterClassChain(const TClassInfo& info);
    bool Known(std::string_view name) const;
    // The parent's name as entered, or nullptr when the class is unknown; an
    // empty string when it has no parent.
    const std::string* ParentOf(std::string_view name) const;
    // Every class entered, as first entered, in no particular order.
    std::vector<std::string> Names() const;

private:
    std::unordered_map<std::string, std::string> parent_;
    std::unordered_map<std::string, std::string> name_; // upper-case name to the name entered // upper-case name to parent
};
