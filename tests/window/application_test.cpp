/*
 * Checks that an exception thrown from an event handler is handed to the application's reporter as
 * its message, and that the loop and the control go on working. main builds one TApplication whose
 * reporter appends each message to reported. Each test clears reported, sets a handler that throws
 * only once, drives the control, and expects exactly one report. Timers, edit changes and button
 * clicks are covered.
 */
#include "window/driver.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Holds the reported messages in order. Tests clear it first so that earlier tests' reports do not
// count.
std::vector<std::u16string> reported;
// Set in main before any test runs, so Run can be called on it.
TApplication* application = nullptr;

class TimerHost : public TForm {
  public:
    TimerHost() : TForm("Host", u"host", {0, 0, 120, 80}) {
        // Broken's interval is shorter, so it throws before Later's handler runs.
        broken = AddTimer("Broken", 1);
        later = AddTimer("Later", 30);
    }

    TTimer* broken = nullptr;
    TTimer* later = nullptr;
};

TEST(Application, ExceptionFromHandlerIsReportedAndLoopGoesOn) {
    reported.clear();
    TimerHost host;
    bool laterHandled = false;
    host.broken->OnTimer = [&host] {
        // Disabling before the throw keeps the timer from firing again and adding a second report.
        host.broken->SetEnabled(false);
        throw std::runtime_error("broken handler");
    };
    host.later->OnTimer = [&host, &laterHandled] {
        laterHandled = true;
        // Closing the host ends Run. Without it the test would hang.
        host.Close();
    };
    host.broken->SetEnabled(true);
    host.later->SetEnabled(true);

    application->Run(host);

    EXPECT_EQ(reported, std::vector<std::u16string>{u"broken handler"});
    EXPECT_TRUE(laterHandled);
    EXPECT_FALSE(host.Visible());
}

class FieldHost : public TForm {
  public:
    FieldHost() : TForm("Host", u"host", {0, 0, 200, 120}) {
        edit = Add<TEdit>("Edit", TRect{10, 10, 120, 21});
        button = Add<TButton>("Button", TRect{10, 40, 80, 24}, u"go");
        SetTabOrder({edit, button});
    }

    TEdit* edit = nullptr;
    TButton* button = nullptr;
};

// The field goes on as if the handler had not thrown: its text, its one step of undo (the
// typed run, the key that threw included), and its later changes.
TEST(Application, ExceptionFromChangeHandlerIsReportedOnceAndTheFieldGoesOn) {
    reported.clear();
    FieldHost host;
    driver::ShowWindow(host);
    host.edit->SetFocus();
    std::vector<std::u16string> changes;
    host.edit->OnChange = [&host, &changes] {
        changes.push_back(host.edit->Text());
        // Only the second change, "12", throws. The later "123" shows typing went on.
        if (changes.back() == u"12") {
            throw std::runtime_error("broken handler");
        }
    };

    driver::TypeText(*host.edit, u"123");
    driver::ProcessEvents();

    EXPECT_EQ(reported, std::vector<std::u16string>{u"broken handler"});
    EXPECT_EQ(changes, (std::vector<std::u16string>{u"1", u"12", u"123"}));
    EXPECT_EQ(host.edit->Text(), u"123");
    // One undo removes the whole typed run "123", giving an empty text. A second undo redoes it.
    driver::PressKey(*host.edit, driver::Key::Undo);
    EXPECT_EQ(host.edit->Text(), u"");
    driver::PressKey(*host.edit, driver::Key::Undo);
    EXPECT_EQ(host.edit->Text(), u"123");
    EXPECT_EQ(reported.size(), 1U);
}

TEST(Application, ExceptionFromClickHandlerIsReportedOnceAndTheButtonGoesOn) {
    reported.clear();
    FieldHost host;
    driver::ShowWindow(host);
    int clicks = 0;
    host.button->OnClick = [&clicks] {
        if (++clicks == 1) {
            throw std::runtime_error("broken handler");
        }
    };

    driver::Click(*host.button);
    // Clicks arrive through events, so the count is awaited rather than read at once.
    ASSERT_TRUE(driver::WaitUntil([&clicks] { return clicks == 1; }));
    driver::Click(*host.button);
    ASSERT_TRUE(driver::WaitUntil([&clicks] { return clicks == 2; }));

    EXPECT_EQ(reported, std::vector<std::u16string>{u"broken handler"});
}

} // namespace

int main(int argc, char** argv) {
    driver::PreparePlatform();
    TApplication app([](std::u16string_view message) { reported.emplace_back(message); });
    application = &app;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
