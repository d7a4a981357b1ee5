// The picture work of the image, Flash and document-information dialogs on real
// files beside a real document.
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

#include <zlib.h>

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

// An SWF header with the frame 0..xmax by 0..ymax twips (Nbits 15).
std::string swf(bool compressed, uint32_t xmax, uint32_t ymax) {
    std::vector<bool> bits;
    auto put = [&](uint32_t v, int n) {
        for (int i = n - 1; i >= 0; --i) bits.push_back((v >> i) & 1);
    };
    put(15, 5);
    for (uint32_t v : {0u, xmax, 0u, ymax}) put(v, 15);
    std::string rect((bits.size() + 7) / 8, '\0');
    for (size_t i = 0; i < bits.size(); ++i)
        if (bits[i]) rect[i / 8] = char(uint8_t(rect[i / 8]) | (0x80 >> (i % 8)));
    std::string body = rect + std::string(30, '\x01');
    if (compressed) {
        uLongf n = compressBound(uLong(body.size()));
        std::string packed(n, '\0');
        compress(reinterpret_cast<Bytef*>(packed.data()), &n, reinterpret_cast<const Bytef*>(body.data()),
                 uLong(body.size()));
        packed.resize(n);
        body = packed;
    }
    return std::string(compressed ? "CWS" : "FWS") + std::string("\x06\x00\x00\x00\x00", 5) + body;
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
    void onOpen(const std::string& fileName, int result) {
        queue_->on([=](TDialogRequest& r) {
            ASSERT_EQ(int(r.kind), int(TDialogKind::Open));
            auto* d = dynamic_cast<TOpenDialog*>(r.dialog);
            EXPECT_EQ(d->Filter(), "Pliki SWF|*.swf;");
            d->Files()->Clear();
            d->SetFileName(fileName);
            r.result = result;
        });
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

TEST_F(PictureFiles, FlashFileChooser) {
    TOpenDialog* dialog = form_->OpenDialog;
    dialog->SetFilter("Wszystkie|*.*");
    struct Case {
        const char* what;
        std::string bytes;
        int result;
        std::string url;
        int width, height;
    } cases[] = {
        {"stored", swf(false, 11000, 8000), 1, "m.swf", 550, 400},
        {"compressed", swf(true, 2000, 1000), 1, "m.swf", 100, 50},
        {"short", "FWS\x06", 1, "m.swf", 7, 9},
        {"foreign", std::string("GIF89a") + std::string(40, '\0'), 1, "m.swf", 7, 9},
        {"cancelled", swf(false, 11000, 8000), 0, "old.swf", 7, 9},
    };
    for (const Case& c : cases) {
        const std::string movie = file("www/m.swf", c.bytes);
        onOpen(movie, c.result);
        std::string url = "old.swf";
        int width = 7, height = 9;
        EXPECT_EQ(ChooseFlashFile(dialog, url, width, height), c.result == 1) << c.what;
        EXPECT_EQ(url, c.url) << c.what;
        EXPECT_EQ(width, c.width) << c.what;
        EXPECT_EQ(height, c.height) << c.what;
        EXPECT_EQ(dialog->Filter(), "Wszystkie|*.*") << c.what;
    }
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
