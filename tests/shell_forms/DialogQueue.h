#pragma once
// Dialogs answered by handlers in the order they are expected; any other
// dialog fails the test and is cancelled.
#include "platform/vcl/Controls.h"
#include "platform/vcl/DialogHook.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

class DialogQueue {
public:
    DialogQueue() {
        SetDialogHook([this](TDialogRequest& r) {
            seen.push_back(r);
            if (handlers.empty()) {
                ADD_FAILURE() << "unexpected dialog: " << r.caption << ": " << r.text;
                r.result = r.cancelResult ? r.cancelResult : mrCancel;
                return true;
            }
            auto h = std::move(handlers.front());
            handlers.pop_front();
            h(r);
            return true;
        });
    }
    ~DialogQueue() {
        SetDialogHook(nullptr);
        EXPECT_TRUE(handlers.empty()) << "dialogs that never came";
    }
    void on(std::function<void(TDialogRequest&)> h) { handlers.push_back(std::move(h)); }
    // A message box with this caption and text, answered with result.
    void message(const std::string& caption, const std::string& text, int result) {
        on([=](TDialogRequest& r) {
            ASSERT_EQ(int(r.kind), int(TDialogKind::Message)) << r.caption;
            EXPECT_EQ(r.caption, caption);
            EXPECT_EQ(r.text, text);
            r.result = result;
        });
    }

    std::deque<std::function<void(TDialogRequest&)>> handlers;
    std::vector<TDialogRequest> seen;
};
