#include "framework/Window.h"

#include <QCloseEvent>
#include <QEvent>
#include <QTimer>
#include <QMoveEvent>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace fw {

namespace {

// Front to back.
std::vector<Window*> openWindows;
std::vector<std::unique_ptr<Window>> ownedWindows;

void BringToFront(Window* window) {
    auto found = std::find(openWindows.begin(), openWindows.end(), window);
    if (found == openWindows.end())
        return;
    openWindows.erase(found);
    openWindows.insert(openWindows.begin(), window);
}

void Forget(Window* window) {
    openWindows.erase(std::remove(openWindows.begin(), openWindows.end(), window),
                      openWindows.end());
    auto owned = std::find_if(ownedWindows.begin(), ownedWindows.end(),
                              [window](const auto& item) { return item.get() == window; });
    if (owned == ownedWindows.end())
        return;
    Window* released = owned->release();
    ownedWindows.erase(owned);
    QTimer::singleShot(0, [released] { delete released; });
}

} // namespace

struct WindowWidgetAccess {
    static void Activated(Window& window) { BringToFront(&window); }
    static void Moved(Window& window) { window.Event_Moved(); }
    static bool CancelClose(Window& window) { return window.Event_CancelClose(); }
    static void Closed(Window& window) {
        window.closed_ = true;
        window.Event_Close();
        Forget(&window);
    }
};

namespace {

class WindowWidget : public QWidget {
public:
    explicit WindowWidget(Window& owner, Qt::WindowFlags flags)
        : QWidget(nullptr, flags), owner_(owner) {}

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::WindowActivate)
            WindowWidgetAccess::Activated(owner_);
        return QWidget::event(event);
    }
    void moveEvent(QMoveEvent* event) override {
        QWidget::moveEvent(event);
        WindowWidgetAccess::Moved(owner_);
    }
    void closeEvent(QCloseEvent* event) override {
        if (owner_.IsClosed() || WindowWidgetAccess::CancelClose(owner_)) {
            event->ignore();
            return;
        }
        event->accept();
        WindowWidgetAccess::Closed(owner_);
    }

private:
    Window& owner_;
};

Qt::WindowFlags FlagsFor(Window::Frame frame) {
    if (frame == Window::Frame::Floating)
        return Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
    return Qt::Window;
}

} // namespace

struct Window::Impl {
    std::unique_ptr<WindowWidget> widget;
};

Window::Window(Frame frame) : impl_(std::make_unique<Impl>()), frame_(frame) {
    impl_->widget = std::make_unique<WindowWidget>(*this, FlagsFor(frame));
    openWindows.push_back(this);
}

Window::~Window() {
    openWindows.erase(std::remove(openWindows.begin(), openWindows.end(), this), openWindows.end());
}

std::string Window::Title() const {
    return impl_->widget->windowTitle().toStdString();
}

void Window::SetTitle(const std::string& title) {
    impl_->widget->setWindowTitle(QString::fromStdString(title));
}

int Window::Left() const {
    return impl_->widget->geometry().left();
}
int Window::Top() const {
    return impl_->widget->geometry().top();
}
int Window::Width() const {
    return impl_->widget->width();
}
int Window::Height() const {
    return impl_->widget->height();
}

void Window::SetBounds(int left, int top, int width, int height) {
    impl_->widget->setGeometry(left, top, width, height);
}

void Window::SetPosition(int left, int top) {
    impl_->widget->setGeometry(left, top, Width(), Height());
}

void Window::Show() {
    if (closed_)
        return;
    if (!opened_) {
        opened_ = true;
        Event_Open();
    }
    impl_->widget->show();
    BringToFront(this);
    impl_->widget->raise();
    impl_->widget->activateWindow();
}

void Window::Hide() {
    impl_->widget->hide();
}

bool Window::Visible() const {
    return impl_->widget->isVisible();
}

void Window::Close() {
    if (closed_)
        return;
    if (Event_CancelClose())
        return;
    impl_->widget->hide();
    WindowWidgetAccess::Closed(*this);
}

QWidget* Window::NativeWidget() const {
    return impl_->widget.get();
}

int WindowCount() {
    return static_cast<int>(openWindows.size());
}

Window* WindowAt(int index) {
    if (index < 0 || index >= WindowCount())
        return nullptr;
    return openWindows[static_cast<std::size_t>(index)];
}

Window* AdoptWindow(std::unique_ptr<Window> window) {
    ownedWindows.push_back(std::move(window));
    return ownedWindows.back().get();
}

void DestroyAllWindows() {
    std::vector<std::unique_ptr<Window>> windows = std::move(ownedWindows);
    ownedWindows.clear();
    windows.clear();
}

} // namespace fw
