#include "language/Validator.h"

#include "language/TagRules.h"
#include "platform/os/Paths.h"
#include "platform/rtl/Charsets.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"
#include "shell/HTMLPars.h"

#include <QString>

#include <functional>
#include <string_view>
#include <unordered_map>

const TValidatorColumn kValidatorColumns[5] = {
    {"Znacznik", 150}, {"Komentarz", 270}, {"Linia", 45}, {"Znak", 45}, {"Plik", 220},
};

// The texts are the program's own, in Windows-1250.
const char* const kValidatorRunningText = "Trwa sprawdzanie dokumentu, prosz\xEA czeka\xE6...";
const char* const kValidatorBusyText =
    "Trwa ju\xBF sprawdzanie dokument\xF3w - poczekaj na jego zako\xF1"
    "czenie!";

namespace {

const char* const kRulesGroup = "HTML/";
// A text of the program written here in UTF-8, in Windows-1250.
std::string pl(const char* utf8) {
    return charsets::Utf8ToWin(utf8);
}

std::string untitledLinksText() {
    return pl("Dokument nie jest zapisany - odnośniki względne można sprawdzić dopiero po jego "
              "zapisaniu");
}

std::string dq(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 2);
    out += '"';
    out.append(s);
    out += '"';
    return out;
}

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "%xx" escapes decoded; bytes that form UTF-8 are read as UTF-8, others as
// Windows-1250 bytes as they stand.
std::string percentDecode(std::string_view s) {
    std::string out;
    bool escapedHigh = false;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            int h = hexValue(s[i + 1]);
            int l = hexValue(s[i + 2]);
            if (h >= 0 && l >= 0) {
                char c = char(h * 16 + l);
                if (static_cast<unsigned char>(c) >= 0x80) escapedHigh = true;
                out += c;
                i += 2;
                continue;
            }
        }
        out += s[i];
    }
    if (escapedHigh) {
        QByteArray bytes(out.data(), qsizetype(out.size()));
        QString text = QString::fromUtf8(bytes);
        if (text.toUtf8() == bytes) return fromQt(text);
    }
    return out;
}

bool isAbsolute(std::string_view path) {
    return !path.empty() && (path[0] == '/' || path[0] == '\\');
}

bool endsWithSeparator(std::string_view path) {
    return !path.empty() && (path.back() == '/' || path.back() == '\\');
}

bool pathExists(const std::string& path) {
    return endsWithSeparator(path) ? DirectoryExists(path) : FileExists(path);
}

// The attribute that carries a file link in a tag, or null.
const char* linkAttributeOf(std::string_view tag) {
    if (tag == "A" || tag == "LINK" || tag == "AREA") return "HREF";
    if (tag == "IMG" || tag == "SCRIPT" || tag == "FRAME" || tag == "IFRAME") return "SRC";
    if (tag == "BODY" || tag == "TABLE" || tag == "TD" || tag == "TH") return "BACKGROUND";
    return nullptr;
}

} // namespace

std::string ValidatorFinishedText(int errors, int warnings) {
    return pl("Sprawdzanie zakończone - Znaleziono ") + IntToStr(errors) + pl(" błędów (") +
           IntToStr(warnings) + pl(" ostrzeżeń)!");
}

std::string TValidatorSource::LoadFile(const std::string& path) {
    return ReadFileBytes(path);
}

bool IsAcceptedLinkPrefix(std::string_view attribute, std::string_view lowerValue) {
    if (startsWith(lowerValue, "http://") || startsWith(lowerValue, "https://")) return true;
    if (attribute != "HREF") return false;
    return startsWith(lowerValue, "mailto:") || startsWith(lowerValue, "ftp://") ||
           startsWith(lowerValue, "#") || startsWith(lowerValue, "javascript:");
}

std::string LinkFilePart(std::string_view value) {
    std::string_view part = value.substr(0, value.find('?'));
    // A fragment after a file name names a place in that file; a link that is
    // only a fragment stays as it is.
    size_t hash = part.find('#');
    if (hash != std::string_view::npos && hash > 0) part = part.substr(0, hash);
    return percentDecode(part);
}

// ------------------------------------------------------------------ one run

class TValidator::Run {
public:
    Run(TValidator& v) : v_(v) {}

    void document(const std::string& path, const std::string& text, TValidatorGutter* gutter) {
        path_ = path;
        gutter_ = gutter;
        folder_ = ExtractFilePath(path);
        untitledReported_ = false;
        // The tokenizer belongs to this run: nothing started meanwhile replaces it.
        THTMLParser parser;
        parser.Lines.SetText(text);
        parser.Execute();
        v_.hook_.ShowStatus(kValidatorRunningText);
        previous_.clear();
        // The parser makes tags and text runs only: its class tells them apart
        // faster than a cast.
        const TClassInfo& tagClass = THTMLTag::StaticClassInfo();
        for (const auto& item : parser.Parsed) {
            v_.hook_.ProcessMessages();
            if (&item->classInfo() != &tagClass) continue;
            const auto* tag = static_cast<const THTMLTag*>(item.get());
            if (v_.lastMode_ == kVerifyLinks)
                checkLinks(*tag);
            else
                checkTag(*tag);
        }
    }

private:
    // What the checks ask of a tag's rule file, read once per run and name:
    // the rule files' look-ups fold and copy their keys, and a page asks the
    // same few questions many thousand times.
    // Names are looked up as views, without making a key string.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept {
            return std::hash<std::string_view>{}(s);
        }
    };
    template <class T>
    using NameMap = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;

    struct AttributeFacts {
        bool known = false;
        TAttributeFlags flags;
    };
    struct RuleFacts {
        std::unique_ptr<TTagRule> rule;
        bool exists = false;
        bool closes = false;
        TTagStanding standing = TTagStanding::None;
        NameMap<AttributeFacts> attributes;
    };

    RuleFacts& rule(std::string_view name) {
        auto it = rules_.find(name);
        if (it == rules_.end()) {
            RuleFacts f;
            f.rule = TTagRule::Open(kRulesGroup, name);
            f.exists = f.rule->Exists();
            f.closes = f.rule->CloseForValidator();
            f.standing = f.rule->Standing();
            it = rules_.emplace(std::string(name), std::move(f)).first;
        }
        return it->second;
    }

    static const AttributeFacts& attribute(RuleFacts& r, std::string_view name) {
        auto it = r.attributes.find(name);
        if (it == r.attributes.end()) {
            AttributeFacts a;
            a.known = r.rule->HasAttribute(name);
            if (a.known) a.flags = r.rule->AttributeFlags(name);
            it = r.attributes.emplace(std::string(name), a).first;
        }
        return it->second;
    }

    void add(const THTMLTag& tag, int image, std::string_view name, std::string comment) {
        v_.hook_.ProcessMessages();
        TValidatorRow row;
        row.ImageIndex = image;
        row.Tag = std::string(name);
        row.Comment = std::move(comment);
        row.LineNumber = tag.Line;
        row.ColumnNumber = tag.Column + 1;
        row.Line = IntToStr(row.LineNumber);
        row.Column = IntToStr(row.ColumnNumber);
        row.File = path_;
        v_.rows_.push_back(row);
        v_.hook_.RowAdded(row);
        if (gutter_) {
            gutter_->RemoveMarks(row.LineNumber);
            if (v_.Options.MarkErrorLines && image == kValidatorImageError)
                gutter_->AddErrorMark(row.LineNumber);
        }
    }

    void error(const THTMLTag& tag, std::string_view name, std::string comment) {
        ++v_.errors_;
        if (v_.Options.ShowErrors) add(tag, kValidatorImageError, name, std::move(comment));
    }

    void warning(const THTMLTag& tag, int image, std::string_view name, std::string comment) {
        ++v_.warnings_;
        if (v_.Options.ShowWarnings) add(tag, image, name, std::move(comment));
    }

    void checkTag(const THTMLTag& tag) {
        // A view of the tag's name: copied only into the rows it reports.
        const std::string_view name = tag.Name;
        if (!name.empty() && (name[0] == '?' || name[0] == '%' || name[0] == '!')) return;
        // The end tag of an element without a rule file: its start tag was
        // reported already, and it closes nothing the rules know.
        if (name.size() >= 2 && name[0] == '/' && !rule(std::string_view(name).substr(1)).exists)
            return;
        // Nesting: a closing tag right after an element that must be closed first.
        if (!previous_.empty() && previous_[0] != '/' && name.size() >= 2 && name[0] == '/' &&
            std::string_view(name).substr(1) != previous_ && rule(previous_).closes) {
            error(tag, name,
                  "Znacznik " + dq(previous_) + pl(" powinien być zamknięty przed ") + dq(name) +
                      "!");
            previous_ = name;
            return;
        }
        if (name.empty() || name[0] != '/') {
            RuleFacts& r = rule(name);
            if (!r.exists) {
                error(tag, name, "Nieznany znacznik " + dq(name) + "!");
                return;
            }
            for (const THTMLParam& p : tag.Params) {
                if (p.Name == "/") continue;
                const AttributeFacts& a = attribute(r, p.Name);
                if (!a.known) {
                    error(tag, name,
                          "Nieznany parametr " + dq(p.Name) + " znacznika " + dq(name) + "!");
                    continue;
                }
                const TAttributeFlags& f = a.flags;
                if (f.Deprecated)
                    warning(tag, kValidatorImageDeprecated, name,
                            "Parametr " + dq(p.Name) + " ma status " + dq("deprecated") +
                                pl(". Zaleca się stosowanie CSS!"));
                else if (f.IEOnly)
                    warning(tag, kValidatorImageIEOnly, name,
                            "Parametr " + dq(p.Name) +
                                pl(" wymaga przeglądarki Internet Explorer!"));
                else if (f.NetscapeOnly)
                    warning(tag, kValidatorImageNetscapeOnly, name,
                            "Parametr " + dq(p.Name) + pl(" wymaga przeglądarki Netscape!"));
            }
            // The tag's own standing, after its attributes.
            switch (r.standing) {
            case TTagStanding::Deprecated:
                warning(tag, kValidatorImageDeprecated, name,
                        "W HTML 4.0 " + dq(name) + " ma status " + dq("deprecated") +
                            pl("! Zaleca się stosowanie CSS"));
                break;
            case TTagStanding::InternetExplorer:
                warning(tag, kValidatorImageIEOnly, name,
                        "Znacznik " + dq(name) + pl(" wymaga przeglądarki Internet Explorer!"));
                break;
            case TTagStanding::Netscape:
                warning(tag, kValidatorImageNetscapeOnly, name,
                        "Znacznik " + dq(name) + pl(" wymaga przeglądarki Netscape!"));
                break;
            default:
                break;
            }
        }
        // An element written with "/>" closes itself; nothing after it must close it.
        if (!tag.EmptyEnd) previous_ = name;
    }

    void checkLinks(const THTMLTag& tag) {
        const char* attribute = linkAttributeOf(tag.Name);
        if (!attribute) return;
        for (const THTMLParam& p : tag.Params)
            if (p.Name == attribute) checkLink(tag, attribute, p.Value);
    }

    void checkLink(const THTMLTag& tag, std::string_view attribute, std::string_view value) {
        bool correct = true;
        std::string part = value.empty() ? std::string() : LinkFilePart(value);
        if (!part.empty() && !IsAcceptedLinkPrefix(attribute, LowerCase(value))) {
            if (isAbsolute(part)) {
                correct = pathExists(part);
            } else if (folder_.empty()) {
                // Relative to nothing yet: one row for the document, no error.
                if (!untitledReported_ && v_.Options.ShowBrokenLinks)
                    add(tag, kValidatorImageDeprecated, value, untitledLinksText());
                untitledReported_ = true;
                return;
            } else {
                correct = pathExists(folder_ + part);
            }
        }
        if (correct) {
            if (v_.Options.ShowCorrectLinks)
                add(tag, kValidatorImageCorrectLink, value, pl("Odnośnik poprawny"));
        } else {
            ++v_.errors_;
            if (v_.Options.ShowBrokenLinks)
                add(tag, kValidatorImageBrokenLink, value, pl("Błędny odnośnik!"));
        }
    }

    TValidator& v_;
    std::string path_;
    std::string folder_;
    TValidatorGutter* gutter_ = nullptr;
    bool untitledReported_ = false;
    std::string previous_;
    NameMap<RuleFacts> rules_;
};

// ---------------------------------------------------------------- TValidator

TValidator::TValidator(TValidatorSource& source, TValidatorHook& hook)
    : source_(source), hook_(hook) {}

TValidator::~TValidator() = default;

bool TValidator::RefuseWhileBusy() {
    if (!busy_) return false;
    hook_.ShowStatus(kValidatorBusyText);
    return true;
}

bool TValidator::TagValidate(int mode, const std::string& document, bool /*flag*/) {
    if (RefuseWhileBusy()) return false;
    ValidatorMode = mode;
    ValidatorDocument = document;
    return RunValidator();
}

bool TValidator::RunValidator() {
    if (RefuseWhileBusy()) return false;
    struct BusyGuard {
        bool& flag;
        explicit BusyGuard(bool& f) : flag(f) { flag = true; }
        ~BusyGuard() { flag = false; }
    } guard(busy_);
    lastMode_ = ValidatorMode;
    errors_ = 0;
    warnings_ = 0;
    Run run(*this);
    if (ValidateActiveDocument) {
        std::string text = source_.ActiveDocumentText();
        run.document(ValidatorDocument, text, source_.ActiveDocumentGutter());
    } else {
        std::vector<std::string> files;
        for (int i = 0; i < ValidatorFiles.Count(); ++i) files.push_back(ValidatorFiles[i]);
        for (const std::string& path : files) run.document(path, source_.LoadFile(path), nullptr);
    }
    hook_.ShowStatus(ValidatorFinishedText(errors_, warnings_));
    return true;
}

void TValidator::GoToResult(const TValidatorRow& row) {
    if (!hook_.ActivateDocument(row.File)) hook_.OpenDocument(row.File);
    hook_.PlaceCaret(row.LineNumber, row.ColumnNumber + 1);
}
