#include <gtest/gtest.h>

#include "tests/support/TestRuntime.h"

#include <cstdlib>

namespace {
fw::Runtime* runtime = nullptr;
}

fw::Runtime& testing_support::TestRuntime() {
    return *runtime;
}

int main(int argc, char** argv) {
    // Unit tests draw off screen, also when the build lists them.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    fw::Runtime theRuntime(argc, argv);
    runtime = &theRuntime;
    return RUN_ALL_TESTS();
}
