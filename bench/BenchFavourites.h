#pragma once

// What the favourites benchmarks share: a sandboxed HOME and a given number of favourites, each
// with folders of its own.
#include "core/App.h"
#include "core/StandartMethods.h"
#include "framework/Application.h"
#include "framework/FolderItem.h"
#include "framework/SpecialFolder.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace BenchFavourites {

// A fresh HOME under /tmp with no XDG_* overrides and the offscreen platform; returns its root.
inline std::string MakeSandbox() {
    char folder[] = "/tmp/qb-bench-XXXXXX";
    const std::string sandbox = mkdtemp(folder);
    const std::string home = sandbox + "/home";
    std::filesystem::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        unsetenv(variable);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return sandbox;
}

// The application's folders, as start-up leaves them.
inline void PrepareApp(App& app) {
    app.MyResourcesFolder = fw::FolderItem::FromPath(QB_BUNDLE_DIR "/Resources");
    StandartMethods::NotOnLoad = true;
    fw::SpecialFolder::CreateFolderPath(App::ProgramFolder());
    fw::SpecialFolder::CreateFolderPath(fw::SpecialFolder::Logs()->Child("Quillonbarrow"));
}

// Replaces the favourites by count new ones; scheduled ones run every few hours or on a day.
inline void SetFavourites(App& app, const std::string& sandbox, int count, bool scheduled) {
    app.RemoveAllFavourites();
    for (int i = 0; i < count; ++i) {
        const std::string name = "Favourite " + std::to_string(i);
        const std::string source = sandbox + "/folders/" + name + "/source";
        const std::string target = sandbox + "/folders/" + name + "/target";
        std::filesystem::create_directories(source);
        std::filesystem::create_directories(target);
        App::Favourite favourite{name,
                                 StandartMethods::Code(source),
                                 StandartMethods::Code(target),
                                 source,
                                 target,
                                 "source",
                                 "target"};
        if (scheduled) {
            favourite.AutoSyncMode = i % 2 ? 1 : 2;
            favourite.EveryHours = i % 24 + 1;
            favourite.EveryDay = std::to_string(i % 8) + "-" + std::to_string(i * 7);
        }
        app.AddFavourite(favourite);
    }
}

// Runs the file's benchmarks with an application object set up as start-up leaves it (app points
// at it meanwhile); finish runs after them, before the sandbox goes.
inline void RunWithApp(int argc, char** argv, const std::string& sandbox, App*& app,
                       const std::function<void()>& finish = {}) {
    fw::Runtime runtime(argc, argv);
    App theApp;
    app = &theApp;
    PrepareApp(theApp);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (finish)
        finish();
    std::filesystem::remove_all(sandbox);
    app = nullptr;
}

} // namespace BenchFavourites
