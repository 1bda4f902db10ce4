#pragma once

#include "framework/Application.h"

namespace testing_support {
// The runtime that the test program's main created.
fw::Runtime& TestRuntime();

// Where the program's maintainer server is in tests: a closed port of this machine.
inline constexpr const char* kNoServerRoot = "http://127.0.0.1:9/";
} // namespace testing_support
