#pragma once

// Keeps user input away from one window while it lives; framework files only.

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace fw::internal {

// While an effect waits in a local event loop, the user's clicks, keys, wheel turns and drops
// for the window are swallowed, so that none of its handlers runs again meanwhile. A close asked
// for meanwhile is kept and carried out once the effect is over and the handler that ran it has
// returned.
class InputBlocker : public QObject {
public:
    explicit InputBlocker(QWidget* window);
    ~InputBlocker() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Targets(QObject* watched) const;

    QPointer<QWidget> window_;
    bool closeAsked_ = false;
};

} // namespace fw::internal
