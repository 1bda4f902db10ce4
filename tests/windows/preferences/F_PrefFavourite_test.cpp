#include "tests/windows/preferences/PrefsTesting.h"

#include <string>
#include <vector>

namespace {

using prefs_testing::PrefsTest;
using prefs_testing::SettingsLines;

class PrefsFavouriteTest : public PrefsTest {
protected:
    void Load(const std::string& openSauv, bool openSaveWin = false) {
        SettingsLines lines;
        lines.Set("OpenSauv", openSauv).Set("OpenSaveWinOnStartup", openSaveWin ? "True" : "False");
        LoadSettings(lines);
    }

    static std::vector<std::string> Rows(const F_Pref& prefs) {
        std::vector<std::string> rows;
        for (int i = 0; i < prefs.PopupMenu1.ListCount(); ++i)
            rows.push_back(prefs.PopupMenu1.List(i));
        return rows;
    }

    // The next row chosen from the keyboard, as a user would.
    static void ChooseNextRow(F_Pref& prefs) {
        // The popup gets the focus first so that the key press is its own. With no row selected
        // Down chooses row 0, and from row 0 it goes on to row 1; the tests below count on both.
        prefs.PopupMenu1.SetFocus();
        fw::Simulate::PressKey(prefs.PopupMenu1, "Down");
    }
};

TEST_F(PrefsFavouriteTest, ThePopupListsTheFavouritesAndSelectsTheStartUpOne) {
    struct Case {
        std::vector<std::string> favourites;
        std::string openSauv;
        int row;
    };
    const Case cases[] = {
        {{"A", "B"}, "A", 0},
        {{"A", "B"}, "B", 1},
        {{"A", "B", "A"}, "A", 2}, // the later of two equal names
    };
    for (const Case& c : cases) {
        // The cases share one fixture. Without clearing, the favourites would pile up, and the
        // second case would list A, B, A, B instead of A, B.
        ResetSharedState();
        app->RemoveAllFavourites();
        AddFavourites(c.favourites);
        Load(c.openSauv);
        F_Pref& prefs = OpenPrefs();
        EXPECT_EQ(Rows(prefs), c.favourites) << c.openSauv;
        EXPECT_EQ(prefs.PopupMenu1.ListIndex(), c.row) << c.openSauv;
        EXPECT_EQ(prefs.Ind, c.row) << c.openSauv;
        EXPECT_TRUE(prefs.RB_Sauv[0].Value()) << c.openSauv;
        EXPECT_TRUE(prefs.RB_Sauv[0].Enabled()) << c.openSauv;
        EXPECT_TRUE(prefs.PopupMenu1.Enabled()) << c.openSauv;
        EXPECT_EQ(StandartMethods::OpenSauv, c.openSauv);
        // An open window keeps its old rows, so it is closed to let the next case open a new one.
        prefs.Close();
    }
}

TEST_F(PrefsFavouriteTest, WithoutFavouritesTheChoiceOfOneIsDisabled) {
    Load("");
    F_Pref& prefs = OpenPrefs();
    EXPECT_FALSE(prefs.RB_Sauv[0].Enabled());
    EXPECT_TRUE(prefs.RB_Sauv[1].Value());
    EXPECT_EQ(prefs.PopupMenu1.ListCount(), 0);
    EXPECT_FALSE(prefs.PopupMenu1.Enabled());
}

TEST_F(PrefsFavouriteTest, AStartUpFavouriteWithoutFavouritesStaysStored) {
    Load("Gone", true);
    F_Pref& prefs = OpenPrefs();
    // There is no row to select, hence -1, yet RB_Sauv[0] is on because a name is stored. The
    // missing favourite does not turn the choice into "none".
    EXPECT_EQ(prefs.PopupMenu1.ListIndex(), -1);
    EXPECT_TRUE(prefs.RB_Sauv[0].Value());
    EXPECT_EQ(StandartMethods::OpenSauv, "Gone");
    EXPECT_EQ(SettingsLine(4), "Gone");
}

// The favourite named for start-up may have been renamed or deleted since: the window shows no
// row for it and leaves the setting alone, instead of putting the first favourite in its place.
TEST_F(PrefsFavouriteTest, AStartUpFavouriteThatIsNoLongerListedIsKeptUntilTheUserChooses) {
    AddFavourites({"A", "B"});
    Load("Gone", true);
    // Taken before the window opens, so that the comparison below would reveal a write made by
    // opening it.
    const std::string stored = SettingsText();
    F_Pref& prefs = OpenPrefs();
    EXPECT_EQ(prefs.PopupMenu1.ListIndex(), -1);
    EXPECT_TRUE(prefs.RB_Sauv[0].Value());
    EXPECT_TRUE(prefs.PopupMenu1.Enabled());
    EXPECT_EQ(StandartMethods::OpenSauv, "Gone");
    EXPECT_EQ(SettingsText(), stored);

    // Down from no selection lands on row 0, and this first real choice is what replaces "Gone" in
    // the settings.
    ChooseNextRow(prefs);
    EXPECT_EQ(prefs.PopupMenu1.Text(), "A");
    EXPECT_EQ(SettingsLine(4), "A");
}

TEST_F(PrefsFavouriteTest, ChoosingTheStartUpFavouriteStoresItAtOnceForTheNextStart) {
    AddFavourites({"A", "B"});
    Load("");
    F_Pref& prefs = OpenPrefs();
    EXPECT_TRUE(prefs.RB_Sauv[1].Value());
    EXPECT_TRUE(prefs.RB_Sauv[0].Enabled());
    EXPECT_FALSE(prefs.PopupMenu1.Enabled());

    Click(prefs.RB_Sauv[0]);
    EXPECT_TRUE(prefs.PopupMenu1.Enabled());
    EXPECT_FALSE(prefs.RB_Sauv[1].Value());
    EXPECT_EQ(SettingsLine(4), "A") << "the popup's first row, selected, is the choice at once";

    ChooseNextRow(prefs);
    EXPECT_EQ(SettingsLine(4), "B");
    // Emptied first, so that the B checked below can come only from what LoadPrefs reads back.
    StandartMethods::OpenSauv.clear();
    app->LoadPrefs();
    EXPECT_EQ(StandartMethods::OpenSauv, "B") << "the next start-up loads B";

    Click(prefs.RB_Sauv[1]);
    EXPECT_FALSE(prefs.PopupMenu1.Enabled());
    EXPECT_EQ(prefs.PopupMenu1.Text(), "B") << "the rows and their selection stay";
    EXPECT_EQ(SettingsLine(4), "");
}

TEST_F(PrefsFavouriteTest, ThePopupShowsTheFavouritesAsTheyWereWhenTheWindowOpened) {
    AddFavourites({"A"});
    Load("");
    F_Pref& prefs = OpenPrefs();
    // Added while the window is open, "Later" must not show up in its popup; it appears once the
    // window has been closed and opened again.
    AddFavourites({"Later"});
    EXPECT_EQ(Rows(prefs), (std::vector<std::string>{"A"}));
    prefs.Close();
    EXPECT_EQ(Rows(OpenPrefs()), (std::vector<std::string>{"A", "Later"}));
}

} // namespace

namespace {

TEST_F(PrefsFavouriteTest, ALongStartUpFavouriteEndsInAnEllipsisInThePopup) {
    const std::string name = "Photos of the summer holidays in the mountains, every one of them";
    AddFavourites({name});
    Load(name);
    F_Pref& prefs = OpenPrefs();
    EXPECT_EQ(prefs.PopupMenu1.Text(), name);
    const std::string shown = prefs.PopupMenu1.ShownText();
    // The ellipsis is three bytes in UTF-8, so the last three bytes are compared. With a shorter
    // text the unsigned subtraction below would wrap round and substr would throw.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.substr(shown.size() - 3), "\u2026") << shown;
    EXPECT_EQ(StandartMethods::OpenSauv, name) << "the whole name is stored";
}

} // namespace
