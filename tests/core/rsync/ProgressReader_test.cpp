#include "core/rsync/ProgressReader.h"

#include <gtest/gtest.h>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

namespace {

std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(QB_TEST_DATA_DIR) + "/core/rsync/fixtures/" + name,
                     std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// The text split at carriage returns, the plain way; the last field is the unfinished one.
std::vector<std::string> FieldsOf(const std::string& text) {
    std::vector<std::string> fields{""};
    for (char c : text) {
        if (c == '\r')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

// Fields n-1 and n-2 of the whole text.
std::pair<std::string, std::string> NewestTwoOfWhole(const std::string& text) {
    const std::vector<std::string> fields = FieldsOf(text);
    const std::size_t n = fields.size();
    return {n >= 2 ? fields[n - 2] : "", n >= 3 ? fields[n - 3] : ""};
}

TEST(ProgressFields, KeepTheTwoNewestCompleteFieldsWhateverTheChunks) {
    for (const char* name : {"rsync-oneway.out", "rsync-reverse.out", "rsync-missing-source.out"}) {
        const std::string output = Fixture(name);
        ASSERT_FALSE(output.empty()) << name;
        std::mt19937 random(42);
        for (int round = 0; round < 20; ++round) {
            ProgressFields fields;
            std::size_t position = 0;
            while (position < output.size()) {
                const std::size_t size =
                    std::min<std::size_t>(1 + random() % 97, output.size() - position);
                fields.Append(output.substr(position, size));
                position += size;
                const auto expected = NewestTwoOfWhole(output.substr(0, position));
                ASSERT_EQ(fields.Newest(), expected.first) << name << " at " << position;
                ASSERT_EQ(fields.Previous(), expected.second) << name << " at " << position;
            }
        }
    }
}

TEST(ProgressFields, AnUnfinishedFieldIsNotRead) {
    ProgressFields fields;
    fields.Append("file1\r\n  32768  45%");
    EXPECT_EQ(fields.Newest(), "file1");
    EXPECT_EQ(fields.Previous(), "");
    fields.Append("  1.00MB/s  0:00:01\r");
    EXPECT_EQ(fields.Newest(), "\n  32768  45%  1.00MB/s  0:00:01");
    EXPECT_EQ(fields.Previous(), "file1");
    fields.Reset();
    EXPECT_EQ(fields.Newest(), "");
}

TEST(ProgressField, KindsAndPercentages) {
    using Kind = ProgressReport::Kind;
    struct Case {
        std::string field;
        Kind kind;
        std::string text;
        double overall;
    };
    const Case cases[] = {
        {"", Kind::Nothing, "", 0},
        {"\n", Kind::Nothing, "", 0},
        {"\n\n", Kind::Nothing, "", 0},
        {"   46% of 1234 files", Kind::Overall, "", 46},
        {"  100% of 99 files", Kind::Overall, "", 100},
        {"   x% of 3", Kind::Overall, "", 0},
        {"\n   1234567 100%   1.23MB/s", Kind::FileProgress, "100", 0},
        {"  32768  45%  1.00MB/s  0:00:01", Kind::FileProgress, "45", 0},
        {"     60,000,000 100%   20.02MB/s    0:00:02 (xfr#1, to-chk=7/9)", Kind::FileProgress,
         "100", 0},
        {"\nbig.bin", Kind::FileName, "big.bin", 0},
        {"sent 1234 bytes  received 56 bytes", Kind::FileName, "sent 1234 bytes  received 56 bytes",
         0},
    };
    for (const Case& c : cases) {
        const ProgressReport report = ReadProgressField(c.field);
        EXPECT_EQ(report.kind, c.kind) << c.field;
        EXPECT_EQ(report.text, c.text) << c.field;
        if (c.kind == Kind::Overall) {
            EXPECT_DOUBLE_EQ(report.overall, c.overall) << c.field;
        }
    }
}

TEST(ProgressFields, EachCompleteFieldIsLookedAtOnceInOrder) {
    const std::string output = Fixture("rsync-oneway.out");
    std::vector<std::string> whole = FieldsOf(output);
    whole.pop_back(); // the unfinished field
    ProgressFields fields;
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < output.size(); i += 37)
        fields.Append(output.substr(i, 37),
                      [&](const std::string& field) { seen.push_back(field); });
    EXPECT_EQ(seen, whole);
}

} // namespace
