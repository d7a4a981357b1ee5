#include "platform/rtl/IniFiles.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class IniFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "korvane-ini-XXXXXX").string();
        dir_ = ::mkdtemp(tmpl.data());
        ::setenv("KORVANE_HOME", (dir_ + "/home").c_str(), 1);
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, ec);
        fs::remove_all(dir_, ec);
    }
    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    void put(const std::string& name, const std::string& bytes) const {
        std::ofstream f(path(name), std::ios::binary);
        f << bytes;
    }
    std::string get(const std::string& name) const {
        std::ifstream f(path(name), std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
    static std::vector<std::string> lines(const TStrings& s) {
        std::vector<std::string> r;
        for (int i = 0; i < s.Count(); ++i) r.push_back(s[i]);
        return r;
    }

    std::string dir_;
};

using V = std::vector<std::string>;

const char* const kSample = "; comment line\r\n"
                            "[Main]\r\n"
                            "  Color = clWindow  \r\n"
                            "Quoted=\"  padded  \"\r\n"
                            "Single='x'\r\n"
                            "Half=\"open\r\n"
                            "C:\\Pliki/strona.html=Ctrl+S\r\n"
                            "Empty=\r\n"
                            "NoEquals\r\n"
                            "dup=first\r\n"
                            "DUP=second\r\n"
                            "Inline=a ; not a comment\r\n"
                            "\r\n"
                            "[Liczby]\n"
                            "dec=42\n"
                            "hex=$1F\n"
                            "chex=0x10\n"
                            "neg=-7\n"
                            "bad=12a\n"
                            "on=1\r"
                            "off=0\r"
                            "big=5\r"
                            "[ Spaced ]\r\n"
                            "k=v\r\n";

} // namespace

TEST_F(IniFiles, ReadsWithProfileRules) {
    put("a.ini", kSample);
    TIniFile ini(path("a.ini"));
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    Case cases[] = {
        {"main", "COLOR", "clWindow"},
        {"Main", "Quoted", "  padded  "},
        {"Main", "Single", "x"},
        {"Main", "Half", "\"open"},
        {"MAIN", "c:\\pliki/STRONA.html", "Ctrl+S"},
        {"Main", "Empty", ""},
        {"Main", "NoEquals", "def"},
        {"Main", "dup", "first"},
        {"Main", "Inline", "a ; not a comment"},
        {"Main", "missing", "def"},
        {"Nowhere", "Color", "def"},
        {"  Spaced  ", " k ", "v"},
        {"Main", "; comment line", "def"},
    };
    for (auto& c : cases)
        EXPECT_EQ(ini.ReadString(c.section, c.key, "def"), c.expected) << c.section << "/" << c.key;
}

TEST_F(IniFiles, ReadsNumbersAndBooleans) {
    put("a.ini", kSample);
    TMemIniFile ini(path("a.ini"));
    EXPECT_EQ(ini.ReadInteger("Liczby", "dec", 0), 42);
    EXPECT_EQ(ini.ReadInteger("Liczby", "hex", 0), 31);
    EXPECT_EQ(ini.ReadInteger("Liczby", "chex", 0), 16);
    EXPECT_EQ(ini.ReadInteger("Liczby", "neg", 0), -7);
    EXPECT_EQ(ini.ReadInteger("Liczby", "bad", 9), 9);
    EXPECT_EQ(ini.ReadInteger("Liczby", "none", 3), 3);
    EXPECT_TRUE(ini.ReadBool("Liczby", "on", false));
    EXPECT_FALSE(ini.ReadBool("Liczby", "off", true));
    EXPECT_TRUE(ini.ReadBool("Liczby", "big", false));
    EXPECT_TRUE(ini.ReadBool("Liczby", "none", true));
    ini.WriteBool("Liczby", "flag", true);
    ini.WriteInteger("Liczby", "n", -12);
    EXPECT_EQ(ini.ReadString("Liczby", "flag", ""), "1");
    EXPECT_EQ(ini.ReadString("Liczby", "n", ""), "-12");
    ResetFormatSettings();
    ini.WriteFloat("Liczby", "f", 2.5);
    EXPECT_EQ(ini.ReadString("Liczby", "f", ""), "2,5");
    EXPECT_DOUBLE_EQ(ini.ReadFloat("Liczby", "f", 0), 2.5);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("Liczby", "bad", 1.5), 1.5);
}

TEST_F(IniFiles, ListsSectionsAndKeysInFileOrder) {
    put("a.ini", kSample);
    TIniFile ini(path("a.ini"));
    TStringList l;
    ini.ReadSections(l);
    EXPECT_EQ(lines(l), (V{"Main", "Liczby", "Spaced"}));
    ini.ReadSection("main", l);
    EXPECT_EQ(lines(l), (V{"Color", "Quoted", "Single", "Half", "C:\\Pliki/strona.html", "Empty",
                           "NoEquals", "dup", "Inline"}));
    ini.ReadSectionValues("Main", l);
    EXPECT_EQ(l[0], "Color=clWindow");
    EXPECT_EQ(l[1], "Quoted=  padded  ");
    EXPECT_EQ(l.Values("NoEquals"), "");
    EXPECT_EQ(l.Values("dup"), "first");
    ini.ReadSection("nowhere", l);
    EXPECT_EQ(l.Count(), 0);
    EXPECT_TRUE(ini.SectionExists("LICZBY"));
    EXPECT_FALSE(ini.SectionExists("nowhere"));
    EXPECT_TRUE(ini.ValueExists("main", "EMPTY"));
    EXPECT_TRUE(ini.ValueExists("main", "NoEquals"));
    EXPECT_FALSE(ini.ValueExists("main", "Nope"));
}

TEST_F(IniFiles, LargeSectionHasNoLimit) {
    std::string text = "[Big]\r\n";
    for (int i = 0; i < 20000; ++i)
        text += "Key" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
    text += "[Long]\r\nv=" + std::string(100000, 'x') + "\r\n";
    for (int i = 0; i < 3000; ++i) text += "[Section number " + std::to_string(i) + "]\r\n";
    put("big.ini", text);
    TIniFile ini(path("big.ini"));
    TStringList l;
    ini.ReadSection("big", l);
    ASSERT_EQ(l.Count(), 20000);
    EXPECT_EQ(l[19999], "Key19999");
    EXPECT_EQ(ini.ReadString("Big", "key12345", ""), "12345");
    EXPECT_EQ(ini.ReadString("Long", "v", "").size(), 100000u);
    ini.ReadSections(l);
    EXPECT_EQ(l.Count(), 3002);
}

TEST_F(IniFiles, WritesKeepTheRestOfTheFile) {
    put("a.ini", "; keep me\r\n[Main]\r\nColor=red\r\n; tail\r\n\r\n[Other]\nx=1\n");
    TIniFile ini(path("a.ini"));
    ini.WriteString("MAIN", "color", "blue");
    ini.WriteString("main", "Size", "10");
    ini.WriteString("New", "Key/With:Chars", "\xB3\xF3\xBF"); // Windows-1250 bytes
    EXPECT_EQ(get("a.ini"), "; keep me\r\n[Main]\r\nColor=blue\r\nSize=10\r\n; tail\r\n\r\n"
                            "[Other]\r\nx=1\r\n\r\n[New]\r\nKey/With:Chars=\xB3\xF3\xBF\r\n");
    ini.DeleteKey("other", "X");
    ini.EraseSection("main");
    EXPECT_EQ(get("a.ini"), "; keep me\r\n[Other]\r\n\r\n[New]\r\nKey/With:Chars=\xB3\xF3\xBF\r\n");
    EXPECT_FALSE(ini.SectionExists("Other")); // a header without keys
}

TEST_F(IniFiles, ValueWithLineBreakStaysOneValue) {
    TIniFile ini(path("a.ini"));
    ini.WriteString("S", "k", "one\r\n[Injected]\r\nx=1");
    TStringList l;
    ini.ReadSections(l);
    EXPECT_EQ(lines(l), (V{"S"}));
    EXPECT_EQ(ini.ReadString("S", "k", ""), "one  [Injected]  x=1");
}

TEST_F(IniFiles, IniFileWritesThroughAndSeesOtherWriters) {
    TIniFile a(path("shared.ini"));
    EXPECT_FALSE(fs::exists(path("shared.ini"))); // nothing written yet
    a.WriteString("S", "k", "1");
    EXPECT_EQ(get("shared.ini"), "[S]\r\nk=1\r\n");
    TIniFile b(path("shared.ini"));
    b.WriteString("S", "other", "2");
    // a re-reads the changed file before reading and before writing
    EXPECT_EQ(a.ReadString("S", "other", ""), "2");
    a.WriteString("S", "k", "3");
    EXPECT_EQ(b.ReadString("s", "OTHER", ""), "2");
    EXPECT_EQ(get("shared.ini"), "[S]\r\nk=3\r\nother=2\r\n");
}

TEST_F(IniFiles, IniFileWriteToMissingFolderFailsSilently) {
    TIniFile ini(path("no/such/folder/a.ini"));
    EXPECT_NO_THROW(ini.WriteString("S", "k", "v"));
    EXPECT_FALSE(fs::exists(path("no")));
    // The lost value is not reported as stored.
    EXPECT_EQ(ini.ReadString("S", "k", "gone"), "gone");
}

TEST_F(IniFiles, MemIniFileWritesOnUpdate) {
    put("m.ini", "[A]\nx=1\n");
    TMemIniFile ini(path("m.ini"));
    ini.WriteString("a", "y", "2");
    EXPECT_EQ(get("m.ini"), "[A]\nx=1\n");
    ini.UpdateFile();
    EXPECT_EQ(get("m.ini"), "[A]\r\nx=1\r\ny=2\r\n");
    TMemIniFile bad(path("missing/m.ini"));
    bad.WriteString("a", "b", "c");
    EXPECT_THROW(bad.UpdateFile(), Exception);

    TStringList l;
    ini.GetStrings(l);
    EXPECT_EQ(lines(l), (V{"[A]", "x=1", "y=2"}));
    l.Add("[B]");
    l.Add("z = 3");
    ini.SetStrings(l);
    EXPECT_EQ(ini.ReadInteger("b", "Z", 0), 3);
    ini.Clear();
    EXPECT_EQ(ini.Text(), "");
}

TEST_F(IniFiles, KeysBeforeTheFirstSectionBelongToNone) {
    TMemIniFile ini("");
    ini.SetText("orphan=1\r\n[S]\r\nk=2\r\n");
    EXPECT_EQ(ini.ReadString("", "orphan", "none"), "none");
    ini.WriteString("S", "k", "3");
    EXPECT_EQ(ini.Text(), "orphan=1\r\n[S]\r\nk=3\r\n");
}

TEST_F(IniFiles, ProgramFolderNamesResolveIgnoringCase) {
    fs::create_directories(dir_ + "/home/Settings");
    {
        std::ofstream f(dir_ + "/home/Settings/Shortcuts.ini", std::ios::binary);
        f << "[Shortcuts]\r\nactSave=Ctrl+S\r\n";
    }
    TIniFile ini(dir_ + "/home/settings\\shortcuts.ini");
    EXPECT_EQ(ini.ReadString("Shortcuts", "actSave", ""), "Ctrl+S");
    ini.WriteString("Shortcuts", "actOpen", "Ctrl+O");
    EXPECT_FALSE(fs::exists(dir_ + "/home/settings"));
    std::ifstream f(dir_ + "/home/Settings/Shortcuts.ini", std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    EXPECT_EQ(ss.str(), "[Shortcuts]\r\nactSave=Ctrl+S\r\nactOpen=Ctrl+O\r\n");
}

TEST_F(IniFiles, KeysThatWouldChangeTheStructureAreRefused) {
    for (const char* key : {"[Evil]", "  [Evil", "a=b", "=", ";comment", " ; c"}) {
        TMemIniFile ini("");
        ini.WriteString("S", "first", "1");
        EXPECT_THROW(ini.WriteString("S", key, "v"), EIniFileException) << key;
        ini.WriteString("S", "later", "2");
        TMemIniFile back("");
        back.SetText(ini.Text());
        TStringList sections, keys;
        back.ReadSections(sections);
        back.ReadSection("S", keys);
        EXPECT_EQ(lines(sections), (V{"S"})) << key;
        EXPECT_EQ(lines(keys), (V{"first", "later"})) << key;
    }
    // Brackets, semicolons and quotes elsewhere in a key are ordinary.
    TMemIniFile ini("");
    for (const char* key : {"a[b]", "x;y", "k]", "\"q\"", "C:\\dir\\f.html"}) {
        ini.WriteString("S", key, key);
        TMemIniFile back("");
        back.SetText(ini.Text());
        EXPECT_EQ(back.ReadString("S", key, "?"), key) << key;
    }
}

TEST_F(IniFiles, ValuesReadBackAsWritten) {
    struct Case {
        const char* written;
        const char* read;
    } cases[] = {
        {"  padded  ", "  padded  "},
        {"\"quoted\"", "\"quoted\""},
        {"'single'", "'single'"},
        {"\"", "\""},
        {"\"\"", "\"\""},
        {"a=b;c", "a=b;c"},
        {"[x]", "[x]"},
        {"\tTab", "\tTab"},
        {"line\r\nend ", "line  end "},
        {"", ""},
        {"\x1a", "\x1a"},
        {"plain", "plain"},
    };
    for (const Case& c : cases) {
        put("v.ini", "");
        {
            TIniFile ini(path("v.ini"));
            ini.WriteString("S", "k", c.written);
        }
        TIniFile again(path("v.ini"));
        EXPECT_EQ(again.ReadString("S", "k", "?"), c.read) << c.written;
    }
    // A value that needs no quotes is written as it is.
    TMemIniFile ini("");
    ini.WriteString("S", "k", "a b");
    EXPECT_EQ(ini.Text(), "[S]\r\nk=a b\r\n");
}

// Random writes of names and values built from the characters that matter to
// the reader: reading the text back gives exactly what was written.
TEST_F(IniFiles, AnyWriteReadsBackTheSame) {
    const std::string alphabet = std::string("ab[]=;'\" \t\r\n\x1a#\xA5\xB9", 18);
    std::mt19937 rng(20261227);
    auto word = [&](size_t maxLen) {
        std::string w;
        size_t n = rng() % (maxLen + 1);
        for (size_t i = 0; i < n; ++i) w += alphabet[rng() % alphabet.size()];
        return w;
    };
    auto norm = [](std::string s) {
        for (char& c : s)
            if (c == '\r' || c == '\n') c = ' ';
        const char* blanks = " \t\v\f\x1a";
        size_t b = s.find_first_not_of(blanks);
        if (b == std::string::npos) return std::string();
        return s.substr(b, s.find_last_not_of(blanks) - b + 1);
    };
    for (int round = 0; round < 300; ++round) {
        TMemIniFile ini("");
        // folded section -> (spelling, folded key -> (spelling, value))
        std::map<std::string,
                 std::pair<std::string, std::map<std::string, std::pair<std::string, std::string>>>>
            model;
        std::vector<std::string> order;
        for (int w = 0; w < 12; ++w) {
            std::string section = word(4), key = word(4), value = word(6);
            std::string nk = norm(key), ns = norm(section);
            try {
                ini.WriteString(section, key, value);
            } catch (const EIniFileException&) {
                EXPECT_TRUE(nk[0] == '[' || nk[0] == ';' || nk.find('=') != std::string::npos);
                continue;
            }
            if (nk.empty()) continue;
            std::string value1 = value;
            for (char& c : value1)
                if (c == '\r' || c == '\n') c = ' ';
            auto& sec = model[AnsiUpperCase(ns)];
            if (sec.first.empty() && sec.second.empty()) {
                sec.first = ns;
                order.push_back(AnsiUpperCase(ns));
            }
            auto& entry = sec.second[AnsiUpperCase(nk)];
            if (entry.first.empty()) entry.first = nk;
            entry.second = value1;
        }
        TMemIniFile back("");
        back.SetText(ini.Text());
        TStringList sections;
        back.ReadSections(sections);
        ASSERT_EQ(size_t(sections.Count()), order.size()) << ini.Text();
        for (size_t i = 0; i < order.size(); ++i) {
            const auto& sec = model[order[i]];
            EXPECT_EQ(sections[int(i)], sec.first);
            TStringList keys;
            back.ReadSection(sec.first, keys);
            EXPECT_EQ(size_t(keys.Count()), sec.second.size()) << ini.Text();
            for (const auto& [folded, kv] : sec.second)
                EXPECT_EQ(back.ReadString(sec.first, kv.first, "<none>"), kv.second) << ini.Text();
        }
    }
}
