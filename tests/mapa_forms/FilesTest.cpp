// Saving and reading maps through the window, the recent files and their
// registry values, and the messages of failed file operations.
#include "ZuvaTestSupport.h"

#include "platform/os/Registry.h"
#include "platform/rtl/Classes.h"
#include "platform/vcl/Clipbrd.h"

namespace {

class Files : public ZuvaTest {
protected:
    void SetUp() override {
        ZuvaTest::SetUp();
        open();
        // Qt writes no GIF: the shipped fixture is copied.
        std::filesystem::copy_file(KORVANE_FIXTURES "/mapa/p.gif", tmp / "p.gif");
        picture = programPath(tmp / "p.gif");
    }
    std::string picture;
};

TEST_F(Files, SaveAsFromTheTemplateAndReadBack) {
    form->NewMapOn(picture);
    form->Editor.Map.Add(area("r,1,2,30,20", "a.html", "A", ""));
    form->Editor.Map.Add(area("c,5,5,15,15", "b.html", "", "_top"));
    fileAnswers = {programPath(tmp / "strona")};
    ASSERT_TRUE(form->Zapisz());
    const std::string html = TempFolder::read(tmp / "strona.html");
    EXPECT_NE(html.find("<area shape=\"rect\" coords=\"1,2,30,20\" href=\"a.html\" alt=\"A\">"),
              std::string::npos);
    EXPECT_NE(html.find("<img src=\"p.gif\" usemap=\"#mapa1\" border=\"0\">"), std::string::npos);
    EXPECT_TRUE(messages.empty());
    delete form;
    open();
    form->OpenMapFile(programPath(tmp / "strona.html"));
    ASSERT_EQ(form->Editor.Map.Count(), 2);
    EXPECT_EQ(shape(1), "c,5,5,15,15");
    EXPECT_EQ(form->Editor.Map.Areas()[1].Target, "_top");
    EXPECT_EQ(form->PictureBitmap.size(), QSize(40, 30)); // read from the GIF
    EXPECT_EQ(form->CurrentTool, 4);
    EXPECT_EQ(form->dfsMRUFileList1->Items().front(), programPath(tmp / "strona.html"));
}

TEST_F(Files, FailuresAreShown) {
    TempFolder::write(tmp / "nomap.html", "<html><body>x</body></html>");
    form->OpenMapFile(programPath(tmp / "nomap.html"));
    TempFolder::write(tmp / "nopic.html", "<map name=\"m\"></map><img src=\"brak.gif\" usemap=\"#m\">");
    form->OpenMapFile(programPath(tmp / "nopic.html"));
    form->OpenMapFile(programPath(tmp / "gone.html"));
    TempFolder::write(tmp / "open.html", "<map name=\"m\"><area coords=\"1,2,3,4\">");
    form->Editor.HtmlFileName = programPath(tmp / "open.html");
    form->Zapisz();
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0], w("W tym pliku nie odnaleziono mapy odsyłaczy!"));
    EXPECT_EQ(messages[1], w("Nie mogę odnaleźć obrazka!"));
    EXPECT_EQ(messages[2], w("Plik nie istnieje: ") + programPath(tmp / "gone.html"));
    EXPECT_EQ(messages[3], w("Nie można zapisać pliku"));
    for (const auto& c : captions) EXPECT_EQ(c, "Uwaga!");
    EXPECT_EQ(form->Editor.Map.Count(), 0);
}

TEST_F(Files, TheRecentListKeepsFiveAndLeavesKorvanesValues) {
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey("\\Software\\Korvane\\Korvane PRO", true));
        reg.WriteString("Jezyk", "polski");
        ASSERT_TRUE(reg.OpenKey("\\Software\\Korvane\\Zuva", true));
        reg.WriteString("Inne", "zostaje");
    }
    std::vector<std::string> files;
    for (int i = 0; i < 7; ++i) {
        files.push_back(programPath(tmp / ("p" + std::to_string(i) + ".jpg")));
        ASSERT_TRUE(pattern(4, 4).save(QString::fromStdString(osPath(files.back())), "JPEG"));
        form->NewMapOn(files.back());
    }
    form->NewMapOn(files[4]);
    const std::vector<std::string> expected = {files[4], files[6], files[5], files[3], files[2]};
    EXPECT_EQ(form->dfsMRUFileList1->Items(), expected);
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly("\\Software\\Korvane\\Zuva\\MRU Items"));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(reg.ReadString(std::to_string(i)), expected[size_t(i)]);
    EXPECT_FALSE(reg.ValueExists("5"));
    ASSERT_TRUE(reg.OpenKeyReadOnly("\\Software\\Korvane\\Korvane PRO"));
    EXPECT_EQ(reg.ReadString("Jezyk"), "polski");
    ASSERT_TRUE(reg.OpenKeyReadOnly("\\Software\\Korvane\\Zuva"));
    EXPECT_EQ(reg.ReadString("Inne"), "zostaje");
    // The drop-down of "Otwórz" shows them after its hidden item.
    const auto& items = form->dfsMRUFileList1->EntryItems();
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0]->Caption(), "&1 " + files[4]);
    EXPECT_EQ(form->OpenMenu->Items()->IndexOf(items[0]), 1);
    EXPECT_EQ(form->dfsMRUFileList1->ClearItem()->Caption(), w("&Wyczyść listę"));
    // A new start reads them.
    delete form;
    open();
    EXPECT_EQ(form->dfsMRUFileList1->Items(), expected);
}

TEST_F(Files, AMissingRecentFileIsReportedAndKeptUntilObsoleteOnesAreRemoved) {
    form->NewMapOn(picture);
    form->Editor.Map.Add(area("r,1,2,30,20", "", "", ""));
    const std::string gone = programPath(tmp / "gone.jpeg");
    ASSERT_TRUE(pattern(4, 4).save(QString::fromStdString(osPath(gone)), "JPEG"));
    form->NewMapOn(gone);
    form->NewMapOn(picture);
    form->Editor.Map.Add(area("r,1,2,30,20", "", "", ""));
    std::filesystem::remove(osPath(gone));
    form->dfsMRUFileList1->EntryItems()[1]->Click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], w("Plik nie istnieje: ") + gone);
    EXPECT_EQ(form->Editor.Map.Count(), 1);
    EXPECT_EQ(form->Editor.PictureFileName, picture);
    EXPECT_EQ(form->dfsMRUFileList1->Items().size(), 2u);
    form->dfsMRUFileList1->RemoveObsoleteItem()->Click();
    EXPECT_EQ(form->dfsMRUFileList1->Items(), std::vector<std::string>{picture});
    form->dfsMRUFileList1->ClearItem()->Click();
    EXPECT_TRUE(form->dfsMRUFileList1->Items().empty());
}

} // namespace

namespace {

TEST_F(Files, ToClipboardCopiesTheMapWithItsPictureTag) {
    form->NewMapOn(picture);
    form->Editor.Map.Add(area("r,1,2,30,20", "a.html", "A", ""));
    form->Editor.HtmlFileName = programPath(tmp / "strona.html");
    form->DoSchowkaBtn->Click();
    const std::string text = Clipboard()->AsText();
    EXPECT_EQ(text, form->Editor.BuildMapHtml(true, 0));
    EXPECT_NE(text.find("<img src=\"p.gif\" usemap=\"#mapa1\" border=\"0\">"), std::string::npos);
}

} // namespace

namespace {

TEST_F(Files, NewMapClearsTheAreasAndChangePictureKeepsThem) {
    form->NewMapOn(picture);
    form->Editor.Map.Add(area("r,1,2,30,20", "", "", ""));
    form->Editor.Map.SetSelectedArea(0);
    form->mapa->SetText("plan");
    form->Editor.HtmlFileName = programPath(tmp / "x.html");
    const std::string other = programPath(tmp / "b.jpg");
    ASSERT_TRUE(pattern(8, 6).save(QString::fromStdString(osPath(other)), "JPEG"));
    fileAnswers = {other};
    form->ChangePicture();
    EXPECT_EQ(form->Editor.Map.Count(), 1);
    EXPECT_EQ(form->PictureBitmap.size(), QSize(8, 6));
    fileAnswers = {picture};
    form->NowaMapaBtn->Click();
    EXPECT_EQ(form->Editor.Map.Count(), 0);
    EXPECT_EQ(form->Editor.Map.SelectedArea(), -1);
    EXPECT_EQ(form->Editor.Map.MapName, "plan");
    EXPECT_EQ(form->Editor.HtmlFileName, programPath(tmp / "x.html"));
    EXPECT_EQ(form->CurrentTool, 4);
    EXPECT_EQ(form->Memo1->Items()->Count(), 0);
}

} // namespace
