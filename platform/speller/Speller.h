#pragma once
// The speller engine: Hunspell with the dictionaries installed in the system's
// dictionary folders, one dictionary per Windows language identifier. Words go
// in and come out in Windows-1250; the dictionary's own encoding stays inside.
#include "platform/rtl/Exception.h"

#include <memory>
#include <string>
#include <vector>

class Hunspell;

KORVANE_EXCEPTION(ESpellError, Exception)

using TLanguage = unsigned short;

// The folders searched for "<locale>.dic" and "<locale>.aff", in order.
std::vector<std::string> SpellerDictionaryFolders();
void SetSpellerDictionaryFolders(std::vector<std::string> folders);

// The locale name of a language ("pl_PL" for 1045), empty when unknown.
std::string LanguageLocale(TLanguage language);

struct TDictionaryFiles {
    std::string Aff, Dic; // OS paths; both empty when nothing is installed
    TLanguage Language = 0; // the language actually found (after the fallback)
    bool Found() const { return !Dic.empty(); }
};
// Looks for the language, then for its primary language with the default variant.
TDictionaryFiles FindDictionary(TLanguage language);

// One loaded dictionary. Raises ESpellError ("Błąd podczas ładowania biblioteki
// DLL %s" with the dictionary's path) when the files cannot be loaded.
class THunspellEngine {
public:
    explicit THunspellEngine(const TDictionaryFiles& files);
    ~THunspellEngine();
    THunspellEngine(const THunspellEngine&) = delete;
    THunspellEngine& operator=(const THunspellEngine&) = delete;

    bool Known(const std::string& word) const;
    std::vector<std::string> Suggest(const std::string& word) const;
    void Add(const std::string& word);
    const std::string& Encoding() const { return charset_; }

private:
    std::string ToDict(const std::string& word) const;
    std::string FromDict(const std::string& word) const;
    std::unique_ptr<Hunspell> h_;
    std::string charset_;
};

// The user dictionary file: one word a line in Windows-1250.
std::vector<std::string> ReadUserDictionary(const std::string& programName);
// Adds the word unless the file holds it; CR LF line ends; written atomically.
void AppendUserDictionary(const std::string& programName, const std::string& word);

// Language routines.
std::string LanguageName(TLanguage language);
int LanguageCodePage(TLanguage language);
int LanguageCharset(TLanguage language);
