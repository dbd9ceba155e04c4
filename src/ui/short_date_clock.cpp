/*
 * Caches the date text per UTC second. operator() asks utcSeconds_ for the current second and
 * makes new text only when that second differs from the one the cached text was made in, or on the
 * first call.
 */
#include "short_date_clock.h"

#include "form.h"

#include <chrono>
#include <utility>

namespace {

std::int64_t UtcSecondsNow() {
    const auto now = std::chrono::system_clock::now();
    return std::chrono::floor<std::chrono::seconds>(now).time_since_epoch().count();
}

} // namespace

ShortDateClock::ShortDateClock() : ShortDateClock(UtcSecondsNow, SystemShortDate) {}

ShortDateClock::ShortDateClock(SecondsSource utcSeconds, TextSource dateText)
    : utcSeconds_(std::move(utcSeconds)), dateText_(std::move(dateText)) {}

QString ShortDateClock::operator()() {
    const std::int64_t second = utcSeconds_();
    if (!made_ || second != second_) {
        text_ = dateText_();
        second_ = second;
        made_ = true;
    }
    return text_;
}
