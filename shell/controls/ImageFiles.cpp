#include "shell/controls/ImageFiles.h"

#include "platform/vcl/ComCtrls.h"

#include <map>
#include <utility>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QThreadPool>

int FillImageListFromFolder(TCustomImageList& list, const std::string& folder) {
    std::map<int, QImage> pictures;
    QDir dir(QString::fromStdString(folder));
    for (const QString& name : dir.entryList({"*.png"}, QDir::Files)) {
        bool ok = false;
        int index = name.section('.', 0, 0).toInt(&ok);
        if (!ok || index < 0 || index > 9999) continue;
        QImage img(dir.filePath(name));
        if (img.isNull()) continue;
        pictures[index] =
            img.convertToFormat(QImage::Format_ARGB32)
                .scaled(list.Width(), list.Height(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    if (pictures.empty()) return 0;
    const int count = pictures.rbegin()->first + 1;
    for (int i = list.Count(); i < count; ++i) {
        QImage img(list.Width(), list.Height(), QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        if (auto it = pictures.find(i); it != pictures.end()) {
            img.fill(Qt::transparent);
            QPainter(&img).drawImage(0, 0, it->second);
        }
        TBitmap b;
        b.SetImage(img);
        list.Add(&b);
    }
    return int(pictures.size());
}

void PreloadImageReaders() {
    static bool started = false;
    if (std::exchange(started, true)) return;
    QThreadPool::globalInstance()->start([] { QImageReader::supportedImageFormats(); });
}
