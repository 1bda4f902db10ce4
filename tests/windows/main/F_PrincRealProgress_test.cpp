#include "tests/windows/main/SyncRunFixture.h"

#include "framework/Text.h"

#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// The overall figure as the run page shows it; -1 while it shows none.
double Figure(const F_Princ& window) {
    const std::string& text = window.PercentText.Text();
    if (text.size() < 3 || !text.ends_with(" %"))
        return -1;
    return fw::Val(text.substr(0, text.size() - 2));
}

// Regular files copied into a folder so far; rsync writes each under a hidden temporary name
// first and renames it once whole.
long FilesIn(const fs::path& folder) {
    long count = 0;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error))
        if (entry->is_regular_file(error) && !entry->path().filename().string().starts_with("."))
            ++count;
    return count;
}

class RealProgressTest : public SyncRunFixture {
protected:
    void SetUp() override {
        SyncRunFixture::SetUp();
        StandartMethods::TypeSync = StandartMethods::SyncType::OneWay;
        StandartMethods::File1 = Folder("source");
        StandartMethods::File2 = Folder("target");
    }

    // Samples the run page every 100 ms until the run has ended; each sample also gives what
    // sample() measures at that moment.
    template <class Sample> bool SampleRun(Sample sample) {
        window->SyncIt();
        if (!window->Running())
            return false;
        auto next = std::chrono::steady_clock::now();
        return WaitFor([&] {
            if (!window->Running())
                return true;
            if (std::chrono::steady_clock::now() >= next) {
                const double figure = Figure(*window);
                if (figure >= 0)
                    sample(figure);
                next = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
            }
            return false;
        });
    }
};

TEST_F(RealProgressTest, ARunOfManyFilesRisesWithTheShareOfFilesDone) {
    constexpr long kFiles = 20000;
    // Files of some size, as photos or documents are: rsync then has few of them under way at
    // once, so the files it reports sent are the files written.
    const std::string body(4096, 'f');
    for (long i = 0; i < kFiles; ++i)
        sandbox.Write("source/folder" + std::to_string(i / 1000) + "/file" + std::to_string(i) +
                          ".txt",
                      std::to_string(i) + body);
    const fs::path target = PathOf("target");

    double last = 0;
    int samples = 0;
    double highest = 0;
    double doneBefore = 0;
    ASSERT_TRUE(SampleRun([&](double figure) {
        // The program reads nothing while the files are counted, and rsync goes on meanwhile:
        // the figure stands between the count of the sample before, which the program has had
        // time to read since, and the count after it.
        const double done = 100.0 * static_cast<double>(FilesIn(target)) / kFiles;
        ++samples;
        EXPECT_GE(figure, last) << "the figure fell";
        EXPECT_LE(figure, 100);
        EXPECT_LE(figure, done + 15) << "ahead of the files written, at sample " << samples;
        EXPECT_GE(figure, doneBefore - 15) << "behind the files written, at sample " << samples;
        doneBefore = done;
        last = figure;
        highest = std::max(highest, figure);
    }));
    EXPECT_EQ(FilesIn(target), kFiles);
    EXPECT_GE(samples, 5) << "the run was too short to be followed";
    EXPECT_GT(highest, 50) << "the figure rose during the run, not only at its end";
    EXPECT_EQ(window->ProgressBar1.Value(), 100);
}

TEST_F(RealProgressTest, ARunOfOneLargeFileFollowsThatFile) {
    const std::string big = PathOf("source/one.bin");
    {
        // Written, not sparse, so that the copy takes the time a real one does.
        std::ofstream out(big, std::ios::binary);
        const std::string block(1 << 20, 'z');
        for (int i = 0; i < 1024; ++i)
            out << block;
    }
    // rsync tells of a file under way about once a second: paced to a few seconds, the copy is
    // followed whatever the speed of the machine.
    UsePacedRsync(120000);
    double last = 0;
    double beforeTheFileWasDone = 0;
    ASSERT_TRUE(SampleRun([&](double figure) {
        EXPECT_GE(figure, last) << "the figure fell";
        last = figure;
        if (window->Shell1.IsRunning() &&
            window->Shell1.Result().find("to-chk=0/") == std::string::npos)
            beforeTheFileWasDone = std::max(beforeTheFileWasDone, figure);
    }));
    EXPECT_EQ(fs::file_size(PathOf("target/one.bin")), fs::file_size(big));
    EXPECT_GE(beforeTheFileWasDone, 40);
    fs::remove(PathOf("target/one.bin"));
    fs::remove(big);
}

} // namespace
