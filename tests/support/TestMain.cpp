#include "tests/support/TestRuntime.h"

#include "framework/HTTPSocket.h"

#include <gtest/gtest.h>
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
    // No test reaches the maintainer's server: a closed port on this machine stands for it,
    // unless a test points the program at a server of its own.
    setenv("QUILLONBARROW_SERVER_ROOT", testing_support::kNoServerRoot, 1);
    testing::InitGoogleTest(&argc, argv);
    fw::Runtime theRuntime(argc, argv);
    // The sockets load the network module from the build's bundle.
    fw::SetNetworkModuleFolder(fw::FolderItem::FromPath(QB_BUNDLE_DIR "/lib"));
    // Tests change the environment (the user's language), which the start-up's reading of the
    // system's fonts reads on a thread of its own.
    theRuntime.AwaitStartupReading();
    runtime = &theRuntime;
    return RUN_ALL_TESTS();
}
