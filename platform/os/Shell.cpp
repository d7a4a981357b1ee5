#include "platform/os/Shell.h"

#include "platform/rtl/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>

#include <sys/stat.h>

namespace {

// Whether a trashed entry's new path lies in the "files" folder of a trash
// ("Trash", ".Trash-<uid>" or ".Trash/<uid>").
bool insideATrash(const QString& trashed) {
    const QDir files = QFileInfo(trashed).absoluteDir();
    if (files.dirName() != QLatin1String("files")) return false;
    QDir top = files;
    if (!top.cdUp()) return false;
    const QString name = top.dirName();
    if (name == QLatin1String("Trash") || name.startsWith(QLatin1String(".Trash-"))) return true;
    return top.cdUp() && top.dirName() == QLatin1String(".Trash");
}

} // namespace

bool SendToRecycleBin(const std::string& fileName) {
    const QString path = QString::fromStdString(osPath(fileName));
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) return true;
    // Without a usable home trash Qt moves the entry into "files" under the
    // working folder; the trash is made first, private as the trash rules ask,
    // and an entry that landed anywhere else is put back.
    const QString trash =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash";
    if (!QDir(trash).exists() && QDir().mkpath(trash))
        ::chmod(QFile::encodeName(trash).constData(), 0700);
    if (!QFileInfo(trash).isDir()) return true;
    QString trashed;
    if (!QFile::moveToTrash(path, &trashed)) return true;
    if (trashed.isEmpty() || insideATrash(trashed)) return false;
    QFile::rename(trashed, path);
    const QDir files = QFileInfo(trashed).absoluteDir();
    QFile::remove(
        files.absoluteFilePath("../info/" + QFileInfo(trashed).fileName() + ".trashinfo"));
    return true;
}
