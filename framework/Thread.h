#pragma once

#include <functional>
#include <memory>

namespace fw {

// A cooperative thread on the one GUI thread: Run schedules the Run handler on the event loop
// and returns at once. A handler runs to its end.
class Thread {
public:
    enum class State { NotRunning, Pending, Running };

    Thread();
    virtual ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    int Priority = 5;

    void Run();  // nothing when a run is already pending
    void Kill(); // cancels a pending run
    State GetState() const;

    std::function<void()> OnRun;

protected:
    virtual void Event_Run();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A yield point in a long loop; the one GUI thread has nothing to give way to.
inline void Yield() {}

} // namespace fw
