// Writes the shipped data tree (UTF-8 text) as the program reads it: text files
// in Windows-1250, everything else copied. Fails on a character the code page
// lacks, so no shipped text is silently damaged.
#include "platform/rtl/CodePage.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <cstdio>

static bool isText(const QByteArray& bytes) {
    if (bytes.contains('\0')) return false;
    QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = dec(bytes);
    return !dec.hasError();
}

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: korvane_datatree SOURCE DEST\n");
        return 2;
    }
    const QString src = QString::fromLocal8Bit(argv[1]);
    const QString dst = QString::fromLocal8Bit(argv[2]);
    QDirIterator it(src, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    int failures = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = QDir(src).relativeFilePath(path);
        const QString out = dst + "/" + rel;
        QDir().mkpath(QFileInfo(out).absolutePath());
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
            ++failures;
            continue;
        }
        QByteArray bytes = in.readAll();
        if (isText(bytes)) {
            const QString text = QString::fromUtf8(bytes);
            const std::string converted = fromQt(text);
            if (toQt(converted) != text) {
                std::fprintf(stderr, "%s: a character outside Windows-1250\n", qPrintable(rel));
                ++failures;
                continue;
            }
            bytes = QByteArray(converted.data(), qsizetype(converted.size()));
        }
        QFile o(out);
        if (!o.open(QIODevice::WriteOnly | QIODevice::Truncate) || o.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
