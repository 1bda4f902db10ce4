#include "controls/Resize.h"

#include "framework/Window.h"

#include <algorithm>
#include <vector>

namespace Resize {

namespace {

constexpr double kSlideSeconds = 0.2;

// Windows whose slide is under way: a call that comes back for one of them while it slides
// would be overwritten by the outer call's final bounds, so it is dropped.
std::vector<const fw::Window*> sliding;

class SlideGuard {
public:
    explicit SlideGuard(const fw::Window& w) : window_(w) { sliding.push_back(&window_); }
    ~SlideGuard() { sliding.erase(std::find(sliding.begin(), sliding.end(), &window_)); }
    SlideGuard(const SlideGuard&) = delete;
    SlideGuard& operator=(const SlideGuard&) = delete;

private:
    const fw::Window& window_;
};

} // namespace

void ResizeWin(fw::Window& w, int newWidth, int newHeight, int anchor) {
    if (std::find(sliding.begin(), sliding.end(), &w) != sliding.end())
        return;
    SlideGuard guard(w);

    int top = w.Top();
    int left = w.Left();
    int width = w.Width();
    int height = w.Height();
    const int dW = newWidth - width;
    const int dH = newHeight - height;
    // The content rectangle moves with the outer frame, so animating it keeps the title bar.
    switch (anchor) {
    case 0:
        width += dW;
        height += dH;
        break;
    case 1:
        left -= dW;
        width += dW;
        height += dH;
        break;
    case 2:
        top -= dH;
        width += dW;
        height += dH;
        break;
    case 3:
        top -= dH;
        left -= dW;
        width += dW;
        height += dH;
        break;
    default:
        break;
    }
    fw::Effects().AnimateBounds(w, left, top, width, height, kSlideSeconds);

    w.SetTop(top);
    w.SetLeft(left);
    w.SetWidth(newWidth);
    w.SetHeight(newHeight);
    w.Refresh(true);
}

} // namespace Resize
