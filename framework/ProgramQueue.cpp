#include "framework/ProgramQueue.h"

#include "framework/Shell.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace fw {

struct ProgramQueue::Impl {
    struct Entry {
        std::vector<std::string> first;
        std::vector<std::vector<std::string>> followers;
    };

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Entry> pending;
    bool running = false; // a program taken from pending has not ended yet
    bool stopping = false;
    std::thread worker;

    void Work() {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [this] { return stopping || !pending.empty(); });
            if (pending.empty())
                return;
            Entry entry = std::move(pending.front());
            pending.pop_front();
            running = true;
            lock.unlock();
            if (RunProgram(entry.first) == 0)
                for (const std::vector<std::string>& follower : entry.followers)
                    RunProgram(follower);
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
    AddWithFollowers(std::move(arguments), {});
}

void ProgramQueue::AddWithFollowers(std::vector<std::string> first,
                                    std::vector<std::vector<std::string>> followers) {
    std::lock_guard lock(impl_->mutex);
    impl_->pending.push_back({std::move(first), std::move(followers)});
    if (!impl_->worker.joinable())
        impl_->worker = std::thread([impl = impl_.get()] { impl->Work(); });
    impl_->changed.notify_all();
}

void ProgramQueue::WaitUntilDone() {
    std::unique_lock lock(impl_->mutex);
    impl_->changed.wait(lock, [this] { return impl_->pending.empty() && !impl_->running; });
}

} // namespace fw
