#include "language/SpellCheck.h"
#include "platform/rtl/Files.h"
#include "platform/speller/Speller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// "żółw", "gęś" and a misspelt "żółw" in Windows-1250.
const std::string kZolw = "\xBF\xF3\xB3w";
const std::string kGes = "g\xEA\x9C";
const std::string kZolwTypo = "\xBF\xF3lw";

struct TempDir {
    std::filesystem::path Path;
    TempDir() {
        Path = std::filesystem::temp_directory_path() /
               ("korvane_speller_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(Path);
    }
    ~TempDir() { std::filesystem::remove_all(Path); }
    std::string File(const std::string& name) const { return programPath((Path / name).string()); }
    static inline int counter = 0;
};

THunspellEngine Polish() { return THunspellEngine(FindDictionary(1045)); }

TEST(SpellerEngine, FindsTheInstalledDictionaries) {
    const TDictionaryFiles pl = FindDictionary(1045);
    ASSERT_TRUE(pl.Found());
    EXPECT_EQ(pl.Dic, "/usr/share/hunspell/pl_PL.dic");
    EXPECT_EQ(FindDictionary(1033).Dic, "/usr/share/hunspell/en_US.dic");
    // A variant without its own dictionary falls back to the primary language's default.
    const TDictionaryFiles other = FindDictionary(2069); // Polish with another sublanguage
    EXPECT_EQ(other.Language, 1045);
    EXPECT_FALSE(FindDictionary(1049).Found()); // no Russian dictionary installed
}

TEST(SpellerEngine, KnownAndUnknownPolishWords) {
    THunspellEngine e = Polish();
    EXPECT_EQ(e.Encoding(), "iso-8859-2");
    EXPECT_TRUE(e.Known(kZolw));
    EXPECT_TRUE(e.Known(kGes));
    EXPECT_TRUE(e.Known("dom"));
    EXPECT_FALSE(e.Known(kZolwTypo));
    EXPECT_FALSE(e.Known("domk"));
}

TEST(SpellerEngine, SuggestionsComeBackInWindows1250) {
    THunspellEngine e = Polish();
    const auto s = e.Suggest(kZolwTypo);
    ASSERT_FALSE(s.empty());
    EXPECT_NE(std::find(s.begin(), s.end(), kZolw), s.end());
}

TEST(SpellerEngine, EnglishDictionaryIsUtf8) {
    THunspellEngine e(FindDictionary(1033));
    EXPECT_EQ(e.Encoding(), "utf-8");
    EXPECT_TRUE(e.Known("house"));
    EXPECT_FALSE(e.Known("hosue"));
    const auto s = e.Suggest("hosue");
    EXPECT_NE(std::find(s.begin(), s.end(), "house"), s.end());
}

TEST(SpellerEngine, BrokenDictionaryRaisesWithItsPath) {
    TempDir d;
    std::ofstream((d.Path / "pl_PL.dic").string()) << "not a count\n";
    std::ofstream((d.Path / "pl_PL.aff").string()) << "SET UTF-8\n";
    TDictionaryFiles f{(d.Path / "pl_PL.aff").string(), (d.Path / "pl_PL.dic").string(), 1045};
    try {
        THunspellEngine e(f);
        FAIL() << "no error";
    } catch (const ESpellError& err) {
        EXPECT_EQ(err.Message(), "B\xB3\xB9" "d podczas \xB3" "adowania biblioteki DLL " + f.Dic);
    }
}

TEST(SpellerEngine, AddedWordIsKnown) {
    THunspellEngine e = Polish();
    EXPECT_FALSE(e.Known("Korvanowy"));
    e.Add("Korvanowy");
    EXPECT_TRUE(e.Known("Korvanowy"));
}

TEST(UserDictionary, WritesCrLfReadsAnyLineEnd) {
    TempDir d;
    const std::string file = d.File("Custom.dic");
    EXPECT_TRUE(ReadUserDictionary(file).empty());
    AppendUserDictionary(file, kZolwTypo);
    AppendUserDictionary(file, "abc");
    AppendUserDictionary(file, "abc"); // once only
    EXPECT_EQ(ReadFileBytes(file), kZolwTypo + "\r\nabc\r\n");
    std::ofstream((d.Path / "Other.dic").string(), std::ios::binary) << "one\ntwo\r\n\r\nthree\rfour";
    EXPECT_EQ(ReadUserDictionary(d.File("Other.dic")),
              (std::vector<std::string>{"one", "two", "three", "four"}));
}

TEST(Languages, NamesCodePagesCharsets) {
    EXPECT_EQ(LanguageName(1045), "Polski");
    EXPECT_EQ(LanguageCodePage(1045), 1250);
    EXPECT_EQ(LanguageCharset(1045), 238);
    EXPECT_EQ(LanguageCodePage(1033), 1252);
    EXPECT_EQ(LanguageCharset(1033), 0);
    EXPECT_EQ(LanguageCharset(1049), 204);
}

// The program's speller over the real Polish dictionary.
class PolishWords : public TWordSpeller {
public:
    THunspellEngine E = Polish();
    bool IsKnown(const std::string& w) const override { return E.Known(w); }
    std::vector<std::string> Suggestions(const std::string& w) const override { return E.Suggest(w); }
    void AddWord(const std::string& w) override { E.Add(w); }
};

struct OptionCase {
    const char* Text;
    unsigned Options;
    int Status;
    const char* Found;
};

TEST(ProgramSpeller, OptionsTable) {
    PolishWords words;
    const unsigned all = 255, none = 0;
    const OptionCase cases[] = {
        {"to jest dom", all, srcNoErrors, ""},
        {"to jest domk", all, srcUnknownInputWord, "domk"},
        {"to jest XYZQ", all, srcNoErrors, ""},
        {"to jest XYZQ", none, srcUnknownInputWord, "XYZQ"},
        {"dom ab12cd", all, srcNoErrors, ""},
        {"dom ab12cd", none, srcUnknownInputWord, "ab12cd"},
        {"rozdzia\xB3 MMMCDXLIV", all, srcNoErrors, ""},
        {"rozdzia\xB3 MMMCDXLIV", 1u << spoIgnoreRomanNumerals, srcNoErrors, ""},
        {"rozdzia\xB3 MMMCDXLIV", none, srcUnknownInputWord, "MMMCDXLIV"},
        {"rok 2024", none, srcNoErrors, ""},
        {"To dom. to kot", all, srcNoSentenceStartCap, "to"},
        {"To dom. to kot", none, srcNoErrors, ""},
        {"To dom dom", all, srcRepeatWord, "dom"},
        {"To dom Dom", all, srcRepeatWord, "Dom"},
        {"To dom dom", none, srcNoErrors, ""},
        {"To dom   kot", all, srcExtraSpaces, "m   k"},
        {"To dom   kot", none, srcNoErrors, ""},
        {"To dom,kot", all, srcMissingSpace, ",k"},
        {"To dom,kot", none, srcNoErrors, ""},
        {"a&nbsp;b", all, srcNoErrors, ""},
        {"ltdomk", all, srcUnknownInputWord, "ltdomk"},
    };
    for (const auto& c : cases) {
        TProgramSpeller sp(1045, c.Options, &words);
        int len = -1, pos = -1;
        EXPECT_EQ(sp.FindMisspelling(c.Text, len, pos), c.Status) << c.Text;
        EXPECT_EQ(std::string(c.Text).substr(pos, len), c.Found) << c.Text;
        EXPECT_EQ(sp.MisspelledWord(), c.Found) << c.Text;
    }
}

TEST(ProgramSpeller, ChangeListsAndIgnore) {
    PolishWords words;
    TProgramSpeller sp(1045, 255, &words);
    int len, pos;
    sp.ChangeAlways("domk", "dom");
    EXPECT_EQ(sp.FindMisspelling("a domk", len, pos), srcReturningChangeAlways);
    EXPECT_EQ(sp.ReturnedWord(), "dom");
    sp.ChangeOnce("kotk", "kot");
    EXPECT_EQ(sp.FindMisspelling("kotk", len, pos), srcReturningChangeOnce);
    EXPECT_EQ(sp.ReturnedWord(), "kot");
    sp.IgnoreAlways("psikq");
    EXPECT_EQ(sp.FindMisspelling("psikq", len, pos), srcNoErrors);
    std::vector<std::string> list{"old"};
    sp.GetSuggestions(kZolwTypo, list);
    EXPECT_NE(std::find(list.begin(), list.end(), kZolw), list.end());
    EXPECT_EQ(std::find(list.begin(), list.end(), "old"), list.end());
}

TEST(ProgramSpeller, RepeatedSuggestionsOnce) {
    struct Twice : TWordSpeller {
        bool IsKnown(const std::string&) const override { return false; }
        std::vector<std::string> Suggestions(const std::string&) const override {
            return {"b", "a", "b", "c", "a"};
        }
        void AddWord(const std::string&) override {}
    } twice;
    TProgramSpeller sp(1045, 255, &twice);
    std::vector<std::string> list;
    sp.GetSuggestions("x", list);
    EXPECT_EQ(list, (std::vector<std::string>{"b", "a", "c"}));
}

TEST(ProgramSpeller, WithoutDictionaryNothingIsFound) {
    TProgramSpeller sp(1049, 255, nullptr);
    int len, pos;
    EXPECT_EQ(sp.FindMisspelling("qqq www", len, pos), srcNoErrors);
    EXPECT_TRUE(sp.Known("qqq"));
    std::vector<std::string> list{"x"};
    sp.GetSuggestions("qqq", list);
    EXPECT_TRUE(list.empty());
}

TEST(TagLengths, BlocksAndNesting) {
    const struct {
        const char* Text;
        int Length;
    } cases[] = {
        {"<b>x", 3},
        {"<!-- a > b -->x", 14},
        {"<a title='<b>'>x", 15},
        {"<%= a > b %>x", 12},
        {"<b", 2},
        {"<!-- open", 9},
    };
    for (const auto& c : cases) {
        const std::string t = c.Text;
        EXPECT_EQ(TagLength(t, 0, int(t.size())), c.Length) << c.Text;
    }
}

struct CheckText {
    PolishWords Words;
    TProgramSpeller Speller{1045, 255, &Words};
    std::vector<std::tuple<int, int, std::string>> Changes;
    std::unique_ptr<TSpellCheckRun> R;
    explicit CheckText(const std::string& text, int selStart = 0, int selLen = 0) {
        R = std::make_unique<TSpellCheckRun>(text, selStart, selLen, true, &Speller,
                                             [this](int p, int l, const std::string& t) {
                                                 Changes.emplace_back(p, l, t);
                                             });
    }
    std::vector<std::string> AllFound() {
        std::vector<std::string> found;
        while (R->Run()) found.push_back(R->Misspelled());
        return found;
    }
};

TEST(CheckRun, SkipsTagsCommentsServerBlocksAndEntities) {
    CheckText r("<p class=\"qwxz\">domk</p>\r\n<!-- zzqq -->kotk&nbsp;<%= ppqq > 1 %>psikq "
          "<a title='<b>'>dom</a>");
    EXPECT_EQ(r.AllFound(), (std::vector<std::string>{"domk", "kotk", "psikq"}));
}

TEST(CheckRun, StartInsideATagMovesPastIt) {
    CheckText r("domk <b title=\"qqq\"> kotk", 8);
    EXPECT_EQ(r.AllFound(), (std::vector<std::string>{"kotk"}));
    CheckText inWord("ab domk kot", 5); // from the middle of a word: the whole word
    EXPECT_EQ(inWord.AllFound(), (std::vector<std::string>{"domk"}));
}

TEST(CheckRun, ChangeAllChangesLaterOccurrenceSilently) {
    CheckText r("domk i domk");
    ASSERT_EQ(r.R->Run(), srcUnknownInputWord);
    r.R->ChangeAll("dom");
    EXPECT_EQ(r.R->Run(), 0);
    EXPECT_EQ(r.R->Text(), "dom i dom");
    ASSERT_EQ(r.Changes.size(), 2u);
    EXPECT_EQ(r.Changes[1], std::make_tuple(6, 4, std::string("dom")));
}

TEST(CheckRun, DeleteTakesTheBlankBefore) {
    CheckText r("To dom dom kot.");
    ASSERT_EQ(r.R->Run(), srcRepeatWord);
    r.R->DeleteWord();
    EXPECT_EQ(r.R->Text(), "To dom kot.");
    EXPECT_EQ(r.Changes[0], std::make_tuple(6, 4, std::string()));
    EXPECT_EQ(r.R->Run(), 0);
}

TEST(CheckRun, EditBeforeTheWordMovesIt) {
    CheckText r("ala domk kot");
    ASSERT_EQ(r.R->Run(), srcUnknownInputWord);
    EXPECT_EQ(r.R->WordPos(), 4);
    r.R->DocumentEdited(0, 3, "Alicja"); // "ala" -> "Alicja" in the document
    EXPECT_EQ(r.R->WordPos(), 7);
    r.R->ChangeOnce("dom");
    EXPECT_EQ(r.R->Text(), "Alicja dom kot");
    EXPECT_EQ(r.Changes.back(), std::make_tuple(7, 4, std::string("dom")));
    EXPECT_EQ(r.R->Run(), 0);
}

TEST(CheckRun, EditOverTheWordResumesFromTheEdit) {
    CheckText r("ala domk kot kotq");
    ASSERT_EQ(r.R->Run(), srcUnknownInputWord);
    r.R->DocumentEdited(4, 4, "dom");
    ASSERT_EQ(r.R->Run(), srcUnknownInputWord);
    EXPECT_EQ(r.R->Misspelled(), "kotq");
}

TEST(CheckRun, AddedWordPassesAndIsCheckedAgain) {
    CheckText r("Qwerzyk i Qwerzyk");
    ASSERT_EQ(r.R->Run(), srcUnknownInputWord);
    r.R->AddWord();
    EXPECT_EQ(r.R->Run(), 0);
}

} // namespace
