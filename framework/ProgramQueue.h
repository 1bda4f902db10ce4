#pragma once

#include <memory>
#include <string>
#include <vector>

namespace fw {

// Runs programs from argument lists one after another, in the order they were added, away from
// the event loop, so that slow ones never hold the windows up. Their output is not kept, and an
// exit status only decides whether a program's followers run. Whatever was added still runs when
// the queue is destroyed: that waits for it.
class ProgramQueue {
public:
    ProgramQueue();
    ~ProgramQueue();
    ProgramQueue(const ProgramQueue&) = delete;
    ProgramQueue& operator=(const ProgramQueue&) = delete;

    void Add(std::vector<std::string> arguments);
    // Adds a program and the ones that run after it, in order, only when it ends with status 0.
    void AddWithFollowers(std::vector<std::string> first,
                          std::vector<std::vector<std::string>> followers);
    // Waits until every program added so far has ended.
    void WaitUntilDone();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace fw
