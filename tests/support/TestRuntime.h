#pragma once

#include "framework/Application.h"

namespace testing_support {
// The runtime that the test program's main created.
fw::Runtime& TestRuntime();
} // namespace testing_support
