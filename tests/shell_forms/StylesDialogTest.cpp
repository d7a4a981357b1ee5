// The style editor on real windows: its modes, the colour buttons through the
// colour dialog, units, the filter's width, the preview file and templates.
#include "platform/controls/BandCtrls.h"
#include "platform/os/Paths.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/IniFiles.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/DialogHook.h"
#include "platform/web/WebBrowser.h"
#include "shell/forms/ColorButton.h"
#include "shell/forms/StartupForms.h"
#include "shell/Uruchamiacz.h"
#include "tests/os/TempFolder.h"
#include "tests/shell_forms/DialogQueue.h"
#include "tests/shell_forms/ShellFormsTestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <deque>
#include <functional>

namespace {

class StylesDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        TempFolder::write(tmp_ / "home/Settings/Palettes/Bezpieczna paleta.pal",
                          "JASC-PAL\r\n0100\r\n2\r\n255 0 0\r\n0 0 128\r\n");
        PalleteDialog = new TPalleteDialog(Application);
        formStyles = new TformStyles(Application);
        s_ = formStyles;
    }
    void TearDown() override {
        delete formStyles;
        formStyles = nullptr;
        delete PalleteDialog;
        PalleteDialog = nullptr;
        TextSettings() = TTextSettings{};
    }
    void on(std::function<void(TDialogRequest&)> h) { dialogs_.on(std::move(h)); }
    int field(const char* name) const { return StyleFieldIndex(name); }
    void set(const char* name, const std::string& text) {
        s_->SetFieldText(field(name), text);
        s_->ZmienKod();
    }
    std::string templates() const { return tmp_ / "home/Settings/Styletemp.ini"; }

    TempFolder tmp_;
    TformStyles* s_ = nullptr;
    DialogQueue dialogs_;
};

TEST_F(StylesDialogTest, NewRuleThenInlineWithRedGivesTheDeclaration) {
    on([&](TDialogRequest& r) {
        ASSERT_EQ(r.dialog, s_);
        EXPECT_EQ(s_->Mode(), StyleMode::Rule);
        EXPECT_FALSE(s_->stylwsta->Enabled());
        r.result = mrOk;
    });
    std::string rule;
    ASSERT_TRUE(s_->EditRule(".nowa", rule));
    EXPECT_EQ(rule, ".nowa {\r\n}");
    EXPECT_EQ(s_->Tag(), 0);

    // The wizard's style button: the colour through the colour dialog.
    on([&](TDialogRequest& r) {
        ASSERT_EQ(r.dialog, s_);
        EXPECT_EQ(s_->Mode(), StyleMode::Inline);
        EXPECT_FALSE(s_->element->Enabled());
        EXPECT_TRUE(s_->Templ->Enabled());
        on([&](TDialogRequest& p) {
            ASSERT_EQ(p.dialog, PalleteDialog);
            EXPECT_EQ(PalleteDialog->ColorText(), ""); // the button has no colour yet
            PalleteDialog->Cells[0]->Click();
            p.result = mrOk;
        });
        s_->ColorField("kolor")->Click();
        EXPECT_EQ(s_->kod->Text(), "color: red;");
        r.result = mrOk;
    });
    EXPECT_EQ(PickStyleText(), "color: red;");
    EXPECT_TRUE(s_->stylwsta->Enabled());

    on([&](TDialogRequest& r) { r.result = mrCancel; });
    EXPECT_THROW(PickStyleText(), EAbort);
}

TEST_F(StylesDialogTest, ModesAndPreviewFile) {
    MainForm = nullptr; // the default tab width
    set("styl", "italic");
    EXPECT_EQ(s_->Mode(), StyleMode::Rule);
    EXPECT_EQ(s_->kod->Text(), "BODY {\r\n        font-style: italic;\r\n}");
    const std::string page = TempFolder::read(osPath(TformStyles::PreviewFile()));
    EXPECT_EQ(page, "<html>\r<head>\r<style type=\"text/css\">\r<!--\rBODY {\r\n        "
                    "font-style: italic;\r\n}//-->\r</style>\r</head>\r<body>\r<BODY>BODY\r</BODY>"
                    "</body>\r</html>\r");

    set("styl", "");
    s_->stylwsta->SetItemIndex(1);
    s_->stylwsta->OnChange(s_->stylwsta);
    EXPECT_TRUE(s_->tagname->Enabled());
    EXPECT_FALSE(s_->element->Enabled());
    set("kolor", "red");
    EXPECT_EQ(s_->Mode(), StyleMode::Tag);
    EXPECT_EQ(s_->kod->Text(), "<p style=\"color: red;\"></p>");
    EXPECT_EQ(TempFolder::read(osPath(TformStyles::PreviewFile())),
              "<p style=\"color: red;\">Tekst</p>");
}

TEST_F(StylesDialogTest, FilterGetsAWidthAndParameters) {
    set("filter", "blur");
    EXPECT_EQ(s_->FieldText(field("szer")), "100%");
    EXPECT_EQ(s_->kod->Text(), "BODY {\r\n        width: 100%;\r\n        filter: blur();\r\n}");
    set("strenght", "5");
    set("direction", "90");
    set("filter_color", "#FF0000");
    EXPECT_NE(s_->kod->Text().find("filter: blur(color=#FF0000;strength=5;direction=90;);"),
              std::string::npos)
        << s_->kod->Text();
}

TEST_F(StylesDialogTest, UnitPickersKeepTheNumber) {
    set("wciecie", "1.5em");
    s_->ChooseUnit(field("wciecie"), "em");
    EXPECT_EQ(s_->FieldText(field("wciecie")), "1.5em");
    set("lewa", "-2px");
    s_->ChooseUnit(field("lewa"), "em");
    EXPECT_EQ(s_->FieldText(field("lewa")), "-2em");
    s_->ChooseUnit(field("rozmiar"), "px");
    EXPECT_EQ(s_->FieldText(field("rozmiar")), "px");
    EXPECT_NE(s_->kod->Text().find("font-size: px;"), std::string::npos);
}

TEST_F(StylesDialogTest, TemplatesReadWrittenDuplicatedAndDeleted) {
    std::string ini = "[Moj]\r\n11=Moj\r\n22=clMenu\r\n23=clRed\r\n33=italic\r\n";
    for (int k = 96; k <= 123; ++k) ini += std::to_string(k) + "=$00563412\r\n";
    ini += "[Drugi]\r\n11=Drugi\r\n34=bold\r\n";
    TempFolder::write(templates(), ini);
    s_->LoadTemplates();
    ASSERT_EQ(s_->Templ->Items()->Count(), 2);

    // A stored "clMenu" takes the colour away.
    set("kolor", "blue");
    s_->Templ->SetItemIndex(0);
    s_->Templ->OnChange(s_->Templ);
    EXPECT_EQ(s_->FieldText(field("kolor")), "");
    EXPECT_EQ(s_->ColorField("kolor")->Color(), clMenu);
    EXPECT_EQ(s_->FieldText(field("tlo")), "red");
    EXPECT_EQ(s_->ColorField("tlo")->Color(), 0x0000FF);
    EXPECT_EQ(s_->FieldText(field("styl")), "italic");
    EXPECT_EQ(s_->FieldText(field("sc_track_color")), "#123456");
    EXPECT_EQ(s_->FieldText(field("filter_color")), "#123456");

    s_->SaveTemplate();
    TMemIniFile after(programPath(templates()));
    EXPECT_EQ(after.ReadString("Moj", "22", "?"), "clMenu");
    EXPECT_EQ(after.ReadString("Moj", "23", "?"), "clRed");
    for (int k : {96, 98, 100, 102, 104, 107, 108, 117, 123})
        EXPECT_EQ(after.ReadString("Moj", std::to_string(k), "?"), "$00563412") << k;
    EXPECT_EQ(after.ReadString("Moj", "33", "?"), "italic");
    EXPECT_EQ(after.ReadString("Moj", "11", "?"), "Moj");

    on([](TDialogRequest& r) {
        ASSERT_EQ(int(r.kind), int(TDialogKind::Input));
        EXPECT_EQ(r.caption, "Nowy szablon");
        EXPECT_EQ(r.value, "nowy_szablon");
        r.value = "Drugi";
        r.result = mrOk;
    });
    on([](TDialogRequest& r) {
        ASSERT_EQ(int(r.kind), int(TDialogKind::Message));
        EXPECT_EQ(r.text, w("Szablon o tej nazwie już istnieje!"));
        EXPECT_EQ(r.caption, w("Błąd!"));
        r.result = mrOk;
    });
    s_->NewTemplate();
    EXPECT_EQ(s_->Templ->Items()->Count(), 2);

    on([](TDialogRequest& r) {
        r.value = "Trzeci";
        r.result = mrOk;
    });
    s_->NewTemplate();
    EXPECT_EQ(s_->Templ->Items()->Strings(s_->Templ->ItemIndex()), "Trzeci");
    EXPECT_EQ(s_->FieldText(field("tlo")), "");
    EXPECT_EQ(s_->FieldText(field("styl")), "");
    TMemIniFile three(programPath(templates()));
    EXPECT_EQ(three.ReadString("Trzeci", "23", "?"), "clMenu");

    s_->DeleteTemplate();
    TMemIniFile gone(programPath(templates()));
    EXPECT_FALSE(gone.SectionExists("Trzeci"));
    EXPECT_TRUE(gone.SectionExists("Moj"));
    ASSERT_EQ(s_->Templ->Items()->Count(), 2);
    EXPECT_EQ(s_->Templ->ItemIndex(), 0);
    EXPECT_EQ(s_->FieldText(field("styl")), "italic");
}

TEST_F(StylesDialogTest, PreviewPageShowsTheGeneratedPage) {
    s_->stylwsta->SetItemIndex(1);
    s_->stylwsta->OnChange(s_->stylwsta);
    set("kolor", "red");
    s_->Show();
    s_->PageControl1->SetActivePageIndex(1);
    s_->ZmienKod();
    auto* view = qobject_cast<QWebEngineView*>(s_->Browser->View());
    ASSERT_NE(view, nullptr);
    QString text;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 20000) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        if (s_->Browser->Busy() || s_->Browser->LocationURL().find("~temp.html") == std::string::npos)
            continue;
        bool done = false;
        view->page()->toPlainText([&](const QString& s) {
            text = s;
            done = true;
        });
        while (!done && t.elapsed() < 20000) QApplication::processEvents(QEventLoop::AllEvents, 50);
        if (text == "Tekst") break;
    }
    EXPECT_EQ(text, "Tekst");
    bool read = false;
    QString colour;
    view->page()->runJavaScript("getComputedStyle(document.querySelector('p')).color",
                                [&](const QVariant& v) {
                                    colour = v.toString();
                                    read = true;
                                });
    while (!read && t.elapsed() < 25000) QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(colour, "rgb(255, 0, 0)");
    s_->Hide();
}

} // namespace

namespace {

// The property bands are made when the dialog first needs them; until then
// the form reads as one whose fields were never touched.
TEST_F(StylesDialogTest, BandsAreMadeOnFirstUseAsAFreshFormHasThem) {
    ASSERT_FALSE(s_->BandsBuilt());
    EXPECT_EQ(s_->FindComponent("nazwa"), nullptr);
    const std::string kodBefore = s_->kod->Text();
    const std::string previewBefore = TempFolder::read(osPath(TformStyles::PreviewFile()));
    const StyleFields before = s_->Values();
    for (int i = 0; i < StyleFieldCount; ++i) EXPECT_EQ(before.value[size_t(i)], "") << i;

    // First showing: every field exists, empty, with its rows.
    on([&](TDialogRequest& r) {
        ASSERT_EQ(r.dialog, s_);
        EXPECT_TRUE(s_->BandsBuilt());
        for (int i = 0; i < StyleFieldCount; ++i) {
            TComponent* c = s_->FindComponent(StyleField(i).component);
            ASSERT_NE(c, nullptr) << StyleField(i).component;
            EXPECT_EQ(dynamic_cast<TControl*>(c)->Parent()->Parent(), s_->Bands);
            EXPECT_EQ(s_->FieldText(i), "") << StyleField(i).component;
        }
        EXPECT_EQ(s_->ListField("waga")->Items()->Count(), 13);
        EXPECT_EQ(s_->ListField("waga")->Items()->Strings(1), "bold");
        EXPECT_EQ(s_->ListField("filter")->Style(), csDropDownList);
        EXPECT_EQ(s_->ListField("filter")->Items()->Count(), 14);
        EXPECT_EQ(s_->ListField("filter")->ItemIndex(), 0);
        EXPECT_EQ(s_->ListField("obr_gor")->Items()->Count(), 9);
        // The families first, then the screen's fonts.
        TComboBox* nazwa = s_->ListField("nazwa");
        EXPECT_EQ(nazwa->Items()->Strings(0), "Arial, Helvetica, sans-serif");
        EXPECT_EQ(nazwa->Items()->Count(), 6 + (Screen ? Screen->Fonts()->Count() : 0));
        EXPECT_EQ(s_->kod->Text(), kodBefore);
        r.result = mrCancel;
    });
    EXPECT_EQ(s_->ShowModal(), mrCancel);
    EXPECT_EQ(TempFolder::read(osPath(TformStyles::PreviewFile())), previewBefore);
}

// What a script calls before it looks among the dialog's components.
TEST_F(StylesDialogTest, ScriptsLookingForAFieldFindTheBandsMade) {
    ASSERT_FALSE(s_->BandsBuilt());
    s_->MakeDeferredComponents();
    EXPECT_TRUE(s_->BandsBuilt());
    EXPECT_NE(s_->FindComponent("nazwa"), nullptr);
    EXPECT_EQ(s_->FieldText(field("nazwa")), "");
}

TEST_F(StylesDialogTest, ATemplateChosenBeforeFirstShowingFillsTheFields) {
    TempFolder::write(templates(), "[Moj]\r\n11=Moj\r\n33=italic\r\n34=bold\r\n");
    s_->LoadTemplates();
    ASSERT_FALSE(s_->BandsBuilt());
    s_->ChooseTemplate("Moj");
    EXPECT_TRUE(s_->BandsBuilt());
    EXPECT_EQ(s_->FieldText(field("styl")), "italic");
    EXPECT_EQ(s_->FieldText(field("waga")), "bold");
    EXPECT_EQ(s_->kod->Text(), "BODY {\r\n        font-style: italic;\r\n        font-weight: bold;\r\n}");
}

} // namespace
