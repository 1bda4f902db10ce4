#pragma once

// Press claiming, shared by canvases and window bodies; framework files only.

#include <functional>

class QMouseEvent;

namespace fw::internal {

// A press whose down handler answers true is claimed: its moves and its release follow, wherever
// the pointer goes. An unclaimed press gets nothing more.
class PressTracker {
public:
    PressTracker(std::function<bool(int, int)> down, std::function<void(int, int)> drag,
                 std::function<void(int, int)> up);
    ~PressTracker();
    PressTracker(const PressTracker&) = delete;
    PressTracker& operator=(const PressTracker&) = delete;

    void Press(int x, int y);
    void Move(int x, int y); // with the button held
    void Release(int x, int y);
    bool Claimed() const { return claimed_; }
    // A toolkit mouse event of the left button; false for a move with no button held.
    bool Feed(const QMouseEvent& event);

    // A menu took the mouse: presses under way end, their release follows at once.
    static void InterruptAll();

private:
    void EndIfInterrupted();

    std::function<bool(int, int)> down_;
    std::function<void(int, int)> drag_;
    std::function<void(int, int)> up_;
    bool pressing_ = false;
    bool claimed_ = false;
    bool interrupted_ = false;
    int lastX_ = 0;
    int lastY_ = 0;
};

} // namespace fw::internal
