/*
 * Checks that an exception thrown inside an event handler reaches the reporter passed to
 * TApplication as its message, and that the event loop still runs the next event afterwards.
 */
#include "app/application.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A global, because the reporter lambda in main captures nothing and must still collect messages
// here.
QStringList reported;

TEST(Application, ExceptionFromHandlerIsReportedAndLoopGoesOn) {
    bool laterEventHandled = false;
    QObject context;
    QTimer::singleShot(0, &context, [] { throw std::runtime_error("broken handler"); });
    QTimer::singleShot(10, &context, [&] {
        laterEventHandled = true;
        QCoreApplication::quit();
    });

    QCoreApplication::exec();

    EXPECT_EQ(reported, QStringList{QStringLiteral("broken handler")});
    EXPECT_TRUE(laterEventHandled);
}

} // namespace

int main(int argc, char** argv) {
    // Set before TApplication is built, so that Qt runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv, [](const QString& message) { reported << message; });
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
