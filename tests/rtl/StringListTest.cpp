#include "platform/rtl/Classes.h"
#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> lines(const TStrings& s) {
    std::vector<std::string> r;
    for (int i = 0; i < s.Count(); ++i) r.push_back(s[i]);
    return r;
}

using V = std::vector<std::string>;

class TempDir {
public:
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "korvane-sl-XXXXXX").string();
        path_ = ::mkdtemp(tmpl.data());
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::string readAll(const std::string& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

} // namespace

TEST(StringList, BasicEditing) {
    TStringList l;
    EXPECT_EQ(l.Add("b"), 0);
    EXPECT_EQ(l.Add("c"), 1);
    l.Insert(0, "a");
    l.Insert(3, "d");
    EXPECT_EQ(lines(l), (V{"a", "b", "c", "d"}));
    l.Delete(1);
    l.SetStrings(0, "A");
    EXPECT_EQ(lines(l), (V{"A", "c", "d"}));
    l.Exchange(0, 2);
    EXPECT_EQ(lines(l), (V{"d", "c", "A"}));
    l.Move(0, 2);
    EXPECT_EQ(lines(l), (V{"c", "A", "d"}));
    EXPECT_EQ(l.Count(), 3);
    l.Clear();
    EXPECT_EQ(l.Count(), 0);
}

TEST(StringList, IndexErrors) {
    TStringList l;
    l.Add("x");
    struct Case {
        std::function<void()> op;
        const char* message;
    };
    Case cases[] = {
        {[&] { (void)l[1]; }, "List index out of bounds (1)"},
        {[&] { (void)l.Strings(-1); }, "List index out of bounds (-1)"},
        {[&] { l.Delete(1); }, "List index out of bounds (1)"},
        {[&] { l.Insert(2, "y"); }, "List index out of bounds (2)"},
        {[&] { l.SetStrings(5, "y"); }, "List index out of bounds (5)"},
        {[&] { l.Exchange(0, 3); }, "List index out of bounds (3)"},
        {[&] { (void)l.Objects(1); }, "List index out of bounds (1)"},
    };
    for (auto& c : cases) {
        try {
            c.op();
            ADD_FAILURE() << "no exception for " << c.message;
        } catch (const EStringListError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
    EXPECT_EQ(lines(l), (V{"x"}));
}

TEST(StringList, TextJoinsWithCrLfAndReadsEveryLineEnd) {
    struct Case {
        std::string text;
        V lines;
    };
    Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"\r\n", {""}},
        {"a\n\rb", {"a", "", "b"}},
        {"x\ry\nz\r\nw", {"x", "y", "z", "w"}},
        {std::string("a\0b\nc", 5), {std::string("a\0b", 3), "c"}},
    };
    for (auto& c : cases) {
        TStringList l;
        l.SetText(c.text);
        EXPECT_EQ(lines(l), c.lines) << c.text;
    }
    TStringList l;
    l.SetText("one\ntwo");
    EXPECT_EQ(l.Text(), "one\r\ntwo\r\n");
    l.Clear();
    EXPECT_EQ(l.Text(), "");
}

TEST(StringList, IndexOfIgnoresCaseUnlessCaseSensitive) {
    TStringList l;
    l.SetText("Alpha\n\xAF\xF3\xB3w\nbeta"); // "Żółw" in Windows-1250
    EXPECT_EQ(l.IndexOf("ALPHA"), 0);
    EXPECT_EQ(l.IndexOf("\xBF\xD3\xA3W"), 1); // "żÓŁW"
    EXPECT_EQ(l.IndexOf("gamma"), -1);
    l.SetCaseSensitive(true);
    EXPECT_EQ(l.IndexOf("ALPHA"), -1);
    EXPECT_EQ(l.IndexOf("Alpha"), 0);
}

TEST(StringList, SortedAddsInPlaceAndFinds) {
    TStringList l;
    l.SetSorted(true);
    for (const char* s : {"pear", "Apple", "fig", "banana"}) l.Add(s);
    EXPECT_EQ(lines(l), (V{"Apple", "banana", "fig", "pear"}));
    int index = -1;
    EXPECT_TRUE(l.Find("FIG", index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(l.Find("cherry", index));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(l.IndexOf("PEAR"), 3);
    EXPECT_THROW(l.Insert(0, "x"), EStringListError);
    EXPECT_THROW(l.SetStrings(0, "x"), EStringListError);
}

TEST(StringList, Duplicates) {
    TStringList l;
    l.SetSorted(true);
    TObject a, b;
    l.AddObject("one", &a);
    EXPECT_EQ(l.AddObject("ONE", &b), 0); // dupIgnore: the existing item stays
    EXPECT_EQ(l.Count(), 1);
    EXPECT_EQ(l.Objects(0), &a);

    l.SetDuplicates(dupAccept);
    l.Add("ONE");
    l.Add("b");
    EXPECT_EQ(l.Count(), 3);
    EXPECT_EQ(l[0], "b");

    l.SetDuplicates(dupError);
    try {
        l.Add("b");
        ADD_FAILURE();
    } catch (const EStringListError& e) {
        EXPECT_EQ(e.Message(), "String list does not allow duplicates");
    }
    EXPECT_EQ(l.Count(), 3);

    // Unsorted lists accept everything.
    TStringList u;
    u.SetDuplicates(dupError);
    u.Add("x");
    u.Add("x");
    EXPECT_EQ(u.Count(), 2);
}

TEST(StringList, SortAndCustomSort) {
    TStringList l;
    l.SetText("c\nB\na\nD");
    l.Sort();
    EXPECT_EQ(lines(l), (V{"a", "B", "c", "D"}));
    l.CustomSort([](TStringList* list, int i, int j) {
        return list->Strings(j).compare(list->Strings(i)); // reverse, case-sensitive
    });
    EXPECT_EQ(lines(l), (V{"c", "a", "D", "B"}));
    // A comparison that contradicts itself must not run outside the list.
    for (int n = 0; n < 50; ++n) l.Add(std::to_string(n));
    l.CustomSort([](TStringList*, int, int) { return -1; });
    l.CustomSort([](TStringList*, int, int) { return 1; });
    EXPECT_EQ(l.Count(), 54);
}

TEST(StringList, CaseSensitiveResortsSortedList) {
    TStringList l;
    l.SetSorted(true);
    l.SetDuplicates(dupAccept);
    l.SetText("b\nA\na\nB");
    l.SetCaseSensitive(true);
    int index;
    EXPECT_TRUE(l.Find("a", index));
    EXPECT_EQ(l[index], "a");
    EXPECT_TRUE(l.Find("B", index));
    EXPECT_EQ(l[index], "B");
}

TEST(StringList, NamesAndValues) {
    TStringList l;
    l.SetText("Width=10\nname=Ala=Ola\nplain\n=empty");
    EXPECT_EQ(l.Names(0), "Width");
    EXPECT_EQ(l.Names(2), "");
    EXPECT_EQ(l.Values("width"), "10");
    EXPECT_EQ(l.Values("NAME"), "Ala=Ola");
    EXPECT_EQ(l.Values("plain"), "");
    EXPECT_EQ(l.ValueFromIndex(2), "");
    EXPECT_EQ(l.ValueFromIndex(3), "empty");
    EXPECT_EQ(l.IndexOfName("name"), 1);
    l.SetValues("Width", "20");
    l.SetValues("Height", "5");
    l.SetValues("name", "");
    EXPECT_EQ(l.Text(), "Width=20\r\nplain\r\n=empty\r\nHeight=5\r\n");
}

TEST(StringList, CommaTextRoundTrip) {
    struct Case {
        V items;
        std::string text;
    };
    Case cases[] = {
        {{}, ""},
        {{""}, "\"\""},
        {{"a", "b c", "d,e", "say \"hi\"", ""}, "a,\"b c\",\"d,e\",\"say \"\"hi\"\"\","},
        {{"x", "", "y"}, "x,,y"},
    };
    for (auto& c : cases) {
        TStringList l;
        for (auto& s : c.items) l.Add(s);
        EXPECT_EQ(l.CommaText(), c.text);
        TStringList back;
        back.SetCommaText(c.text);
        EXPECT_EQ(lines(back), c.items) << c.text;
    }
}

TEST(StringList, SetCommaTextSplitsAtBlanksOutsideQuotes) {
    struct Case {
        std::string text;
        V items;
    };
    Case cases[] = {
        {"  a b ,c", {"a", "b", "c"}},
        {"a,", {"a", ""}},
        {"\"quoted, text\"  ,  z", {"quoted, text", "z"}},
        {"\"unclosed", {"unclosed"}},
        {"\"a\"b", {"a", "b"}},
        {",", {"", ""}},
    };
    for (auto& c : cases) {
        TStringList l;
        l.SetCommaText(c.text);
        EXPECT_EQ(lines(l), c.items) << c.text;
    }
}

TEST(StringList, DelimitedTextUsesDelimiterAndQuote) {
    TStringList l;
    l.SetDelimiter(';');
    l.SetQuoteChar('\'');
    l.SetDelimitedText("a;'b;c';'it''s'");
    EXPECT_EQ(lines(l), (V{"a", "b;c", "it's"}));
    EXPECT_EQ(l.DelimitedText(), "a;'b;c';'it''s'");
    EXPECT_EQ(l.CommaText(), "a,b;c,it's");
}

TEST(StringList, ObjectsFollowTheirStrings) {
    TObject o1, o2;
    TStringList l;
    l.AddObject("one", &o1);
    l.AddObject("two", &o2);
    l.Exchange(0, 1);
    EXPECT_EQ(l.Objects(0), &o2);
    l.Move(0, 1);
    EXPECT_EQ(l.Objects(1), &o2);
    EXPECT_EQ(l.IndexOfObject(&o2), 1);
    l.SetSorted(true);
    EXPECT_EQ(l.Objects(l.IndexOf("two")), &o2);
}

TEST(StringList, AssignCopiesStringsObjectsAndDelimiters) {
    TObject o;
    TStringList a;
    a.AddObject("x", &o);
    a.Add("y");
    a.SetDelimiter('|');
    TStringList b;
    b.Add("old");
    b.Assign(&a);
    EXPECT_EQ(lines(b), (V{"x", "y"}));
    EXPECT_EQ(b.Objects(0), &o);
    EXPECT_EQ(b.Delimiter(), '|');
    b.Assign(&b);
    EXPECT_EQ(b.Count(), 2);
    EXPECT_THROW(b.Assign(nullptr), EConvertError);
    EXPECT_TRUE(b.InheritsFrom(TPersistent::StaticClassInfo()));
    EXPECT_EQ(b.ClassName(), "TStringList");
}

TEST(StringList, ChangeEventsAndUpdates) {
    TStringList l;
    int changing = 0, changed = 0;
    l.OnChanging = [&](TObject* sender) {
        EXPECT_EQ(sender, &l);
        ++changing;
    };
    l.OnChange = [&](TObject*) { ++changed; };
    l.Add("a");
    l.Delete(0);
    EXPECT_EQ(changing, 2);
    EXPECT_EQ(changed, 2);
    l.BeginUpdate();
    l.BeginUpdate();
    l.Add("a");
    l.Add("b");
    l.EndUpdate();
    EXPECT_EQ(changed, 2);
    l.EndUpdate();
    EXPECT_EQ(changing, 3);
    EXPECT_EQ(changed, 3);
    l.SetText("x\ny\nz");
    EXPECT_EQ(changed, 4);
}

// A list that is a view on someone else's storage, as a control's lines are.
class VectorView : public TStrings {
public:
    explicit VectorView(std::vector<std::string>& v) : v_(v) {}
    int Count() const override { return int(v_.size()); }
    void Clear() override { v_.clear(); }
    void Delete(int i) override { v_.erase(v_.begin() + i); }
    void Insert(int i, const std::string& s) override { v_.insert(v_.begin() + i, s); }

protected:
    std::string Get(int i) const override {
        if (i < 0 || i >= Count()) IndexError(i);
        return v_[size_t(i)];
    }

private:
    std::vector<std::string>& v_;
};

TEST(StringList, ViewSubclassGetsTheWholeInterface) {
    std::vector<std::string> store;
    VectorView view(store);
    view.SetText("b=2\r\na=1");
    EXPECT_EQ(store, (V{"b=2", "a=1"}));
    view.SetStrings(0, "c=3");
    EXPECT_EQ(view.Values("C"), "3");
    view.Exchange(0, 1);
    EXPECT_EQ(store, (V{"a=1", "c=3"}));
    TStringList copy;
    copy.Assign(&view);
    EXPECT_EQ(copy.Text(), "a=1\r\nc=3\r\n");
    view.Assign(&copy);
    EXPECT_EQ(view.CommaText(), "a=1,c=3");
}

TEST(StringList, LoadAndSaveFiles) {
    TempDir dir;
    ::setenv("KORVANE_HOME", dir.file("home").c_str(), 1);
    std::string name = dir.file("zażółć.txt");
    TStringList l;
    l.SetText("pierwsza\nza\xBF\xF3\xB3\xE6");
    // The program names the file in Windows-1250.
    std::string programName = dir.file("za\xBF\xF3\xB3\xE6.txt");
    l.SaveToFile(programName);
    EXPECT_EQ(readAll(name), "pierwsza\r\nza\xBF\xF3\xB3\xE6\r\n");
    {
        std::ofstream f(name, std::ios::binary);
        f << "a\nb\rc";
    }
    l.LoadFromFile(programName);
    EXPECT_EQ(lines(l), (V{"a", "b", "c"}));
    try {
        l.LoadFromFile(dir.file("missing.txt"));
        ADD_FAILURE();
    } catch (const EFOpenError& e) {
        EXPECT_NE(e.Message().find("missing.txt"), std::string::npos);
    }
    EXPECT_EQ(l.Count(), 3);
}
