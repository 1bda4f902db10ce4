#pragma once

#include "framework/Picture.h"

#include <memory>

namespace fw {

class Window;

// A flip of a whole window from what it shows when the flip is made to what it shows when the
// flip plays: the old content turns away about the window's upright axis and the new content
// comes round from behind it, drawn over the window's content.
class WindowTransition {
public:
    enum class Direction { Left = 1, Right = 2 };

    // Takes what the window shows now; nullptr when the window is not on screen (hidden or
    // minimised), where there is nothing to flip.
    static std::unique_ptr<WindowTransition> NewFlip(Window& window, Direction direction);
    ~WindowTransition();
    WindowTransition(const WindowTransition&) = delete;
    WindowTransition& operator=(const WindowTransition&) = delete;

    // Plays the flip to what the window shows now over the duration; returns once it has ended.
    // No user input reaches the window meanwhile; a close asked for meanwhile follows the flip.
    void Invoke(double seconds);

    // The picture that the flip shows at a point of its course, 0 its start and 1 its end, which
    // is what the window shows now.
    PicturePtr Frame(double progress);

    struct Impl;

private:
    explicit WindowTransition(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace fw
