#include "core/rsync/PassShare.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Fields as rsync writes them with the whole file list built first, one after another, and the
// share of the pass after each.
struct Step {
    std::string field;
    int percent;
};

void ExpectShares(const std::vector<Step>& steps) {
    PassShare share;
    for (const Step& step : steps) {
        share.Read(step.field);
        EXPECT_EQ(share.Percent(), step.percent) << step.field;
    }
}

TEST(PassShare, FilesCheckedOfTheWholeListWithTheFileUnderWay) {
    // Four entries but the root: the second file's copy moves the figure within its quarter.
    ExpectShares({
        {"building file list ... ", 0},
        {"\n 0 files...", 0},
        {"5 files to consider", 0},
        {"\na.bin", 0},
        {"\n         32,768   0%    0.00kB/s    0:00:00  ", 0},
        {"     50,000,000  50%   20.02MB/s    0:00:02  ", 12},
        {"    100,000,000 100%   20.02MB/s    0:00:02 (xfr#1, to-chk=3/5)", 25},
        {"\nb.bin", 25},
        {"\n     10,000,000  40%   20.02MB/s    0:00:02  ", 35},
        {"     25,000,000 100%   20.02MB/s    0:00:02 (xfr#2, to-chk=1/5)", 75},
        {"\nc.txt", 75},
        {"\n              3 100%    0.00kB/s    0:00:00 (xfr#3, to-chk=0/5)", 100},
        {"\nsent 1234 bytes  received 56 bytes", 100},
    });
}

TEST(PassShare, APassOfOneFileFollowsThatFile) {
    ExpectShares({
        {"2 files to consider", 0},
        {"\none.bin", 0},
        {"\n    281,903,104  26%  268.81MB/s    0:00:02  ", 26},
        {"    795,705,344  74%  253.02MB/s    0:00:01  ", 74},
        {"  1,073,741,824 100%  247.75MB/s    0:00:04 (xfr#1, to-chk=0/2)", 100},
    });
}

TEST(PassShare, NeverBackNorBeyondTheWholeAndOlderFormsRead) {
    ExpectShares({
        {"12,001 files to consider", 0},
        {"    1 100%  0.00kB/s (xfr#1, to-chk=6000/12001)", 50},
        // A count that says less than before, or nonsense, moves nothing back.
        {"    1 100%  0.00kB/s (xfr#2, to-chk=9000/12001)", 50},
        {"    1 100%  0.00kB/s (xfr#3, to-chk=9/4)", 50},
        {"    1 100%  0.00kB/s (xfr#4, ir-chk=1/12001)", 50},
        {"   12  20%  0.00kB/s", 50},
        {"   x% of 3", 50},
        {"   46% of 1234 files", 50},
        {"   97% of 1234 files", 97},
        {"  250% of 3 files", 100},
    });
    // Older rsync without the list's size: the first count gives it.
    ExpectShares({
        {"\nbig.bin", 0},
        {"\n     22,183,936  36%   20.02MB/s    0:00:01  ", 0},
        {"     60,000,000 100%   20.02MB/s    0:00:02 (xfr#1, to-check=7/9)", 12},
        {"          1,000  50%    1.31kB/s    0:00:00", 18},
    });
    // An empty source: nothing to follow until the pass ends.
    ExpectShares({{"1 file to consider", 0}, {"\nsent 40 bytes  received 12 bytes", 0}});
}

TEST(PassShare, TheShownFigureIsTheOlderReportsWhereBothNewestFieldsReport) {
    PassShare share;
    share.Read("2 files to consider");
    share.Read("\none.bin");
    share.Read("\n    281,903,104  26%  268.81MB/s    0:00:02  ");
    EXPECT_EQ(share.ShownPercent(), 26) << "the older field names the file";
    share.Read("    527,335,424  49%  251.56MB/s    0:00:02  ");
    EXPECT_EQ(share.Percent(), 49);
    EXPECT_EQ(share.ShownPercent(), 26) << "the label keeps the older report, 26%";
    share.Read("\nsent 1,074,004,089 bytes  received 31 bytes");
    EXPECT_EQ(share.ShownPercent(), 49);
}

} // namespace
