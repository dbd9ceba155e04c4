// Time from process start to the first mapped top-level window and to its first paint, for
// several programs launched in turn on the same X display; the last one is the baseline for
// the ratios.
//   startup_time <runs> <program>... <baseline>
// Or one start of a command, ended at its first map or at its first paint, for profiling
// start-up alone (the command being a profiler that runs the program), with no limit on the
// wait:
//   startup_time --once map|paint <command> [arguments...]
// The first paint is the moment the whole of the window's area has been drawn into the
// screen: the X server's damage reports on the root window, which cover drawing into every
// window on it, are gathered inside the mapped window's rectangle until none of it is left.
// That is what a user sees on a display without a compositor, and it is measured the same
// way for every program, whatever toolkit draws it.
// Needs DISPLAY to name an X server without a window manager (e.g. under xvfb-run), so
// that the program's own window, not a frame, is what gets mapped on the root.

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <optional>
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

struct RootWatch {
    Display* display;
    int damageEvent;
};

// The pixels of a window's rectangle that have been drawn since it was mapped.
class Coverage {
  public:
    Coverage(int x, int y, int width, int height)
        : x_(x), y_(y), width_(width), height_(height),
          drawn_(static_cast<std::size_t>(width) * height, 0),
          left_(static_cast<std::size_t>(width) * height) {}

    void Add(int x, int y, int width, int height) {
        const int left = std::max(x, x_) - x_;
        const int top = std::max(y, y_) - y_;
        const int right = std::min(x + width, x_ + width_) - x_;
        const int bottom = std::min(y + height, y_ + height_) - y_;
        for (int row = top; row < bottom; ++row) {
            const auto first = drawn_.begin() + static_cast<std::ptrdiff_t>(row) * width_;
            left_ -= static_cast<std::size_t>(std::count(first + left, first + right, 0));
            std::fill(first + left, first + right, 1);
        }
    }

    bool Complete() const { return left_ == 0; }

  private:
    int x_, y_, width_, height_;
    std::vector<unsigned char> drawn_;
    std::size_t left_;
};

struct Start {
    double mapMs;
    double paintMs;
};

enum class Until { Map, Paint };

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Whether events came from the X server within the time.
bool WaitForEvents(Display* display, int timeoutMs) {
    if (XPending(display) > 0) {
        return true;
    }
    pollfd wait{ConnectionNumber(display), POLLIN, 0};
    return poll(&wait, 1, timeoutMs) > 0;
}

// Starts the program and waits for a window of its to be mapped and then wholly drawn.
Start TimeToFirstWindow(const RootWatch& screen, char* const* argv, Until until,
                        int timeoutMs = 10000) {
    Display* display = screen.display;
    const char* path = argv[0];
    // Drop events left over from the previous run.
    XSync(display, True);
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, path, nullptr, nullptr, argv, environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", path);
        std::exit(1);
    }
    Start result{-1, -1};
    Window window = None;
    std::optional<Coverage> coverage; // from the map on
    const auto done = [&] { return until == Until::Map ? result.mapMs >= 0 : result.paintMs >= 0; };
    while (!done()) {
        while (!done() && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            const double now = MillisecondsSince(start);
            if (event.type == MapNotify && !event.xmap.override_redirect && window == None) {
                result.mapMs = now;
                window = event.xmap.window;
                XWindowAttributes attributes;
                XGetWindowAttributes(display, window, &attributes);
                coverage.emplace(attributes.x, attributes.y, attributes.width, attributes.height);
            } else if (event.type == screen.damageEvent + XDamageNotify && coverage) {
                const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
                coverage->Add(damage.area.x, damage.area.y, damage.area.width, damage.area.height);
                if (coverage->Complete()) {
                    result.paintMs = now;
                }
            }
        }
        if (!done() && !WaitForEvents(display, timeoutMs)) {
            if (window == None) {
                std::fprintf(stderr, "%s showed no window within %d s\n", path, timeoutMs / 1000);
                std::exit(1);
            }
            // A window that leaves part of itself undrawn still has its map measured.
            std::fprintf(stderr, "%s drew no whole first frame within %d s\n", path,
                         timeoutMs / 1000);
            break;
        }
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    // The window gone, the next program's damage cannot be the root's repaint beneath it.
    for (bool gone = false; !gone && window != None && WaitForEvents(display, 5000);) {
        while (!gone && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            gone = event.type == DestroyNotify && event.xdestroywindow.window == window;
        }
    }
    XSync(display, False);
    return result;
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

// Watches the root window of the display named by DISPLAY for mapped top-level windows and
// for drawing anywhere on it.
RootWatch OpenDisplay() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "no X display\n");
        std::exit(1);
    }
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "the X server has no DAMAGE extension\n");
        std::exit(1);
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XDamageCreate(display, root, XDamageReportRawRectangles);
    return {display, damageEvent};
}

Start TimeToFirstWindow(const RootWatch& screen, const char* path) {
    char* const argv[] = {const_cast<char*>(path), nullptr};
    return TimeToFirstWindow(screen, argv, Until::Paint);
}

void PrintAgainstOthers(const char* what, const std::vector<const char*>& programs,
                        const std::vector<std::vector<double>>& times) {
    std::printf("to the first %s\n", what);
    for (std::size_t p = 0; p < programs.size(); ++p) {
        if (std::any_of(times[p].begin(), times[p].end(), [](double ms) { return ms < 0; })) {
            std::printf("  %s was not measured to it in every round\n", programs[p]);
            return;
        }
    }
    const Summary baseline = Summarise(times.back());
    for (std::size_t p = 0; p < programs.size(); ++p) {
        const Summary s = Summarise(times[p]);
        std::printf("  %-28s min %6.1f ms  median %6.1f ms  mean %6.1f ms  median/baseline %.2f\n",
                    programs[p], s.min, s.median, s.mean, s.median / baseline.median);
    }
    // The first program against each of the others, also as the median of the ratios within
    // each round, which moves less when the machine's load drifts during the run.
    const Summary first = Summarise(times.front());
    for (std::size_t p = 1; p < programs.size(); ++p) {
        std::vector<double> ratios;
        for (std::size_t i = 0; i < times.front().size(); ++i) {
            ratios.push_back(times.front()[i] / times[p][i]);
        }
        const Summary r = Summarise(ratios);
        std::printf("  first / %-28s ratio of medians %.2f  median of per-round ratios %.2f\n",
                    programs[p], first.median / Summarise(times[p]).median, r.median);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::string_view(argv[1]) == "--once") {
        const std::string_view at = argv[2];
        if (at != "map" && at != "paint") {
            std::fprintf(stderr, "--once takes map or paint\n");
            return 2;
        }
        const RootWatch screen = OpenDisplay();
        const Start start =
            TimeToFirstWindow(screen, argv + 3, at == "map" ? Until::Map : Until::Paint, 600000);
        std::printf("first window after %.1f ms", start.mapMs);
        if (start.paintMs >= 0) {
            std::printf(", wholly drawn after %.1f ms", start.paintMs);
        }
        std::printf("\n");
        XCloseDisplay(screen.display);
        return at == "paint" && start.paintMs < 0 ? 1 : 0;
    }
    if (argc < 4) {
        std::fprintf(stderr, "usage: startup_time <runs> <program>... <baseline>\n"
                             "       startup_time --once map|paint <command> [arguments...]\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const std::vector<const char*> programs(argv + 2, argv + argc);
    const RootWatch screen = OpenDisplay();

    // One unmeasured start of each, so all find the libraries and fonts in the page cache.
    for (const char* program : programs) {
        TimeToFirstWindow(screen, program);
    }
    std::vector<std::vector<double>> mapped(programs.size());
    std::vector<std::vector<double>> painted(programs.size());
    for (int i = 0; i < runs; ++i) {
        for (std::size_t p = 0; p < programs.size(); ++p) {
            const Start start = TimeToFirstWindow(screen, programs[p]);
            mapped[p].push_back(start.mapMs);
            painted[p].push_back(start.paintMs);
        }
    }
    std::printf("runs each: %d, in turn\n", runs);
    PrintAgainstOthers("map", programs, mapped);
    PrintAgainstOthers("paint (the whole window drawn)", programs, painted);
    XCloseDisplay(screen.display);
    return 0;
}
