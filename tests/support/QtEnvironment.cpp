// One QApplication for the whole test binary, on the offscreen platform.
// Linked into the window tests; KORVANE_TEST_NAME is the binary's name.
#include "platform/vcl/Application.h"

#include <gtest/gtest.h>
#include <memory>
#include <QApplication>

namespace {

class QtEnvironment : public testing::Environment {
public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        app_ = std::make_unique<QApplication>(argc_, argv_);
        InitApplication();
    }
    void TearDown() override {
        DoneApplication();
        app_.reset();
    }

private:
    int argc_ = 1;
    char name_[sizeof KORVANE_TEST_NAME] = KORVANE_TEST_NAME;
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

const bool registered = (testing::AddGlobalTestEnvironment(new QtEnvironment), true);

} // namespace
