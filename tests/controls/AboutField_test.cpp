/*
 * Checks how AboutField turns bracketed markup into styled runs, paragraph alignments and links,
 * and what a click on a link does. MakeFrom and ReadTextFile fill the styled text together with
 * two lists, Link and LinkAtStyle, which a later click relies on. The markup itself is tested from
 * a table. Clicks are simulated at character positions, and a hook collects the addresses in the
 * opened list instead of passing them to the system.
 */
#include "controls/AboutField.h"
#include "framework/Application.h"
#include "framework/Color.h"
#include "framework/FolderItem.h"
#include "framework/InputSimulation.h"
#include "framework/StyledText.h"
#include "framework/Window.h"
#include "tests/framework/StyledFieldTesting.h"
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using styled_field_testing::PointFor;

using Align = fw::StyledText::Align;

// The field with its link lists in view.
class ExposedField : public AboutField {
public:
    using AboutField::AboutField;
    using AboutField::Link;
    using AboutField::LinkAtStyle;
};

// A run as expected; what a case leaves out is unset.
struct Expected {
    // Text and bold come first so that a short case can write {"world", true}. Size 0, an empty
    // font and an unset colour mean that the element set none.
    std::string text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int size = 0;
    std::string font = {};
    std::optional<fw::Color> colour = {};
};

// The colour of a link that has an address. It wins over other colours: "[URLC|FF0000=x]" is still
// blue.
const fw::Color kLinkBlue(0, 0, 255);

// One markup text and all it should give. Each finished element adds its own run and a plain run
// after it, even an empty one, so n elements give 2n + 1 runs: "[B=a][I=b]" gives five.
struct MarkupCase {
    const char* markup;
    std::vector<Expected> runs;
    // Indexes of the link runs, counted from 0 and parallel to the addresses in links: runs 1 and
    // 3 are the two links in the last case.
    std::vector<int> linkAtStyle = {};
    std::vector<std::string> links = {};
    // One alignment per paragraph, with a single unaligned paragraph as the usual case.
    std::vector<Align> paragraphs = {Align::Default};
};

// Colours are read as pairs of hex digits, where a bad or missing pair counts as 0: "zz12" gives
// 0, 18, 0. The first "=" ends the value, so "[URL|p?q=1=go]" has the address "p?q" and the text
// "1=go". An element starts at its first "[" even when a "]" follows before the "=": in "see [x]
// then [B=bold]" the part "x] then [" is lost from the text, and a "d" in place of the "x" also
// aligns the paragraph right. Without "=" or a closing "]" the markup stays as plain text.
const MarkupCase kMarkupCases[] = {
    {"Hello [B=world]!", {{"Hello "}, {"world", true}, {"!"}}},
    {"no element at all", {{"no element at all"}}},
    {"", {{""}}},
    {"[URL|news.html=read more]",
     {{""}, {.text = "read more", .underline = true, .colour = kLinkBlue}, {""}},
     {1},
     {"news.html"}},
    {"[C|FF8000=orange]", {{""}, {.text = "orange", .colour = fw::RGB(255, 128, 0)}, {""}}},
    {"[C|zz12=x]", {{""}, {.text = "x", .colour = fw::RGB(0, 18, 0)}, {""}}},
    {"[C|8Z=x]", {{""}, {.text = "x", .colour = fw::RGB(8, 0, 0)}, {""}}},
    {"[S|18=big]", {{""}, {.text = "big", .size = 18}, {""}}},
    {"[S|18.9=big]", {{""}, {.text = "big", .size = 18}, {""}}},
    {"[S|big=x]", {{""}, {"x"}, {""}}},
    {"[P|Helvetica=x]", {{""}, {.text = "x", .font = "Helvetica"}, {""}}},
    {"[CB|0000FF=x]", {{""}, {.text = "x", .bold = true, .colour = fw::RGB(0, 0, 255)}, {""}}},
    {"[URLB|a=x]",
     {{""}, {.text = "x", .bold = true, .underline = true, .colour = kLinkBlue}, {""}},
     {1},
     {"a"}},
    {"[url|a=x]", {{""}, {.text = "x", .underline = true, .colour = kLinkBlue}, {""}}, {1}, {"a"}},
    {"[URLC|FF0000=x]",
     {{""}, {.text = "x", .underline = true, .colour = kLinkBlue}, {""}},
     {1},
     {"FF0000"}},
    {"[URL=x]", {{""}, {.text = "x", .underline = true}, {""}}},
    {"[URL|=x]", {{""}, {.text = "x", .underline = true, .colour = kLinkBlue}, {""}}, {1}, {""}},
    {"[H1=Title]", {{""}, {.text = "Title", .bold = true, .size = 20}, {""}}},
    {"[H1H2=x]", {{""}, {.text = "x", .bold = true, .size = 20}, {""}}},
    {"[H2=x]",
     {{""}, {.text = "x", .italic = true, .size = 11, .colour = fw::RGB(96, 96, 96)}, {""}}},
    {"[H3=x]", {{""}, {.text = "x", .bold = true, .underline = true, .size = 14}, {""}}},
    {"[IU=x]", {{""}, {.text = "x", .italic = true, .underline = true}, {""}}},
    {"[MD=x]", {{""}, {"x"}, {""}}, {}, {}, {Align::Right}},
    {"[G=x]", {{""}, {"x"}, {""}}, {}, {}, {Align::Left}},
    {"[M=x]", {{""}, {"x"}, {""}}, {}, {}, {Align::Center}},
    {"[DG=x]", {{""}, {"x"}, {""}}, {}, {}, {Align::Right}},
    {"one\rtwo [M=x\ry] z",
     {{"one\rtwo "}, {"x\ry"}, {" z"}},
     {},
     {},
     {Align::Default, Align::Default, Align::Center}},
    {"see [x] then [B=bold]", {{"see "}, {"bold", true}, {""}}},
    {"see [d] then [B=bold]", {{"see "}, {"bold", true}, {""}}, {}, {}, {Align::Right}},
    {"a=b]", {{"a=b]"}}},
    {"[URL|p?q=1=go]",
     {{""}, {.text = "1=go", .underline = true, .colour = kLinkBlue}, {""}},
     {1},
     {"p?q"}},
    {"[B=a][I=b]", {{""}, {"a", true}, {""}, {.text = "b", .italic = true}, {""}}},
    {"x [B=y", {{"x [B=y"}}},
    {"[B=y] z [I=w", {{""}, {"y", true}, {" z [I=w"}}},
    {"[B] and [I] only", {{"[B] and [I] only"}}},
    {"[URL|abc]", {{"[URL|abc]"}}},
    {"[B|x=[y] z", {{""}, {"[y", true}, {" z"}}},
    {"Go [URL|https://a.example/=here] or [URL|mailto:x@a.example=there].",
     {{"Go "},
      {.text = "here", .underline = true, .colour = kLinkBlue},
      {" or "},
      {.text = "there", .underline = true, .colour = kLinkBlue},
      {"."}},
     {1, 3},
     {"https://a.example/", "mailto:x@a.example"}},
};

class AboutFieldTest : public testing::Test {
protected:
    void SetUp() override {
        fw::Simulate::ApplicationActive(true);
        // Returning true reports the address as handled. The hook captures this fixture, so
        // TearDown must remove it before the fixture is destroyed.
        fw::SetShowURLHook([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        window.SetBounds(150, 150, 420, 140);
        field.SetBounds(10, 10, 400, 120);
        field.SetTextSize(14);
    }
    void TearDown() override { fw::SetShowURLHook(nullptr); }

    // The count is asserted before the loop because runs is indexed by the run's number. A failure
    // leaves only this helper, so the caller goes on to its own checks.
    static void ExpectRuns(const fw::StyledText& styled, const std::vector<Expected>& runs) {
        ASSERT_EQ(styled.StyleRunCount(), static_cast<int>(runs.size()));
        for (int i = 0; i < styled.StyleRunCount(); ++i) {
            SCOPED_TRACE("run " + std::to_string(i));
            const fw::StyleRun& run = styled.StyleRunAt(i);
            const Expected& expected = runs[i];
            EXPECT_EQ(run.Text, expected.text);
            EXPECT_EQ(run.Bold, expected.bold);
            EXPECT_EQ(run.Italic, expected.italic);
            EXPECT_EQ(run.Underline, expected.underline);
            EXPECT_EQ(run.Size, expected.size);
            EXPECT_EQ(run.Font, expected.font);
            // Must stop here on a mismatch, since the next step reads the run's colour whenever
            // one is expected.
            ASSERT_EQ(run.TextColor.has_value(), expected.colour.has_value());
            if (expected.colour) {
                EXPECT_EQ(run.TextColor->Hex(), expected.colour->Hex());
            }
        }
    }

    // A click that leaves the insertion point at the position, as the user's would.
    void ClickAt(int position) {
        // PointFor turns a character position into a point in the field, so the tests can speak of
        // positions instead of pixels.
        const auto [x, y] = PointFor(field, position);
        fw::Simulate::Click(field, x, y);
    }

    testing_support::Sandbox sandbox;
    // Declared before the field, which is built on it, so that the field is destroyed first.
    fw::Window window;
    ExposedField field{window, "EditField1"};
    std::vector<std::string> opened;
};

TEST_F(AboutFieldTest, ANewFieldIsReadOnlyMultiLineAndEmpty) {
    EXPECT_TRUE(field.ReadOnly());
    EXPECT_TRUE(field.MultiLine());
    EXPECT_EQ(field.Text(), "");
    EXPECT_TRUE(field.LinkAtStyle.empty());
    EXPECT_TRUE(field.Link.empty());
}

TEST_F(AboutFieldTest, TheMarkupGivesItsRunsLinksAndAlignments) {
    for (const MarkupCase& c : kMarkupCases) {
        SCOPED_TRACE(c.markup);
        // The same field takes every case in turn, so a case without links also proves that those
        // of the case before are gone.
        field.MakeFrom(c.markup);
        const fw::StyledText& styled = field.GetStyledText();
        ExpectRuns(styled, c.runs);
        EXPECT_EQ(field.LinkAtStyle, c.linkAtStyle);
        EXPECT_EQ(field.Link, c.links);
        ASSERT_EQ(styled.ParagraphCount(), static_cast<int>(c.paragraphs.size()));
        for (int i = 0; i < styled.ParagraphCount(); ++i)
            EXPECT_EQ(styled.ParagraphAlignment(i), c.paragraphs[i]) << "paragraph " << i;
    }
}

TEST_F(AboutFieldTest, TheFieldShowsTheMarkupsTextAndCountsItsCharacters) {
    field.MakeFrom("Été [B=très] bien");
    EXPECT_EQ(field.Text(), "Été très bien");
    // Positions count characters, not bytes: "Été " is four characters but six bytes in UTF-8, so
    // "très" runs from 4 to 8.
    EXPECT_EQ(field.GetStyledText().StyleRunRange(1).StartPos, 4);
    EXPECT_EQ(field.GetStyledText().StyleRunRange(1).EndPos, 8);
}

TEST_F(AboutFieldTest, AReadingReplacesTheLinksOfTheOneBefore) {
    field.MakeFrom("[URL|https://one.example/=one] and [URL|https://two.example/=two]");
    field.MakeFrom("plain [B=bold] then [URL|https://three.example/=three]");
    // The link is the fourth run, after "plain ", "bold" and " then ", hence index 3. Had the
    // first reading's links been kept, 1 and 3 would stand before it.
    EXPECT_EQ(field.LinkAtStyle, (std::vector<int>{3}));
    EXPECT_EQ(field.Link, (std::vector<std::string>{"https://three.example/"}));
}

TEST_F(AboutFieldTest, AFileIsReadWholeAsUtf8AndAMissingOneChangesNothing) {
    const std::string path = sandbox.Write(
        "news.txt", "Nouveautés :\r\n[B=Plus rapide]\r\n[URL|https://a.example/=Détails]");
    field.ReadTextFile(fw::FolderItem::FromPath(path));
    ExpectRuns(field.GetStyledText(), {{"Nouveautés :\r\n"},
                                       {"Plus rapide", true},
                                       {"\r\n"},
                                       {.text = "Détails", .underline = true, .colour = kLinkBlue},
                                       {""}});
    EXPECT_EQ(field.Link, (std::vector<std::string>{"https://a.example/"}));
    // Each "\r\n" stays in the text as it is but counts as a single paragraph break, so three
    // lines give three paragraphs.
    EXPECT_EQ(field.GetStyledText().ParagraphCount(), 3);

    const std::string before = field.GetStyledText().Text();
    // A missing file and a null item both leave the text and the links as they were.
    field.ReadTextFile(fw::FolderItem::FromPath(sandbox.Root() + "/missing.txt"));
    field.ReadTextFile(nullptr);
    EXPECT_EQ(field.GetStyledText().Text(), before);
    EXPECT_EQ(field.Link, (std::vector<std::string>{"https://a.example/"}));

    // A file that exists but is empty is different from a missing one: it clears the text and the
    // links.
    field.ReadTextFile(fw::FolderItem::FromPath(sandbox.Write("empty.txt", "")));
    EXPECT_EQ(field.Text(), "");
    EXPECT_TRUE(field.Link.empty());
}

TEST_F(AboutFieldTest, AClickStrictlyInsideALinkOpensItsAddress) {
    window.Show();
    field.MakeFrom("Read [URL|https://news.example/latest=the news] now");
    // "Read " takes positions 0 to 4, so the eight characters of "the news" run from 5 to 13.
    const fw::Range link = field.GetStyledText().StyleRunRange(1);
    ASSERT_EQ(link.StartPos, 5);
    ASSERT_EQ(link.EndPos, 13);

    // Positions 4, 5, 13 and 14. An insertion point on either edge of the link does not count as
    // inside it; 6 and 12, clicked below, do.
    for (int position : {link.StartPos - 1, link.StartPos, link.EndPos, link.EndPos + 1})
        ClickAt(position);
    EXPECT_TRUE(opened.empty()) << "just before or after the link is not on it";

    ClickAt(link.StartPos + 1);
    ClickAt(link.EndPos - 1);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://news.example/latest",
                                                "https://news.example/latest"}));
    EXPECT_EQ(field.SelStart(), link.EndPos - 1) << "the click still places the insertion point";
}

TEST_F(AboutFieldTest, OnlyWebAndMailAddressesOpen) {
    window.Show();
    // The scheme is matched without regard to case and only at the very start, so a leading space
    // is enough to keep an address from opening.
    const std::pair<const char*, bool> cases[] = {
        {"https://a.example/", true},
        {"http://a.example/page?x", true},
        {"HTTPS://A.EXAMPLE/", true},
        {"mailto:someone@a.example", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"news.html", false},
        {"/home/user", false},
        {"", false},
        {"smb://host/share", false},
        {" https://a.example/", false},
    };
    for (const auto& [url, opens] : cases) {
        SCOPED_TRACE(url);
        opened.clear();
        // An address in this table must not contain "=", which would end it early. Position 2 lies
        // inside "link text" in each case.
        field.MakeFrom(std::string("[URL|") + url + "=link text]");
        ClickAt(2);
        EXPECT_EQ(opened, opens ? std::vector<std::string>{url} : std::vector<std::string>{});
    }
}

TEST_F(AboutFieldTest, TheWindowMayTakeTheLinkFirst) {
    window.Show();
    std::vector<std::pair<std::string, std::string>> offered;
    bool taken = true;
    // Returning true takes the link, and the field then opens nothing; false leaves it to the
    // field. The lambda holds taken by reference, so the test can change the answer between
    // clicks.
    field.LinkClicked = [&](const std::string& text, const std::string& url) {
        offered.emplace_back(text, url);
        return taken;
    };
    field.MakeFrom("[URL|https://a.example/=first] [URL|file:///tmp=second]");
    ClickAt(2);
    EXPECT_TRUE(opened.empty()) << "taken by the window";

    taken = false;
    ClickAt(2);
    // Position 8 lies in "second", which runs from 6 to 12.
    ClickAt(8);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://a.example/"}))
        << "left to the field, which opens only a web or mail address";
    // The file address is offered as well: the window is asked before the field checks what kind
    // of address it is.
    EXPECT_EQ(offered,
              (std::vector<std::pair<std::string, std::string>>{{"first", "https://a.example/"},
                                                                {"first", "https://a.example/"},
                                                                {"second", "file:///tmp"}}));
}

TEST_F(AboutFieldTest, APlainTextHasNoLinksToClick) {
    window.Show();
    field.MakeFrom("[URL|https://a.example/=a link]");
    // SetText must drop the link, not just the words. Both clicks below fall where "a link" stood,
    // from 0 to 6, so a range left behind would open the old address.
    field.SetText("a plain text now");
    ClickAt(2);
    ClickAt(4);
    EXPECT_TRUE(opened.empty());
}

} // namespace
