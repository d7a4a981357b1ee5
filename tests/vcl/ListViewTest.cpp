#include "platform/vcl/ListView.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"

#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>

TEST(ListView, ReportRowsWithSubItemsAndSorting) {
    auto* f = new TForm(nullptr);
    auto* lv = new TListView(f);
    lv->SetParent(f);
    lv->SetViewStyle(vsReport);
    lv->Columns()->Add()->SetCaption("Plik");
    lv->Columns()->Add()->SetCaption("Znak");
    for (const char* name : {"b.html", "C.html", "a.html"}) {
        TListItem* it = lv->Items()->Add();
        it->SetCaption(name);
        it->SubItems()->Add(std::string("pos-") + name);
    }
    auto* tree = static_cast<QTreeWidget*>(lv->Widget());
    EXPECT_EQ(tree->topLevelItemCount(), 3);
    EXPECT_EQ(tree->columnCount(), 2);
    EXPECT_EQ(tree->topLevelItem(0)->text(1).toStdString(), "pos-b.html");
    // Default sort: caption without regard to case; OnCompare when set.
    lv->AlphaSort();
    EXPECT_EQ(lv->Items()->Item(0)->Caption(), "a.html");
    EXPECT_EQ(lv->Items()->Item(2)->Caption(), "C.html");
    EXPECT_EQ(tree->topLevelItem(0)->text(0).toStdString(), "a.html");
    lv->OnCompare = [](TObject*, TListItem* a, TListItem* b, int, int& r) {
        r = -AnsiCompareText(a->SubItems()->Strings(0), b->SubItems()->Strings(0));
    };
    lv->AlphaSort();
    EXPECT_EQ(lv->Items()->Item(0)->Caption(), "C.html");
    // Selection and its event.
    TListItem* picked = nullptr;
    lv->OnSelectItem = [&](TObject*, TListItem* item, bool selected) {
        if (selected) picked = item;
    };
    lv->SetSelected(lv->Items()->Item(1));
    EXPECT_EQ(lv->Selected(), lv->Items()->Item(1));
    EXPECT_EQ(picked, lv->Items()->Item(1));
    EXPECT_EQ(lv->FindCaption(0, "A.HTML", false, true, false), lv->Items()->Item(2));
    // Deleting an item takes its row away.
    lv->Items()->Item(0)->Delete();
    EXPECT_EQ(lv->Items()->Count(), 2);
    EXPECT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_THROW(lv->Items()->Item(5), EListError);
    f->Free();
}

TEST(ListView, ColumnsFromAFormFile) {
    const std::string text =
        "object Form1: TForm\r\n"
        "  object Wynik: TListView\r\n"
        "    Columns = <\r\n"
        "      item\r\n        Caption = 'Plik'\r\n        Width = 500\r\n      end\r\n"
        "      item\r\n        Caption = 'Znak'\r\n        Width = 70\r\n      end>\r\n"
        "    GridLines = True\r\n"
        "    RowSelect = True\r\n"
        "    ViewStyle = vsReport\r\n"
        "  end\r\n"
        "end\r\n";
    auto* f = new TForm(nullptr);
    ReadComponentFromString(text, f);
    auto* lv = dynamic_cast<TListView*>(f->FindComponent("Wynik"));
    ASSERT_NE(lv, nullptr);
    ASSERT_EQ(lv->Columns()->Count(), 2);
    EXPECT_EQ(lv->Columns()->Items(1)->Caption(), "Znak");
    auto* tree = static_cast<QTreeWidget*>(lv->Widget());
    EXPECT_EQ(tree->header()->sectionSize(0), 500);
    EXPECT_TRUE(lv->RowSelect());
    f->Free();
}

TEST(TreeView, NodesChildrenAndStateIndex) {
    auto* f = new TForm(nullptr);
    auto* tv = new TTreeView(f);
    tv->SetParent(f);
    TTreeNodes* n = tv->Items();
    TTreeNode* general = n->Add(nullptr, "Ogólne");
    general->SetStateIndex(1);
    TTreeNode* editor = n->AddChild(general, "Edytor");
    editor->SetStateIndex(2);
    n->AddChild(general, "Kolory");
    TTreeNode* ftp = n->Add(general, "FTP");
    EXPECT_EQ(n->Count(), 4);
    EXPECT_EQ(n->Item(1), editor);
    EXPECT_EQ(n->Item(3), ftp);
    EXPECT_EQ(editor->Level(), 1);
    EXPECT_EQ(editor->Parent(), general);
    EXPECT_EQ(general->GetNextSibling(), ftp);
    EXPECT_EQ(ftp->AbsoluteIndex(), 3);
    std::vector<int> changes;
    tv->OnChange = [&](TObject*, TTreeNode* node) {
        changes.push_back(node ? node->StateIndex() : -1);
    };
    tv->SetSelected(editor);
    EXPECT_EQ(tv->Selected(), editor);
    EXPECT_EQ(changes, std::vector<int>{2});
    editor->Delete();
    EXPECT_EQ(tv->Selected(), nullptr);
    EXPECT_EQ(general->Count(), 1);
    general->Delete();
    EXPECT_EQ(n->Count(), 1);
    EXPECT_EQ(static_cast<QTreeWidget*>(tv->Widget())->topLevelItemCount(), 1);
    f->Free();
}

TEST(TreeView, InPlaceEditingAskedAndReported) {
    auto* f = new TForm(nullptr);
    auto* tv = new TTreeView(f);
    tv->SetParent(f);
    tv->SetBounds(0, 0, 200, 200);
    f->Show();
    TTreeNode* root = tv->Items()->Add(nullptr, "root");
    TTreeNode* child = tv->Items()->AddChild(root, "child");
    // Without handlers nothing is edited in place.
    EXPECT_FALSE(child->EditText());
    std::vector<std::string> asked;
    tv->OnEditing = [&](TObject*, TTreeNode* n, bool& allow) {
        asked.push_back(n->Text());
        allow = n->Parent() != nullptr;
    };
    std::string edited;
    tv->OnEdited = [&](TObject*, TTreeNode*, std::string& s) {
        edited = s;
        s += "!";
    };
    EXPECT_FALSE(root->EditText());
    EXPECT_FALSE(tv->IsEditing());
    ASSERT_TRUE(child->EditText());
    auto* line = tv->Widget()->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    line->setText(QString::fromUtf8("nowy \xc5\xbc"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(line, &enter);
    QApplication::processEvents();
    EXPECT_EQ(asked, (std::vector<std::string>{"root", "child"}));
    EXPECT_EQ(edited, "nowy \xbf");
    EXPECT_EQ(child->Text(), "nowy \xbf!");
    EXPECT_FALSE(tv->IsEditing());
    // Read-only trees do not edit.
    tv->SetReadOnly(true);
    EXPECT_FALSE(child->EditText());
    f->Free();
}

namespace {
// One 16 x 16 picture per colour.
TImageList* pictures(TComponent* owner, std::initializer_list<Qt::GlobalColor> colours) {
    auto* l = new TImageList(owner);
    for (Qt::GlobalColor c : colours) {
        QImage img(16, 16, QImage::Format_ARGB32);
        img.fill(c);
        TBitmap b;
        b.SetImage(img);
        l->Add(&b);
    }
    return l;
}
} // namespace

TEST(ListView, StatePicturesStandBeforeTheSmallImages) {
    auto* f = new TForm(nullptr);
    auto* lv = new TListView(f);
    lv->SetParent(f);
    lv->SetViewStyle(vsReport);
    lv->Columns()->Add()->SetCaption("Zadanie");
    TImageList* states = pictures(f, {Qt::black, Qt::red, Qt::green});
    TImageList* small = pictures(f, {Qt::blue});
    lv->SetSmallImages(small);
    lv->SetStateImages(states);
    EXPECT_EQ(lv->StateImages(), states);
    const struct {
        int state, image;
        QColor left, right; // what the icon shows at x 8 and x 24
    } cases[] = {{1, 0, Qt::red, Qt::blue},
                 {2, 0, Qt::green, Qt::blue},
                 {-1, 0, Qt::transparent, Qt::blue}, // the state's place stays empty
                 {2, -1, Qt::green, Qt::transparent},
                 {7, 0, Qt::transparent, Qt::blue}}; // no such picture
    for (const auto& c : cases) {
        TListItem* it = lv->Items()->Add();
        it->SetImageIndex(c.image);
        it->SetStateIndex(c.state);
    }
    auto* tree = static_cast<QTreeWidget*>(lv->Widget());
    EXPECT_EQ(tree->iconSize(), QSize(32, 16));
    for (int i = 0; i < 5; ++i) {
        const QImage icon = tree->topLevelItem(i)->icon(0).pixmap(QSize(32, 16)).toImage();
        ASSERT_EQ(icon.size(), QSize(32, 16)) << i;
        EXPECT_EQ(icon.pixelColor(8, 8).rgba(), cases[i].left.rgba()) << i;
        EXPECT_EQ(icon.pixelColor(24, 8).rgba(), cases[i].right.rgba()) << i;
    }
    // A state set later shows at once; without state pictures only the small image.
    lv->Items()->Item(2)->SetStateIndex(1);
    EXPECT_EQ(tree->topLevelItem(2)->icon(0).pixmap(QSize(32, 16)).toImage().pixelColor(8, 8),
              QColor(Qt::red));
    lv->SetStateImages(nullptr);
    const QImage plain = tree->topLevelItem(0)->icon(0).pixmap(QSize(16, 16)).toImage();
    EXPECT_EQ(plain.size(), QSize(16, 16));
    EXPECT_EQ(plain.pixelColor(8, 8), QColor(Qt::blue));
    f->Free();
}
