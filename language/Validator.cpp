#include "language/Validator.h"

#include "language/TagRules.h"
#include "platform/os/Paths.h"
#include "platform/rtl/Charsets.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"
#include "shell/HTMLPars.h"

#include <QString>

#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <ctime>
#include <deque>
#include <string_view>
#include <utility>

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

// ------------------------------------------------------------ name tables

namespace {

// The few dozen tag and attribute names of a page are looked up many thousand
// times each. Open addressing on a short key of the name's bytes: a look-up
// reads the tokenizer's view once and compares one slot, with no key string
// built, no list node chased and no loop over the bytes. Values keep their
// addresses.
template <class T>
class NameTable {
public:
    // A word or two from both ends of the name, as hashes of short keys read
    // them: for a name of up to 16 bytes they hold every byte, so equal keys
    // are equal names and only longer names are compared byte by byte.
    struct Key {
        uint64_t a = 0, b = 0;
        uint32_t size = 0;
        uint32_t hash = 0;
    };
    static constexpr size_t kWhole = 16;

    static Key KeyOf(std::string_view s) {
        const size_t n = s.size();
        const char* p = s.data();
        Key k;
        k.size = uint32_t(n);
        if (n >= 8) {
            std::memcpy(&k.a, p, 8);
            std::memcpy(&k.b, p + n - 8, 8);
        } else if (n >= 4) {
            uint32_t a, b;
            std::memcpy(&a, p, 4);
            std::memcpy(&b, p + n - 4, 4);
            k.a = a;
            k.b = b;
        } else if (n > 0) {
            k.a = (uint64_t(uint8_t(p[0])) << 16) | (uint64_t(uint8_t(p[n >> 1])) << 8) |
                  uint8_t(p[n - 1]);
        }
        uint64_t v = k.a ^ (k.b * 0x9E3779B97F4A7C15ull);
        v = (v ^ n) * 0xFF51AFD7ED558CCDull;
        k.hash = uint32_t(v ^ (v >> 32));
        return k;
    }

    T* Find(std::string_view name, const Key& key) const {
        if (slots_.empty()) return nullptr;
        const size_t mask = slots_.size() - 1;
        for (size_t i = start(key.hash, mask);; i = (i + 1) & mask) {
            const Slot& s = slots_[i];
            if (!s.entry) return nullptr;
            if (s.a == key.a && s.b == key.b && s.size == key.size &&
                (key.size <= kWhole || s.entry->name == name))
                return &s.entry->value;
        }
    }

    T& Insert(std::string_view name, const Key& key, T value) {
        if ((entries_.size() + 1) * 2 > slots_.size()) grow();
        entries_.push_back(Entry{std::string(name), key, std::move(value)});
        place(&entries_.back());
        return entries_.back().value;
    }

    void Clear() {
        entries_.clear();
        slots_.clear();
    }

private:
    struct Entry {
        std::string name;
        Key key;
        T value;
    };
    // The key sits in the slot, so a probe reads no entry until it matches.
    struct Slot {
        uint64_t a = 0, b = 0;
        uint32_t size = 0;
        Entry* entry = nullptr;
    };

    // The multiplications leave the low bits of the hash poorly mixed.
    static size_t start(uint32_t hash, size_t mask) { return (hash ^ (hash >> 16)) & mask; }

    void place(Entry* e) {
        const size_t mask = slots_.size() - 1;
        size_t i = start(e->key.hash, mask);
        while (slots_[i].entry) i = (i + 1) & mask;
        slots_[i] = Slot{e->key.a, e->key.b, e->key.size, e};
    }

    void grow() {
        std::vector<Slot> old(slots_.empty() ? 16 : slots_.size() * 2);
        old.swap(slots_);
        for (const Slot& s : old)
            if (s.entry) place(s.entry);
    }

    std::deque<Entry> entries_;
    std::vector<Slot> slots_; // a power of two in size, at most half full
};

// What the checks ask of an attribute and of a tag's rule file, read once: the
// rule files' own look-ups fold and copy their keys.
struct AttributeFacts {
    bool known = false;
    TAttributeFlags flags;
};

struct RuleFacts {
    std::unique_ptr<TTagRule> rule;
    bool exists = false;
    bool closes = false;
    TTagStanding standing = TTagStanding::None;
    NameTable<AttributeFacts> attributes;

    const AttributeFacts& Attribute(std::string_view name) {
        const auto h = NameTable<AttributeFacts>::KeyOf(name);
        if (const AttributeFacts* a = attributes.Find(name, h)) return *a;
        return readAttribute(name, h);
    }

    // Apart from the look-up, which stays small enough to be inlined.
    [[gnu::noinline]] const AttributeFacts& readAttribute(std::string_view name,
                                                         const NameTable<AttributeFacts>::Key& h) {
        AttributeFacts a;
        a.known = rule->HasAttribute(name);
        if (a.known) a.flags = rule->AttributeFlags(name);
        return attributes.Insert(name, h, a);
    }
};

// What tells a file or folder changed: the same name holding another file, a
// write, a change of its entries.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    static FileStamp Of(const std::string& osName) {
        FileStamp s;
        struct stat st;
        if (::stat(osName.c_str(), &st) != 0) return s;
        s.exists = true;
        s.device = st.st_dev;
        s.inode = st.st_ino;
        s.size = st.st_size;
        s.modified = st.st_mtim;
        s.changed = st.st_ctim;
        return s;
    }

    bool operator==(const FileStamp& o) const {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
               changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }

    // Written so shortly before `since` that a later write could carry the same
    // time: file times advance in clock ticks, not nanoseconds.
    bool RecentAt(const timespec& since) const {
        return exists && modified.tv_sec + 2 > since.tv_sec;
    }
};

} // namespace

// The rule files of the group, kept from run to run: opening one finds its file
// by a case-blind search of the folder, so reading them again for every run was
// a large part of a run's own work. A run starts by checking the folder and each
// file read: on any change, or a file written within the last moments, every
// rule is read afresh.
class TValidator::RuleCache {
public:
    void Refresh() {
        const std::string folder = osPath(TagsFolder() + "HTML");
        const FileStamp stamp = FileStamp::Of(folder);
        bool same = folder == folder_ && stamp == folderStamp_ && !stamp.RecentAt(filled_);
        for (size_t i = 0; same && i < files_.size(); ++i)
            same = FileStamp::Of(files_[i].first) == files_[i].second &&
                   !files_[i].second.RecentAt(filled_);
        if (same) return;
        rules_.Clear();
        files_.clear();
        folder_ = folder;
        folderStamp_ = stamp;
        clock_gettime(CLOCK_REALTIME, &filled_);
    }

    RuleFacts& Rule(std::string_view name) {
        const auto h = NameTable<RuleFacts>::KeyOf(name);
        if (RuleFacts* r = rules_.Find(name, h)) return *r;
        return read(name, h);
    }

private:
    // Apart from the look-up, which stays small enough to be inlined.
    [[gnu::noinline]] RuleFacts& read(std::string_view name, const NameTable<RuleFacts>::Key& h) {
        RuleFacts f;
        f.rule = TTagRule::Open(kRulesGroup, name);
        f.exists = f.rule->Exists();
        f.closes = f.rule->CloseForValidator();
        f.standing = f.rule->Standing();
        // A folder changed within the last moments is read afresh by the next
        // run whatever its files say, so their names are not looked up again.
        if (f.exists && !folderStamp_.RecentAt(filled_)) {
            std::string osName = osPath(f.rule->FileName());
            files_.emplace_back(osName, FileStamp::Of(osName));
        }
        return rules_.Insert(name, h, std::move(f));
    }

    NameTable<RuleFacts> rules_;
    std::string folder_;
    FileStamp folderStamp_;
    std::vector<std::pair<std::string, FileStamp>> files_;
    timespec filled_{};
};

// ------------------------------------------------------------------ one run

class TValidator::Run {
public:
    Run(TValidator& v) : v_(v), rules_(*v.rules_) {}

    void document(const std::string& path, std::string text, TValidatorGutter* gutter) {
        path_ = path;
        gutter_ = gutter;
        folder_ = ExtractFilePath(path);
        untitledReported_ = false;
        // The tokenizer belongs to this run: nothing started meanwhile replaces it.
        THTMLParser parser;
        v_.hook_.ShowStatus(kValidatorRunningText);
        // The previous tag is a view of the parser's memory, with its rule.
        previous_ = {};
        previousRule_ = nullptr;
        // Each tag is checked as the tokenizer makes it, while it is still in
        // the cache; text runs, which the checks skip, are not made at all.
        // The window reads the clock when asked, to hand the event loop a turn
        // every few milliseconds; asking before every 64th tag (microseconds
        // apart) gives it the same turns without a clock read per tag.
        unsigned untilMessages = 0;
        parser.ExecuteTags(text, [this, &untilMessages](const THTMLTag& tag) {
            if (untilMessages-- == 0) {
                untilMessages = 63;
                v_.hook_.ProcessMessages();
            }
            if (v_.lastMode_ == kVerifyLinks)
                checkLinks(tag);
            else
                checkTag(tag);
        });
        previous_ = {};
        previousRule_ = nullptr;
    }

private:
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

    // The message is made only for a row that is shown; hidden ones are counted.
    template <class Message>
    void error(const THTMLTag& tag, std::string_view name, const Message& message) {
        ++v_.errors_;
        if (v_.Options.ShowErrors) add(tag, kValidatorImageError, name, message());
    }

    template <class Message>
    void warning(const THTMLTag& tag, int image, std::string_view name, const Message& message) {
        ++v_.warnings_;
        if (v_.Options.ShowWarnings) add(tag, image, name, message());
    }

    void checkTag(const THTMLTag& tag) {
        // A view of the tag's name: copied only into the rows it reports.
        const std::string_view name = tag.Name;
        if (!name.empty() && (name[0] == '?' || name[0] == '%' || name[0] == '!')) return;
        const bool closing = name.size() >= 2 && name[0] == '/';
        // The end tag of an element without a rule file: its start tag was
        // reported already, and it closes nothing the rules know.
        if (closing && !rules_.Rule(name.substr(1)).exists) return;
        // Nesting: a closing tag right after an element that must be closed first.
        if (closing && previousRule_ && name.substr(1) != previous_ && previousRule_->closes) {
            const std::string_view previous = previous_;
            error(tag, name, [&] {
                return "Znacznik " + dq(previous) + pl(" powinien być zamknięty przed ") +
                       dq(name) + "!";
            });
            setPrevious(name, nullptr);
            return;
        }
        RuleFacts* r = nullptr;
        if (name.empty() || name[0] != '/') {
            r = &rules_.Rule(name);
            if (!r->exists) {
                error(tag, name, [&] { return "Nieznany znacznik " + dq(name) + "!"; });
                return;
            }
            for (const THTMLParam& p : tag.Params) {
                const std::string_view param = p.Name;
                if (param == "/") continue;
                const AttributeFacts& a = r->Attribute(param);
                if (!a.known) {
                    error(tag, name, [&] {
                        return "Nieznany parametr " + dq(param) + " znacznika " + dq(name) + "!";
                    });
                    continue;
                }
                const TAttributeFlags& f = a.flags;
                if (f.Deprecated)
                    warning(tag, kValidatorImageDeprecated, name, [&] {
                        return "Parametr " + dq(param) + " ma status " + dq("deprecated") +
                               pl(". Zaleca się stosowanie CSS!");
                    });
                else if (f.IEOnly)
                    warning(tag, kValidatorImageIEOnly, name, [&] {
                        return "Parametr " + dq(param) +
                               pl(" wymaga przeglądarki Internet Explorer!");
                    });
                else if (f.NetscapeOnly)
                    warning(tag, kValidatorImageNetscapeOnly, name, [&] {
                        return "Parametr " + dq(param) + pl(" wymaga przeglądarki Netscape!");
                    });
            }
            // The tag's own standing, after its attributes.
            switch (r->standing) {
            case TTagStanding::Deprecated:
                warning(tag, kValidatorImageDeprecated, name, [&] {
                    return "W HTML 4.0 " + dq(name) + " ma status " + dq("deprecated") +
                           pl("! Zaleca się stosowanie CSS");
                });
                break;
            case TTagStanding::InternetExplorer:
                warning(tag, kValidatorImageIEOnly, name, [&] {
                    return "Znacznik " + dq(name) + pl(" wymaga przeglądarki Internet Explorer!");
                });
                break;
            case TTagStanding::Netscape:
                warning(tag, kValidatorImageNetscapeOnly, name, [&] {
                    return "Znacznik " + dq(name) + pl(" wymaga przeglądarki Netscape!");
                });
                break;
            default:
                break;
            }
        }
        // An element written with "/>" closes itself; nothing after it must close it.
        if (!tag.EmptyEnd) setPrevious(name, r);
    }

    // A previous tag that begins with "/" is never asked for its rule, so only
    // a start tag carries one.
    void setPrevious(std::string_view name, RuleFacts* rule) {
        previous_ = name;
        previousRule_ = rule;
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
    RuleCache& rules_;
    std::string_view previous_;
    RuleFacts* previousRule_ = nullptr;
};

// ---------------------------------------------------------------- TValidator

TValidator::TValidator(TValidatorSource& source, TValidatorHook& hook)
    : source_(source), hook_(hook), rules_(std::make_unique<RuleCache>()) {}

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
    if (lastMode_ != kVerifyLinks) rules_->Refresh();
    Run run(*this);
    if (ValidateActiveDocument) {
        run.document(ValidatorDocument, source_.ActiveDocumentText(),
                     source_.ActiveDocumentGutter());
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
