#include "window/driver.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<std::u16string> reported;
TApplication* application = nullptr;

class TimerHost : public TForm {
  public:
    TimerHost() : TForm("Host", u"host", {0, 0, 120, 80}) {
        broken = AddTimer("Broken", 1);
        later = AddTimer("Later", 30);
    }

    TTimer* broken = nullptr;
    TTimer* later = nullptr;
};

TEST(Application, ExceptionFromHandlerIsReportedAndLoopGoesOn) {
    TimerHost host;
    bool laterHandled = false;
    host.broken->OnTimer = [&host] {
        host.broken->SetEnabled(false);
        throw std::runtime_error("broken handler");
    };
    host.later->OnTimer = [&host, &laterHandled] {
        laterHandled = true;
        host.Close();
    };
    host.broken->SetEnabled(true);
    host.later->SetEnabled(true);

    application->Run(host);

    EXPECT_EQ(reported, std::vector<std::u16string>{u"broken handler"});
    EXPECT_TRUE(laterHandled);
    EXPECT_FALSE(host.Visible());
}

} // namespace

int main(int argc, char** argv) {
    driver::PreparePlatform();
    TApplication app([](std::u16string_view message) { reported.emplace_back(message); });
    application = &app;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
