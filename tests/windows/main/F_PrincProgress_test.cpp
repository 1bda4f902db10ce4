#include "tests/windows/main/SyncRunFixture.h"

#include "framework/Graphics.h"
#include "framework/Picture.h"

#include <cmath>
#include <cstdio>
#include <optional>

namespace {

// What the run page shows.
struct Shown {
    std::string percent;
    int bar;
    std::optional<std::string> copying; // unchecked where the label's shortening would decide it
    std::string file;
};

// A piece of output as the terminal delivers it, and what the page shows once it has arrived.
struct Step {
    std::string output;
    Shown shown;
};

std::string Fixture(const std::string& name) {
    return testing_support::Sandbox().Read(std::string(QB_TEST_DATA_DIR) + "/core/rsync/fixtures/" +
                                           name);
}

// One step per field: each ends with its carriage return and the line feed that may follow it,
// so that each step completes exactly one field, as a slow rsync delivers them.
std::vector<Step> FieldSteps(const std::string& output, const std::vector<Shown>& shown) {
    std::vector<Step> steps;
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find('\r', start);
        end = end == std::string::npos ? output.size() : end + 1;
        if (end < output.size() && output[end] == '\n')
            ++end;
        steps.push_back({output.substr(start, end - start), shown.at(steps.size())});
        start = end;
    }
    EXPECT_EQ(steps.size(), shown.size());
    return steps;
}

class ProgressTest : public SyncRunFixture {
protected:
    void SetUp() override {
        SyncRunFixture::SetUp();
        StandartMethods::TypeSync = StandartMethods::SyncType::TwoWay;
        StandartMethods::File1 = Folder("source");
        StandartMethods::File2 = Folder("target");
        // Stands in for rsync: writes the pieces of its pass one by one, each once the test has
        // looked at the one before.
        UseRsyncScript(std::string(kPassFolders) +
                       "case \"$source\" in */source/) pass=forward ;; *) pass=reverse ;; esac\n"
                       "for chunk in " +
                       PathOf("replay") +
                       "/$pass/*.chunk; do\n"
                       "  [ -e \"$chunk\" ] || continue\n"
                       "  cat \"$chunk\"\n"
                       "  while [ ! -e \"$chunk.go\" ]; do sleep 0.01; done\n"
                       "done\n");
    }

    // The terminal turns each line feed into CR LF: the pieces are written with line feeds only.
    void WriteReplay(const std::string& pass, const std::vector<Step>& steps) const {
        for (std::size_t i = 0; i < steps.size(); ++i) {
            std::string text = steps[i].output;
            for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;)
                text.erase(at, 1);
            char name[32];
            std::snprintf(name, sizeof name, "/%04zu.chunk", i);
            sandbox.Write("replay/" + pass + name, text);
        }
    }

    bool Showing(const Shown& shown) const {
        return window->PercentText.Text() == shown.percent &&
               window->ProgressBar1.Value() == shown.bar &&
               (!shown.copying || window->CopyingText.Text() == *shown.copying) &&
               window->CopyingFile == shown.file;
    }

    void Follow(const fw::Shell& shell, const std::string& pass, const std::vector<Step>& steps) {
        std::size_t length = 0;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE(pass + " step " + std::to_string(i + 1));
            length += steps[i].output.size();
            ASSERT_TRUE(WaitFor([&] { return shell.ResultLength() == length; }))
                << shell.ResultLength() << " of " << length;
            // The page may show the output a moment after it has arrived; nothing changes it
            // before the next piece.
            const Shown& shown = steps[i].shown;
            ASSERT_TRUE(WaitFor([&] { return Showing(shown); }))
                << "shows \"" << window->PercentText.Text() << "\", "
                << window->ProgressBar1.Value() << ", \"" << window->CopyingText.Text() << "\", \""
                << window->CopyingFile << "\"";
            char name[32];
            std::snprintf(name, sizeof name, "/%04zu.chunk.go", i);
            sandbox.Write("replay/" + pass + name, "");
        }
    }

    void RunReplay(const std::vector<Step>& forward, const std::vector<Step>& reverse) {
        WriteReplay("forward", forward);
        WriteReplay("reverse", reverse);
        window->SyncIt();
        ASSERT_TRUE(window->Running());
        Follow(window->Shell1, "forward", forward);
        Follow(window->Shell2, "reverse", reverse);
        ASSERT_TRUE(WaitIdle());
    }
};

TEST_F(ProgressTest, CapturedRsyncOutputFillsEachHalfOfTheScale) {
    const std::string sent = "sent 60,030,207 bytes  received 160 bytes  17,151,533.43 bytes/sec";
    const std::string list = "sending incremental file list";
    const std::nullopt_t shortened = std::nullopt;
    // Of the two newest fields the older is examined last, so its effect is what stays; a bare
    // line feed names nothing. "to-chk=R/T" gives the share of the list's entries checked, the
    // root left out (8 here), and the file under way moves it within its part, once the size of
    // the list is known. Where both newest fields report progress, the older one's report is
    // what the figure shows, as the label does.
    const std::vector<Shown> forwardShown = {
        {"0 %", 0, list, list},
        {"0 %", 0, list, list},
        {"0 %", 0, "./", "./"},
        {"0 %", 0, "big.bin", "big.bin"},
        {"0 %", 0, "big.bin - 0%", "big.bin"},
        {"0 %", 0, "big.bin - 0%", "big.bin"},
        {"0 %", 0, "big.bin - 36%", "big.bin"},
        {"0 %", 0, "big.bin - 73%", "big.bin"},
        {"6 %", 6, "file1.txt - 100%", "file1.txt"},
        {"6 %", 6, "file1.txt", "file1.txt"},
        {"12.5 %", 12, "file1.txt - 100%", "file1.txt"},
        {"12.5 %", 12, "file1.txt - 100%", "file1.txt"},
        {"12.5 %", 12, "file2.txt - 100%", "file2.txt"},
        {"12.5 %", 12, "file2.txt", "file2.txt"},
        {"18.5 %", 18, "file2.txt - 100%", "file2.txt"},
        {"18.5 %", 18, "file2.txt - 100%", "file2.txt"},
        {"18.5 %", 18, "file3.txt - 100%", "file3.txt"},
        {"18.5 %", 18, "file3.txt", "file3.txt"},
        {"25 %", 25, "file3.txt - 100%", "file3.txt"},
        {"25 %", 25, "file3.txt - 100%", "file3.txt"},
        {"25 %", 25, "file4.txt - 100%", "file4.txt"},
        {"25 %", 25, "file4.txt", "file4.txt"},
        {"31 %", 31, "file4.txt - 100%", "file4.txt"},
        {"31 %", 31, "file4.txt - 100%", "file4.txt"},
        {"31 %", 31, "file5.txt - 100%", "file5.txt"},
        {"31 %", 31, "file5.txt", "file5.txt"},
        {"37.5 %", 37, "file5.txt - 100%", "file5.txt"},
        {"37.5 %", 37, "file5.txt - 100%", "file5.txt"},
        {"37.5 %", 37, "sub/ - 100%", "sub/"},
        {"37.5 %", 37, "sub/", "sub/"},
        {"37.5 %", 37, "sub/é x.txt", "sub/é x.txt"},
        {"43.5 %", 43, "sub/é x.txt - 100%", "sub/é x.txt"},
        {"43.5 %", 43, "sub/é x.txt - 100%", "sub/é x.txt"},
        {"50 %", 50, "sub/é x.txt - 100%", "sub/é x.txt"},
        {"50 %", 50, shortened, sent},
        {"50 %", 50, shortened, sent},
    };
    const std::vector<Step> forward = FieldSteps(Fixture("rsync-oneway.out"), forwardShown);
    const std::string reverseSent = "sent 341 bytes  received 43 bytes  768.00 bytes/sec";
    const std::string newer = "newer_in_target.txt";
    const std::vector<Shown> reverseShown = {
        {"50 %", 50, list, list},
        {"50 %", 50, list, list},
        {"50 %", 50, "./", "./"},
        {"50 %", 50, newer, newer},
        {"88.5 %", 88, newer + " - 100%", newer},
        {"88.5 %", 88, newer + " - 100%", newer},
        {"88.5 %", 88, reverseSent, reverseSent},
        {"88.5 %", 88, reverseSent, reverseSent},
    };
    const std::vector<Step> reverse = FieldSteps(Fixture("rsync-reverse.out"), reverseShown);

    RunReplay(forward, reverse);

    EXPECT_EQ(window->ProgressBar1.Value(), 88) << "the bar keeps its value after the end";
    EXPECT_EQ(window->PercentText.Text(), "");
    EXPECT_EQ(window->CopyingText.Text(), "");
    EXPECT_EQ(window->CopyingFile, "");
}

TEST_F(ProgressTest, OverallFieldsOfOlderRsyncAndHalfPercentsNeverGoBack) {
    const std::vector<Step> forward = {
        {"   45% of 1234 files\r", {"22.5 %", 22, "", ""}},
        {"dir/a.txt\r", {"22.5 %", 22, "dir/a.txt", "dir/a.txt"}},
        {"\r", {"22.5 %", 22, "dir/a.txt", "dir/a.txt"}},
        {"   1234567 100%   1.23MB/s\r", {"22.5 %", 22, "dir/a.txt - 100%", "dir/a.txt"}},
        {"   40% of 99 files\r", {"22.5 %", 22, "dir/a.txt - 100%", "dir/a.txt"}},
        {"   47% of 99 files\r", {"22.5 %", 22, "dir/a.txt - 100%", "dir/a.txt"}},
        {"\r", {"23.5 %", 23, "dir/a.txt - 100%", "dir/a.txt"}},
        {"   x% of 3\r", {"23.5 %", 23, "dir/a.txt - 100%", "dir/a.txt"}},
        // A name and the progress after it in one piece: the name is what stays.
        {"file1\r\n  32768  45%  1.00MB/s  0:00:01\r", {"23.5 %", 23, "file1", "file1"}},
        {"  32768  4", {"23.5 %", 23, "file1", "file1"}}, // an unfinished field is not read
        {"6% of 9\r", {"23.5 %", 23, "file1 - 45%", "file1"}},
        {"  100% of 99 files\r", {"23.5 %", 23, "file1 - 45%", "file1"}},
    };
    // The labels carry over from the forward pass.
    const std::vector<Step> reverse = {
        {"   46% of 1234 files\r", {"73 %", 73, "file1 - 45%", "file1"}},
        {"\r", {"73 %", 73, "file1 - 45%", "file1"}},
        {"   x% of 3\r", {"73 %", 73, "file1 - 45%", "file1"}},
        {"sent 1234 bytes  received 56 bytes\r",
         {"73 %", 73, "sent 1234 bytes  received 56 bytes", "sent 1234 bytes  received 56 bytes"}},
    };
    RunReplay(forward, reverse);
}

TEST_F(ProgressTest, TheArrowsTurnByStepsAndStartAgainFromNothingAtTheThirtyFifthTick) {
    ASSERT_TRUE(window->FlecheRot) << "made when the canvas opens";
    window->FlecheRot->Rotation = 0;
    for (int tick = 1; tick <= 34; ++tick) {
        window->Timer1_Action();
        ASSERT_NEAR(window->FlecheRot->Rotation, 0.18 * tick, 1e-9) << tick;
    }
    window->Timer1_Action();
    EXPECT_EQ(window->FlecheRot->Rotation, 0.0) << "not the angle less a turn";
}

TEST_F(ProgressTest, ARunTurnsTheArrowsOnFromWhereTheLastOneLeftThem) {
    WriteReplay("forward", {{"sending incremental file list\r\n", {}}});
    window->FlecheRot->Rotation = 3.0;
    EXPECT_EQ(window->Timer1.Mode(), fw::Timer::ModeOff);
    window->SyncIt();
    EXPECT_EQ(window->Timer1.Mode(), fw::Timer::ModeMultiple);
    EXPECT_EQ(window->Timer1.Period(), 100);
    ASSERT_TRUE(WaitFor([&] { return window->FlecheRot->Rotation != 3.0; }));
    EXPECT_NEAR(window->FlecheRot->Rotation, 3.18, 1e-9);

    window->FinSync();
    EXPECT_EQ(window->Timer1.Mode(), fw::Timer::ModeOff);
    const double stoppedAt = window->FlecheRot->Rotation;
    fw::ProcessEventsUntil([] { return false; }, 300);
    EXPECT_EQ(window->FlecheRot->Rotation, stoppedAt) << "the arrows stop where they are";
}

TEST_F(ProgressTest, TheIconDrawsTheBackgroundUnderTheTurnedArrows) {
    const fw::Color red(200, 0, 0);
    const fw::Color blue(0, 0, 200);
    window->Fond = fw::NewPicture(128, 128);
    window->Fond->Graphics().ForeColor = red;
    window->Fond->Graphics().FillRect(0, 0, 128, 128);
    // Arrows: a bar right of the centre, transparent elsewhere.
    fw::PicturePtr arrows = fw::NewPicture(128, 128);
    arrows->Graphics().ForeColor = blue;
    arrows->Graphics().FillRect(0, 0, 128, 128);
    fw::PicturePtr mask = arrows->Mask(true);
    mask->Graphics().ForeColor = fw::Color(255, 255, 255);
    mask->Graphics().FillRect(0, 0, 128, 128);
    mask->Graphics().ForeColor = fw::Color(0, 0, 0);
    mask->Graphics().FillRect(100, 56, 20, 16);
    window->FlecheRot->Image = arrows;

    struct Case {
        double angle;
        int barX;   // where the bar lies
        int emptyX; // where only the background shows
    };
    for (const Case& c : {Case{0, 110, 18}, Case{M_PI, 18, 110}}) {
        SCOPED_TRACE(c.angle);
        window->FlecheRot->Rotation = c.angle;
        window->SyncIcon.Refresh(true);
        fw::PicturePtr painted = window->SyncIcon.LastPaint();
        ASSERT_TRUE(painted);
        EXPECT_EQ(painted->Pixel(c.barX, 64), blue);
        EXPECT_EQ(painted->Pixel(c.emptyX, 64), red);
        EXPECT_EQ(painted->Pixel(64, 10), red);
    }
}

} // namespace
