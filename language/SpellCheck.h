#pragma once
// The spell check without windows: the program's speller (the engine's word
// look-ups plus the checks the engine does not make, and the change and ignore
// lists of one session), the length of a tag, comment or server block, and the
// check loop over a text of its own that follows the document's edits.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

enum TSpellReturnCode {
    srcNoErrors = 0,
    srcUnknownInputWord = 1,
    srcReturningChangeAlways = 2,
    srcReturningChangeOnce = 3,
    srcInvalidHyphenation = 4,
    srcErrorCapitalization = 5,
    srcWordConsideredAbbreviation = 6,
    srcNoMoreSuggestions = 8,
    srcNoSentenceStartCap = 10,
    srcRepeatWord = 11,
    srcExtraSpaces = 12,
    srcMissingSpace = 13,
    srcInitialNumeral = 14,
};

// Bits of the options mask.
enum TSpellOption {
    spoSuggestFromUserDict,
    spoIgnoreAllCaps,
    spoIgnoreMixedDigits,
    spoIgnoreRomanNumerals,
    spoFindUncappedSentences,
    spoFindMissingSpaces,
    spoFindRepeatWord,
    spoFindExtraSpaces,
};

// The engine's word services, in Windows-1250.
class TWordSpeller {
public:
    virtual ~TWordSpeller() = default;
    virtual bool IsKnown(const std::string& word) const = 0;
    virtual std::vector<std::string> Suggestions(const std::string& word) const = 0;
    virtual void AddWord(const std::string& word) = 0;
};

class TAbstractSpeller {
public:
    TAbstractSpeller(unsigned short language, unsigned options) : language_(language), options_(options) {}
    virtual ~TAbstractSpeller() = default;
    // Positions are 0-based in the text given.
    virtual int FindMisspelling(const std::string& text, int& len, int& pos) = 0;
    virtual int FindNextMisspelling(const std::string& text, int& len, int& pos) = 0;
    virtual void ChangeOnce(const std::string& word, const std::string& replacement) = 0;
    virtual void ChangeAlways(const std::string& word, const std::string& replacement) = 0;
    virtual void AddToUserDictionary(const std::string& word) = 0;
    virtual void IgnoreAlways(const std::string& word) = 0;
    virtual void GetSuggestions(const std::string& word, std::vector<std::string>& list) = 0;
    virtual std::string ReturnedWord() const = 0;
    virtual std::string MisspelledWord() const = 0;
    unsigned short Language() const { return language_; }
    unsigned Options() const { return options_; }

protected:
    unsigned short language_;
    unsigned options_;
};

// words == nullptr: no dictionary for the language; nothing is ever found.
class TProgramSpeller : public TAbstractSpeller {
public:
    TProgramSpeller(unsigned short language, unsigned options, TWordSpeller* words);
    int FindMisspelling(const std::string& text, int& len, int& pos) override;
    int FindNextMisspelling(const std::string& text, int& len, int& pos) override;
    void ChangeOnce(const std::string& word, const std::string& replacement) override;
    void ChangeAlways(const std::string& word, const std::string& replacement) override;
    void AddToUserDictionary(const std::string& word) override;
    void IgnoreAlways(const std::string& word) override;
    void GetSuggestions(const std::string& word, std::vector<std::string>& list) override;
    std::string ReturnedWord() const override { return returned_; }
    std::string MisspelledWord() const override { return misspelled_; }
    bool Available() const { return words_ != nullptr; }
    bool Known(const std::string& word) const;

private:
    int Scan(const std::string& text, int& len, int& pos);
    bool Has(TSpellOption o) const { return options_ & (1u << o); }
    TWordSpeller* words_;
    std::map<std::string, std::string> always_, once_;
    std::set<std::string> ignored_;
    std::string returned_, misspelled_;
    std::string previous_;    // the word before, for repeated words
    bool sentenceEnd_ = false; // the last word ended a sentence
};

// The length of the block opened by the "<" at pos (0-based), up to end.
int TagLength(const std::string& text, int pos, int end);

// Offsets are 0-based in the run's own text.
class TSpellCheckRun {
public:
    using ChangeEvent = std::function<void(int pos, int len, const std::string& newText)>;
    TSpellCheckRun(std::string text, int selStart, int selLength, bool html, TAbstractSpeller* speller,
                   ChangeEvent onChange);
    // Runs to the next problem the user must see; 0 when the text is done.
    int Run();
    int Status() const { return status_; }
    int WordPos() const { return wordPos_; }
    int WordLen() const { return wordLen_; }
    int RangeEnd() const { return end_; }
    const std::string& Text() const { return text_; }
    const std::string& Misspelled() const { return misspelled_; }
    TAbstractSpeller* Speller() const { return speller_; }
    // The line holding the current word, and the word's offset in it.
    std::string WordLine(int& wordOffset) const;

    void ReplaceWord(const std::string& newText);
    void ChangeOnce(const std::string& newText);
    void ChangeAll(const std::string& newText);
    void DeleteWord();
    void AddWord();
    void IgnoreAll();
    // The document changed: len characters at pos became newText.
    void DocumentEdited(int pos, int len, const std::string& newText);

private:
    void Replace(int pos, int len, const std::string& newText, bool report);
    std::string text_;
    int end_ = 0, wordPos_ = 0, wordLen_ = 0;
    bool html_;
    TAbstractSpeller* speller_;
    ChangeEvent onChange_;
    int status_ = 0;
    std::string misspelled_;
    bool lineCrossed_ = true;
};
