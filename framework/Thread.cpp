#include "framework/Thread.h"

#include <QTimer>

namespace fw {

struct Thread::Impl {
    explicit Impl(Thread& owner) : owner(owner), start(new QTimer) {
        start->setSingleShot(true);
        start->setInterval(0);
        QObject::connect(start, &QTimer::timeout, start, [this] { Dispatch(); });
    }

    ~Impl() {
        start->disconnect();
        start->stop();
        // A thread destroyed by its own handler is inside the timer's signal.
        if (running)
            start->deleteLater();
        else
            delete start;
    }

    void Dispatch() {
        std::weak_ptr<bool> alive = life;
        running = true;
        owner.Event_Run();
        if (alive.expired())
            return;
        running = false;
        if (again) {
            again = false;
            start->start();
        }
    }

    Thread& owner;
    QTimer* start; // zero interval: a pending run waits for the event loop
    bool running = false;
    // A run asked for while the handler runs; it starts once the handler has ended, as a handler
    // never runs inside itself.
    bool again = false;
    std::shared_ptr<bool> life = std::make_shared<bool>(true);
};

Thread::Thread() : impl_(std::make_unique<Impl>(*this)) {}

Thread::~Thread() = default;

void Thread::Run() {
    if (impl_->running)
        impl_->again = true;
    else if (!impl_->start->isActive())
        impl_->start->start();
}

void Thread::Kill() {
    impl_->again = false;
    impl_->start->stop();
}

Thread::State Thread::GetState() const {
    if (impl_->running)
        return State::Running;
    return impl_->start->isActive() ? State::Pending : State::NotRunning;
}

void Thread::Event_Run() {
    if (OnRun)
        OnRun();
}

} // namespace fw
