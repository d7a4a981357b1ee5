#pragma once
// Form files in their text form ("object Name: TClass ... end") and their
// binary form ("TPF0", with or without the resource header): parsed into a tree
// and written back. Window-free; the form reader applies a tree to components.
#include "platform/rtl/Exception.h"

#include <cstdint>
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

// Parsers; EFormReadError names the file and the line or byte offset, also for
// numbers out of range and for nesting deeper than 128 objects, lists and
// collections. Numbers are read the same in every locale.
TDfmObject ParseDfmText(const std::string& text, const std::string& fileName = "");
TDfmObject ParseDfmBinary(const std::string& data, const std::string& fileName = "");
// Either form, found by its first bytes.
TDfmObject ParseDfm(const std::string& data, const std::string& fileName = "");
bool IsBinaryDfm(const std::string& data);
// The binary form ("TPF0" stream), optionally with the resource header that
// files saved by the original tools carry. Each writer gives what its reader
// reads back as the same tree, and raises EFormReadError (naming the element's
// line or offset) for what its form cannot hold: a name of more than 255
// bytes or an empty one in the binary form, an identifier that is not one or
// a float that is not finite in the text form.
std::string WriteDfmBinary(const TDfmObject& root, bool resourceHeader = false);
std::string WriteDfmText(const TDfmObject& root);
std::string ObjectTextToBinary(const std::string& text);
std::string ObjectBinaryToText(const std::string& data);
