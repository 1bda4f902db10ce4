/*
 * Turns left-button mouse events into calls of three handlers, where the press handler's answer
 * decides whether moves and the release are passed on. Live trackers stand in one static list,
 * through which InterruptAll marks the presses under way. The mark is acted on at the end of Press
 * or Move, once the handler has returned, by a release at the last known point.
 */
#include "framework/PressTracker.h"

#include "framework/QtConversions.h"

#include <QMouseEvent>

#include <algorithm>
#include <vector>

namespace fw::internal {
namespace {

std::vector<PressTracker*>& Trackers() {
    static std::vector<PressTracker*> trackers;
    return trackers;
}

} // namespace

PressTracker::PressTracker(std::function<bool(int, int)> down, std::function<void(int, int)> drag,
                           std::function<void(int, int)> up)
    : down_(std::move(down)), drag_(std::move(drag)), up_(std::move(up)) {
    Trackers().push_back(this);
}

PressTracker::~PressTracker() {
    auto& trackers = Trackers();
    trackers.erase(std::remove(trackers.begin(), trackers.end(), this), trackers.end());
}

void PressTracker::Press(int x, int y) {
    lastX_ = x;
    lastY_ = y;
    // A mark left over from an earlier press must not end this one.
    interrupted_ = false;
    // Until down_ answers, claimed_ does not yet speak for this press; pressing_ lets InterruptAll
    // mark it when a menu opens inside the handler.
    pressing_ = true;
    const bool claimed = down_(x, y);
    pressing_ = false;
    claimed_ = claimed;
    EndIfInterrupted();
}

void PressTracker::Move(int x, int y) {
    if (!claimed_)
        return;
    lastX_ = x;
    lastY_ = y;
    drag_(x, y);
    EndIfInterrupted();
}

void PressTracker::Release(int x, int y) {
    if (!claimed_)
        return;
    // Cleared before up_ runs, so that a move or release arriving from within that handler is
    // ignored.
    claimed_ = false;
    up_(x, y);
}

bool PressTracker::Feed(const QMouseEvent& event) {
    const QPoint at = PixelAt(event.position());
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (event.button() == Qt::LeftButton)
            Press(at.x(), at.y());
        return true;
    case QEvent::MouseMove:
        if (!(event.buttons() & Qt::LeftButton))
            return false;
        Move(at.x(), at.y());
        return true;
    case QEvent::MouseButtonRelease:
        if (event.button() == Qt::LeftButton)
            Release(at.x(), at.y());
        return true;
    default:
        return true;
    }
}

void PressTracker::EndIfInterrupted() {
    if (!interrupted_)
        return;
    interrupted_ = false;
    if (claimed_)
        Release(lastX_, lastY_);
}

void PressTracker::InterruptAll() {
    for (PressTracker* tracker : Trackers())
        if (tracker->pressing_ || tracker->claimed_)
            tracker->interrupted_ = true;
}

} // namespace fw::internal
