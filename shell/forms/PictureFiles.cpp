#include "shell/forms/PictureFiles.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "shell/forms/MainFormSupport.h"
#include "shell/Uruchamiacz.h"

#include <algorithm>
#include <cctype>

using mainform::pl;

TRgbPicture RgbPictureOf(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    TRgbPicture p{rgb.width(), rgb.height(), {}};
    p.Pixels.reserve(size_t(p.Width) * size_t(p.Height));
    for (int y = 0; y < rgb.height(); ++y) {
        const uchar* line = rgb.constScanLine(y);
        for (int x = 0; x < rgb.width(); ++x) p.Pixels.push_back({line[3 * x], line[3 * x + 1], line[3 * x + 2]});
    }
    return p;
}

QImage ImageOf(const TIndexedPicture& picture) {
    QImage image(picture.Width, picture.Height, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (TRgb c : picture.Palette) table.push_back(qRgb(c.R, c.G, c.B));
    image.setColorTable(table);
    for (int y = 0; y < picture.Height; ++y)
        std::copy_n(picture.Indices.begin() + ptrdiff_t(y) * picture.Width, picture.Width, image.scanLine(y));
    return image;
}

bool SaveGifAs(const TIndexedPicture& picture, const std::string& fileName) {
    if (FileExists(fileName) &&
        Application->MessageBox(pl("Plik \"") + fileName + pl("\" już istnieje. Czy chcesz go zastąpić?"),
                                mainform::ConfirmCaption, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    try {
        WriteGif(fileName, picture);
    } catch (const Exception&) {
        Application->MessageBox(pl("Nie można zapisać pliku \"") + fileName + "\"!",
                                mainform::ErrorCaption, MB_OK | MB_ICONSTOP);
        return false;
    }
    return true;
}

std::string ConvertToGifFile(const TIndexedPicture& reduced, const std::string& pictureFile) {
    const std::string target = ConvertedGifName(pictureFile);
    return SaveGifAs(reduced, target) ? target : std::string();
}

std::string MakeThumbnail(const std::string& pictureFile) {
    QImage image;
    try {
        image = QImage::fromData(QByteArray::fromStdString(ReadFileBytes(pictureFile)));
    } catch (const Exception&) {
    }
    if (image.isNull()) {
        Application->MessageBox(pl("Nie można odczytać obrazka \"") + pictureFile + "\"!",
                                mainform::ErrorCaption, MB_OK | MB_ICONSTOP);
        return {};
    }
    const QImage small = image.scaled(ThumbnailWidth, ThumbnailHeight, Qt::IgnoreAspectRatio,
                                      Qt::SmoothTransformation);
    const std::string target = ThumbnailName(pictureFile);
    return SaveGifAs(ReduceColors(RgbPictureOf(small), TColorReduction::QuantizeWindows), target)
               ? target
               : std::string();
}

bool ShowListedPicture(TImage* preview, const std::string& fileName) {
    std::string ext = ExtractFileExt(fileName);
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".jpg" || ext == ".jpeg" || ext == ".gif") {
        try {
            preview->Picture()->LoadFromFile(fileName);
            return true;
        } catch (const Exception&) {
        }
    }
    preview->Picture()->SetGraphic(nullptr);
    return false;
}
