#include "ShellFormsTestSupport.h"

#include "language/qvHTMLSynt.h"
#include "language/qvHTMLSynt3.h"
#include "language/qvHighlighterMulti.h"
#include "platform/controls/DfsCtrls.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "workspace/SchemeText.h"

#include <QApplication>
#include <QImage>

#include <set>

namespace {
class SchemesTest : public MainFormTest {
protected:
    template <class T> T* find(const char* name) {
        return dynamic_cast<T*>(form_->FindComponent(name));
    }
    std::vector<TmwCustomHighLighter*> highlighters() {
        std::vector<TmwCustomHighLighter*> v;
        for (int i = 0; i < form_->ComponentCount(); ++i)
            if (auto* h = dynamic_cast<TmwCustomHighLighter*>(form_->Components(i)))
                if (!dynamic_cast<TqvMultiSyn2*>(h)) v.push_back(h);
        return v;
    }
    std::string schemeFile(const std::string& name) {
        return ProgramDir() + "Settings/HighLighter/" + name + ".ini";
    }
};

struct Look {
    TColor fg, bg;
    TFontStyles style;
    bool operator==(const Look&) const = default;
};
Look look(const TmwHighLightAttributes* a) {
    return {a->Foreground(), a->Background(), a->Style()};
}
} // namespace

TEST_F(SchemesTest, SavedSchemeAppliesToEveryHighlighterStrikeOutIncluded) {
    // Give every attribute its own look, strike-out among the styles.
    std::map<const TmwHighLightAttributes*, Look> saved;
    int n = 0;
    for (TmwCustomHighLighter* h : highlighters())
        for (int i = 0; i < h->GetAttribCount(); ++i, ++n) {
            TmwHighLightAttributes* a = h->GetAttribute(i);
            a->SetAll(TColor(0x010000 + n), TColor(0x020000 + n), TFontStyles(n % 16));
            saved[a] = look(a);
        }
    ASSERT_GT(n, 40);
    formSettings->CurrLineColor->SetValue(TColor(0x00A0B0C0));
    form_->SaveHighsScheme("Mine");
    TIniFile ini(schemeFile("Mine"));
    EXPECT_EQ(ini.ReadString("Main", "CurrLineBG", ""), "$00A0B0C0");
    auto* htm = find<TqvHTMLSynt>("htm");
    EXPECT_EQ(ini.ReadString(htm->GetLanguageName(), htm->StyleAttri->Name(), ""),
              AttrToText({uint32_t(htm->StyleAttri->Background()), uint32_t(htm->StyleAttri->Foreground()),
                          bool(htm->StyleAttri->Style() & 1), bool(htm->StyleAttri->Style() & 2),
                          bool(htm->StyleAttri->Style() & 4), bool(htm->StyleAttri->Style() & 8)}));

    for (auto& [a, l] : saved) const_cast<TmwHighLightAttributes*>(a)->SetAll(clRed, clBlue, 0);
    formSettings->CurrLineColor->SetValue(clBlack);
    form_->SetHighsScheme("Mine");
    EXPECT_EQ(form_->CurrentSchemeName, "Mine");
    EXPECT_EQ(formSettings->CurrLineColor->Value(), TColor(0x00A0B0C0));
    for (auto& [a, l] : saved) EXPECT_EQ(look(a), l) << a->Name();

    // The multi-language highlighters' markers take their HTML highlighter's colours.
    auto* wm = find<TqvMultiSyn2>("wmHTM");
    auto* wm2 = find<TqvMultiSyn2>("wmHTM2");
    auto* h21 = find<TqvHTMLSynt3>("qvHTMLSynt21");
    EXPECT_EQ(look(wm->Schemes()->GetItem(0)->MarkerAttri()), look(htm->StyleAttri));
    EXPECT_EQ(look(wm->Schemes()->GetItem(1)->MarkerAttri()), look(htm->ScriptAttri));
    EXPECT_EQ(look(wm2->Schemes()->GetItem(0)->MarkerAttri()), look(h21->StyleAttri));
}

TEST_F(SchemesTest, MissingSectionsKeysAndFilesChangeNothing) {
    auto* htm = find<TqvHTMLSynt>("htm");
    auto* css = dynamic_cast<TmwCustomHighLighter*>(form_->FindComponent("CSSSyn"));
    ASSERT_TRUE(css);
    const Look cssBefore = look(css->GetAttribute(0));
    const Look scriptBefore = look(htm->ScriptAttri);
    TempFolder::write(osPath(schemeFile("Part")),
                      "[Main]\r\nColor=clYellow\r\n[" + htm->GetLanguageName() + "]\r\n" +
                          htm->StyleAttri->Name() + "=000000FF:0000FF00:0:0:0:1\r\n");
    form_->SetHighsScheme("Part");
    EXPECT_EQ(look(htm->StyleAttri), (Look{TColor(0xFF00), TColor(0xFF), 1u << fsStrikeOut}));
    EXPECT_EQ(look(htm->ScriptAttri), scriptBefore);
    EXPECT_EQ(look(css->GetAttribute(0)), cssBefore);
    EXPECT_EQ(formSettings->text1->Color(), clYellow);
    EXPECT_EQ(formSettings->CurrLineColor->Value(), clWindow); // missing key: the default

    const Look styleNow = look(htm->StyleAttri);
    formSettings->CurrLineColor->SetValue(clLime);
    form_->SetHighsScheme("Nowhere");
    EXPECT_EQ(form_->CurrentSchemeName, "Nowhere");
    EXPECT_EQ(look(htm->StyleAttri), styleNow);
    EXPECT_EQ(formSettings->CurrLineColor->Value(), clLime);
}

TEST_F(SchemesTest, NamesOutsideTheSchemeFolderAreRefused) {
    form_->CurrentSchemeName = "Mine";
    for (const char* bad : {"../evil", "a/b", "..", ""}) {
        form_->SaveHighsScheme(bad);
        form_->SetHighsScheme(bad);
        EXPECT_EQ(form_->CurrentSchemeName, "Mine") << bad;
    }
    EXPECT_FALSE(FileExists(ProgramDir() + "Settings/evil.ini"));
}

TEST_F(SchemesTest, HighlighterMenuAndSchemeList) {
    TempFolder::write(osPath(schemeFile(w("Domyślne"))), "[Main]\r\n");
    TempFolder::write(osPath(schemeFile("ciemny")), "[Main]\r\n");
    TempFolder::write(osPath(schemeFile("Art")), "[Main]\r\n");
    form_->PrepareHighsList();
    std::vector<std::string> names;
    for (int i = 0; i < formSettings->hg_schemes->Items()->Count(); ++i)
        names.push_back((*formSettings->hg_schemes->Items())[i]);
    EXPECT_EQ(names, (std::vector<std::string>{"Art", "ciemny", w("Domyślne")}));

    TMenuItem* items = form_->PopupMenu28->Items();
    ASSERT_EQ(items->Count(), int(highlighters().size()));
    for (int i = 0; i < items->Count(); ++i) {
        TMenuItem* m = items->Items(i);
        auto* h = dynamic_cast<TmwCustomHighLighter*>(form_->FindComponent(m->Hint()));
        ASSERT_TRUE(h) << m->Hint();
        EXPECT_EQ(m->Name(), "high" + IntToStr(h->ComponentIndex()));
        EXPECT_EQ(m->Caption(), h->GetLanguageName());
        EXPECT_EQ(m->ImageIndex(), 89);
        EXPECT_EQ(m->GroupIndex(), 2);
    }
    open(file("a.html", "<p>x</p>\r\n"));
    form_->TextEditor()->SetHighLighter(find<TqvMultiSyn2>("wmHTM2"));
    form_->PopupMenu28Popup(form_->PopupMenu28);
    int checked = 0;
    for (int i = 0; i < items->Count(); ++i)
        if (items->Items(i)->Checked()) {
            ++checked;
            EXPECT_EQ(items->Items(i)->Hint(), "qvHTMLSynt21");
        }
    EXPECT_EQ(checked, 1);
}

TEST_F(SchemesTest, CaretLineIsPaintedInTheSchemeColour) {
    std::string text;
    for (int i = 1; i <= 10; ++i) text += "line " + std::to_string(i) + "\r\n";
    open(file("lines.html", text));
    formSettings->CurrLineColor->SetValue(TColor(0x00336699));
    TmwCustomEdit* e = form_->TextEditor();
    e->SetCaretXY({1, 3});
    EXPECT_EQ(e->Tag(), 3);
    e->SetCaretXY({1, 7});
    EXPECT_EQ(e->Tag(), 7);
    struct Paint {
        bool special = false;
        TColor fg = clNone, bg = clNone;
    };
    auto paint = [&](TObject* sender, int line) {
        Paint p;
        form_->TextEditorSpecialLineColors(sender, line, p.special, p.fg, p.bg);
        return p;
    };
    const Paint seven = paint(e, 7);
    EXPECT_TRUE(seven.special);
    EXPECT_EQ(seven.fg, TColor(0xFFFFFF));
    EXPECT_EQ(seven.bg, TColor(0x00336699));
    EXPECT_FALSE(paint(e, 3).special);
    EXPECT_FALSE(paint(e, 8).special);
    // The split view keeps a caret line of its own.
    EXPECT_FALSE(paint(form_->TextEditorSplit(), 7).special);
}

TEST_F(SchemesTest, CaretFromLineThreeToSevenRepaintsThoseTwoLinesOnly) {
    std::string text;
    for (int i = 1; i <= 12; ++i) text += "line " + std::to_string(i) + "\r\n";
    open(file("lines.html", text));
    formSettings->CurrLineColor->SetValue(TColor(0x00336699));
    form_->Show();
    TmwCustomEdit* e = form_->TextEditor();
    e->SetCaretXY({1, 3});
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    std::set<int> painted;
    e->OnPaintLine = [&](TObject* sender, int line) {
        EXPECT_EQ(sender, e);
        painted.insert(line);
    };
    e->SetCaretXY({1, 7});
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_EQ(painted, (std::set<int>{3, 7}));
    e->OnPaintLine = nullptr;

    // Line 7 is white text on the caret-line colour; line 3 is back to the editor's own.
    const QImage shot = e->ClientWidget()->grab().toImage();
    const QColor caretLine(0x99, 0x66, 0x33);
    auto row = [&](int line) {
        const TPoint at = e->RowColumnToPixels({1, line});
        return QRect(at.X, at.Y, e->CharWidth() * 8, e->LineHeight());
    };
    int background = 0, whiteText = 0, other = 0;
    const QRect seven = row(7);
    for (int y = seven.top(); y <= seven.bottom(); ++y)
        for (int x = seven.left(); x <= seven.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c == caretLine)
                ++background;
            else if (c.red() > 0xF0 && c.green() > 0xF0 && c.blue() > 0xF0)
                ++whiteText;
            else if (c.red() < caretLine.red() || c.green() < caretLine.green() ||
                     c.blue() < caretLine.blue())
                ++other; // neither the background nor a blend of white onto it
        }
    EXPECT_GT(background, seven.width() * seven.height() / 2);
    EXPECT_GT(whiteText, 10);
    EXPECT_EQ(other, 0);
    const QRect three = row(3);
    EXPECT_EQ(shot.pixelColor(three.right(), three.top() + 1), ColorToQColor(e->Color()));
    EXPECT_NE(shot.pixelColor(three.right(), three.top() + 1), caretLine);
}
