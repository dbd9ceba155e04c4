// A plain window with nothing but a precise 1 ms timer whose tick does no work: the baseline
// that the idle program's CPU use is measured against.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(699, 453);
    window.show();

    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(1);
    int ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, &window, [&ticks] { ++ticks; });
    timer.start();

    // Optional fixed run time, so the run can end without a signal.
    if (const char* seconds = std::getenv("BARE_WINDOW_SECONDS")) {
        QTimer::singleShot(std::atoi(seconds) * 1000, &app, &QApplication::quit);
    }
    return app.exec();
}
