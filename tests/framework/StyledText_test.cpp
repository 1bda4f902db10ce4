/*
 * Builds styled texts from plain runs and checks that positions count characters, not bytes, and
 * that paragraphs are found in the joined text, whatever the run boundaries. The helper appends
 * one run per string, so a test places its boundaries by how it splits its list. Lookups outside
 * the runs must give empty results, not fail.
 */
#include "framework/StyledText.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Align = fw::StyledText::Align;

fw::StyledText Of(const std::vector<std::string>& texts) {
    fw::StyledText styled;
    for (const std::string& text : texts)
        styled.AppendStyleRun(fw::StyleRun::Plain(text));
    return styled;
}

TEST(StyledTextTest, RunsKeepTheirPlacesAndRangesCountCharactersEmptyRunsIncluded) {
    const fw::StyledText styled = Of({"Hé ", "", "wörld", "!"});
    ASSERT_EQ(styled.StyleRunCount(), 4);
    EXPECT_EQ(styled.Text(), "Hé wörld!");
    EXPECT_EQ(styled.Length(), 9);
    // Each end is exclusive and is the next run's start. "Hé " is four bytes but three characters,
    // so it spans 0 to 3; the empty run stays at 3 with no length, and "wörld" spans 3 to 8.
    const std::vector<std::pair<int, int>> expected = {{0, 3}, {3, 3}, {3, 8}, {8, 9}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(styled.StyleRunRange(i).StartPos, expected[i].first) << i;
        EXPECT_EQ(styled.StyleRunRange(i).EndPos, expected[i].second) << i;
    }
    EXPECT_EQ(styled.StyleRunAt(2).Text, "wörld");
}

TEST(StyledTextTest, AnIndexOutOfRangeGivesAnEmptyRunAndRange) {
    const fw::StyledText styled = Of({"abc"});
    for (int index : {-1, 1, 7}) {
        EXPECT_EQ(styled.StyleRunAt(index).Text, "") << index;
        EXPECT_EQ(styled.StyleRunRange(index).Length(), 0) << index;
        EXPECT_EQ(styled.StyleRunRange(index).StartPos, 0) << index;
    }
}

TEST(StyledTextTest, ParagraphsSplitAtEachLineEndCrLfCountingOnceAlsoAcrossRuns) {
    struct Case {
        std::vector<std::string> runs;
        int paragraphs;
    };
    // A CR takes a directly following LF with it, even past an empty run, so {"a\r", "", "\nb"}
    // has 2 paragraphs. LF then CR are two breaks and give 3. A text ending in a break has an
    // empty last paragraph.
    const Case cases[] = {
        {{}, 1},
        {{"one line"}, 1},
        {{"a\rb\nc\r\nd"}, 4},
        {{"a\r", "\nb"}, 2},
        {{"a\r", "", "\nb"}, 2},
        {{"a\n", "\rb"}, 3},
        {{"a\r\r\n"}, 3},
        {{"ends\n"}, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Of(c.runs).ParagraphCount(), c.paragraphs) << testing::PrintToString(c.runs);
}

TEST(StyledTextTest, EachParagraphKeepsItsOwnAlignment) {
    fw::StyledText styled = Of({"left\rcentre"});
    styled.SetParagraphAlignment(1, Align::Center);
    // The alignment set on paragraph 1 must survive the growth of the text that adds paragraph 2.
    styled.AppendStyleRun(fw::StyleRun::Plain("\rright"));
    styled.SetParagraphAlignment(2, Align::Right);
    styled.SetParagraphAlignment(3, Align::Left); // no such paragraph
    EXPECT_EQ(styled.ParagraphCount(), 3);
    EXPECT_EQ(styled.ParagraphAlignment(0), Align::Default);
    EXPECT_EQ(styled.ParagraphAlignment(1), Align::Center);
    EXPECT_EQ(styled.ParagraphAlignment(2), Align::Right);
    EXPECT_EQ(styled.ParagraphAlignment(3), Align::Default);
}

} // namespace
