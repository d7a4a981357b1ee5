#include "shell/forms/FTPSecrets.h"

#include "platform/rtl/CodePage.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>

#include <cstdio>

namespace ftpsecrets {

namespace {

const char* const kService = "Korvane FTP";

// Runs the job to its end; its error afterwards.
QKeychain::Error run(QKeychain::Job& job, const std::string& server) {
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.setKey(toQt(server));
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (job.error() != QKeychain::NoError && job.error() != QKeychain::EntryNotFound)
        std::fprintf(stderr, "korvane: secret store: %s\n",
                     job.errorString().toLocal8Bit().constData());
    return job.error();
}

} // namespace

bool Store(const std::string& server, const std::string& password) {
    QKeychain::WritePasswordJob job(kService);
    job.setTextData(toQt(password));
    return run(job, server) == QKeychain::NoError;
}

std::optional<std::string> Load(const std::string& server) {
    QKeychain::ReadPasswordJob job(kService);
    if (run(job, server) != QKeychain::NoError) return std::nullopt;
    return fromQt(job.textData());
}

bool Remove(const std::string& server) {
    QKeychain::DeletePasswordJob job(kService);
    QKeychain::Error e = run(job, server);
    return e == QKeychain::NoError || e == QKeychain::EntryNotFound;
}

bool Rename(const std::string& from, const std::string& to) {
    if (from == to) return true;
    std::optional<std::string> pass = Load(from);
    if (!pass) return Remove(to);
    if (!Store(to, *pass)) return false;
    return Remove(from);
}

} // namespace ftpsecrets
