// Starts as the program does, with or without the start's warm-up ("plain"),
// and prints what the warm-up could change: which thread Qt takes as the main
// one, the session bus connection, the fonts and a turn of the event loop.
#include "platform/vcl/Application.h"

#include <QApplication>
#include <QDBusConnection>
#include <QFontDatabase>
#include <QThread>
#include <QTimer>

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstring>
#include <optional>

int main(int argc, char** argv) {
    const bool plain = argc > 1 && std::strcmp(argv[1], "plain") == 0;
    std::optional<TStartWarmUp> warmUp;
    if (!plain) warmUp.emplace();
    QApplication app(argc, argv);
    warmUp.reset();
    std::printf("main thread: %s\n", app.thread() == QThread::currentThread() ? "yes" : "no");
    const QDBusConnection bus = QDBusConnection::sessionBus();
    std::printf("bus: %s %s\n", bus.isConnected() ? "connected" : "not connected",
                qPrintable(bus.name()));
    std::printf("font configuration: %s\n", FcConfigGetCurrent() ? "loaded" : "none");
    std::printf("fonts: %s\n", qPrintable(QFontDatabase::families().join(',')));
    bool turned = false;
    QTimer::singleShot(0, &app, [&] {
        turned = true;
        app.quit();
    });
    app.exec();
    std::printf("event loop: %s\n", turned ? "ran" : "did not run");
    return 0;
}
