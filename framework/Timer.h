/*
 * Declares a timer that calls its handler once or repeatedly after a period, starting in ModeOff.
 */
#pragma once

#include <functional>
#include <memory>

namespace fw {

class Timer {
public:
    static constexpr int ModeOff = 0;
    static constexpr int ModeSingle = 1;
    static constexpr int ModeMultiple = 2;

    Timer();
    virtual ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    int Mode() const;
    void SetMode(int mode);
    int Period() const; // milliseconds
    void SetPeriod(int milliseconds);
    void Reset(); // starts the period anew

    std::function<void()> Action;

protected:
    // Called at each timeout; the base version calls Action, so an override that doesn't call it
    // leaves Action unraised.
    virtual void Event_Action();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace fw
