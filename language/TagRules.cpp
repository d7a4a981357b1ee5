#include "language/TagRules.h"

#include "platform/os/Paths.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"

namespace {

bool isAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The sections as both spellings of the readers name them; INI names ignore case.
constexpr const char* kSettings = "Settings";
constexpr const char* kType = "Type";
constexpr const char* kEvents = "Events";
constexpr const char* kAttrs = "Attrs";

} // namespace

bool IsRuleFileName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!isAsciiLetter(c) && !IsDigit(c) && c != '!' && c != '-') return false;
    return true;
}

std::string TagsFolder() {
    return ProgramDir() + "Settings/Tags/";
}

std::string RuleFilePath(std::string_view groupPath, std::string_view tag) {
    if (!IsRuleFileName(tag)) return {};
    return TagsFolder() + std::string(groupPath) + std::string(tag) + ".tag";
}

TTagStanding ParseTagStanding(std::string_view status) {
    std::string s = LowerCase(Trim(status));
    if (s == "dep") return TTagStanding::Deprecated;
    if (s == "ie") return TTagStanding::InternetExplorer;
    if (s == "nn" || s == "net") return TTagStanding::Netscape;
    if (s == "html4") return TTagStanding::Html4;
    return TTagStanding::None;
}

TAttributeFlags ParseAttributeFlags(std::string_view letters) {
    TAttributeFlags f;
    for (char c : letters) {
        switch (c) {
        case 'b':
            f.Bare = true;
            break;
        case 'd':
            f.Deprecated = true;
            break;
        case 'i':
            f.IEOnly = true;
            break;
        case 'n':
            f.NetscapeOnly = true;
            break;
        case 's':
            f.Style = true;
            break;
        default:
            break;
        }
    }
    return f;
}

TTagRule::TTagRule(std::string fileName) : fileName_(std::move(fileName)) {
    exists_ = !fileName_.empty() && FileExists(fileName_);
    ini_ = std::make_unique<TMemIniFile>(exists_ ? fileName_ : std::string());
}

TTagRule::~TTagRule() = default;

std::unique_ptr<TTagRule> TTagRule::Open(std::string_view groupPath, std::string_view tag) {
    return std::make_unique<TTagRule>(RuleFilePath(groupPath, tag));
}

TTagStanding TTagRule::Standing() const {
    return ParseTagStanding(Status());
}

std::string TTagRule::Status() const {
    return ini_->ReadString(kSettings, "status", "");
}

std::string TTagRule::Hint() const {
    return ini_->ReadString(kSettings, "hint", "");
}

std::string TTagRule::Complete() const {
    return ini_->ReadString(kSettings, "complete", "");
}

int TTagRule::CloseForInsertion() const {
    return ini_->ReadInteger(kSettings, "close", 1);
}

bool TTagRule::CloseForValidator() const {
    return ini_->ReadBool(kSettings, "close", false);
}

bool TTagRule::HasAttribute(std::string_view name) const {
    return ini_->ValueExists(kType, name) || ini_->ValueExists(kEvents, name);
}

std::string TTagRule::AttributeKind(std::string_view name) const {
    if (ini_->ValueExists(kType, name)) return ini_->ReadString(kType, name, "");
    return ini_->ReadString(kEvents, name, "");
}

std::string TTagRule::AttributeFlagLetters(std::string_view name) const {
    return ini_->ReadString(kAttrs, name, "");
}

TAttributeFlags TTagRule::AttributeFlags(std::string_view name) const {
    return ParseAttributeFlags(AttributeFlagLetters(name));
}

void TTagRule::TypeAttributes(TStrings& names) const {
    ini_->ReadSection(kType, names);
}

void TTagRule::EventAttributes(TStrings& names) const {
    ini_->ReadSection(kEvents, names);
}
