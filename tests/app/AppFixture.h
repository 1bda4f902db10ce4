#pragma once

#include "app/MenuBar1.h"
#include "app/QuillonbarrowApp.h"
#include "tests/core/CoreFixture.h"

#include <memory>

// A fixture whose application object is the program's own as start-up makes it: its events
// open the windows, and its menu bar, which every window shows, is MenuBar1.
template <class Fixture> class WithProgramApp : public Fixture {
protected:
    std::unique_ptr<App> NewApp() const override {
        auto app = std::make_unique<QuillonbarrowApp>();
        app->SetMenuBar(&MenuBar1::Instance());
        return app;
    }
};

using AppFixture = WithProgramApp<CoreFixture>;
