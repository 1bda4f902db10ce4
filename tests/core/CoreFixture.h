#pragma once

#include <gtest/gtest.h>

#include "core/App.h"
#include "core/PluginMethods.h"
#include "core/StandartMethods.h"
#include "tests/support/Sandbox.h"

#include <memory>

// A sandboxed home, an application object whose Resources folder is the built bundle's, and the
// shared state at its launch values.
class CoreFixture : public testing::Test {
protected:
    void SetUp() override {
        ResetSharedState();
        app = std::make_unique<App>();
        app->MyResourcesFolder = fw::FolderItem::FromPath(QB_BUNDLE_DIR "/Resources");
    }

    void TearDown() override {
        app.reset();
        ResetSharedState();
    }

    static void ResetSharedState() {
        using namespace StandartMethods;
        TypeSync = 0;
        FileMod = 0;
        PreSync = false;
        OpenSauv.clear();
        VerifMAJ = false;
        OpenSaveWinOnStartup = false;
        MainWinTop = MainWinLeft = FavsWinTop = FavsWinLeft = 0;
        FileDelete = false;
        NotOnLoad = false;
        File1.reset();
        File2.reset();
        DayLog.clear();
        LogFile.reset();
        AutoSyncMode.clear();
        EveryHours.clear();
        EveryDay.clear();
    }

    // Binds the built bundle's plug-in, which gives folders their POSIX paths.
    static void BindPlugins() {
        std::string error;
        ASSERT_TRUE(PluginMethods::Bind(fw::FolderItem::FromPath(QB_BUNDLE_DIR "/plugins"), error))
            << error;
    }

    testing_support::Sandbox sandbox;
    std::unique_ptr<App> app;
};
