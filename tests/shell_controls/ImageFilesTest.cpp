#include "shell/controls/ImageFiles.h"
#include "platform/vcl/ComCtrls.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <QImage>

namespace fs = std::filesystem;

TEST(ImageFiles, PicturesByIndexWithEmptyGaps) {
    fs::path dir = fs::temp_directory_path() / ("korvane-img-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QString::fromStdString((dir / "002.png").string())));
    QImage big(32, 32, QImage::Format_ARGB32);
    big.fill(Qt::blue);
    ASSERT_TRUE(big.save(QString::fromStdString((dir / "5.png").string())));
    // Not pictures of the list.
    ASSERT_TRUE(red.save(QString::fromStdString((dir / "name.png").string())));
    TImageList list(nullptr);
    EXPECT_EQ(FillImageListFromFolder(list, dir.string()), 2);
    ASSERT_EQ(list.Count(), 6);
    EXPECT_EQ(qAlpha(list.Image(0).pixel(3, 3)), 0);
    EXPECT_EQ(QColor(list.Image(2).pixel(3, 3)), QColor(Qt::red));
    // A bigger picture is scaled to the list's size.
    EXPECT_EQ(list.Image(5).width(), 16);
    EXPECT_EQ(QColor(list.Image(5).pixel(8, 8)), QColor(Qt::blue));
    TImageList none(nullptr);
    EXPECT_EQ(FillImageListFromFolder(none, (dir / "missing").string()), 0);
    EXPECT_EQ(none.Count(), 0);
    fs::remove_all(dir);
}
