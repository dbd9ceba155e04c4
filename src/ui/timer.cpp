/*
 * SetEnabled starts or stops the peer only when the state changes. Tick, reached from the peer
 * through RaiseTick and RunEventHandler, calls OnTimer only while enabled.
 */
#include "ui/timer.h"

#include "ui/application.h"
#include "ui/peers.h"

#include <utility>

TTimer::TTimer(TForm& /*owner*/, std::string name, int intervalMs)
    : name_(std::move(name)), interval_(intervalMs), peer_(CreatePeer(*this)) {}

TTimer::~TTimer() = default;

void TTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    if (enabled) {
        peer_->Start(interval_);
    } else {
        peer_->Stop();
    }
}

void TTimer::Tick() {
    if (enabled_ && OnTimer) {
        OnTimer();
    }
}

void TimerPeer::RaiseTick(TTimer& timer) {
    RunEventHandler([&timer] { timer.Tick(); });
}
