/*
 * Declares TTimer, which keeps its name, interval and enabled state and owns its TimerPeer. The
 * peer reaches the private Tick as a friend.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

class TForm;
class TimerPeer;

// Calls OnTimer every Interval() milliseconds while enabled.
class TTimer {
  public:
    TTimer(TForm& owner, std::string name, int intervalMs);
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;
    ~TTimer();

    const std::string& Name() const { return name_; }
    int Interval() const { return interval_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    TimerPeer& Peer() const { return *peer_; }

    std::function<void()> OnTimer;

  private:
    friend class TimerPeer;
    void Tick();

    std::string name_;
    // Fixed at construction; handed to the peer at each start.
    int interval_;
    bool enabled_ = false;
    std::unique_ptr<TimerPeer> peer_;
};
