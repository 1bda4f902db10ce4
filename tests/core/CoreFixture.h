#pragma once

#include "core/App.h"
#include "core/PluginMethods.h"
#include "core/StandartMethods.h"
#include "tests/support/Sandbox.h"
#include "tests/support/SettingsLines.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

// A sandboxed home, an application object whose Resources folder is the built bundle's, and the
// shared state at its launch values.
class CoreFixture : public testing::Test {
protected:
    void SetUp() override {
        ResetSharedState();
        app = NewApp();
        app->MyResourcesFolder = fw::FolderItem::FromPath(QB_BUNDLE_DIR "/Resources");
    }

    // The application object of the tests; the app layer's tests make the program's own.
    virtual std::unique_ptr<App> NewApp() const { return std::make_unique<App>(); }

    void TearDown() override {
        app.reset();
        ResetSharedState();
    }

    static void ResetSharedState() {
        using namespace StandartMethods;
        testing_support::RestoreLaunchSettings();
        NotOnLoad = false;
        File1.reset();
        File2.reset();
        DayLog.clear();
        LogFile.reset();
        AutoSyncMode.clear();
        EveryHours.clear();
        EveryDay.clear();
    }

    // A favourite appended to the ten lists, as the favourites file would load it.
    void AddFavourite(const std::string& name, const fw::FolderItemPtr& source,
                      const fw::FolderItemPtr& target, int mode = 0, int hours = 0,
                      const std::string& day = "0-0") {
        app->AddFavourite({name, StandartMethods::Code(source->GetSaveInfo()),
                           StandartMethods::Code(target->GetSaveInfo()), source->Path(),
                           target->Path(), source->DisplayName(), target->DisplayName(), mode,
                           hours, day});
    }

    // The ten favourite lists have n entries each.
    void ExpectListsOfLength(std::size_t n) {
        EXPECT_EQ(app->SaveNames.size(), n);
        EXPECT_EQ(app->SaveSource.size(), n);
        EXPECT_EQ(app->SaveTarget.size(), n);
        EXPECT_EQ(app->SaveSourcePath.size(), n);
        EXPECT_EQ(app->SaveTargetPath.size(), n);
        EXPECT_EQ(app->SaveSourceName.size(), n);
        EXPECT_EQ(app->SaveTargetName.size(), n);
        EXPECT_EQ(StandartMethods::AutoSyncMode.size(), n);
        EXPECT_EQ(StandartMethods::EveryHours.size(), n);
        EXPECT_EQ(StandartMethods::EveryDay.size(), n);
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
