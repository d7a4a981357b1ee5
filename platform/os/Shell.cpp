#include "platform/os/Shell.h"

#include "platform/rtl/Files.h"

#include <QFile>
#include <QString>

bool SendToRecycleBin(const std::string& fileName) {
    const QString path = QString::fromStdString(osPath(fileName));
    if (!QFile::exists(path)) return true;
    return !QFile::moveToTrash(path);
}
