#include "platform/controls/DfsCtrls.h"
#include "platform/controls/ShellTree.h"
#include "platform/vcl/Forms.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(DfsSplitter, CollapsesAndRestoresTheControlItSizes) {
    auto* f = new TForm(nullptr);
    f->SetBounds(0, 0, 400, 300);
    auto* side = new TPanel(f);
    side->SetParent(f);
    side->SetAlign(alLeft);
    side->SetWidth(150);
    auto* sp = new TdfsSplitter(f);
    sp->SetParent(f);
    sp->SetAlign(alLeft);
    sp->SetLeft(150);
    auto* rest = new TPanel(f);
    rest->SetParent(f);
    rest->SetAlign(alClient);
    ASSERT_EQ(sp->SizedControl(), side);
    std::vector<std::string> log;
    sp->OnMaximize = [&](TObject*) { log.push_back("max"); };
    sp->OnRestore = [&](TObject*) { log.push_back("restore"); };
    sp->SetMaximized(true);
    EXPECT_TRUE(sp->Maximized());
    EXPECT_EQ(side->Width(), 0);
    EXPECT_EQ(sp->RestorePos(), 150);
    EXPECT_EQ(rest->Left(), sp->Width());
    sp->SetMaximized(false);
    EXPECT_EQ(side->Width(), 150);
    EXPECT_EQ(rest->Left(), 150 + sp->Width());
    EXPECT_EQ(log, (std::vector<std::string>{"max", "restore"}));
    // Without the button, only code collapses it.
    sp->SetShowButton(false);
    EXPECT_EQ(sp->ButtonRect().Width(), 0);
    f->Free();
}

TEST(DfsStatusBar, GlyphPanelsAndSimpleText) {
    auto* f = new TForm(nullptr);
    auto* s = new TdfsStatusBar(f);
    s->SetParent(f);
    s->SetAlign(alBottom);
    s->Panels()->Add()->SetText("Linia: 1");
    s->Panels()->Add()->SetText("Zmieniony");
    TBitmap g;
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::green);
    g.SetImage(img);
    s->SetPanelGlyph(1, &g);
    ASSERT_NE(s->PanelGlyph(1), nullptr);
    f->Show();
    QApplication::processEvents();
    QImage shot = s->Widget()->grab().toImage();
    TRect r = s->PanelRect(1);
    bool green = false;
    for (int x = r.Left; x < r.Left + 14; ++x)
        for (int y = r.Top; y < r.Bottom; ++y) green |= shot.pixelColor(x, y) == QColor(Qt::green);
    EXPECT_TRUE(green);
    s->SetPanelGlyph(1, nullptr);
    EXPECT_EQ(s->PanelGlyph(1), nullptr);
    s->SetSimplePanel(true);
    s->SetSimpleText("Gotowe");
    EXPECT_EQ(s->SimpleText(), "Gotowe");
    f->Free();
}

TEST(DfsColorButton, PaletteChoiceChangesTheValue) {
    auto* f = new TForm(nullptr);
    auto* b = new TdfsColorButton(f);
    b->SetParent(f);
    int changes = 0;
    b->OnChange = [&](TObject*) { ++changes; };
    EXPECT_EQ(b->PaletteColors().size(), 16u);
    b->PickColor(clRed);
    EXPECT_EQ(b->Value(), clRed);
    b->PickColor(clRed);
    EXPECT_EQ(changes, 1);
    f->Show();
    QApplication::processEvents();
    QImage shot = b->Widget()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(8, b->Height() / 2), QColor(255, 0, 0));
    f->Free();
}

TEST(DfsSystemImageList, OneImagePerFileKind) {
    auto* f = new TForm(nullptr);
    auto* l = new TdfsSystemImageList(f);
    int html = l->GetImageIndex("/x/a.html");
    EXPECT_EQ(l->GetImageIndex("/y/b.html"), html);
    int folder = l->GetImageIndex("/x", true);
    EXPECT_NE(folder, html);
    EXPECT_EQ(l->Count(), 2);
    EXPECT_EQ(l->Image(folder).width(), 16);
    f->Free();
}

TEST(ShellTree, FillsFoldersWhenExpandedAndFindsAPath) {
    fs::path root = fs::temp_directory_path() / ("korvane-tree-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "b" / "deep");
    fs::create_directories(root / "A");
    fs::create_directories(root / ".hidden");
    std::ofstream(root / "file.txt") << "x";
    auto* f = new TForm(nullptr);
    auto* t = new TShellTree(f);
    t->SetParent(f);
    t->SetRoot(root.string());
    TTreeNode* top = t->Items()->GetFirstNode();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->Count(), 0);
    EXPECT_TRUE(top->HasChildren());
    EXPECT_FALSE(t->Filled(top));
    top->SetExpanded(true);
    QApplication::processEvents();
    ASSERT_EQ(top->Count(), 2);
    EXPECT_EQ(top->Item(0)->Text(), "A");
    EXPECT_EQ(top->Item(1)->Text(), "b");
    EXPECT_FALSE(top->Item(0)->HasChildren());
    EXPECT_TRUE(top->Item(1)->HasChildren());
    EXPECT_EQ(top->Item(1)->Count(), 0);
    t->SetDirectory((root / "b" / "deep").string());
    EXPECT_EQ(t->Directory(), (root / "b" / "deep").string());
    // A path that goes further than the disk stops at the deepest folder.
    t->SetDirectory((root / "b" / "none").string());
    EXPECT_EQ(t->Directory(), (root / "b").string());
    // A caption on the top node leaves the paths as they were.
    t->SetRootCaption("Snippety");
    EXPECT_EQ(top->Text(), "Snippety");
    EXPECT_EQ(t->PathOf(top), root.string());
    EXPECT_EQ(t->Directory(), (root / "b").string());
    t->Refresh();
    EXPECT_EQ(t->Items()->GetFirstNode()->Text(), "Snippety");
    EXPECT_EQ(t->Directory(), (root / "b").string());

    auto* list = new TLsFilelistView26(f);
    list->SetParent(f);
    list->SetDirectory(root.string());
    ASSERT_EQ(list->Items()->Count(), 1);
    EXPECT_EQ(list->Items()->Item(0)->Caption(), "file.txt");
    list->SetMask("*.html");
    EXPECT_EQ(list->Items()->Count(), 0);
    f->Free();
    fs::remove_all(root);
}

// Whether a folder shows an expand mark: every kind of entry, with and
// without hidden folders, against what Qt's own folder listing says.
TEST(ShellTree, ExpandMarkOnlyForFoldersWithSubfolders) {
    const fs::path base = fs::temp_directory_path() / ("korvane-marks-" + std::to_string(::getpid()));
    fs::remove_all(base);
    struct Row {
        const char* name;
        std::function<void(const fs::path&)> make;
        bool plain, withHidden;
    };
    const Row rows[] = {
        {"empty", [](const fs::path&) {}, false, false},
        {"files only",
         [](const fs::path& d) {
             for (int i = 0; i < 300; ++i) std::ofstream(d / ("f" + std::to_string(i))) << "x";
         },
         false, false},
        {"a folder after many files",
         [](const fs::path& d) {
             for (int i = 0; i < 300; ++i) std::ofstream(d / ("f" + std::to_string(i))) << "x";
             fs::create_directory(d / "zz");
         },
         true, true},
        {"a hidden folder only", [](const fs::path& d) { fs::create_directory(d / ".git"); }, false,
         true},
        {"a hidden file only", [](const fs::path& d) { std::ofstream(d / ".rc") << "x"; }, false,
         false},
        {"a link to a folder",
         [](const fs::path& d) {
             fs::create_directory(d.parent_path() / (d.filename().string() + "-target"));
             fs::create_directory_symlink(d.parent_path() / (d.filename().string() + "-target"),
                                          d / "link");
         },
         true, true},
        {"a link to a file",
         [](const fs::path& d) {
             std::ofstream(d / "file") << "x";
             fs::create_symlink(d / "file", d / "link");
         },
         false, false},
        {"a broken link", [](const fs::path& d) { fs::create_symlink(d / "nowhere", d / "link"); },
         false, false},
        {"a pipe", [](const fs::path& d) { ::mkfifo((d / "pipe").c_str(), 0600); }, false, false},
        {"a hidden link to a folder",
         [](const fs::path& d) { fs::create_directory_symlink(d.parent_path(), d / ".up"); }, false,
         true},
        {"names like the dot entries",
         [](const fs::path& d) {
             fs::create_directory(d / "...");
         },
         false, true},
    };
    auto* f = new TForm(nullptr);
    int n = 0;
    for (const Row& r : rows) {
        const fs::path d = base / ("case" + std::to_string(n++));
        fs::create_directories(d);
        r.make(d);
        for (bool hidden : {false, true}) {
            auto* t = new TShellTree(f);
            t->SetShowHidden(hidden);
            t->SetRoot(d.string());
            QDir::Filters filter = QDir::Dirs | QDir::NoDotAndDotDot;
            if (hidden) filter |= QDir::Hidden;
            const bool qt = !QDir(QString::fromStdString(d.string())).entryList(filter).isEmpty();
            EXPECT_EQ(qt, hidden ? r.withHidden : r.plain) << r.name << " hidden " << hidden;
            EXPECT_EQ(t->Items()->GetFirstNode()->HasChildren(), qt) << r.name << " hidden " << hidden;
            t->Free();
        }
    }
    // A folder that cannot be read, or is gone, has no mark.
    auto* t = new TShellTree(f);
    t->SetRoot((base / "gone").string());
    EXPECT_FALSE(t->Items()->GetFirstNode()->HasChildren());
    f->Free();
    fs::remove_all(base);
}
