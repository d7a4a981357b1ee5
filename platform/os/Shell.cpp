#include "platform/os/Shell.h"

#include "platform/rtl/Files.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QString>

#include <sys/stat.h>

bool SendToRecycleBin(const std::string& fileName) {
    const QString path = QString::fromStdString(osPath(fileName));
    if (!QFile::exists(path)) return true;
    // Without an existing home trash Qt moves the file into "files" under the
    // working folder; the trash is made first, private as the trash rules ask.
    const QString trash =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash";
    if (!QDir(trash).exists() && QDir().mkpath(trash)) ::chmod(QFile::encodeName(trash).constData(), 0700);
    return !QFile::moveToTrash(path);
}
