#include "platform/speller/Speller.h"

#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/Charsets.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"

#include <hunspell/hunspell.hxx>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sys/stat.h>

namespace {

struct LanguageRow {
    TLanguage Id;
    const char* Locale;
    const char* Name; // Windows-1250
    int CodePage;
};

// The languages a Debian system ships dictionaries for most often.
const LanguageRow kLanguages[] = {
    {1045, "pl_PL", "Polski", 1250},
    {1033, "en_US", "Angielski (Stany Zjednoczone)", 1252},
    {2057, "en_GB", "Angielski (Wielka Brytania)", 1252},
    {1031, "de_DE", "Niemiecki (Niemcy)", 1252},
    {1036, "fr_FR", "Francuski (Francja)", 1252},
    {1029, "cs_CZ", "Czeski", 1250},
    {1051, "sk_SK", "S\xB3owacki", 1250},
    {1038, "hu_HU", "W\xEAgierski", 1250},
    {1049, "ru_RU", "Rosyjski", 1251},
    {1058, "uk_UA", "Ukrai\xF1ski", 1251},
    {1040, "it_IT", "W\xB3oski (W\xB3ochy)", 1252},
    {3082, "es_ES", "Hiszpa\xF1ski (Hiszpania)", 1252},
};

const LanguageRow* Row(TLanguage language) {
    for (const auto& r : kLanguages)
        if (r.Id == language) return &r;
    return nullptr;
}

std::vector<std::string>& Folders() {
    static std::vector<std::string> folders = {"/usr/share/hunspell", "/usr/share/myspell",
                                               "/usr/share/myspell/dicts"};
    return folders;
}

bool IsFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

TDictionaryFiles Look(TLanguage language) {
    TDictionaryFiles f;
    const std::string locale = LanguageLocale(language);
    if (locale.empty()) return f;
    for (const auto& dir : Folders()) {
        const std::string base = dir + (dir.empty() || dir.back() == '/' ? "" : "/") + locale;
        if (IsFile(base + ".dic")) {
            f.Dic = base + ".dic";
            f.Aff = base + ".aff";
            f.Language = language;
            return f;
        }
    }
    return f;
}

// The charset name of an .aff file's SET line, as the run-time library names it.
std::string AffCharset(const std::string& affPath) {
    std::ifstream in(affPath, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("SET", 0) != 0 || line.size() < 4 || !std::isspace((unsigned char)line[3]))
            continue;
        std::string name = line.substr(4);
        name.erase(0, name.find_first_not_of(" \t"));
        name.erase(name.find_last_not_of(" \t\r") + 1);
        std::string up;
        for (char c : name) up += char(std::toupper((unsigned char)c));
        if (up == "UTF-8" || up == "UTF8") return "utf-8";
        if (up == "ISO8859-2" || up == "ISO-8859-2") return "iso-8859-2";
        if (up.rfind("ISO8859-", 0) == 0) return "iso-8859-" + up.substr(8);
        return name;
    }
    return "iso-8859-1"; // Hunspell's default
}

std::string Trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
}

} // namespace

std::vector<std::string> SpellerDictionaryFolders() { return Folders(); }
void SetSpellerDictionaryFolders(std::vector<std::string> folders) { Folders() = std::move(folders); }

std::string LanguageLocale(TLanguage language) {
    const LanguageRow* r = Row(language);
    return r ? r->Locale : "";
}

TDictionaryFiles FindDictionary(TLanguage language) {
    TDictionaryFiles f = Look(language);
    if (!f.Found()) f = Look(TLanguage((language & 0x3FF) + 0x400));
    return f;
}

THunspellEngine::THunspellEngine(const TDictionaryFiles& files) {
    // Hunspell itself takes a missing or broken file silently, as an empty dictionary.
    std::ifstream dic(files.Dic, std::ios::binary);
    std::string first;
    if (dic) std::getline(dic, first);
    first = Trimmed(first);
    const bool dicOk = !first.empty() && std::all_of(first.begin(), first.end(), [](char c) {
        return std::isdigit((unsigned char)c);
    });
    if (!dicOk || !IsFile(files.Aff) || !std::ifstream(files.Aff))
        throw ESpellError(Format("B\xB3\xB9" "d podczas \xB3" "adowania biblioteki DLL %s",
                                 {files.Dic}));
    charset_ = AffCharset(files.Aff);
    h_ = std::make_unique<Hunspell>(files.Aff.c_str(), files.Dic.c_str());
}

THunspellEngine::~THunspellEngine() = default;

std::string THunspellEngine::ToDict(const std::string& word) const {
    return charsets::FromWin(word, charset_);
}
std::string THunspellEngine::FromDict(const std::string& word) const {
    return charsets::ToWin(word, charset_);
}

bool THunspellEngine::Known(const std::string& word) const {
    const std::string w = ToDict(word);
    // A character the dictionary's charset lacks comes back as a reference: unknown.
    if (w.find("&#") != std::string::npos && word.find("&#") == std::string::npos) return false;
    return h_->spell(w);
}

std::vector<std::string> THunspellEngine::Suggest(const std::string& word) const {
    std::vector<std::string> out;
    for (const auto& s : h_->suggest(ToDict(word))) {
        std::string w = FromDict(s);
        if (std::find(out.begin(), out.end(), w) == out.end()) out.push_back(std::move(w));
    }
    return out;
}

void THunspellEngine::Add(const std::string& word) { h_->add(ToDict(word)); }

std::vector<std::string> ReadUserDictionary(const std::string& programName) {
    std::vector<std::string> words;
    if (programName.empty() || !FileExists(programName)) return words;
    const std::string bytes = ReadFileBytes(programName);
    std::string cur;
    auto flush = [&] {
        if (!cur.empty()) words.push_back(cur);
        cur.clear();
    };
    for (char c : bytes) {
        if (c == '\r' || c == '\n') flush();
        else cur += c;
    }
    flush();
    return words;
}

void AppendUserDictionary(const std::string& programName, const std::string& word) {
    if (programName.empty() || word.empty()) return;
    std::vector<std::string> words = ReadUserDictionary(programName);
    if (std::find(words.begin(), words.end(), word) != words.end()) return;
    words.push_back(word);
    std::string data;
    for (const auto& w : words) data += w + "\r\n";
    AtomicWriteFile(programName, data);
}

std::string LanguageName(TLanguage language) {
    const LanguageRow* r = Row(language);
    return r ? r->Name : "";
}

int LanguageCodePage(TLanguage language) {
    const LanguageRow* r = Row(language);
    return r ? r->CodePage : 1250; // the program's own code page
}

int LanguageCharset(TLanguage language) {
    switch (LanguageCodePage(language)) {
    case 1250: return 238;
    case 1251: return 204;
    case 1252: return 0;
    case 1253: return 161;
    case 1254: return 162;
    case 1255: return 177;
    case 1256: return 178;
    case 1257: return 186;
    case 1258: return 163;
    default: return 1; // the default character set
    }
}
