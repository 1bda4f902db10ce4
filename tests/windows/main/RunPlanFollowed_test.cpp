#include "tests/windows/main/SyncRunFixture.h"

#include "core/rsync/RunPlan.h"
#include "framework/Shell.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The main window and the scheduled script run the passes of the plan, observed through a
// stand-in rsync that writes a line of its arguments for each pass.
class RunPlanFollowedTest : public SyncRunFixture {
protected:
    void SetUp() override {
        SyncRunFixture::SetUp();
        const std::string record = fw::ShellQuote(PathOf("record"));
        UseRsyncScript("for a; do printf '[%s]' \"$a\"; done >>" + record + "\necho >>" + record +
                       "\n");
        // The apostrophe and the spaces would break or split a command line that left the paths
        // unquoted.
        StandartMethods::File1 = Folder("it's the source");
        StandartMethods::File2 = Folder("the target");
        AddFavourite("pair", StandartMethods::File1, StandartMethods::File2, 2);
        // notify-send does nothing here, so the script posts no notice.
        const std::string notifier = sandbox.Write("fakebin/notify-send", "#!/bin/sh\n");
        // RecordOfScript puts fakebin first on PATH, but a shell runs the file from there only if
        // it is executable.
        std::filesystem::permissions(notifier, std::filesystem::perms::owner_all);
    }

    // The passes recorded since the last call.
    std::vector<std::string> TakeRecord() const {
        std::istringstream text(sandbox.Read(PathOf("record")));
        std::filesystem::remove(PathOf("record"));
        std::vector<std::string> passes;
        for (std::string line; std::getline(text, line);)
            passes.push_back(line);
        return passes;
    }

    std::vector<std::string> PlanOfNow() const {
        return Rsync::RunCommands(app->MyResourcesFolder, StandartMethods::File1,
                                  StandartMethods::File2, StandartMethods::SyncSettings());
    }

    // Each command runs to its end before the next starts, so the record keeps the plan's order. A
    // failing command is reported, but the rest still run.
    std::vector<std::string> RecordOfCommands(const std::vector<std::string>& commands) const {
        for (const std::string& command : commands)
            EXPECT_EQ(fw::RunProgram({"/bin/sh", "-c", command}), 0) << command;
        return TakeRecord();
    }

    std::vector<std::string> RecordOfScript(const std::string& text) const {
        const std::string script = sandbox.Write("s.sh", text);
        const std::string path = "PATH=" + PathOf("fakebin") + ":/usr/bin:/bin";
        std::string output;
        EXPECT_EQ(fw::RunProgram({"env", path, "/bin/sh", script}, &output), 0) << output;
        return TakeRecord();
    }
};

TEST_F(RunPlanFollowedTest, TheWindowAndTheScriptRunThePlansPassesForEverySetting) {
    using StandartMethods::ExistingFile;
    using StandartMethods::SyncType;
    for (SyncType typeSync : {SyncType::TwoWay, SyncType::OneWay})
        for (ExistingFile fileMod :
             {ExistingFile::NewerWins, ExistingFile::SourceWins, ExistingFile::NeverReplaced})
            for (bool fileDelete : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << "TypeSync " << static_cast<int>(typeSync) << ", FileMod "
                             << static_cast<int>(fileMod) << ", FileDelete " << fileDelete);
                StandartMethods::TypeSync = typeSync;
                StandartMethods::FileMod = fileMod;
                StandartMethods::FileDelete = fileDelete;
                const std::vector<std::string> plan = PlanOfNow();
                ASSERT_EQ(plan.size(), typeSync == SyncType::TwoWay ? 2u : 1u);
                const std::vector<std::string> planned = RecordOfCommands(plan);
                ASSERT_EQ(planned.size(), plan.size());

                ASSERT_TRUE(RunToEnd());
                EXPECT_EQ(TakeRecord(), planned) << "the main window's passes";

                // The script's text holds the plan's command lines in order, and no other.
                const std::string script = StandartMethods::ShScriptText(0);
                const std::string rsync = app->MyResourcesFolder->ShellPath() + "/rsync";
                std::size_t at = 0;
                for (const std::string& command : plan) {
                    // Searching on from the end of the previous match enforces the order: a
                    // command found at 40 and 100 characters long makes the next search start at
                    // 140.
                    at = script.find(command, at);
                    ASSERT_NE(at, std::string::npos) << command << "\n" << script;
                    at += command.size();
                }
                std::size_t rsyncs = 0;
                // Counts the places where the script names the rsync path. A total equal to the
                // plan's size rules out a further call beside the commands matched above.
                for (at = script.find(rsync); at != std::string::npos;
                     at = script.find(rsync, at + 1))
                    ++rsyncs;
                EXPECT_EQ(rsyncs, plan.size()) << script;
                EXPECT_EQ(RecordOfScript(script), planned) << "the scheduled script's passes";
            }
}

// The settings at the end of the forward pass decide whether the reverse pass follows.
TEST_F(RunPlanFollowedTest, TheWindowAsksThePlanAgainWhenTheForwardPassEnds) {
    struct Case {
        StandartMethods::SyncType atStart;
        StandartMethods::SyncType atForwardEnd;
        std::size_t passes;
    };
    using StandartMethods::SyncType;
    for (const Case& c : {Case{SyncType::TwoWay, SyncType::OneWay, 1},
                          Case{SyncType::OneWay, SyncType::TwoWay, 2}}) {
        StandartMethods::TypeSync = c.atStart;
        window->SyncIt();
        ASSERT_TRUE(window->Running());
        // SyncIt has returned with the run still going, and WaitIdle processes the events that
        // bring it to its end. The change made here therefore falls between the start and the end
        // of the forward pass.
        StandartMethods::TypeSync = c.atForwardEnd;
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(TakeRecord().size(), c.passes)
            << static_cast<int>(c.atStart) << " then " << static_cast<int>(c.atForwardEnd);
    }
}

} // namespace
