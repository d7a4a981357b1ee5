#include "language/SpellCheck.h"

#include "platform/rtl/CodePage.h"

#include <algorithm>

namespace {

bool IsLetter(char c) { return cp1250::isLetter((unsigned char)c); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWordChar(char c) { return IsLetter(c) || IsDigit(c); }
bool IsLower(char c) { return IsLetter(c) && cp1250::lower((unsigned char)c) == (unsigned char)c && cp1250::upper((unsigned char)c) != (unsigned char)c; }

std::string Lower(std::string s) {
    for (char& c : s) c = char(cp1250::lower((unsigned char)c));
    return s;
}

bool AllCaps(const std::string& w) {
    bool letter = false;
    for (char c : w) {
        if (IsLower(c)) return false;
        letter = letter || IsLetter(c);
    }
    return letter;
}

bool Roman(const std::string& w) {
    return !w.empty() && std::all_of(w.begin(), w.end(), [](char c) {
        return std::string_view("IVXLCDM").find(c) != std::string_view::npos;
    });
}

} // namespace

TProgramSpeller::TProgramSpeller(unsigned short language, unsigned options, TWordSpeller* words)
    : TAbstractSpeller(language, options), words_(words) {}

bool TProgramSpeller::Known(const std::string& word) const {
    return !words_ || ignored_.count(word) || words_->IsKnown(word);
}

int TProgramSpeller::FindMisspelling(const std::string& text, int& len, int& pos) {
    previous_.clear();
    sentenceEnd_ = false;
    return Scan(text, len, pos);
}

int TProgramSpeller::FindNextMisspelling(const std::string& text, int& len, int& pos) {
    return Scan(text, len, pos);
}

int TProgramSpeller::Scan(const std::string& text, int& len, int& pos) {
    returned_.clear();
    misspelled_.clear();
    len = pos = 0;
    if (!words_) return srcNoErrors;
    const int n = int(text.size());
    auto report = [&](int status, int p, int l) {
        pos = p;
        len = l;
        misspelled_ = text.substr(p, l);
        return status;
    };
    int i = 0;
    int prevEnd = -1; // end of the word before within this text
    while (i < n) {
        if (!IsWordChar(text[i])) {
            if (text[i] == '.' || text[i] == '!' || text[i] == '?') sentenceEnd_ = true;
            else if (text[i] != ' ' && text[i] != '\t' && text[i] != '"' && text[i] != ')')
                sentenceEnd_ = false, previous_.clear();
            ++i;
            continue;
        }
        int s = i;
        while (i < n && (IsWordChar(text[i]) ||
                         (text[i] == '\'' && i + 1 < n && IsLetter(text[i + 1]) && i > s)))
            ++i;
        const std::string word = text.substr(s, i - s);
        const bool afterSentence = sentenceEnd_;
        sentenceEnd_ = false;
        const std::string previous = previous_;
        previous_ = word;
        // The name of an entity.
        if (s > 0 && text[s - 1] == '&') { previous_.clear(); continue; }
        if (s > 0 && text[s - 1] == '#' && s > 1 && text[s - 2] == '&') { previous_.clear(); continue; }
        if (prevEnd >= 0) {
            int blanks = 0;
            for (int k = prevEnd; k < s; ++k) blanks += text[k] == ' ';
            if (Has(spoFindExtraSpaces) && blanks > 1 && blanks == s - prevEnd)
                return report(srcExtraSpaces, prevEnd - 1, s - prevEnd + 2);
            if (Has(spoFindMissingSpaces) && s - prevEnd == 1 &&
                std::string_view(".,;:!?").find(text[prevEnd]) != std::string_view::npos &&
                IsLetter(text[s]) && IsLetter(text[prevEnd - 1]))
                return report(srcMissingSpace, prevEnd, 2);
        }
        prevEnd = i;
        const bool hasDigit = std::any_of(word.begin(), word.end(), IsDigit);
        const bool hasLetter = std::any_of(word.begin(), word.end(), IsLetter);
        if (!hasLetter) continue;
        if (Has(spoFindRepeatWord) && !previous.empty() && Lower(previous) == Lower(word))
            return report(srcRepeatWord, s, i - s);
        if (Has(spoFindUncappedSentences) && afterSentence && IsLower(word[0]))
            return report(srcNoSentenceStartCap, s, i - s);
        if (Has(spoIgnoreMixedDigits) && hasDigit) continue;
        if (Has(spoIgnoreAllCaps) && AllCaps(word)) continue;
        if (Has(spoIgnoreRomanNumerals) && Roman(word)) continue;
        if (ignored_.count(word)) continue;
        if (auto a = always_.find(word); a != always_.end()) {
            const int st = report(srcReturningChangeAlways, s, i - s);
            returned_ = a->second;
            return st;
        }
        if (auto o = once_.find(word); o != once_.end()) {
            const int st = report(srcReturningChangeOnce, s, i - s);
            returned_ = o->second;
            return st;
        }
        if (!words_->IsKnown(word)) return report(srcUnknownInputWord, s, i - s);
    }
    return srcNoErrors;
}

void TProgramSpeller::ChangeOnce(const std::string& word, const std::string& replacement) {
    if (words_) once_[word] = replacement;
}
void TProgramSpeller::ChangeAlways(const std::string& word, const std::string& replacement) {
    if (words_) always_[word] = replacement;
}
void TProgramSpeller::AddToUserDictionary(const std::string& word) {
    if (words_ && !word.empty()) words_->AddWord(word);
}
void TProgramSpeller::IgnoreAlways(const std::string& word) {
    if (words_) ignored_.insert(word);
}
void TProgramSpeller::GetSuggestions(const std::string& word, std::vector<std::string>& list) {
    list.clear();
    if (!words_) return;
    for (auto& s : words_->Suggestions(word))
        if (std::find(list.begin(), list.end(), s) == list.end()) list.push_back(s);
}

int TagLength(const std::string& text, int pos, int end) {
    end = std::min(end, int(text.size()));
    const std::string_view close = text.compare(pos, 4, "<!--") == 0 ? "-->"
                                   : text.compare(pos, 2, "<%") == 0  ? "%>"
                                                                      : ">";
    int from = pos + 1;
    for (;;) {
        const size_t f = text.find(close, from);
        const int found = f == std::string::npos || int(f) + int(close.size()) > end ? -1 : int(f);
        if (close != "%>") {
            const size_t lt = text.find('<', from);
            if (lt != std::string::npos && int(lt) < end && (found < 0 || int(lt) < found)) {
                from = int(lt) + TagLength(text, int(lt), end);
                continue;
            }
        }
        if (found < 0) return end - pos;
        return found + int(close.size()) - pos;
    }
}

TSpellCheckRun::TSpellCheckRun(std::string text, int selStart, int selLength, bool html,
                               TAbstractSpeller* speller, ChangeEvent onChange)
    : text_(std::move(text)), html_(html), speller_(speller), onChange_(std::move(onChange)) {
    const int n = int(text_.size());
    int start = std::clamp(selStart, 0, n);
    end_ = selLength > 0 ? std::min(n, start + selLength) : n;
    while (start > 0 && IsWordChar(text_[start - 1])) --start;
    if (html_)
        for (int i = 0; i < start;) {
            if (text_[i] != '<') { ++i; continue; }
            const int l = TagLength(text_, i, n);
            if (i + l > start) { start = std::min(i + l, end_); break; }
            i += l;
        }
    wordPos_ = start;
    wordLen_ = 0;
}

int TSpellCheckRun::Run() {
    for (;;) {
        int p = wordPos_ + wordLen_;
        while (p < end_) {
            const char c = text_[p];
            if (c == '<' && html_) p += std::max(1, TagLength(text_, p, end_));
            else if (c == '\r' || c == '\n') lineCrossed_ = true, ++p;
            else break;
        }
        if (p >= end_ || !speller_) {
            wordPos_ = std::min(p, end_);
            wordLen_ = 0;
            return status_ = 0;
        }
        int segEnd = p;
        while (segEnd < end_ && text_[segEnd] != '\r' && text_[segEnd] != '\n' && text_[segEnd] != '<')
            ++segEnd;
        const std::string segment = text_.substr(p, segEnd - p);
        int len = 0, pos = 0;
        const int st = lineCrossed_ ? speller_->FindMisspelling(segment, len, pos)
                                    : speller_->FindNextMisspelling(segment, len, pos);
        lineCrossed_ = false;
        if (st == 0) {
            wordPos_ = segEnd;
            wordLen_ = 0;
            continue;
        }
        wordPos_ = p + pos;
        wordLen_ = len;
        misspelled_ = text_.substr(wordPos_, wordLen_);
        status_ = st;
        if (st == srcReturningChangeAlways) {
            ReplaceWord(speller_->ReturnedWord());
            continue;
        }
        return st;
    }
}

void TSpellCheckRun::Replace(int pos, int len, const std::string& newText, bool report) {
    text_.replace(pos, len, newText);
    const int delta = int(newText.size()) - len;
    end_ += delta;
    if (report && onChange_) onChange_(pos, len, newText);
}

void TSpellCheckRun::ReplaceWord(const std::string& newText) {
    Replace(wordPos_, wordLen_, newText, true);
    wordLen_ = int(newText.size());
}

void TSpellCheckRun::ChangeOnce(const std::string& newText) {
    if (speller_) speller_->ChangeOnce(misspelled_, newText);
    ReplaceWord(newText);
}

void TSpellCheckRun::ChangeAll(const std::string& newText) {
    if (speller_) speller_->ChangeAlways(misspelled_, newText);
    ReplaceWord(newText);
}

void TSpellCheckRun::DeleteWord() {
    // The blank before the word goes with it.
    const int from = wordPos_ > 0 ? wordPos_ - 1 : wordPos_;
    const int len = wordLen_ + (wordPos_ - from);
    Replace(from, len, "", true);
    wordPos_ = from;
    wordLen_ = 0;
}

void TSpellCheckRun::AddWord() {
    if (speller_) speller_->AddToUserDictionary(misspelled_);
    // Checked again as a new text, so it is not its own repetition.
    wordLen_ = 0;
    lineCrossed_ = true;
}

void TSpellCheckRun::IgnoreAll() {
    if (speller_) speller_->IgnoreAlways(misspelled_);
}

void TSpellCheckRun::DocumentEdited(int pos, int len, const std::string& newText) {
    const int n = int(text_.size());
    pos = std::clamp(pos, 0, n);
    len = std::clamp(len, 0, n - pos);
    const int delta = int(newText.size()) - len;
    text_.replace(pos, len, newText);
    if (pos + len <= wordPos_) {
        wordPos_ += delta;
    } else if (pos < wordPos_ + wordLen_ || (pos == 0 && len == n)) {
        // The edit touches the current word: resume from the edit's start.
        wordPos_ = std::min(pos, wordPos_);
        wordLen_ = 0;
        lineCrossed_ = true;
    }
    if (pos < end_) end_ = std::max(wordPos_, end_ + delta);
    else if (pos == end_ && end_ == n) end_ += delta;
    end_ = std::clamp(end_, 0, int(text_.size()));
}

std::string TSpellCheckRun::WordLine(int& wordOffset) const {
    int s = wordPos_;
    while (s > 0 && text_[s - 1] != '\n' && text_[s - 1] != '\r') --s;
    int e = wordPos_ + wordLen_;
    while (e < int(text_.size()) && text_[e] != '\r' && text_[e] != '\n') ++e;
    wordOffset = wordPos_ - s;
    return text_.substr(s, e - s);
}
