#pragma once

#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace fw {

// A top-level window. The program builds it in two phases: the constructor lays out the
// controls; Open runs when the window is first shown.
class Window {
public:
    enum class Frame { Document, Floating };

    explicit Window(Frame frame = Frame::Document);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Frame GetFrame() const { return frame_; }

    std::string Title() const;
    void SetTitle(const std::string& title);
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetBounds(int left, int top, int width, int height);
    void SetPosition(int left, int top);

    void Show();
    void Hide();
    bool Visible() const;
    // Asks the window to close: CancelClose may refuse; then Close is raised and the window goes.
    void Close();
    bool IsClosed() const { return closed_; }

    QWidget* NativeWidget() const; // the framework's own; the program never uses it

protected:
    virtual void Event_Open() {}
    virtual bool Event_CancelClose() { return false; }
    virtual void Event_Close() {}
    virtual void Event_Moved() {}

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Frame frame_;
    bool opened_ = false;
    bool closed_ = false;
    friend struct WindowWidgetAccess;
};

// The open windows, front to back: WindowAt(0) is the frontmost.
int WindowCount();
Window* WindowAt(int index);

// The framework owns the windows it is given; a closed window is destroyed once the current
// event has been handled, and every window before the runtime ends.
Window* AdoptWindow(std::unique_ptr<Window> window);
void DestroyAllWindows();

// The open window of class W, created on first use and found again until it is closed.
template <class W> W& WindowInstance() {
    for (int i = 0; i < WindowCount(); ++i)
        if (W* window = dynamic_cast<W*>(WindowAt(i)))
            return *window;
    return *static_cast<W*>(AdoptWindow(std::make_unique<W>()));
}

} // namespace fw
