#pragma once

#include <memory>
#include <string>
#include <vector>

namespace fw {

// Runs programs from argument lists one after another, in the order they were added, away from
// the event loop, so that slow ones never hold the windows up. Their output and exit status are
// not kept. Whatever was added still runs when the queue is destroyed: that waits for it.
class ProgramQueue {
public:
    ProgramQueue();
    ~ProgramQueue();
    ProgramQueue(const ProgramQueue&) = delete;
    ProgramQueue& operator=(const ProgramQueue&) = delete;

    void Add(std::vector<std::string> arguments);
    // Waits until every program added so far has ended.
    void WaitUntilDone();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace fw
