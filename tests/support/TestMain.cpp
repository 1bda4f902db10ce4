#include <gtest/gtest.h>

#include "framework/Application.h"

#include <cstdlib>

int main(int argc, char** argv) {
    // Unit tests draw off screen, also when the build lists them.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    fw::Runtime runtime(argc, argv);
    return RUN_ALL_TESTS();
}
