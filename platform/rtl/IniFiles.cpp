#include "platform/rtl/IniFiles.h"

#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"

#include <sys/stat.h>
#include <unordered_map>
#include <vector>

namespace {

// The blanks the profile functions strip (Ctrl-Z included, as old editors left it).
bool isIniBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1a';
}

std::string_view trimIni(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && isIniBlank(s[b])) ++b;
    while (e > b && isIniBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// A name or value must stay on its line: a line break would make new keys.
std::string oneLine(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c == '\r' || c == '\n') c = ' ';
    return r;
}

// The look-up form of a name: as it would be written, without regard to case.
std::string fold(std::string_view name) {
    return AnsiUpperCase(trimIni(oneLine(name)));
}

bool quoted(std::string_view v) {
    return v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0];
}

std::string stripQuotes(const std::string& v) {
    if (quoted(v)) return v.substr(1, v.size() - 2);
    return v;
}

// The value as written, so that reading drops exactly what was added: enclosing
// blanks and a pair of enclosing quotes would otherwise be lost.
std::string encodeValue(const std::string& v) {
    if (v.empty()) return v;
    if (isIniBlank(v.front()) || isIniBlank(v.back()) || quoted(v)) return '"' + v + '"';
    return v;
}

// A key the reader would take as a section header, a comment or a key and a
// value is refused rather than written.
void checkKey(std::string_view key) {
    if (key.front() == '[' || key.front() == ';' || key.find('=') != std::string_view::npos)
        throw EIniFileException("Invalid key name \"" + std::string(key) + "\"");
}

} // namespace

// The parsed file: every line is kept, so a rewrite changes only what was written.
class TIniDocument {
public:
    struct Line {
        std::string raw;
        std::string key; // trimmed, for key lines
        std::string value;
        bool isKey = false;
        bool hasValue = false;
    };
    struct Section {
        std::string name;
        std::string header;
        std::vector<Line> lines;
        std::unordered_map<std::string, size_t> keyIndex; // folded key -> first line
    };

    TIniDocument() { clear(); }

    void clear() {
        sections_.clear();
        sections_.emplace_back(); // the lines before the first section
        sectionIndex_.clear();
    }

    void parse(std::string_view text) {
        clear();
        ForEachLine(text, [this](std::string_view line) { addLine(line); });
    }

    std::string serialize() const {
        std::string out;
        for (size_t i = 0; i < sections_.size(); ++i) {
            if (i > 0) out += sections_[i].header + "\r\n";
            for (const Line& l : sections_[i].lines) out += l.raw + "\r\n";
        }
        return out;
    }

    const Line* find(std::string_view section, std::string_view key) const {
        const Section* s = findSection(section);
        if (!s) return nullptr;
        auto it = s->keyIndex.find(fold(key));
        return it == s->keyIndex.end() ? nullptr : &s->lines[it->second];
    }

    // The section's distinct keys in file order.
    std::vector<const Line*> keys(std::string_view section) const {
        std::vector<const Line*> r;
        const Section* s = findSection(section);
        if (!s) return r;
        for (size_t i = 0; i < s->lines.size(); ++i) {
            const Line& l = s->lines[i];
            if (!l.isKey) continue;
            auto it = s->keyIndex.find(fold(l.key));
            if (it != s->keyIndex.end() && it->second == i) r.push_back(&l);
        }
        return r;
    }

    std::vector<std::string> sectionNames() const {
        std::vector<std::string> r;
        for (size_t i = 1; i < sections_.size(); ++i) {
            auto it = sectionIndex_.find(fold(sections_[i].name));
            if (it != sectionIndex_.end() && it->second == i) r.push_back(sections_[i].name);
        }
        return r;
    }

    // False when nothing changed.
    bool write(std::string_view sectionName, std::string_view keyName, std::string_view value) {
        std::string key(trimIni(oneLine(keyName)));
        if (key.empty()) return false;
        checkKey(key);
        std::string v = encodeValue(oneLine(value));
        Section* s = findSection(sectionName);
        if (!s) {
            std::string name(trimIni(oneLine(sectionName)));
            Section& last = sections_.back();
            bool endsBlank =
                last.lines.empty() ? sections_.size() == 1 : trimIni(last.lines.back().raw).empty();
            if (!endsBlank) last.lines.push_back(Line{});
            Section fresh;
            fresh.name = name;
            fresh.header = "[" + name + "]";
            sections_.push_back(std::move(fresh));
            sectionIndex_.emplace(fold(name), sections_.size() - 1);
            s = &sections_.back();
        }
        std::string folded = fold(key);
        auto it = s->keyIndex.find(folded);
        if (it != s->keyIndex.end()) {
            Line& l = s->lines[it->second];
            if (l.hasValue && l.value == v) return false;
            l.value = v;
            l.hasValue = true;
            l.raw = l.key + "=" + v;
            return true;
        }
        // After the section's last key, else after its last non-blank line.
        size_t at = 0;
        for (size_t i = s->lines.size(); i > 0; --i) {
            if (s->lines[i - 1].isKey) {
                at = i;
                break;
            }
        }
        if (at == 0) {
            for (size_t i = s->lines.size(); i > 0; --i) {
                if (!trimIni(s->lines[i - 1].raw).empty()) {
                    at = i;
                    break;
                }
            }
        }
        Line l;
        l.key = key;
        l.value = v;
        l.isKey = l.hasValue = true;
        l.raw = key + "=" + v;
        s->lines.insert(s->lines.begin() + long(at), std::move(l));
        reindex(*s);
        return true;
    }

    bool deleteKey(std::string_view section, std::string_view key) {
        Section* s = findSection(section);
        if (!s) return false;
        auto it = s->keyIndex.find(fold(key));
        if (it == s->keyIndex.end()) return false;
        s->lines.erase(s->lines.begin() + long(it->second));
        reindex(*s);
        return true;
    }

    // Removes every section of the name, with its lines.
    bool eraseSection(std::string_view section) {
        std::string folded = fold(section);
        bool changed = false;
        for (size_t i = sections_.size(); i-- > 1;) {
            if (fold(sections_[i].name) == folded) {
                sections_.erase(sections_.begin() + long(i));
                changed = true;
            }
        }
        if (changed) {
            sectionIndex_.clear();
            for (size_t i = 1; i < sections_.size(); ++i)
                sectionIndex_.emplace(fold(sections_[i].name), i);
        }
        return changed;
    }

private:
    void addLine(std::string_view raw) {
        std::string_view t = trimIni(raw);
        if (!t.empty() && t[0] == '[') {
            size_t close = t.rfind(']');
            if (close != std::string_view::npos) {
                Section s;
                s.name = std::string(trimIni(t.substr(1, close - 1)));
                s.header = std::string(raw);
                sections_.push_back(std::move(s));
                sectionIndex_.emplace(fold(sections_.back().name), sections_.size() - 1);
                return;
            }
        }
        Line l;
        l.raw = std::string(raw);
        if (!t.empty() && t[0] != ';') {
            size_t eq = t.find('=');
            if (eq != std::string_view::npos) {
                l.key = std::string(trimIni(t.substr(0, eq)));
                l.value = std::string(trimIni(t.substr(eq + 1)));
                l.hasValue = true;
            } else {
                l.key = std::string(t);
            }
            l.isKey = !l.key.empty();
        }
        Section& s = sections_.back();
        s.lines.push_back(std::move(l));
        if (s.lines.back().isKey) s.keyIndex.emplace(fold(s.lines.back().key), s.lines.size() - 1);
    }

    static void reindex(Section& s) {
        s.keyIndex.clear();
        for (size_t i = 0; i < s.lines.size(); ++i)
            if (s.lines[i].isKey) s.keyIndex.emplace(fold(s.lines[i].key), i);
    }

    const Section* findSection(std::string_view name) const {
        auto it = sectionIndex_.find(fold(name));
        return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
    }
    Section* findSection(std::string_view name) {
        auto it = sectionIndex_.find(fold(name));
        return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
    }

    std::vector<Section> sections_;
    std::unordered_map<std::string, size_t> sectionIndex_; // folded name -> first section
};

// ---------------------------------------------------------------- TCustomIniFile

K_DEFINE_CLASS(TCustomIniFile, TObject)

TCustomIniFile::TCustomIniFile(std::string fileName)
    : fileName_(std::move(fileName)), doc_(std::make_unique<TIniDocument>()) {}

TCustomIniFile::~TCustomIniFile() = default;

std::string TCustomIniFile::ReadString(std::string_view section, std::string_view ident,
                                       std::string_view defaultValue) const {
    beforeRead();
    const TIniDocument::Line* l = doc_->find(section, ident);
    if (!l || !l->hasValue) return std::string(defaultValue);
    return stripQuotes(l->value);
}

void TCustomIniFile::WriteString(std::string_view section, std::string_view ident,
                                 std::string_view value) {
    beforeRead();
    if (doc_->write(section, ident, value)) afterChange();
}

int TCustomIniFile::ReadInteger(std::string_view section, std::string_view ident,
                                int defaultValue) const {
    std::string s = ReadString(section, ident, "");
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s = "$" + s.substr(2);
    return StrToIntDef(s, defaultValue);
}

void TCustomIniFile::WriteInteger(std::string_view section, std::string_view ident, int value) {
    WriteString(section, ident, IntToStr(value));
}

bool TCustomIniFile::ReadBool(std::string_view section, std::string_view ident,
                              bool defaultValue) const {
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(std::string_view section, std::string_view ident, bool value) {
    WriteString(section, ident, value ? "1" : "0");
}

double TCustomIniFile::ReadFloat(std::string_view section, std::string_view ident,
                                 double defaultValue) const {
    std::string s = ReadString(section, ident, "");
    return s.empty() ? defaultValue : StrToFloatDef(s, defaultValue);
}

void TCustomIniFile::WriteFloat(std::string_view section, std::string_view ident, double value) {
    WriteString(section, ident, FloatToStr(value));
}

void TCustomIniFile::ReadSection(std::string_view section, TStrings& strings) const {
    beforeRead();
    strings.BeginUpdate();
    try {
        strings.Clear();
        for (const TIniDocument::Line* l : doc_->keys(section)) strings.Add(l->key);
    } catch (...) {
        strings.EndUpdate();
        throw;
    }
    strings.EndUpdate();
}

void TCustomIniFile::ReadSections(TStrings& strings) const {
    beforeRead();
    strings.BeginUpdate();
    try {
        strings.Clear();
        for (const std::string& name : doc_->sectionNames()) strings.Add(name);
    } catch (...) {
        strings.EndUpdate();
        throw;
    }
    strings.EndUpdate();
}

void TCustomIniFile::ReadSectionValues(std::string_view section, TStrings& strings) const {
    beforeRead();
    strings.BeginUpdate();
    try {
        strings.Clear();
        for (const TIniDocument::Line* l : doc_->keys(section))
            strings.Add(l->key + "=" + (l->hasValue ? stripQuotes(l->value) : std::string()));
    } catch (...) {
        strings.EndUpdate();
        throw;
    }
    strings.EndUpdate();
}

void TCustomIniFile::EraseSection(std::string_view section) {
    beforeRead();
    if (doc_->eraseSection(section)) afterChange();
}

void TCustomIniFile::DeleteKey(std::string_view section, std::string_view ident) {
    beforeRead();
    if (doc_->deleteKey(section, ident)) afterChange();
}

bool TCustomIniFile::SectionExists(std::string_view section) const {
    beforeRead();
    return !doc_->keys(section).empty();
}

bool TCustomIniFile::ValueExists(std::string_view section, std::string_view ident) const {
    beforeRead();
    return doc_->find(section, ident) != nullptr;
}

// ---------------------------------------------------------------- TIniFile

struct TIniFile::Stamp {
    bool known = false; // false: read the file at the next access
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    struct timespec mtime = {};

    static Stamp of(const std::string& osName) {
        Stamp s;
        s.known = true;
        struct stat st;
        if (::stat(osName.c_str(), &st) == 0) {
            s.exists = true;
            s.dev = st.st_dev;
            s.ino = st.st_ino;
            s.size = st.st_size;
            s.mtime = st.st_mtim;
        }
        return s;
    }
    bool same(const Stamp& o) const {
        return known && o.known && exists == o.exists && dev == o.dev && ino == o.ino &&
               size == o.size && mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec;
    }
};

K_DEFINE_CLASS(TIniFile, TCustomIniFile)

TIniFile::TIniFile(std::string fileName)
    : TCustomIniFile(std::move(fileName)), stamp_(std::make_unique<Stamp>()) {}

TIniFile::~TIniFile() = default;

void TIniFile::reload() const {
    std::string os = osPath(fileName_);
    Stamp now = Stamp::of(os);
    if (now.same(*stamp_)) return;
    std::string data;
    if (now.exists) {
        try {
            data = ReadFileBytes(fileName_);
        } catch (const Exception&) {
            // Unreadable reads as empty, as the profile functions do.
        }
    }
    doc_->parse(data);
    *stamp_ = now;
}

void TIniFile::beforeRead() const {
    reload();
}

void TIniFile::afterChange() {
    try {
        AtomicWriteFile(fileName_, doc_->serialize());
        *stamp_ = Stamp::of(osPath(fileName_));
    } catch (const Exception&) {
        // Not written: the next access reads the file as it is.
        stamp_->known = false;
    }
}

// ---------------------------------------------------------------- TMemIniFile

K_DEFINE_CLASS(TMemIniFile, TCustomIniFile)

TMemIniFile::TMemIniFile(std::string fileName) : TCustomIniFile(std::move(fileName)) {
    if (!fileName_.empty() && FileExists(fileName_)) doc_->parse(ReadFileBytes(fileName_));
}

TMemIniFile::~TMemIniFile() = default;

void TMemIniFile::UpdateFile() {
    AtomicWriteFile(fileName_, doc_->serialize());
}

void TMemIniFile::Clear() {
    doc_->clear();
}

std::string TMemIniFile::Text() const {
    return doc_->serialize();
}

void TMemIniFile::SetText(std::string_view text) {
    doc_->parse(text);
}

void TMemIniFile::GetStrings(TStrings& list) const {
    list.SetText(doc_->serialize());
}

void TMemIniFile::SetStrings(const TStrings& list) {
    doc_->parse(list.Text());
}
