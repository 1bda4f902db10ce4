#pragma once

#include "framework/Control.h"

#include <memory>
#include <string>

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
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace fw
