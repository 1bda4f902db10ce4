#include "framework/WindowList.h"

#include "framework/Application.h"
#include "framework/NativeWidgets.h"
#include "framework/Window.h"
#include "framework/WindowWidgetAccess.h"

#include <QGuiApplication>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

namespace fw::internal {
namespace {

// A closed window waits here until the event loop level it closed at is reached again, so that
// no handler of it is still running when it goes.
struct Closed {
    std::unique_ptr<Window> window;
    int loopLevel;
};

struct State {
    // Borrowed pointers; a window takes itself out through UnregisterWindow.
    std::vector<Window*> open; // front to back
    std::vector<std::unique_ptr<Window>> owned;
    std::vector<Closed> closed;
    bool flushScheduled = false;
    std::vector<Window*> pendingOpens;
    Window* activeDocument = nullptr;
    bool applicationActive = true;
    bool simulated = false;
    bool following = false;
    bool updating = false;
    // Set by a nested UpdateActivation to make the running one go round once more.
    bool updateAgain = false;
    bool applicationOpening = false;
    bool quitting = false;
    bool tearingDown = false;
};

State& S() {
    static State state;
    return state;
}

// Compares addresses without following them, so it may be asked about a window that has been
// destroyed.
bool IsOpen(const Window* window) {
    const auto& open = S().open;
    return std::find(open.begin(), open.end(), window) != open.end();
}

void FollowToolkitActivation() {
    State& s = S();
    // Without an application object there is nothing to connect to; the next window registered
    // tries again.
    if (s.following || !qGuiApp)
        return;
    s.following = true;
    QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, qGuiApp,
                     [](Qt::ApplicationState state) {
                         // Read when the signal arrives, so simulation may be turned on after the
                         // connection is made.
                         if (!S().simulated)
                             ApplicationStateChanged(state == Qt::ApplicationActive);
                     });
}

void FlushClosedWindows() {
    State& s = S();
    s.flushScheduled = false;
    const int level = QThread::currentThread()->loopLevel();
    // Windows are moved here and destroyed on return, because their destructors call back into
    // this state and must not meet a half-walked list.
    std::vector<std::unique_ptr<Window>> doomed;
    for (auto it = s.closed.begin(); it != s.closed.end();) {
        // A window closed at level 2 goes when the flush runs at level 2 or 1. One closed at level
        // 1 waits while a nested loop runs at level 2, and the timer looks again in 100
        // milliseconds.
        if (it->loopLevel >= level) {
            doomed.push_back(std::move(it->window));
            it = s.closed.erase(it);
        } else {
            ++it;
        }
    }
    if (!s.closed.empty() && !s.flushScheduled) {
        s.flushScheduled = true;
        QTimer::singleShot(100, qGuiApp, FlushClosedWindows);
    }
}

template <class T> void Erase(std::vector<T>& list, const T& value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

} // namespace

void RegisterWindow(Window& window) {
    FollowToolkitActivation();
    S().open.insert(S().open.begin(), &window);
}

void UnregisterWindow(Window& window) {
    State& s = S();
    Erase(s.open, &window);
    Erase(s.pendingOpens, &window);
    // Forgotten without a Deactivate: the window may be in its destructor, where its handlers can
    // no longer be reached.
    if (s.activeDocument == &window)
        s.activeDocument = nullptr;
    UpdateActivation();
}

void BringToFront(Window& window) {
    auto& open = S().open;
    auto found = std::find(open.begin(), open.end(), &window);
    if (found == open.end() || found == open.begin())
        return;
    open.erase(found);
    open.insert(open.begin(), &window);
}

bool ApplicationActive() {
    return S().applicationActive;
}

void ApplicationStateChanged(bool active) {
    State& s = S();
    if (s.applicationActive == active)
        return;
    s.applicationActive = active;
    UpdateActivation();
    // Floating windows are active along with the application but get no Activate event, so they
    // are repainted here.
    for (Window* window : std::vector<Window*>(s.open))
        if (IsOpen(window) && window->GetFrame() == Window::Frame::Floating)
            NativeWidgets::Of(*window)->update();
}

void FollowSimulatedActivation() {
    S().simulated = true;
}

Window* FrontDocument() {
    for (Window* window : S().open)
        if (window->GetFrame() != Window::Frame::Floating && !window->IsClosed() &&
            window->Visible() && !window->Minimized())
            return window;
    return nullptr;
}

void UpdateActivation() {
    State& s = S();
    if (s.tearingDown)
        return;
    // Handlers called below may show or close windows and come back here. Noting the request
    // instead of recursing keeps each Deactivate ahead of the matching Activate.
    if (s.updating) {
        s.updateAgain = true;
        return;
    }
    s.updating = true;
    do {
        s.updateAgain = false;
        Window* front = s.applicationActive ? FrontDocument() : nullptr;
        // Here continue goes to the loop's test, so an unchanged front ends the loop unless
        // another round was asked for.
        if (front == s.activeDocument)
            continue;
        Window* lost = s.activeDocument;
        // Changed before the handlers run, so IsActive already gives the new answer in both.
        s.activeDocument = front;
        if (lost && IsOpen(lost))
            WindowWidgetAccess::Deactivated(*lost);
        // The Deactivate handler may have closed the new front window; unregistering it clears
        // activeDocument, and it is then skipped.
        if (front && s.activeDocument == front && IsOpen(front))
            WindowWidgetAccess::Activated(*front);
    } while (s.updateAgain);
    s.updating = false;
}

bool IsActiveDocument(const Window& window) {
    return S().applicationActive && S().activeDocument == &window;
}

bool OpenIsDeferred() {
    const Application* app = Application::Current();
    // Windows made during the application's own Open are exempt and open at once, as are all when
    // there is no application object.
    return app && !app->OpenFinished() && !S().applicationOpening;
}

void DeferOpen(Window& window) {
    auto& pending = S().pendingOpens;
    if (std::find(pending.begin(), pending.end(), &window) == pending.end())
        pending.push_back(&window);
}

void BeginApplicationOpen() {
    S().applicationOpening = true;
}

void EndApplicationOpen() {
    State& s = S();
    s.applicationOpening = false;
    const std::vector<Window*> pending = std::move(s.pendingOpens);
    s.pendingOpens.clear();
    for (Window* window : pending)
        if (IsOpen(window))
            WindowWidgetAccess::OpenNow(*window);
    for (Window* window : std::vector<Window*>(s.open))
        if (IsOpen(window))
            WindowWidgetAccess::RefreshIfDue(*window);
}

bool ApplicationOpening() {
    return S().applicationOpening;
}

bool Quitting() {
    return S().quitting;
}

bool CloseWindowsForQuit() {
    State& s = S();
    // A quit asked for from within a close handler is refused, and the outer one carries on.
    if (s.quitting)
        return false;
    s.quitting = true;
    bool refused = false;
    for (Window* window : std::vector<Window*>(s.open)) {
        if (!IsOpen(window))
            continue;
        window->Close();
        // A window already on its way out (fading, say) does not hold the quit back.
        if (IsOpen(window) && !window->IsClosing()) {
            // The first refusal stops the quit; windows closed before it stay closed.
            refused = true;
            break;
        }
    }
    s.quitting = false;
    return !refused;
}

void ReleaseClosedWindow(Window& window) {
    State& s = S();
    auto owned = std::find_if(s.owned.begin(), s.owned.end(),
                              [&window](const auto& item) { return item.get() == &window; });
    if (owned == s.owned.end())
        return;
    s.closed.push_back({std::move(*owned), QThread::currentThread()->loopLevel()});
    s.owned.erase(owned);
    // Without an application object no timer runs, and the window waits for DestroyAllWindows.
    if (!s.flushScheduled && qGuiApp) {
        s.flushScheduled = true;
        QTimer::singleShot(0, qGuiApp, FlushClosedWindows);
    }
}

} // namespace fw::internal

namespace fw {

int WindowCount() {
    return static_cast<int>(internal::S().open.size());
}

Window* WindowAt(int index) {
    if (index < 0 || index >= WindowCount())
        return nullptr;
    return internal::S().open[static_cast<std::size_t>(index)];
}

Window* AdoptWindow(std::unique_ptr<Window> window) {
    auto& owned = internal::S().owned;
    owned.push_back(std::move(window));
    return owned.back().get();
}

void DestroyAllWindows() {
    internal::State& s = internal::S();
    // Silences UpdateActivation, so no window is activated while its neighbours are being
    // destroyed.
    s.tearingDown = true;
    std::vector<std::unique_ptr<Window>> windows = std::move(s.owned);
    s.owned.clear();
    for (internal::Closed& closed : s.closed)
        windows.push_back(std::move(closed.window));
    s.closed.clear();
    windows.clear();
    s.tearingDown = false;
}

} // namespace fw
