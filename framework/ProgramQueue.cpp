/*
 * Hands argument lists to one worker thread, which runs them from the front of a deque. A single
 * mutex guards the deque and the flags, and one condition variable serves both sides: it wakes the
 * worker for work or stopping, and waiters when a program has ended.
 */
#include "framework/ProgramQueue.h"

#include "framework/Shell.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace fw {

struct ProgramQueue::Impl {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::vector<std::string>> pending;
    bool running = false; // a program taken from pending has not ended yet
    bool stopping = false;
    std::thread worker;

    void Work() {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [this] { return stopping || !pending.empty(); });
            // Stopping alone does not end the loop: with two lists pending, both still run before
            // the thread returns.
            if (pending.empty())
                return;
            std::vector<std::string> arguments = std::move(pending.front());
            pending.pop_front();
            running = true;
            // Add must not wait for a running program. Meanwhile running stands for the list
            // already popped, without which WaitUntilDone could return too early.
            lock.unlock();
            RunProgram(arguments);
            lock.lock();
            running = false;
            changed.notify_all();
        }
    }
};

ProgramQueue::ProgramQueue() : impl_(std::make_unique<Impl>()) {}

ProgramQueue::~ProgramQueue() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->changed.notify_all();
    if (impl_->worker.joinable())
        impl_->worker.join();
}

void ProgramQueue::Add(std::vector<std::string> arguments) {
    std::lock_guard lock(impl_->mutex);
    impl_->pending.push_back(std::move(arguments));
    // The first Add starts the thread, so a queue never used has none to join.
    if (!impl_->worker.joinable())
        impl_->worker = std::thread([impl = impl_.get()] { impl->Work(); });
    impl_->changed.notify_all();
}

void ProgramQueue::WaitUntilDone() {
    std::unique_lock lock(impl_->mutex);
    impl_->changed.wait(lock, [this] { return impl_->pending.empty() && !impl_->running; });
}

} // namespace fw
