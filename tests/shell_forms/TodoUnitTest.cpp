#include "ShellFormsTestSupport.h"

#include "platform/controls/ShellTree.h"
#include "platform/vcl/ListView.h"
#include "shell/forms/TodoUnit.h"

#include <QApplication>
#include <QTreeWidget>

namespace {
class TodoTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        form_->TodayText = [] { return std::string("07.03.2004"); };
    }
    std::string tasksFile() const { return ProgramDir() + "Settings/Tasks.def"; }
    // Where picture stands in the row of item as the list paints it, blended
    // onto the row's background (x < 0: nowhere in the row's first 48 pixels).
    static int pictureAt(const QImage& shot, const QRect& row, const QImage& picture) {
        const QColor bg = shot.pixelColor(row.right() - 2, row.top() + 1);
        auto blended = [&](int x, int y) {
            const QColor c = picture.pixelColor(x, y);
            const double a = c.alphaF();
            return QColor::fromRgbF(float(c.redF() * a + bg.redF() * (1 - a)),
                                    float(c.greenF() * a + bg.greenF() * (1 - a)),
                                    float(c.blueF() * a + bg.blueF() * (1 - a)));
        };
        for (int top = row.top(); top + picture.height() <= row.bottom() + 1; ++top)
            for (int left = row.left(); left < row.left() + 48; ++left) {
                bool same = true;
                for (int y = 0; same && y < picture.height(); ++y)
                    for (int x = 0; same && x < picture.width(); ++x) {
                        const QColor want = blended(x, y), got = shot.pixelColor(left + x, top + y);
                        same = std::abs(want.red() - got.red()) <= 8 &&
                               std::abs(want.green() - got.green()) <= 8 &&
                               std::abs(want.blue() - got.blue()) <= 8;
                    }
                if (same) return left - row.left();
            }
        return -1;
    }
    std::vector<std::string> rows() const {
        std::vector<std::string> v;
        for (int i = 0; i < form_->Zadania->Items()->Count(); ++i) {
            TListItem* it = form_->Zadania->Items()->Item(i);
            std::string r = std::to_string(it->StateIndex()) + "|" + it->Caption();
            for (int k = 0; k < it->SubItems()->Count(); ++k) r += "|" + (*it->SubItems())[k];
            v.push_back(r);
        }
        return v;
    }
};
} // namespace

TEST_F(TodoTest, TasksAreWrittenAndReadBack) {
    TempFolder::write(osPath(tasksFile()),
                      "@skipped\r\n-1,a,b\r\n@07.03.2004\r\n@/x.html\r\n@12\r\n3,gotowe\r\n@1.1.2005\r\n");
    form_->LoadTasks();
    EXPECT_EQ(rows(), (std::vector<std::string>{"-1|a,b|07.03.2004|/x.html|12", "3|gotowe|1.1.2005"}));
    form_->Zadania->Items()->Item(1)->SetCaption("two\r\nlines");
    form_->SaveTasks();
    EXPECT_EQ(TempFolder::read(osPath(tasksFile())),
              "-1,a,b\r\n@07.03.2004\r\n@/x.html\r\n@12\r\n3,twolines\r\n@1.1.2005\r\n");
    std::filesystem::remove(osPath(tasksFile()));
    form_->LoadTasks();
    EXPECT_TRUE(rows().empty());
}

TEST_F(TodoTest, NewTasksFromTheEditorAndFromTheFileList) {
    const std::string doc = file("doc.html", "a\r\nb\r\nc\r\n");
    open(doc);
    form_->TextEditor()->SetCaretXY({1, 3});
    form_->mNoweZadanie(nullptr);
    EXPECT_EQ(form_->PageControl1->ActivePage()->Caption(), "Zadania");
    EXPECT_EQ(rows(), (std::vector<std::string>{"-1||07.03.2004|" + doc + "|3"}));

    form_->Katalogi->SetDirectory(tmp_.path());
    form_->cbFilters->SetItemIndex(0);
    form_->KatalogiChange(form_->Katalogi);
    ASSERT_EQ(form_->Pliki->Items()->Count(), 1);
    form_->Pliki->Items()->Item(0)->SetSelected(true);
    bool accept = false;
    form_->ZadaniaDragOver(form_->Zadania, nullptr, 0, 0, dsDragMove, accept);
    EXPECT_TRUE(accept);
    form_->ZadaniaDragDrop(form_->Zadania, form_->Wynik, 0, 0); // not from the file list
    EXPECT_EQ(rows().size(), 1u);
    form_->ZadaniaDragDrop(form_->Zadania, form_->Pliki, 0, 0);
    ASSERT_EQ(rows().size(), 2u);
    EXPECT_EQ(rows()[1], "-1||07.03.2004|" + doc + "|0");
}

TEST_F(TodoTest, DoubleClickOpensOrActivatesTheDocumentAtTheLine) {
    const std::string a = file("a.html", "1\r\n2\r\n3\r\n4\r\n5\r\n"), b = file("b.html", "x\r\ny\r\n");
    TempFolder::write(osPath(tasksFile()), "1,in a\r\n@d\r\n@" + a + "\r\n@4\r\n2,in b\r\n@d\r\n@" + b +
                                               "\r\n@0\r\n-1,gone\r\n@d\r\n@" + (tmp_ / "gone.html") +
                                               "\r\n@1\r\n");
    form_->LoadTasks();
    open(b);
    form_->Zadania->SetSelected(form_->Zadania->Items()->Item(0));
    form_->ZadaniaDblClick(nullptr);
    ASSERT_EQ(pages(), 2);
    EXPECT_EQ(form_->Edytor->ActivePage()->Hint(), a);
    EXPECT_EQ(form_->TextEditor()->CaretY(), 4);
    EXPECT_EQ(form_->PageControl1->ActivePageIndex(), 0);

    form_->Zadania->SetSelected(form_->Zadania->Items()->Item(1));
    form_->ZadaniaDblClick(nullptr);
    EXPECT_EQ(pages(), 2) << "the open tab is activated";
    EXPECT_EQ(form_->Edytor->ActivePage()->Hint(), b);
    EXPECT_EQ(form_->TextEditor()->CaretY(), 1) << "line 0 puts the caret on the first line";

    form_->Zadania->SetSelected(form_->Zadania->Items()->Item(2));
    form_->ZadaniaDblClick(nullptr);
    EXPECT_EQ(pages(), 2);
    EXPECT_EQ(form_->Edytor->ActivePage()->Hint(), b);
}

TEST_F(TodoTest, MarksDeleteAndSorting) {
    TempFolder::write(osPath(tasksFile()),
                      "-1,b\r\n@02.01.2004\r\n@/d\r\n@10\r\n-1,a\r\n@01.01.2004\r\n@/d\r\n@9\r\n");
    form_->LoadTasks();
    form_->Zadania->SetSelected(form_->Zadania->Items()->Item(0));
    TMenuItem* menu = form_->PopupMenu29->Items();
    ASSERT_EQ(menu->Count(), 3);
    menu->Items(1)->Click(); // "Wysoki"
    EXPECT_EQ(form_->Zadania->Items()->Item(0)->StateIndex(), 1);
    menu->Items(2)->Click(); // "Niski"
    EXPECT_EQ(form_->Zadania->Items()->Item(0)->StateIndex(), 2);
    form_->ToolbarButton97158Click(nullptr);
    EXPECT_EQ(form_->Zadania->Items()->Item(0)->StateIndex(), 3);
    menu->Items(0)->Click(); // "Normalny"
    EXPECT_EQ(form_->Zadania->Items()->Item(0)->StateIndex(), -1);

    // "Linia" by value, ascending on every click.
    for (int click = 0; click < 2; ++click) {
        form_->Zadania->OnColumnClick(form_->Zadania, form_->Zadania->Columns()->Items(3));
        EXPECT_EQ(form_->Zadania->Items()->Item(0)->Caption(), "a") << click;
    }
    form_->Zadania->OnColumnClick(form_->Zadania, form_->Zadania->Columns()->Items(0));
    EXPECT_EQ(form_->Zadania->Items()->Item(0)->Caption(), "a");

    form_->Zadania->SetSelected(form_->Zadania->Items()->Item(1));
    uint16_t del = 46;
    form_->ZadaniaKeyUp(form_->Zadania, del, 0);
    EXPECT_EQ(rows().size(), 1u);
    EXPECT_EQ(form_->Zadania->Items()->Item(0)->Caption(), "a");
}

// The main window made with the shipped pictures.
class TodoPicturesTest : public TodoTest {
protected:
    void SetUp() override {
        ::setenv("KORVANE_DATA", KORVANE_SHARE_DIR, 1);
        TodoTest::SetUp();
    }
};

TEST_F(TodoPicturesTest, EachMarkIsDrawnWithItsPicture) {
    ASSERT_GE(form_->ImageList9->Count(), 4);
    EXPECT_EQ(form_->Zadania->StateImages(), form_->ImageList9);
    TempFolder::write(osPath(tasksFile()),
                      "-1,normal\r\n1,high\r\n2,low\r\n3,done\r\n-1,later\r\n");
    form_->LoadTasks();
    form_->Show();
    form_->PageControl1->SetActivePage(
        dynamic_cast<TTabSheet*>(form_->FindComponent("TasksSheet")));
    // The last task gets its mark from the priority menu, as a user gives it.
    form_->Zadania->SetSelected(form_->Zadania->Items()->Item(4));
    form_->PopupMenu29->Items()->Items(1)->Click(); // "Wysoki"
    auto* tree = static_cast<QTreeWidget*>(form_->Zadania->Widget());
    tree->clearSelection();
    QApplication::processEvents();
    const QImage shot = tree->viewport()->grab().toImage();
    const struct {
        const char* caption;
        int mark;
    } cases[] = {{"normal", -1}, {"high", 1}, {"low", 2}, {"done", 3}, {"later", 1}};
    for (int i = 0; i < 5; ++i) {
        TListItem* item = form_->Zadania->Items()->Item(i);
        ASSERT_EQ(item->Caption(), cases[i].caption);
        ASSERT_EQ(item->StateIndex(), cases[i].mark);
        const QRect row = tree->visualItemRect(item->QtItem());
        ASSERT_FALSE(row.isEmpty()) << cases[i].caption;
        for (int picture = 1; picture <= 3; ++picture) {
            const int at = pictureAt(shot, row, form_->ImageList9->Image(picture));
            if (picture == cases[i].mark)
                EXPECT_GE(at, 0) << cases[i].caption << " shows picture " << picture;
            else
                EXPECT_LT(at, 0) << cases[i].caption << " does not show picture " << picture;
        }
    }
}
