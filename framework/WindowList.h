#pragma once

// The framework's list of open windows, their activation, their opening and their end;
// framework files only.

namespace fw {
class Window;
}

namespace fw::internal {

// A new window comes in at the front of the list.
void RegisterWindow(Window& window);
// A closed or destroyed window leaves the list; no event reaches it any more.
void UnregisterWindow(Window& window);
void BringToFront(Window& window);

// Activation follows the application and the front document window, never keyboard focus: a
// floating window is active while the application is, and never takes activation from the
// document window.
bool ApplicationActive();
// The application became active or inactive: the toolkit's reports and simulations end here.
void ApplicationStateChanged(bool active);
// From now on only simulations change the application's activation (tests drive it).
void FollowSimulatedActivation();
// Raises Deactivate on the document window that lost the front and Activate on the one that
// gained it.
void UpdateActivation();
bool IsActiveDocument(const Window& window);
// The document window in front that is shown and not minimised; nullptr when none is.
Window* FrontDocument();

// Windows made before the application's Open has run open once it has finished.
bool OpenIsDeferred();
void DeferOpen(Window& window);
void BeginApplicationOpen();
// Refreshes of windows asked for during the Open come once it has finished, each window's once,
// when its windows are up.
void EndApplicationOpen();
bool ApplicationOpening();

// Quitting closes every window, front to back; a window that refuses stops the quit.
bool Quitting();
bool CloseWindowsForQuit();

// A closed window that the framework owns is destroyed once the current event is handled.
void ReleaseClosedWindow(Window& window);

} // namespace fw::internal
