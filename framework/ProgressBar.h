#pragma once

#include <string>

#include "framework/Control.h"

class QProgressBar;

namespace fw {

// A bar filled in proportion to Value out of Maximum.
class ProgressBar : public Control {
public:
    ProgressBar(Window& window, std::string name);
    ~ProgressBar() override;

    int Maximum() const;
    void SetMaximum(int maximum); // not below 0; Value is clamped again
    int Value() const;
    void SetValue(int value); // clamped to 0 .. Maximum

private:
    QProgressBar* bar_;
};

} // namespace fw
