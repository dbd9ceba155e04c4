// Time from process start to the first mapped top-level window, for several programs
// launched in turn on the same X display; the last one is the baseline for the ratios.
//   startup_time <runs> <program>... <baseline>
// Or one start of a command, ended at its first map, for profiling start-up alone (the
// command being a profiler that runs the program), with no limit on the wait:
//   startup_time --once <command> [arguments...]
// Needs DISPLAY to name an X server without a window manager (e.g. under xvfb-run), so
// that the program's own window, not a frame, is what gets mapped on the root.

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Starts the program and waits for a window of its to be mapped; returns milliseconds.
double TimeToFirstWindow(Display* display, char* const* argv, int timeoutMs = 10000) {
    const char* path = argv[0];
    // Drop events left over from the previous run.
    XSync(display, True);
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, path, nullptr, nullptr, argv, environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", path);
        std::exit(1);
    }
    double ms = -1;
    const int fd = ConnectionNumber(display);
    while (ms < 0) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect) {
                ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                break;
            }
        }
        if (ms < 0) {
            pollfd wait{fd, POLLIN, 0};
            if (poll(&wait, 1, timeoutMs) == 0) {
                std::fprintf(stderr, "%s showed no window within %d s\n", path, timeoutMs / 1000);
                std::exit(1);
            }
        }
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XSync(display, False);
    return ms;
}

struct Summary {
    double min, median, mean;
};

Summary Summarise(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {values.front(), median, std::accumulate(values.begin(), values.end(), 0.0) / n};
}

// Watches the root window of the display named by DISPLAY for mapped top-level windows.
Display* OpenDisplay() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "no X display\n");
        std::exit(1);
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    return display;
}

double TimeToFirstWindow(Display* display, const char* path) {
    char* const argv[] = {const_cast<char*>(path), nullptr};
    return TimeToFirstWindow(display, argv);
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::string_view(argv[1]) == "--once") {
        Display* display = OpenDisplay();
        const double ms = TimeToFirstWindow(display, argv + 2, 600000);
        std::printf("first window after %.1f ms\n", ms);
        XCloseDisplay(display);
        return 0;
    }
    if (argc < 4) {
        std::fprintf(stderr, "usage: startup_time <runs> <program>... <baseline>\n"
                             "       startup_time --once <command> [arguments...]\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const std::vector<const char*> programs(argv + 2, argv + argc);
    Display* display = OpenDisplay();

    // One unmeasured start of each, so all find the libraries and fonts in the page cache.
    for (const char* program : programs) {
        TimeToFirstWindow(display, program);
    }
    std::vector<std::vector<double>> times(programs.size());
    for (int i = 0; i < runs; ++i) {
        for (std::size_t p = 0; p < programs.size(); ++p) {
            times[p].push_back(TimeToFirstWindow(display, programs[p]));
        }
    }
    std::printf("runs each: %d, in turn\n", runs);
    const Summary baseline = Summarise(times.back());
    for (std::size_t p = 0; p < programs.size(); ++p) {
        const Summary s = Summarise(times[p]);
        std::printf("%-28s min %6.1f ms  median %6.1f ms  mean %6.1f ms  median/baseline %.2f\n",
                    programs[p], s.min, s.median, s.mean, s.median / baseline.median);
    }
    // The first program against each of the others, also as the median of the ratios within
    // each round, which moves less when the machine's load drifts during the run.
    const Summary first = Summarise(times.front());
    for (std::size_t p = 1; p < programs.size(); ++p) {
        std::vector<double> ratios;
        for (int i = 0; i < runs; ++i) {
            ratios.push_back(times.front()[i] / times[p][i]);
        }
        std::printf("first / %-28s ratio of medians %.2f  median of per-round ratios %.2f\n",
                    programs[p], first.median / Summarise(times[p]).median,
                    Summarise(ratios).median);
    }
    XCloseDisplay(display);
    return 0;
}
