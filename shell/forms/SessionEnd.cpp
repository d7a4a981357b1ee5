#include "shell/forms/SessionEnd.h"

#include "shell/forms/MainUnit.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int wakeFds[2] = {-1, -1};

// Only what is safe in a signal handler: the window closes from the event loop.
void onTerm(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(wakeFds[1], &byte, 1);
    errno = saved;
}

void closeMainForm() {
    if (MainForm && MainForm->Visible()) MainForm->Close();
}

} // namespace

void CloseOnSessionEnd() {
    if (!qApp) return;
    if (wakeFds[0] < 0) {
        if (::pipe2(wakeFds, O_CLOEXEC | O_NONBLOCK) != 0) return;
        auto* notifier = new QSocketNotifier(wakeFds[0], QSocketNotifier::Read, qApp);
        QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
            char buf[16];
            while (::read(wakeFds[0], buf, sizeof buf) > 0) {
            }
            closeMainForm();
        });
        struct sigaction sa = {};
        sa.sa_handler = onTerm;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        ::sigaction(SIGTERM, &sa, nullptr);
    }
    QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, qApp,
                     [](QSessionManager&) { closeMainForm(); });
}
