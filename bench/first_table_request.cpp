// What the first request that reads a table picture costs, against a second request right
// after it. The benchmarks time requests in a window that has answered thousands before;
// this times the first one, in a freshly built window.
//
// Each shot is one fresh window and one picture: a request for a number below the tables
// first (as typing "88" comes before "884"), then the first n of the picture's range, then
// the n after it. Every child process measures one picture: first in the first window of
// the process, where the built-in picture's pages have not been touched yet ("process"),
// then in further fresh windows of the same process ("window"), where only the window and
// its image controls are new. To tell the lookup from the rest of the request, every other
// process times the lookup alone (FactorialDigits on the fresh window's tables) instead of
// the request. The processes take the pictures and the two kinds in turn.
//   first_table_request [processes per picture and kind] [windows per process]
// Prints the medians; the run fails if a request shows wrong digits.

#include "app/startup.h"
#include "factorial/table_layout.h"
#include "tests/gmp_factorial.h"
#include "ui/text.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <limits.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The picture of each digit table, in the order of kDigitTableRanges.
constexpr const char* kPictureNames[] = {"Image4", "Image6", "Image7",
                                         "Image8", "Image9", "Image10"};
constexpr int kBeforeTables = 88;

double Seconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

struct Request {
    double wallUs = 0;
    double cpuUs = 0;
    long faults = 0;
};

// One request through the entry field, timed until the field's change has been answered.
Request TimedRequest(TForm1& window, int n) {
    const std::u16string entry = DecimalText(n);
    const long faults = MinorFaults();
    const double cpu = Seconds(CLOCK_THREAD_CPUTIME_ID);
    const double wall = Seconds(CLOCK_MONOTONIC);
    window.Edit1->SetText(entry);
    const double wallEnd = Seconds(CLOCK_MONOTONIC);
    const double cpuEnd = Seconds(CLOCK_THREAD_CPUTIME_ID);
    const long faultsEnd = MinorFaults();
    if (Utf8FromUtf16(window.Edit2->Text()) != gmp_reference::Factorial(n)) {
        std::fprintf(stderr, "first_table_request: wrong digits for %d\n", n);
        std::exit(1);
    }
    return {(wallEnd - wall) * 1e6, (cpuEnd - cpu) * 1e6, faultsEnd - faults};
}

// The lookup alone, as the request makes it, on the window's own tables.
Request TimedLookup(TForm1& window, int n) {
    const velbor::FactorialTables tables = window.Tables();
    const long faults = MinorFaults();
    const double cpu = Seconds(CLOCK_THREAD_CPUTIME_ID);
    const double wall = Seconds(CLOCK_MONOTONIC);
    const std::string digits = velbor::FactorialDigits(n, tables);
    const double wallEnd = Seconds(CLOCK_MONOTONIC);
    const double cpuEnd = Seconds(CLOCK_THREAD_CPUTIME_ID);
    const long faultsEnd = MinorFaults();
    if (digits != gmp_reference::Factorial(n)) {
        std::fprintf(stderr, "first_table_request: wrong digits for %d\n", n);
        std::exit(1);
    }
    return {(wallEnd - wall) * 1e6, (cpuEnd - cpu) * 1e6, faultsEnd - faults};
}

int Child(bool lookupOnly, int picture, int windows) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt's notes about the offscreen platform would bury the figures.
    setenv("QT_LOGGING_RULES", "default.warning=false", 0);
    TApplication application;
    const int n = velbor::kDigitTableRanges[static_cast<std::size_t>(picture)].first;
    for (int shot = 0; shot < windows; ++shot) {
        const std::unique_ptr<TForm1> window = BuildMainWindow();
        window->Timer1->SetEnabled(false);
        window->Show();
        application.ProcessMessages();
        TimedRequest(*window, kBeforeTables);
        const auto time = lookupOnly ? TimedLookup : TimedRequest;
        const Request first = time(*window, n);
        const Request second = time(*window, n + 1);
        // Whole nanoseconds: Qt has set the user's locale, whose decimal point may be a comma.
        std::printf("%s-%s %d %.0f %.0f %ld %.0f %.0f %ld\n", lookupOnly ? "lookup" : "request",
                    shot == 0 ? "process" : "window", picture, first.wallUs * 1e3,
                    first.cpuUs * 1e3, first.faults, second.wallUs * 1e3, second.cpuUs * 1e3,
                    second.faults);
    }
    return 0;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t k = values.size();
    return k % 2 ? values[k / 2] : (values[k / 2 - 1] + values[k / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "--child") == 0) {
        return Child(std::strcmp(argv[2], "lookup") == 0, std::atoi(argv[3]), std::atoi(argv[4]));
    }
    const int processes = argc > 1 ? std::atoi(argv[1]) : 15;
    const int windows = argc > 2 ? std::atoi(argv[2]) : 5;
    char self[PATH_MAX] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) < 0) {
        std::perror("first_table_request: /proc/self/exe");
        return 1;
    }

    // Samples by (kind, picture): first wall, first CPU, first faults, second ...
    std::map<std::pair<std::string, int>, std::vector<std::vector<double>>> samples;
    for (int round = 0; round < processes; ++round) {
        for (int shot = 0; shot < 12; ++shot) {
            const int picture = shot / 2;
            const char* mode = (shot + round) % 2 ? "lookup" : "request";
            const std::string command = std::string("'") + self + "' --child " + mode + " " +
                                        std::to_string(picture) + " " + std::to_string(windows);
            FILE* child = popen(command.c_str(), "r");
            if (child == nullptr) {
                std::perror("first_table_request: popen");
                return 1;
            }
            char kind[32];
            int index = 0;
            double values[6];
            while (std::fscanf(child, "%31s %d %lf %lf %lf %lf %lf %lf", kind, &index, &values[0],
                               &values[1], &values[2], &values[3], &values[4], &values[5]) == 8) {
                auto& columns = samples[{kind, index}];
                columns.resize(6);
                for (int c = 0; c < 6; ++c) {
                    // Times come in nanoseconds and are shown in microseconds.
                    const bool time = c % 3 != 2;
                    columns[static_cast<std::size_t>(c)].push_back(time ? values[c] / 1e3
                                                                        : values[c]);
                }
            }
            if (pclose(child) != 0) {
                std::fprintf(stderr, "first_table_request: a shot failed\n");
                return 1;
            }
        }
    }

    std::printf("medians of %d processes per picture and kind, %d fresh windows each (the first"
                " in a fresh process); times in us, faults are minor page faults\n",
                processes, windows);
    std::printf("%-16s %-8s %5s | %10s %10s %7s | %10s %10s %7s\n", "shot", "picture", "n",
                "first wall", "first CPU", "faults", "next wall", "next CPU", "faults");
    for (const char* kind :
         {"request-process", "request-window", "lookup-process", "lookup-window"}) {
        for (int picture = 0; picture < 6; ++picture) {
            const auto& columns = samples[{kind, picture}];
            if (columns.empty()) {
                continue;
            }
            std::printf("%-16s %-8s %5d | %10.1f %10.1f %7.0f | %10.1f %10.1f %7.0f\n", kind,
                        kPictureNames[picture],
                        velbor::kDigitTableRanges[static_cast<std::size_t>(picture)].first,
                        Median(columns[0]), Median(columns[1]), Median(columns[2]),
                        Median(columns[3]), Median(columns[4]), Median(columns[5]));
        }
    }
    return 0;
}
