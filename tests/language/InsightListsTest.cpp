#include "language/InsightLists.h"
#include "language/InsightData.h"

#include "LanguageTestSupport.h"

#include "platform/os/Paths.h"
#include "shell/Uruchamiacz.h"

#include <chrono>

namespace {

// A text with "|" at the caret, seen as an editor.
class MarkedText : public TEditorText {
public:
    explicit MarkedText(std::string marked) {
        const size_t bar = marked.find('|');
        text_ = marked.erase(bar, 1) + "\r\n";
        caret_ = int(bar) + 1;
        const std::string before = text_.substr(0, bar);
        y_ = 1;
        size_t lineStart = 0;
        for (size_t i = 0; i + 1 < before.size(); ++i)
            if (before[i] == '\r' && before[i + 1] == '\n') {
                ++y_;
                lineStart = i + 2;
            }
        x_ = int(bar - lineStart) + 1;
    }
    std::string Text() const override { return text_; }
    std::string Line(int y) const override {
        size_t start = 0;
        for (int n = 1; n < y; ++n) {
            start = text_.find("\r\n", start);
            if (start == std::string::npos) return {};
            start += 2;
        }
        const size_t end = text_.find("\r\n", start);
        return text_.substr(start, end == std::string::npos ? std::string::npos : end - start);
    }
    int CaretX() const override { return x_; }
    int CaretY() const override { return y_; }
    int SelStart() const override { return caret_; }
    int SelEnd() const override { return caret_; }
    void MoveCaretX(int x) { x_ = x; }

private:
    std::string text_;
    int caret_ = 1, x_ = 1, y_ = 1;
};

std::vector<std::string> captions(const TInsightItems& items) {
    std::vector<std::string> out;
    for (const auto& i : items) out.push_back(i.Caption);
    return out;
}

class InsightListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = std::make_unique<TempHome>();
        ProgramDir();
        TextSettings().TagsUpperCaseOn = false;
        TextHooks().ActiveDocumentPath = [this] { return document_; };
    }
    void TearDown() override {
        TextHooks().ActiveDocumentPath = nullptr;
        home_.reset();
    }
    void write(const std::string& rel, const std::string& text) { home_->Write(rel, text); }
    std::unique_ptr<TempHome> home_;
    std::string document_;
};

} // namespace

TEST(InsightText, AttributeValueStart) {
    struct Case {
        const char* marked;
        bool inValue;
        int start;
    } cases[] = {
        {"<a href=\"|\">", true, 9},
        {"<a href=\"ind|\">", true, 9},
        {"<a href=|", true, 8},
        {"<a href=ab|", true, 8},
        {"<a href=\"x\" |", false, 0},  // after a closed value
        {"<a href=\"\"|", false, 0},
        {"<a |", false, 0},
        {"|", false, 0},
        {"<a title=\"x\"> text <b |", false, 0}, // a ">" first
        {"a=\"<b |", false, 0},                 // a "<" first
    };
    for (const Case& c : cases) {
        MarkedText t(c.marked);
        int start = 0;
        EXPECT_EQ(FindAttributeValueStart(&t, start), c.inValue) << c.marked;
        if (c.inValue) {
            EXPECT_EQ(start, c.start) << c.marked;
        }
    }
    // Past the line's end the walk reads blanks and finds the "=" further left.
    MarkedText past("<a href=|");
    past.MoveCaretX(12);
    int start = 0;
    EXPECT_TRUE(FindAttributeValueStart(&past, start));
    EXPECT_EQ(start, 8);
}

TEST(InsightText, CaretMarkerAndCharInText) {
    EXPECT_EQ(RemoveCaretMarker("table>|</table>"), "table></table>");
    EXPECT_EQ(CaretMarkerOffset("table>|</table>"), 8);
    EXPECT_EQ(RemoveCaretMarker("br>"), "br>");
    EXPECT_EQ(CaretMarkerOffset("br>"), 0);
    EXPECT_EQ(CaretMarkerOffset("a|"), 0);
    EXPECT_TRUE(CharInText('"', "'\""));
    EXPECT_FALSE(CharInText('x', ""));
}

TEST(InsightText, DeletionRanges) {
    struct Case {
        const char* line;
        int caret;
        const char *left, *right, *right2;
        int from, to;
    } cases[] = {
        {"<a href=\"ind\">", 13, "'\"", "'\">", "", 10, 13},  // the typed value goes
        {"<a href=\"ind\">", 11, "'\"", "'\">", "", 10, 13},  // also right of the caret
        {"<a href=\"\">", 10, "'\"", "'\">", "", 10, 10},     // nothing typed
        {"<a hr", 6, "\"' ", " >", "", 4, 6},                 // the blank stays
        {"color: re", 10, " ;:", " ", ";", 8, 10},
        {"a:b;c", 3, " ;:", " ", ";", 3, 4},                  // stops at the second set
        {"abc", 10, "'", "'", "", 1, 4},                      // past the end: clamped
    };
    for (const Case& c : cases) {
        const TColumnRange r = TokenRangeAtCaret(c.line, c.caret, c.left, c.right, c.right2);
        EXPECT_EQ(r.From, c.from) << c.line << " @" << c.caret;
        EXPECT_EQ(r.To, c.to) << c.line << " @" << c.caret;
    }
    struct IdCase {
        const char* line;
        int caret, from, to;
    } ids[] = {
        {"x = docu", 9, 5, 9},
        {"x = $na_me1.y", 9, 5, 12},
        {"za\xBF\xF3\xB3w)", 4, 1, 7}, // Polish letters are identifier characters
        {"a+bc", 3, 3, 5},
        {"", 1, 1, 1},
    };
    for (const IdCase& c : ids) {
        const TColumnRange r = IdentifierRangeAtCaret(c.line, c.caret);
        EXPECT_EQ(r.From, c.from) << c.line;
        EXPECT_EQ(r.To, c.to) << c.line;
    }
}

TEST(InsightText, SizingPagingAndPlacement) {
    const TInsightSize three = SizeInsight(50, 13, 3);
    EXPECT_EQ(three.PanelWidth, 115);
    EXPECT_EQ(three.PanelHeight, 63);
    EXPECT_EQ(InsightColumnWidth(50, true), 106);
    EXPECT_EQ(InsightColumnWidth(50, false), 90);
    EXPECT_EQ(SizeInsight(50, 13, 6).PanelHeight, 122);
    EXPECT_EQ(SizeInsight(50, 13, 30).PanelHeight, 122);

    EXPECT_EQ(InsightStepIndex(25, 8, 30), 29); // Page Down from item 25
    EXPECT_EQ(InsightStepIndex(3, -8, 30), 0);
    EXPECT_EQ(InsightStepIndex(-1, 1, 30), 0); // nothing selected
    EXPECT_EQ(InsightStepIndex(29, 1, 30), 29);

    // Below the caret line, or above it near the editor's bottom.
    TInsightPanelPos p = PlaceInsight(100, 40, 30, 600, 400, 115, 63, true, 7);
    EXPECT_EQ(p.Top, 40 + 30 + 20);
    EXPECT_EQ(p.Left, 100);
    p = PlaceInsight(100, 380, 30, 600, 400, 115, 63, true, 7);
    EXPECT_EQ(p.Top, 380 + 30 - 63 - 6);
    p = PlaceInsight(560, 40, 30, 600, 400, 115, 63, true, 7);
    EXPECT_EQ(p.Left, 600 - 115); // kept inside the editor
    p = PlaceInsight(560, 40, 30, 600, 400, 115, 63, false, 7);
    EXPECT_EQ(p.Left, 7); // vertical only
}

TEST_F(InsightListsTest, TagListOfTheTickedGroups) {
    write("Settings/Tags/HTML/table.tag", "[settings]\r\nstatus=html4\r\n");
    write("Settings/Tags/HTML/font.tag", "[settings]\r\nstatus=dep\r\n");
    write("Settings/Tags/HTML/marquee.tag", "[settings]\r\nstatus=ie\r\n");
    write("Settings/Tags/HTML/layer.tag", "[settings]\r\nstatus=nn\r\n");
    write("Settings/Tags/HTML/blink.tag", "[settings]\r\nstatus=html3\r\n");
    write("Settings/Tags/HTML/noext", "");
    write("Settings/Tags/WML/card.tag", "[settings]\r\nstatus=html4\r\n");
    const TInsightItems items = TagListItems({"HTML"});
    const std::vector<std::string> want = {"BLINK", "FONT", "LAYER", "MARQUEE", "NOEXT", "TABLE"};
    EXPECT_EQ(captions(items), want);
    const int images[] = {11, 1, 3, 2, 11, 0};
    for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].Image, images[i]) << want[i];
    EXPECT_EQ(captions(TagListItems({"HTML", "WML"})).front(), "BLINK");
    EXPECT_EQ(TagListItems({"HTML", "WML"}).size(), 7u);
    EXPECT_TRUE(TagListItems({}).empty());
    EXPECT_EQ(FindPrefixItem(items, "ta"), 5);
    EXPECT_EQ(FindPrefixItem(items, ""), -1);
    EXPECT_EQ(FindPrefixItem(items, "zz"), -1);
}

TEST_F(InsightListsTest, AttributeNamesWithFlagsAndEvents) {
    write("Settings/Tags/HTML/td.tag",
          "[Type]\r\nwidth=\r\nnowrap=\r\nbgcolor=color\r\nheight=\r\nclass=class\r\n"
          "[Attrs]\r\nnowrap=b\r\nheight=di\r\nclass=s\r\n[Events]\r\nonclick=event\r\n");
    MarkedText t("<td |");
    const TAttributeFill fill = FillAttributeList(&t, "td", {});
    EXPECT_EQ(fill.Then, TAttributeFill::Next::Show);
    EXPECT_EQ(fill.Kind, insight_kind::Attribute);
    EXPECT_TRUE(fill.SelectFirst);
    const std::vector<std::string> want = {"width=\"\"", "nowrap", "bgcolor=\"\"", "height=\"\"",
                                           "class=\"\"", "onclick=\"\""};
    EXPECT_EQ(captions(fill.Items), want);
    const int images[] = {0, 0, 0, 2, 5, 10};
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(fill.Items[i].Image, images[i]) << want[i];
    EXPECT_NE(fill.SourceFile.find("td.tag"), std::string::npos);

    // After a closed value the names are listed, not the values.
    MarkedText closed("<td bgcolor=\"red\" |");
    EXPECT_EQ(FillAttributeList(&closed, "td", {}).Kind, insight_kind::Attribute);
    // No rule file, a comment, a selection: nothing.
    MarkedText other("<zz |");
    EXPECT_EQ(FillAttributeList(&other, "zz", {}).Then, TAttributeFill::Next::Nothing);
    EXPECT_FALSE(FillAttributeList(&other, "zz", {}).ClearsList);
}

TEST_F(InsightListsTest, ValueLists) {
    write("Settings/Tags/HTML/td.tag",
          "[Type]\r\nbgcolor=color\r\nstyle=\r\nface=font\r\nwidth=\r\n[Events]\r\nonclick=event\r\n");
    write("Settings/params/color.tag", "[Wybierz kolor...]\r\n[black]\r\n[red]\r\n");
    MarkedText colour("<td bgcolor=\"|\">");
    TAttributeFill fill = FillAttributeList(&colour, "td", {});
    EXPECT_EQ(fill.Kind, insight_kind::Value);
    EXPECT_FALSE(fill.SelectFirst);
    EXPECT_EQ(captions(fill.Items), (std::vector<std::string>{"Wybierz kolor...", "black", "red"}));
    EXPECT_EQ(fill.Items[0].Image, insight_image::PickColor);
    EXPECT_EQ(fill.Items[1].Image, 14);
    EXPECT_EQ(fill.Items[2].Image, 15);

    TAttributeContext fonts;
    fonts.Fonts = {"Courier", "Mono"};
    MarkedText face("<td face=\"|\">");
    fill = FillAttributeList(&face, "td", fonts);
    EXPECT_EQ(captions(fill.Items), fonts.Fonts);
    EXPECT_EQ(fill.Items[0].Image, insight_image::Font);

    MarkedText style("<td style=\"|\">");
    EXPECT_EQ(FillAttributeList(&style, "td", {}).Then, TAttributeFill::Next::CssForAttribute);
    MarkedText event("<td onclick=\"|\">");
    EXPECT_EQ(FillAttributeList(&event, "td", {}).Then, TAttributeFill::Next::ScriptForAttribute);
    // An attribute without a kind empties the list and shows nothing.
    MarkedText width("<td width=\"|\">");
    fill = FillAttributeList(&width, "td", {});
    EXPECT_EQ(fill.Then, TAttributeFill::Next::Nothing);
    EXPECT_TRUE(fill.ClearsList);
}

TEST_F(InsightListsTest, HrefValueWithDeclaredFunctionsAndFiles) {
    write("Settings/Tags/HTML/a.tag", "[Type]\r\nhref=href\r\n");
    write("Settings/params/href.tag", "[Wybierz plik...]\r\n[http://]\r\n");
    const fs::path folder = home_->Scratch() / "site";
    TempHome::WriteFile(folder / "Index.html", "");
    TempHome::WriteFile(folder / "b.css", "");
    TempHome::WriteFile(folder / "README", "");
    TempHome::WriteFile(folder / ".hidden", "");
    document_ = (folder / "Index.html").string();
    MarkedText t("<script>\r\nfunction one(a) {}\r\nfunction two() {}\r\n</script>\r\n<a href=\"|\">");
    TAttributeContext context;
    context.DocumentPath = document_;
    const TAttributeFill fill = FillAttributeList(&t, "a", context);
    const std::vector<std::string> want = {"Wybierz plik...", "http://", "javascript:one()",
                                           "javascript:two()", "b.css", "Index.html", "README"};
    EXPECT_EQ(captions(fill.Items), want);
    EXPECT_EQ(fill.Items[0].Image, insight_image::PickCommand);
    EXPECT_EQ(fill.Items[1].Image, insight_image::ListValue);
    EXPECT_EQ(fill.Items[2].Image, insight_image::Other);
    EXPECT_EQ(fill.Items[6].Image, insight_image::FileName);

    // A typed folder name offers that folder's entries after it.
    TempHome::WriteFile(folder / "img" / "x.gif", "");
    MarkedText sub("<a href=\"img/|\">");
    EXPECT_EQ(captions(FillAttributeList(&sub, "a", context).Items).back(), "img/x.gif");
}

TEST_F(InsightListsTest, LinkedScriptIsReadAndDevicesAreNot) {
    write("Settings/Tags/HTML/a.tag", "[Type]\r\nhref=href\r\n");
    write("Settings/params/href.tag", "[http://]\r\n");
    const fs::path folder = home_->Scratch() / "linked";
    TempHome::WriteFile(folder / "lib.js", "function fromLib() {}\r\n");
    document_ = (folder / "page.html").string();
    TempHome::WriteFile(document_, "");
    MarkedText linked("<script src=\"lib.js\"></script>\r\n<a href=\"|\">");
    const auto items = captions(FillAttributeList(&linked, "a", {}).Items);
    EXPECT_NE(std::find(items.begin(), items.end(), "javascript:fromLib()"), items.end());

    const auto started = std::chrono::steady_clock::now();
    MarkedText device("<script src=\"/dev/zero\"></script>\r\n<a href=\"|\">");
    const auto none = captions(FillAttributeList(&device, "a", {}).Items);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(std::count_if(none.begin(), none.end(),
                            [](const std::string& s) { return s.rfind("javascript:", 0) == 0; }),
              0);
}

TEST_F(InsightListsTest, ScriptAndPhpLists) {
    write("Settings/ScriptInsight/index.doc", "[document]\r\n[window]\r\n[alert()]\r\n");
    write("Settings/ScriptInsight/forms[].tag", "length\r\nelements/\\\r\nsubmit()\r\n");
    write("Settings/PHPInsight/index.doc", "[echo]\r\n[strlen()]\r\n[$_GET]\r\n");
    MarkedText member("<script>\r\n<!--\r\ndocument.forms[0].|\r\n-->\r\n</script>");
    TStyleFill fill = FillStyleList(&member, false, false, {});
    EXPECT_TRUE(fill.Show);
    EXPECT_TRUE(fill.Script);
    EXPECT_FALSE(fill.Php);
    EXPECT_EQ(captions(fill.Items), (std::vector<std::string>{"length", "elements[]", "submit()"}));

    MarkedText general("<script>\r\nfunction mine() {}\r\nx = |\r\n</script>");
    fill = FillStyleList(&general, false, false, {});
    EXPECT_EQ(captions(fill.Items),
              (std::vector<std::string>{"mine()", "document", "window", "alert()"}));
    EXPECT_EQ(fill.Items[0].Image, insight_image::Other);
    EXPECT_EQ(fill.Items[1].Image, insight_image::ScriptEntry);

    MarkedText php("<? $a = str|; ?>");
    fill = FillStyleList(&php, false, false, {});
    EXPECT_TRUE(fill.Php);
    EXPECT_EQ(captions(fill.Items), (std::vector<std::string>{"echo", "strlen()", "$_GET"}));
    EXPECT_EQ(fill.Items[2].Image, insight_image::Other);
    EXPECT_EQ(FindPrefixItem(fill.Items, "str"), 1);

    // Outside any block, tag or value: nothing.
    MarkedText text("plain |");
    EXPECT_FALSE(FillStyleList(&text, false, false, {}).Show);
    // An event attribute's value appends the script list.
    MarkedText event("<a onclick=\"|\">");
    fill = FillStyleList(&event, true, true, {});
    EXPECT_TRUE(fill.Script);
    EXPECT_FALSE(fill.Replace);
}

TEST_F(InsightListsTest, CssLists) {
    write("Settings/styles.ini",
          "[color:]\r\nCOLOR=\r\ninherit=\r\n[background:]\r\nnone=\r\nWybierz obrazek...=\r\n"
          "[font-family:]\r\nFont=\r\n");
    write("Settings/params/color.tag", "[Wybierz kolor...]\r\n[black]\r\n");
    MarkedText value("<style>\r\np { color: | }\r\n</style>");
    TStyleFill fill = FillStyleList(&value, false, false, {});
    EXPECT_TRUE(fill.Show);
    EXPECT_FALSE(fill.Script);
    EXPECT_EQ(captions(fill.Items),
              (std::vector<std::string>{"inherit", "Wybierz kolor...", "black"}));
    EXPECT_EQ(fill.Items[0].Image, insight_image::Other);
    EXPECT_EQ(fill.Items[2].Image, 14);

    MarkedText outside("<style>\r\np { color: red }|\r\n</style>");
    EXPECT_FALSE(FillStyleList(&outside, false, false, {}).Show);

    MarkedText attribute("<p style=\"color: red; back|\">");
    fill = FillStyleList(&attribute, true, false, {});
    EXPECT_EQ(captions(fill.Items),
              (std::vector<std::string>{"color:", "background:", "font-family:"}));
    EXPECT_EQ(FindPrefixItem(fill.Items, "back"), 1);

    MarkedText command("<style>\r\np { background: | }\r\n</style>");
    fill = FillStyleList(&command, false, false, {});
    EXPECT_EQ(fill.Items[1].Image, insight_image::Style); // ends with "."

    TStyleContext fonts;
    fonts.InstalledFonts = {"DejaVu Sans"};
    MarkedText family("<style>\r\np { font-family: | }\r\n</style>");
    const auto names = captions(FillStyleList(&family, false, false, fonts).Items);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), CssFontFamilyLists().front());
    EXPECT_EQ(names.back(), "DejaVu Sans");
}

TEST_F(InsightListsTest, TagInsertionTexts) {
    write("Settings/Tags/HTML/table.tag",
          "[settings]\r\ncomplete=TABLE border=\"A\">|</TABLE>\r\nclose=1\r\n");
    write("Settings/Tags/HTML/br.tag", "[settings]\r\ncomplete=br>\r\nclose=0\r\n");
    write("Settings/Tags/HTML/p.tag", "[settings]\r\nclose=1\r\n");
    EXPECT_EQ(TagInsertionText("TABLE", "", {}), "table border=\"A\">|</table>");
    TextSettings().TagsUpperCaseOn = true;
    EXPECT_EQ(TagInsertionText("TABLE", "", {}), "TABLE BORDER=\"A\">|</TABLE>");
    TextSettings().TagsUpperCaseOn = false;
    EXPECT_EQ(TagInsertionText("BR", "", {}), "br>");
    EXPECT_EQ(TagInsertionText("BR", "", {false, true}), "br />");
    EXPECT_EQ(TagInsertionText("BR", "<?xml version=\"1.0\"?>", {true, false}), "br />");
    EXPECT_EQ(TagInsertionText("BR", "<html>", {true, false}), "br>");
    EXPECT_EQ(TagInsertionText("TABLE", "", {false, true}), "table border=\"A\">|</table>");
    EXPECT_EQ(TagInsertionText("P", "", {}), "");    // no "complete"
    EXPECT_EQ(TagInsertionText("NONE", "", {}), ""); // no rule file
}

TEST_F(InsightListsTest, SpecialCharacters) {
    write("Settings/Specialchar.ini", "[&nbsp;]\r\ncomplete=nbsp;\r\n[&copy;]\r\ncomplete=copy;\r\n");
    std::vector<std::string> completes;
    const TInsightItems items = SpecialCharItems(&completes);
    EXPECT_EQ(captions(items), (std::vector<std::string>{"&nbsp;", "&copy;"}));
    EXPECT_EQ(items[1].Image, insight_image::SpecialChar);
    EXPECT_EQ(completes, (std::vector<std::string>{"nbsp;", "copy;"}));
}

TEST_F(InsightListsTest, TagAndPhpHints) {
    write("Settings/Tags/HTML/a.tag", "[settings]\r\nhint=Odsy\xB3\x61\x63z\r\n");
    write("Settings/Tags/HTML/b.tag", "[settings]\r\n");
    EXPECT_EQ(TagHintText("a"), "*A* - Odsy\xB3\x61\x63z");
    EXPECT_EQ(TagHintText("b"), "*B* - ");
    EXPECT_EQ(TagHintText("nosuch"), "");

    write("Settings/PHPInsight/index.doc",
          "[substr_count()]\r\nhint=count\r\ntype=string a, string b\r\n"
          "[substr()]\r\nhint=part\r\ntype=string str, int start, [int length]\r\n"
          "[strlen()]\r\nhint=length\r\ntype=string str\r\n");
    struct Case {
        const char* line;
        TPhpHint::Then action;
        const char* text;
        int argument;
    } cases[] = {
        {"<? substr(|", TPhpHint::Then::Show, ">substr> - part\r\n*string str*,int start,[int length]", 0},
        {"<? substr($a, 1, |", TPhpHint::Then::Show, ">substr> - part\r\nstring str,int start,*[int length]*", 2},
        {"<? substr(strlen($a)|", TPhpHint::Then::Hide, "", 0}, // a closed nested call
        {"<? f($a,strlen(|", TPhpHint::Then::Show, ">strlen> - length\r\n*string str*", 0},
        {"<? echo $a|", TPhpHint::Then::Hide, "", 0},
        {"<? nosuch(|", TPhpHint::Then::Leave, "", 0},
        {"   |", TPhpHint::Then::Leave, "", 0},
    };
    for (const Case& c : cases) {
        std::string line = c.line;
        const int caret = int(line.find('|')) + 1;
        line.erase(size_t(caret - 1), 1);
        const TPhpHint h = PhpHintAt(line, caret);
        EXPECT_EQ(h.Action, c.action) << c.line;
        EXPECT_EQ(h.Text, c.text) << c.line;
        EXPECT_EQ(h.Argument, c.argument) << c.line;
    }
}

TEST_F(InsightListsTest, ScriptEditorLists) {
    write("Settings/PascalInsight/index.doc",
          "[Functions]\r\nLength=\r\nCopy(s, i, n)=\r\n[Procedures]\r\nShowMessage=\r\n"
          "[Properties]\r\nEditor=\r\n");
    write("Settings/PascalInsight/Editor.tag",
          "[Functions]\r\nLineCount=\r\n[Procedures]\r\nInsert(text)=\r\n[Properties]\r\n"
          "Lines=\r\n");
    write("Settings/PascalInsight/Lines.tag", "[Properties]\r\nCount=\r\n");
    MarkedText member("begin\r\n  Editor.|");
    TInsightItems items = PascalListItems(&member);
    EXPECT_EQ(captions(items), (std::vector<std::string>{"LineCount", "Insert(text)", "Lines"}));
    EXPECT_EQ(items[0].Image, insight_image::Other);
    EXPECT_EQ(items[1].Image, insight_image::Event);
    EXPECT_EQ(items[2].Image, insight_image::Style); // it has members of its own

    MarkedText general("Len|");
    items = PascalListItems(&general);
    EXPECT_EQ(captions(items),
              (std::vector<std::string>{"Length", "Copy(s, i, n)", "ShowMessage", "Editor"}));
    EXPECT_EQ(items[3].Image, insight_image::Style);
    EXPECT_EQ(FindPrefixItem(items, "Len"), 0);
    MarkedText partly("x := Editor.Li|");
    EXPECT_EQ(captions(PascalListItems(&partly)).size(), 3u);
}
