// The picture work of the image and document-information dialogs on real files
// beside a real document.
#include "platform/rtl/Files.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "shell/forms/MainFormSupport.h"
#include "shell/forms/PictureFiles.h"
#include "tests/shell_forms/DialogQueue.h"
#include "tests/shell_forms/ShellFormsTestSupport.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <filesystem>

namespace {

std::string jpeg(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, w, h, QColor(20, 120, 200));
    p.fillRect(0, 0, w / 2, h / 2, QColor(250, 200, 10));
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes.toStdString();
}

std::string png(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

QSize sizeOf(const std::string& file) {
    return QImage(QString::fromStdString(file)).size();
}

class PictureFiles : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        queue_ = std::make_unique<DialogQueue>();
        open(file("www/index.html", "<html></html>"));
    }
    void TearDown() override {
        queue_.reset();
        MainFormTest::TearDown();
    }
    void onMessage(const std::string& caption, const std::string& text, int result) {
        queue_->message(caption, text, result);
    }
    std::unique_ptr<DialogQueue> queue_;
};

TEST_F(PictureFiles, ConversionToGifAsksBeforeReplacing) {
    const std::string foto = file("www/foto.jpg", jpeg(64, 48));
    const TIndexedPicture reduced =
        ReduceColors(RgbPictureOf(QImage(QString::fromStdString(foto))), TColorReduction::Netscape);
    EXPECT_EQ(ImageOf(reduced).size(), QSize(64, 48));
    EXPECT_EQ(ConvertToGifFile(reduced, foto), tmp_ / "www/foto.gif");
    EXPECT_EQ(sizeOf(tmp_ / "www/foto.gif"), QSize(64, 48));

    const std::string question = w("Plik \"") + tmp_ / "www/foto.gif" + w("\" już istnieje. Czy chcesz go zastąpić?");
    TempFolder::write(tmp_ / "www/foto.gif", "old");
    onMessage(w("Potwierdź"), question, IDNO);
    EXPECT_EQ(ConvertToGifFile(reduced, foto), "");
    EXPECT_EQ(TempFolder::read(tmp_ / "www/foto.gif"), "old");
    onMessage(w("Potwierdź"), question, IDYES);
    EXPECT_EQ(ConvertToGifFile(reduced, foto), tmp_ / "www/foto.gif");
    EXPECT_EQ(sizeOf(tmp_ / "www/foto.gif"), QSize(64, 48));
}

TEST_F(PictureFiles, FailedWriteIsReported) {
    const std::string foto = file("www/foto.jpg", jpeg(8, 8));
    // A folder in the way of the file: the write fails whoever runs it.
    std::filesystem::create_directories(tmp_ / "www/foto.gif/x");
    const TIndexedPicture reduced =
        ReduceColors(RgbPictureOf(QImage(QString::fromStdString(foto))), TColorReduction::Windows20);
    queue_->on([&](TDialogRequest& r) {
        // Whether the folder counts as an existing file or not, the end is an error.
        if (r.caption == w("Potwierdź")) {
            r.result = IDYES;
            onMessage(w("Błąd"), w("Nie można zapisać pliku \"") + tmp_ / "www/foto.gif" + "\"!", IDOK);
            return;
        }
        EXPECT_EQ(r.caption, w("Błąd"));
        EXPECT_EQ(r.text, w("Nie można zapisać pliku \"") + tmp_ / "www/foto.gif" + "\"!");
        r.result = IDOK;
    });
    EXPECT_EQ(ConvertToGifFile(reduced, foto), "");
    EXPECT_TRUE(std::filesystem::is_directory(tmp_ / "www/foto.gif"));
}

TEST_F(PictureFiles, Thumbnails) {
    const std::string foto = file("www/foto.jpg", jpeg(640, 480));
    EXPECT_EQ(MakeThumbnail(foto), tmp_ / "www/small_foto.gif");
    EXPECT_EQ(sizeOf(tmp_ / "www/small_foto.gif"), QSize(100, 75));
    const std::string broken = file("www/broken.jpg", "not a picture");
    onMessage(w("Błąd"), w("Nie można odczytać obrazka \"") + broken + "\"!", IDOK);
    EXPECT_EQ(MakeThumbnail(broken), "");
    EXPECT_FALSE(std::filesystem::exists(tmp_ / "www/small_broken.gif"));
}

TEST_F(PictureFiles, ListedPicturePreview) {
    TImage preview(nullptr);
    struct Case {
        const char* name;
        std::string bytes;
        bool shown;
    } cases[] = {
        {"a.JPEG", jpeg(30, 20), true},
        {"b.jpg", jpeg(30, 20), true},
        {"c.PNG", png(30, 20), false},
        {"d.css", "p {}", false},
        {"e.jpg", "not a picture", false},
    };
    for (const Case& c : cases) {
        // A picture shown before, so clearing is seen.
        preview.Picture()->LoadFromFile(file("www/seen.jpg", jpeg(5, 5)));
        EXPECT_EQ(ShowListedPicture(&preview, file(std::string("www/") + c.name, c.bytes)), c.shown) << c.name;
        EXPECT_EQ(preview.Picture()->Width(), c.shown ? 30 : 0) << c.name;
    }
}

} // namespace

#include "shell/forms/ImageUnit.h"

namespace {

class ImageDialogPictures : public PictureFiles {
protected:
    void onImageDialog(std::function<void(TformIMG*)> f) {
        queue_->on([f](TDialogRequest& r) {
            ASSERT_EQ(int(r.kind), int(TDialogKind::Form)) << r.caption;
            EXPECT_EQ(r.caption, "Obrazek");
            f(dynamic_cast<TformIMG*>(r.dialog));
        });
    }
};

TEST_F(ImageDialogPictures, PictureInsertionBesideTheDocument) {
    const std::string foto = file("www/foto.jpg", jpeg(640, 480));
    onImageDialog([](TformIMG* d) {
        EXPECT_EQ(d->url->Text(), "foto.jpg");
        EXPECT_EQ(d->szerokosc->AsInteger(), 640);
        EXPECT_EQ(d->wysokosc->AsInteger(), 480);
        d->OKButton->Click();
    });
    form_->TextEditor()->SetText("");
    form_->InsertPictureFile(foto);
    EXPECT_EQ(form_->TextEditor()->Text(), "<img src=\"foto.jpg\" border=\"0\" height=\"480\" width=\"640\" />\r\n");
}

TEST_F(ImageDialogPictures, ConversionAndThumbnailOnTheDialog) {
    const std::string foto = file("www/foto.jpg", jpeg(64, 48));
    TformIMG d(nullptr);
    d.UsePicture(foto);
    d.Href->SetText("");
    // The conversion page only for ".jpg".
    bool allow = true;
    d.PageControl1Changing(nullptr, allow);
    EXPECT_TRUE(allow);
    d.ListBox1->SetItemIndex(4);
    d.ListBox1Click(nullptr);
    EXPECT_EQ(d.Image1->Picture()->Width(), 64);
    d.Konwertuj(nullptr);
    EXPECT_EQ(d.url->Text(), "foto.gif");
    EXPECT_EQ(sizeOf(tmp_ / "www/foto.gif"), QSize(64, 48));
    allow = true;
    d.PageControl1Changing(nullptr, allow);
    EXPECT_FALSE(allow);

    // The thumbnail links to the picture it shows.
    d.UsePicture(foto);
    d.GenerateMini(nullptr);
    EXPECT_EQ(d.Href->Text(), "foto.jpg");
    EXPECT_EQ(d.url->Text(), "small_foto.gif");
    EXPECT_EQ(d.szerokosc->AsInteger(), 100);
    EXPECT_EQ(d.wysokosc->AsInteger(), 75);

    // A failed write is told and url stays.
    d.UsePicture(foto);
    std::filesystem::remove(tmp_ / "www/small_foto.gif");
    std::filesystem::create_directories(tmp_ / "www/small_foto.gif/x");
    queue_->on([&](TDialogRequest& r) {
        if (r.caption == w("Potwierdź")) {
            r.result = IDYES;
            onMessage(w("Błąd"), w("Nie można zapisać pliku \"") + tmp_ / "www/small_foto.gif" + "\"!", IDOK);
            return;
        }
        EXPECT_EQ(r.caption, w("Błąd"));
        r.result = IDOK;
    });
    d.Href->SetText("inny.html");
    d.GenerateMini(nullptr);
    EXPECT_EQ(d.url->Text(), "foto.jpg");
    EXPECT_EQ(d.Href->Text(), "inny.html");
}

} // namespace

#include "platform/vcl/ListView.h"
#include "shell/forms/ColdFusionUnit.h"

namespace {

TEST_F(PictureFiles, DocumentInformationPreview) {
    TformColdFusion d(nullptr);
    EXPECT_EQ(d.StaticText3->Caption(), "brak");
    EXPECT_EQ(d.StaticText4->Caption(), "0");
    EXPECT_EQ(d.StaticText4->BorderStyle(), sbsSunken);
    EXPECT_EQ(d.AnulujButton->ModalResult(), mrCancel);
    struct Case {
        const char* name;
        std::string bytes;
        int width; // 0: the preview is cleared
    } cases[] = {
        {"a.JPEG", jpeg(30, 20), 30}, {"c.PNG", png(30, 20), 0}, {"g.jpg", jpeg(12, 9), 12},
        {"d.css", "p {}", 0},         {"e.gif", "GIF89a", 0},
    };
    for (const Case& c : cases) {
        TListItem* row = d.ListView1->Items()->Add();
        row->SetCaption(file(std::string("www/") + c.name, c.bytes));
        row->SubItems()->Add("1 KB");
    }
    for (int i = 0; i < 5; ++i) {
        d.ListView1->SetSelected(d.ListView1->Items()->Item(i));
        EXPECT_EQ(d.Image1->Picture()->Width(), cases[i].width) << cases[i].name;
    }
}

} // namespace
