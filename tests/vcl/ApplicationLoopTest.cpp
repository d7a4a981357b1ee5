#include "platform/vcl/Application.h"
#include "platform/vcl/Forms.h"

#include <ctime>
#include <gtest/gtest.h>
#include <QTimer>

// An idle program waits for events instead of polling for them.
TEST(Application, RunWaitsWithoutSpinningWhileIdle) {
    TCustomForm* before = Application->MainForm();
    auto* main = new TForm(nullptr);
    Application->SetMainForm(main);
    std::clock_t start = 0;
    QTimer::singleShot(0, [&] { start = std::clock(); });
    QTimer::singleShot(600, [main] { main->Close(); });
    Application->Run();
    const double cpu = double(std::clock() - start) / CLOCKS_PER_SEC;
    // A spinning loop burns the whole 0.6 s.
    EXPECT_LT(cpu, 0.3);
    Application->SetMainForm(before);
    main->Free();
    DoneApplication();
    InitApplication();
}
