#pragma once
// Tag rule files: "Settings/Tags/<group>/<tag>.tag" under the program folder, one
// INI file per tag with its standing, hint, insertion text, whether it closes,
// and its attributes with their value kinds and flags. Only read, never written.
#include "platform/rtl/IniFiles.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TStrings;

// Whether a name taken from a document may name a data file (a tag's rule file, a
// value list): letters, digits, "!" and "-" only, and not empty. Everything that
// builds a file name from document text asks this first, so no name reaches a
// file outside its folder.
bool IsRuleFileName(std::string_view name);

// The folder of all tag groups, "<program folder>Settings/Tags/".
std::string TagsFolder();
// "<program folder>Settings/Tags/" + groupPath + tag + ".tag", where groupPath is
// a group folder name followed by "/" (as FindCIGroup answers) or empty; "" when
// the tag may not name a rule file.
std::string RuleFilePath(std::string_view groupPath, std::string_view tag);

// The standing of a tag ("settings"/"status"). "nn" and "net" both mean Netscape.
enum class TTagStanding { None, Deprecated, InternetExplorer, Netscape, Html4 };
TTagStanding ParseTagStanding(std::string_view status);

// The flag letters of an attribute ("Attrs").
struct TAttributeFlags {
    bool Bare = false;         // "b": a switch written as its bare name
    bool Deprecated = false;   // "d"
    bool IEOnly = false;       // "i"
    bool NetscapeOnly = false; // "n"
    bool Style = false;        // "s": shown with the style image
};
TAttributeFlags ParseAttributeFlags(std::string_view letters);

// One tag rule file, read once when opened. A missing file reads as empty: no
// standing, no attributes, and the defaults below.
class TTagRule {
public:
    explicit TTagRule(std::string fileName);
    ~TTagRule();
    TTagRule(const TTagRule&) = delete;
    TTagRule& operator=(const TTagRule&) = delete;

    // Opens the rule file of `tag` in the group folder `groupPath` ("HTML/"); a
    // tag that may not name a file gives a rule that does not exist.
    static std::unique_ptr<TTagRule> Open(std::string_view groupPath, std::string_view tag);

    const std::string& FileName() const { return fileName_; }
    bool Exists() const { return exists_; }

    TTagStanding Standing() const;
    std::string Status() const;
    std::string Hint() const;
    // The insertion text; "|" marks the caret.
    std::string Complete() const;
    // "close" as the insertion reads it: an integer, 1 when missing.
    int CloseForInsertion() const;
    // "close" as the validator reads it: a Boolean, false when missing.
    bool CloseForValidator() const;

    // The attribute is a key of "Type" or of "Events".
    bool HasAttribute(std::string_view name) const;
    // Its value kind: the "Type" value when "Type" holds it, else the "Events" one.
    std::string AttributeKind(std::string_view name) const;
    // Its flag letters ("Attrs"); empty when missing.
    std::string AttributeFlagLetters(std::string_view name) const;
    TAttributeFlags AttributeFlags(std::string_view name) const;
    // The keys of "Type" and of "Events", in file order.
    void TypeAttributes(TStrings& names) const;
    void EventAttributes(TStrings& names) const;

    // The file itself, for readers that need another key.
    const TCustomIniFile& Ini() const { return *ini_; }

private:
    std::string fileName_;
    bool exists_ = false;
    std::unique_ptr<TMemIniFile> ini_;
};
