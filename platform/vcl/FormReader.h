#pragma once
// The form-file reader: the original library's form files in their text form
// ("object Name: TClass ... end") and their binary form ("TPF0", with or
// without the resource header), read into a root component. Components are
// made through the class registry, owned by the root, and events are bound by
// handler name on the root (or through the caller's resolver).
#include "platform/rtl/Exception.h"
#include "platform/vcl/Component.h"

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

KORVANE_EXCEPTION(EFormReadError, Exception)

// The parsed form file, as both forms hold it.
struct TDfmValue {
    enum Kind { Null, Int, Float, String, Ident, False, True, Set, List, Collection, Binary, Nil };
    Kind kind = Null;
    int64_t i = 0;
    double d = 0;
    std::string s;                // string bytes, identifier, or binary data
    std::vector<std::string> set; // Set
    std::vector<TDfmValue> list;  // List
    struct Item;
    std::vector<Item> items; // Collection
    int line = 0;            // text line, or byte offset in a binary file
};

struct TDfmProp {
    std::string name;
    TDfmValue value;
    int line = 0;
};

struct TDfmValue::Item {
    bool hasIndex = false;
    int64_t index = 0;
    std::vector<TDfmProp> props;
};

struct TDfmObject {
    std::string name, className;
    bool inherited = false, isInline = false;
    int position = -1;
    std::vector<TDfmProp> props;
    std::vector<TDfmObject> children;
    // The text line, or for the binary form the byte offset.
    int line = 0;
    bool binary = false;
};

// Parsers; EFormReadError names the file and the line or byte offset.
TDfmObject ParseDfmText(const std::string& text, const std::string& fileName = "");
TDfmObject ParseDfmBinary(const std::string& data, const std::string& fileName = "");
// Either form, found by its first bytes.
TDfmObject ParseDfm(const std::string& data, const std::string& fileName = "");
bool IsBinaryDfm(const std::string& data);
// The binary form ("TPF0" stream), optionally with the resource header that
// files saved by the original tools carry.
std::string WriteDfmBinary(const TDfmObject& root, bool resourceHeader = false);
std::string WriteDfmText(const TDfmObject& root);
std::string ObjectTextToBinary(const std::string& text);
std::string ObjectBinaryToText(const std::string& data);

struct TFormReadOptions {
    // For messages.
    std::string fileName;
    // Finds the handler of an event: the std::function of the event's type in a
    // std::any, or an empty any to leave the event unbound. Without one, the
    // root's MethodAddress answers, and a handler it does not know is an error.
    std::function<std::any(TComponent* component, const TEventInfo& event,
                           const std::string& handlerName)>
        findMethod;
    // Properties the layer does not model are skipped with a line on standard
    // error; set false to skip them silently.
    bool reportSkipped = true;
};

// Reads the form file's root object into root: its properties and its
// components (created, or found among the root's components by name).
void ReadComponentFromDfm(const TDfmObject& dfm, TComponent* root, const TFormReadOptions& options);
void ReadComponentFromString(const std::string& data, TComponent* root,
                             const TFormReadOptions& options = {});
// File names are program strings.
void ReadComponentFromFile(const std::string& fileName, TComponent* root,
                           TFormReadOptions options = {});
// Makes the root of the class the file names (found through the class
// registry), owned by owner, and reads it.
TComponent* CreateComponentFromFile(const std::string& fileName, TComponent* owner,
                                    TFormReadOptions options = {});
