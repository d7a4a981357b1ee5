#include "platform/vcl/ItemData.h"

#include "platform/os/Paths.h"
#include "platform/rtl/CodePage.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ListView.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

std::string w(const char* utf8) {
    return fromQt(QString::fromUtf8(utf8));
}

const std::string kFixture = std::string(KORVANE_FIXTURES) + "/script_forms/Items1.dfm";

// The binary value of a property of a child object in the fixture.
std::string dataOf(const std::string& object, const std::string& prop) {
    const TDfmObject root = ParseDfm(ReadFileBytes(kFixture));
    for (const auto& c : root.children)
        if (c.name == object)
            for (const auto& p : c.props)
                if (p.name == prop) return p.value.s;
    ADD_FAILURE() << object << "." << prop;
    return {};
}

class ItemDataTest : public ::testing::Test {
protected:
    void SetUp() override { form_ = new TForm(nullptr); }
    void TearDown() override { form_->Free(); }
    TForm* form_;
};

TEST_F(ItemDataTest, FormFileWithItemsNodesAndImages) {
    ReadComponentFromFile(kFixture, form_);
    auto* list = dynamic_cast<TListView*>(form_->FindComponent("ListView1"));
    auto* tree = dynamic_cast<TTreeView*>(form_->FindComponent("TreeView1"));
    auto* images = dynamic_cast<TImageList*>(form_->FindComponent("ImageList1"));
    ASSERT_TRUE(list && tree && images);

    ASSERT_EQ(list->Items()->Count(), 2);
    EXPECT_EQ(list->Items()->Item(0)->Caption(), "Pierwszy");
    EXPECT_EQ(list->Items()->Item(0)->SubItems()->Text(), "a\r\nb\r\n");
    EXPECT_EQ(list->Items()->Item(0)->ImageIndex(), 0);
    EXPECT_EQ(list->Items()->Item(1)->Caption(), w("Drugi żółw"));
    EXPECT_EQ(list->Items()->Item(1)->ImageIndex(), 1);
    EXPECT_EQ(list->SmallImages(), images);

    ASSERT_EQ(tree->Items()->Count(), 3);
    TTreeNode* root = tree->Items()->GetFirstNode();
    EXPECT_EQ(root->Text(), w("Korzeń"));
    EXPECT_EQ(root->SelectedIndex(), 1);
    ASSERT_EQ(root->Count(), 1);
    EXPECT_EQ(root->Item(0)->Text(), w("Liść"));
    EXPECT_EQ(root->Item(0)->ImageIndex(), 1);
    EXPECT_EQ(root->GetNextSibling()->Text(), "Drugi");

    ASSERT_EQ(images->Count(), 2);
    EXPECT_EQ(images->Width(), 16);
    EXPECT_EQ(images->Height(), 16);
    const QImage& red = images->Image(0);
    const QImage& blue = images->Image(1);
    EXPECT_EQ(red.pixel(8, 8), qRgb(255, 0, 0));
    EXPECT_EQ(blue.pixel(8, 8), qRgb(0, 0, 255));
    EXPECT_EQ(qAlpha(red.pixel(1, 1)), 0) << "the mask makes the corner transparent";
    EXPECT_EQ(qAlpha(blue.pixel(15, 15)), 255);
}

TEST_F(ItemDataTest, CutDataIsAnErrorNotARead) {
    TListView list(nullptr);
    TTreeView tree(nullptr);
    TImageList images(nullptr);
    const std::string items = dataOf("ListView1", "Items.Data");
    const std::string nodes = dataOf("TreeView1", "Items.Data");
    const std::string bitmap = dataOf("ImageList1", "Bitmap");
    for (size_t cut : {size_t(0), size_t(3), size_t(9), items.size() - 1})
        EXPECT_THROW(ReadListItemsData(*list.Items(), items.substr(0, cut)), EItemDataError) << cut;
    for (size_t cut : {size_t(0), size_t(6), size_t(30), nodes.size() - 1})
        EXPECT_THROW(ReadTreeNodesData(*tree.Items(), nodes.substr(0, cut)), EItemDataError) << cut;
    for (size_t cut : {size_t(0), size_t(27), size_t(40), bitmap.size() - 1})
        EXPECT_THROW(ReadImageListData(images, bitmap.substr(0, cut)), EItemDataError) << cut;
    // Counts larger than the bytes could hold.
    std::string huge = nodes;
    huge[3] = '\x7F';
    EXPECT_THROW(ReadTreeNodesData(*tree.Items(), huge), EItemDataError);
    std::string many = items;
    many[7] = '\x7F';
    EXPECT_THROW(ReadListItemsData(*list.Items(), many), EItemDataError);
}

} // namespace
