#include "ShellFormsTestSupport.h"

#include "platform/vcl/ListView.h"
#include "platform/rtl/SysUtils.h"
#include "shell/DownloadEstimate.h"
#include "shell/Uruchamiacz.h"
#include "shell/forms/AboutUnit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

namespace {

using WindowCommandsTest = MainFormTest;

std::string panel(TMainForm* f, int i) {
    return f->StatusBar1->Panels()->Items(i)->Text();
}

TEST_F(WindowCommandsTest, DownloadEstimateSumsThePageAndEachPictureOnce) {
    const std::string picture(7075, 'p');
    file("img/a.gif", picture);
    file("b.gif", std::string(100, 'b'));
    std::string page = "<body background=\"img/a.gif\"><img src=img/a.gif><IMG SRC=\"b.gif\">"
                       "<a href=b.gif>x</a><img src=nothing.gif>";
    page += std::string(7075 - 100 - page.size(), ' ');
    const std::string path = file("page.html", page);
    form_->StatusBar1->Panels()->Items(4)->SetText("stare");
    form_->CzasPobrania(path, false);
    EXPECT_EQ(panel(form_, 4), "") << "no speed chosen";

    const std::pair<const char*, const char*> speeds[] = {
        {"14.4", "7"}, {"28.8", "3"}, {"33.3", "3"}, {"56.6", "2"}, {"256", "0"}};
    for (const auto& [name, seconds] : speeds) {
        form_->ModemName = name;
        form_->ModemThroughput = SpeedThroughput(name);
        form_->CzasPobrania(path, false);
        EXPECT_EQ(panel(form_, 4), std::string(seconds) + " sek. przy " + name + "KB");
    }
    ASSERT_TRUE(form_->HTMLParser);
    form_->CzasPobrania(tmp_ / "missing.html", false);
    EXPECT_EQ(panel(form_, 4), "0 sek. przy 256KB") << "a missing file leaves the panel";
}

TEST_F(WindowCommandsTest, DownloadEstimateFromTheEditorOnSwitching) {
    file("big.gif", std::string(32000, 'g'));
    const std::string path = file("page.html", "<p>\r\n");
    form_->ModemName = "256";
    form_->ModemThroughput = 32000;
    open(path);
    EXPECT_EQ(panel(form_, 4), "0 sek. przy 256KB");
    form_->TextEditor()->SetText("<img src=big.gif>\r\n");
    form_->EdytorChange(true);
    EXPECT_EQ(panel(form_, 4), "1 sek. przy 256KB") << "the unsaved picture counts";
}

TEST_F(WindowCommandsTest, PreviewCopiesAreRecordedAndTheDocumentIsLeftAlone) {
    // A browser that records what it was handed.
    const std::string log = tmp_ / "args.txt";
    const std::string browser = file("browser.sh", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + log +
                                                       "'\ncat \"$1\" >> '" + log + "'\n");
    fs::permissions(browser, fs::perms::owner_all);
    auto* item = new TMenuItem(form_);
    item->SetHint(browser);
    form_->PopupMenu3->Items()->Add(item);
    auto waitForLog = [&] {
        for (int i = 0; i < 100 && !fs::exists(log); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const std::string got = TempFolder::read(log);
        fs::remove(log);
        return got;
    };

    form_->menuBlank(nullptr);
    form_->TextEditor()->SetText("<p>nowy</p>\r\n");
    form_->menuBrowseBrow(item);
    const std::string untitled = ProgramDir() + "Settings/kv~temp.html";
    EXPECT_EQ(waitForLog(), osPath(untitled) + "\n<p>nowy</p>\r\n");
    EXPECT_GE(form_->TempFiles->IndexOf(untitled), 0);

    const std::string doc = file("strona.htm", "<p>stary</p>\r\n");
    open(doc);
    form_->TextEditor()->SetText("<p>zmieniony <%%PLIK%%></p>\r\n");
    form_->menuBrowseBrow(item);
    const std::string copy = tmp_ / "kv~temp.htm";
    const std::string got = waitForLog();
    EXPECT_EQ(got.rfind(copy + "\n<p>zmieniony <!--KVMACRO:", 0), 0u) << got;
    EXPECT_GE(form_->TempFiles->IndexOf(copy), 0);
    EXPECT_EQ(TempFolder::read(doc), "<p>stary</p>\r\n") << "the document's own file";

    form_->TextEditor()->SetModified(false);
    form_->menuBrowseBrow(item);
    EXPECT_EQ(waitForLog().rfind(copy + "\n", 0), 0u) << "an unmodified document is copied too";
    EXPECT_EQ(TempFolder::read(doc), "<p>stary</p>\r\n");
}

TEST_F(WindowCommandsTest, ImportEscapesTheTextIntoTheSelection) {
    for (const bool slash : {false, true}) {
        TextSettings().EmptyElementSlash = slash ? " /" : "";
        const std::string txt = file("a.txt", "a<b>&c\r\nd\n");
        form_->menuBlank(nullptr);
        TmwCustomEdit* e = form_->TextEditor();
        e->SetText("[]");
        e->SetSelStart(2);
        e->SetSelEnd(2);
        answer(TDialogKind::Open, 1, txt, 3);
        form_->menuImport(nullptr);
        ASSERT_FALSE(script_.seen.empty());
        const std::string br = slash ? "<br />" : "<br>";
        EXPECT_EQ(e->Text(), "[a&lt;b&gt;&amp;c" + br + "\r\nd" + br + "\r\n]\r\n");
        EXPECT_EQ(form_->OpenDialog->FilterIndex(), 1);
        EXPECT_EQ(formForms->Form->Text(), "");
    }
    TextSettings().EmptyElementSlash = "";
}

TEST_F(WindowCommandsTest, ImportCancelledLeavesTheDocument) {
    form_->menuBlank(nullptr);
    form_->TextEditor()->SetText("x");
    answer(TDialogKind::Open, 0);
    form_->menuImport(nullptr);
    EXPECT_EQ(form_->TextEditor()->Text(), "x\r\n");
    EXPECT_EQ(form_->OpenDialog->FilterIndex(), 1);
}

TEST_F(WindowCommandsTest, SkanujSkrotyListsActionsWithTheirGroups) {
    auto add = [&](const char* name, const std::string& caption, int context, int tag) {
        auto* a = new TAction(form_);
        a->SetName(name);
        a->SetCaption(caption);
        a->SetHelpContext(context);
        a->SetTag(tag);
        a->SetActionList(form_->ActionList1);
        return a;
    };
    add("actTabela", w("&Wstaw tabelę"), 7, 0)->SetShortCut(ShortCut('T', ssCtrl));
    add("actUkryta", "Ukryta", 5, 997);
    add("actTestAkapit", "&Akapit", 5, 0); // "actAkapit" is a real action now
    form_->SkanujSkroty();
    TListView* list = formSettings->Lista;
    std::vector<std::string> captions;
    for (int i = 0; i < list->Items()->Count(); ++i) {
        TListItem* row = (*list->Items())[i];
        captions.push_back(row->Caption());
        EXPECT_NE(row->SubItems()->Count() > 1 ? (*row->SubItems())[1] : "", "actUkryta");
        if ((*row->SubItems())[1] == "actTabela") {
            EXPECT_EQ(row->Caption(), w("Tabele: Wstaw tabelę"));
            EXPECT_EQ((*row->SubItems())[0], "Ctrl+T");
        }
    }
    EXPECT_TRUE(std::is_sorted(captions.begin(), captions.end(), [](auto& a, auto& b) {
        return AnsiCompareText(a, b) < 0;
    }));
    EXPECT_NE(std::find(captions.begin(), captions.end(), "Tekst: Akapit"), captions.end());
    EXPECT_NE(std::find(captions.begin(), captions.end(), w("Tabele: Wstaw tabelę")),
              captions.end());
}

TEST_F(WindowCommandsTest, AboutBoxShowsItsTextsAndEscClosesIt) {
    std::string caption, heading, version;
    int afterEsc = -1;
    SetDialogHook([&](TDialogRequest& r) {
        auto* box = dynamic_cast<TformAbout*>(r.dialog);
        EXPECT_EQ(int(r.kind), int(TDialogKind::Form));
        if (!box) return false;
        caption = box->Caption();
        heading = box->Naglowek->Caption();
        version = box->Wersja->Caption();
        EXPECT_EQ(box, formAbout);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(box->Widget(), &press);
        afterEsc = box->ModalResult();
        r.result = 0;
        return true;
    });
    form_->menuAbout(nullptr);
    EXPECT_EQ(formAbout, nullptr) << "freed after use";
    EXPECT_EQ(caption, "O Programie...");
    EXPECT_EQ(heading, w("» Korvane PRO - edytor stron WWW"));
    EXPECT_EQ(version, "Wersja: 4.3");
    EXPECT_NE(afterEsc, mrNone) << "Esc closed the box";
}

TEST_F(WindowCommandsTest, LayoutCommandsAndTheirMenuItems) {
    form_->Show();
    EXPECT_TRUE(form_->actMenu->Checked());
    EXPECT_TRUE(form_->Menu1->Checked());
    form_->actMenu->Execute();
    EXPECT_FALSE(form_->Panel->Visible());
    EXPECT_TRUE(form_->Splitter->Maximized());
    EXPECT_FALSE(form_->Menu1->Checked());
    form_->actMenu->Execute();
    EXPECT_TRUE(form_->Panel->Visible());
    EXPECT_FALSE(form_->Splitter->Maximized());

    form_->actFullScreenMode->Execute();
    EXPECT_TRUE(form_->PelnyEkran1->Checked());
    EXPECT_FALSE(form_->Uchwyt1->Visible());
    EXPECT_FALSE(form_->StatusBar1->Visible());
    EXPECT_FALSE(form_->StatusBar2->Visible());
    EXPECT_TRUE(form_->Splitter->Maximized());
    form_->actFullScreenMode->Execute();
    EXPECT_FALSE(form_->PelnyEkran1->Checked());
    EXPECT_TRUE(form_->Uchwyt1->Visible());
    EXPECT_TRUE(form_->StatusBar1->Visible());
    EXPECT_FALSE(form_->Splitter->Maximized());
    EXPECT_EQ(form_->StatusBar1->Top() + form_->StatusBar1->Height(), form_->ClientHeight())
        << "the status bar is back at the bottom";

    form_->ShowBottomPanel();
    form_->menuHideMe(nullptr);
    EXPECT_TRUE(form_->dfsSplitter3->Maximized());
    form_->Hide();
}

TEST_F(WindowCommandsTest, EveryDragOntoTheTabsIsAccepted) {
    bool accept = false;
    form_->Edytor->OnDragOver(form_->Edytor, nullptr, 1, 1, dsDragMove, accept);
    EXPECT_TRUE(accept);
}

TEST_F(WindowCommandsTest, TitleAndStatusEvents) {
    TControl* urls = form_->urls;
    form_->WebBrowser1StatusTextChange("gotowe");
    EXPECT_EQ(panel(form_, 1), " gotowe");
    form_->WebBrowser1TitleChange("Tytul", "file:///tmp/a%20b.html");
    EXPECT_EQ(panel(form_, 5), "Tytul");
    EXPECT_EQ(urls->Text(), "/tmp/a b.html");
    form_->DynamicPStatusTextChange("inny");
    EXPECT_EQ(panel(form_, 5), "inny");
    const std::string doc = file("p.html", "<p>\r\n");
    urls->SetText(doc);
    form_->BrowsEdit(nullptr);
    ASSERT_EQ(pages(), 1);
    EXPECT_EQ(page(0)->Hint(), doc);
}

} // namespace

#include "shell/forms/FilePropertiesUnit.h"

namespace {

TEST_F(WindowCommandsTest, FilePropertiesOfAFixtureFile) {
    const std::string path = file("props/strona.html", std::string(1234, 'x'));
    std::filesystem::permissions(path, std::filesystem::perms(0640));
    const auto rows = FilePropertyRows(programPath(path));
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0], std::make_pair(std::string("Nazwa:"), std::string("strona.html")));
    EXPECT_EQ(rows[1].second, programPath(tmp_ / "props"));
    EXPECT_EQ(rows[2].second, "1234 B");
    EXPECT_EQ(rows[4].second.size(), 19u) << rows[4].second;
    EXPECT_EQ(rows[6].second, "rw-r-----");
    EXPECT_TRUE(FilePropertyRows(programPath(tmp_ / "missing")).empty());

    std::vector<std::string> labels;
    SetDialogHook([&](TDialogRequest& r) {
        auto* box = dynamic_cast<TForm*>(r.dialog);
        if (!box) return false;
        labels.push_back(box->Caption());
        for (int i = 0; i < box->ComponentCount(); ++i)
            if (auto* l = dynamic_cast<TLabel*>(box->Components(i))) labels.push_back(l->Caption());
        r.result = mrOk;
        return true;
    });
    ShowFileProperties(programPath(path));
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels[0], w("Właściwości: strona.html"));
    EXPECT_NE(std::find(labels.begin(), labels.end(), "1234 B"), labels.end());
    EXPECT_NE(std::find(labels.begin(), labels.end(), "rw-r-----"), labels.end());
}

} // namespace
