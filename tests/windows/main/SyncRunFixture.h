#pragma once

#include "tests/core/CoreFixture.h"

#include "framework/Application.h"
#include "framework/Date.h"
#include "framework/Notification.h"
#include "framework/Window.h"
#include "windows/main/F_Princ.h"

#include <chrono>
#include <dirent.h>
#include <filesystem>
#include <string>
#include <vector>

// The main window opened in a sandbox with the bundle's rsync, its message boxes and notices
// recorded, and the clock fixed so that the day-log lines can be written out in full.
class SyncRunFixture : public CoreFixture {
protected:
    static constexpr int kTimeoutMs = 60000;

    void SetUp() override {
        CoreFixture::SetUp();
        fw::Clock::SetNowForTesting(std::chrono::system_clock::from_time_t(1700000000));
        StandartMethods::ChargLog();
        fw::SetMsgBoxHook([this](const std::string& text) { boxes.push_back(text); });
        fw::SetNotificationHook(
            [this](const fw::Notification& notice) { notices.push_back(notice); });
        window = &F_Princ::Instance();
        window->Show();
    }

    void TearDown() override {
        fw::DestroyAllWindows();
        fw::SetNotificationHook(nullptr);
        fw::SetMsgBoxHook(nullptr);
        fw::Clock::SetNowForTesting(std::nullopt);
        CoreFixture::TearDown();
    }

    // A folder of the sandbox, made when missing.
    fw::FolderItemPtr Folder(const std::string& relativePath) const {
        return fw::FolderItem::FromPath(sandbox.MakeFolder(relativePath));
    }

    std::string PathOf(const std::string& relativePath) const {
        return sandbox.Root() + "/" + relativePath;
    }

    // The start of a stand-in rsync's script that names the pass's folders $source and $target,
    // its two arguments that are no options.
    static constexpr const char* kPassFolders =
        "for a; do case \"$a\" in -*) ;; *) [ -z \"$source\" ] && source=$a || target=$a ;; "
        "esac; done\n";

    // Runs later passes with a Resources folder of the sandbox whose rsync is this script.
    void UseRsyncScript(const std::string& script) const {
        const std::string path = sandbox.Write("Resources/rsync", "#!/bin/sh\n" + script);
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        app->MyResourcesFolder = fw::FolderItem::FromPath(PathOf("Resources"));
    }

    // The bundle's rsync held back to this many kilobytes a second.
    void UsePacedRsync(int kilobytesPerSecond) const {
        UseRsyncScript("exec " +
                       std::filesystem::canonical(QB_BUNDLE_DIR "/Resources/rsync").string() +
                       " --bwlimit=" + std::to_string(kilobytesPerSecond) + " \"$@\"\n");
    }

    // The bundle's rsync held back to a crawl, so that a pass lasts until it is stopped.
    void UseSlowRsync() const { UsePacedRsync(50); }

    bool WaitFor(const std::function<bool()>& done) const {
        return fw::ProcessEventsUntil(done, kTimeoutMs);
    }

    bool WaitIdle() const {
        return WaitFor([this] { return !window->Running(); });
    }

    // Starts a run as the launch button does, and waits for its end.
    bool RunToEnd() const {
        window->SyncIt();
        return window->Running() && WaitIdle();
    }

    // The day-log lines of a start and of an end, at the fixed time.
    static std::string StampLine(const std::string& text) {
        const fw::Date now;
        return text + " : " + now.LongTime() + ", " + now.LongDate() + "\r";
    }

    static std::string FailureLine(const std::string& reason) {
        const fw::Date now;
        return now.LongDate() + "@" + now.LongTime() + ": " + reason +
               ": Synchronisation annulée.\r";
    }

    // Processes whose command line names something of the sandbox (zombies have none).
    std::vector<std::string> ProcessesOfTheSandbox() const {
        std::vector<std::string> found;
        DIR* proc = opendir("/proc");
        while (dirent* entry = proc ? readdir(proc) : nullptr) {
            if (entry->d_name[0] < '0' || entry->d_name[0] > '9')
                continue;
            std::string command = sandbox.Read(std::string("/proc/") + entry->d_name + "/cmdline");
            for (char& c : command)
                if (c == '\0')
                    c = ' ';
            if (command.find(sandbox.Root()) != std::string::npos)
                found.push_back(command);
        }
        if (proc)
            closedir(proc);
        return found;
    }

    F_Princ* window = nullptr;
    std::vector<std::string> boxes;
    std::vector<fw::Notification> notices;
};
