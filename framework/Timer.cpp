/*
 * Calls a handler after a period, once or repeatedly, by way of a QTimer on the event loop.
 * Changes of mode and period go through Restart, which begins the wait anew. A timeout goes
 * through Fire to the virtual Event_Action and from there to Action, and the handler may change or
 * destroy the timer meanwhile.
 */
#include "framework/Timer.h"

#include <QTimer>

namespace fw {

struct Timer::Impl {
    explicit Impl(Timer& owner) : owner(owner), timer(new QTimer) {
        QObject::connect(timer, &QTimer::timeout, timer, [this] { Fire(); });
    }

    ~Impl() {
        timer->disconnect();
        timer->stop();
        // A timer destroyed by its own Action is inside the Qt timer's signal.
        if (firing > 0)
            timer->deleteLater();
        else
            delete timer;
    }

    void Restart() {
        if (mode == ModeOff) {
            timer->stop();
            return;
        }
        timer->setSingleShot(mode == ModeSingle);
        timer->start(period);
    }

    void Fire() {
        // Switched off before the handler runs, so that a handler setting ModeSingle again is not
        // overruled afterwards.
        if (mode == ModeSingle)
            mode = ModeOff;
        // Expires when the handler destroys the timer; firing is gone by then and must not be
        // touched.
        std::weak_ptr<bool> alive = life;
        ++firing;
        owner.Event_Action();
        if (!alive.expired())
            --firing;
    }

    Timer& owner;
    QTimer* timer;
    int mode = ModeOff;
    int period = 1000;
    int firing = 0; // depth of Action handlers under way
    std::shared_ptr<bool> life = std::make_shared<bool>(true);
};

Timer::Timer() : impl_(std::make_unique<Impl>(*this)) {}

Timer::~Timer() = default;

int Timer::Mode() const {
    return impl_->mode;
}

void Timer::SetMode(int mode) {
    impl_->mode = mode;
    impl_->Restart();
}

int Timer::Period() const {
    return impl_->period;
}

void Timer::SetPeriod(int milliseconds) {
    impl_->period = milliseconds < 0 ? 0 : milliseconds;
    if (impl_->mode != ModeOff)
        impl_->Restart();
}

void Timer::Reset() {
    if (impl_->mode != ModeOff)
        impl_->Restart();
}

void Timer::Event_Action() {
    if (Action)
        Action();
}

} // namespace fw
