/*
 * Backs each TTimer with a Qt precise timer. CreatePeer makes the peer, whose QTimer timeout
 * reaches the timer's Tick through RaiseTick. NativeTimer hands out that QTimer, or null where the
 * timer's peer is of another kind.
 */
#include "ui/qt/native.h"
#include "ui/qt/peer.h"

#include <QTimer>

#include <memory>

namespace qt_backend {
namespace {

class QtTimerPeer final : public TimerPeer {
  public:
    explicit QtTimerPeer(TTimer& timer) {
        timer_.setObjectName(QString::fromStdString(timer.Name()));
        timer_.setTimerType(Qt::PreciseTimer);
        // The connection's context is timer_ itself, so it ends with the peer; the TTimer caught
        // by reference owns the peer and so outlives it.
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [&timer] { RaiseTick(timer); });
    }

    void Start(int intervalMs) override { timer_.start(intervalMs); }
    void Stop() override { timer_.stop(); }
    QTimer& Native() { return timer_; }

  private:
    QTimer timer_;
};

} // namespace
} // namespace qt_backend

std::unique_ptr<TimerPeer> CreatePeer(TTimer& timer) {
    return std::make_unique<qt_backend::QtTimerPeer>(timer);
}

QTimer* NativeTimer(const TTimer& timer) {
    auto* peer = dynamic_cast<qt_backend::QtTimerPeer*>(&timer.Peer());
    return peer != nullptr ? &peer->Native() : nullptr;
}
