#include "framework/Application.h"
#include "framework/BevelButton.h"
#include "framework/CheckBox.h"
#include "framework/ContextualMenu.h"
#include "framework/Control.h"
#include "framework/EditField.h"
#include "framework/FolderItem.h"
#include "framework/GroupBox.h"
#include "framework/InputSimulation.h"
#include "framework/MenuItem.h"
#include "framework/PagePanel.h"
#include "framework/Picture.h"
#include "framework/PopupMenu.h"
#include "framework/ProgressBar.h"
#include "framework/PushButton.h"
#include "framework/RadioButton.h"
#include "framework/Screenshot.h"
#include "framework/Rectangle.h"
#include "framework/StaticText.h"
#include "framework/Text.h"
#include "framework/Window.h"
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// A shown window that the test fills with the controls it needs.
class StandardControlsTest : public testing::Test {
protected:
    void SetUp() override {
        fw::Simulate::ApplicationActive(true);
        window.SetBounds(150, 150, 400, 300);
    }

    void Show() { window.Show(); }

    // Shows the window and waits until the window system has given it the keyboard, the field
    // holding the focus.
    void ShowWithFocusIn(fw::EditField& field) {
        bool focused = false;
        // Set before the focus is asked for, so that the event cannot be missed.
        field.GotFocus = [&focused] { focused = true; };
        window.Show();
        field.SetFocus();
        ASSERT_TRUE(fw::ProcessEventsUntil([&focused] { return focused; }, 10000));
        // The handler refers to a local variable of this function, so it must not outlive the
        // call. Tests that want focus events set their own handler afterwards.
        field.GotFocus = nullptr;
    }

    // Outlives the controls that use it: those local to a test go at the test's end, and a member
    // of a derived fixture goes before the members here.
    fw::Window window;
    Log log;
};

TEST_F(StandardControlsTest, AStaticTextKeepsItsTextAsItIs) {
    fw::StaticText label(window, "Label1");
    EXPECT_EQ(label.TextFont(), "System");
    EXPECT_EQ(label.TextSize(), 0);
    EXPECT_FALSE(label.Bold());
    EXPECT_EQ(label.TextColor(), fw::RGB(0, 0, 0));
    EXPECT_EQ(label.TextAlign(), fw::StaticText::Align::Left);
    // Tags and entities must come back unchanged, so the label may not treat its text as markup.
    label.SetText("<b>Dossier</b> &amp; cible");
    label.SetTextColor(fw::RGB(255, 255, 255));
    label.SetBold(true);
    label.SetTextSize(16);
    label.SetTextAlign(fw::StaticText::Align::Right);
    label.SetMultiLine(true);
    EXPECT_EQ(label.Text(), "<b>Dossier</b> &amp; cible");
    EXPECT_EQ(label.TextColor(), fw::RGB(255, 255, 255));
    EXPECT_TRUE(label.Bold());
    EXPECT_EQ(label.TextSize(), 16);
    EXPECT_EQ(label.TextAlign(), fw::StaticText::Align::Right);
    EXPECT_TRUE(label.MultiLine());
}

// An edit field that logs its changes and key presses with the text it had when they came.
class EditFieldTest : public StandardControlsTest {
protected:
    void SetUp() override {
        // The base sets the window's size before the field is placed and shown.
        StandardControlsTest::SetUp();
        field.SetBounds(20, 20, 150, 22);
        field.TextChange = [this] { log.push_back("change to " + field.Text()); };
        field.KeyDown = [this](const std::string& key) {
            log.push_back("key " + key + " on " + field.Text());
            // True means that the key was handled, so "x" is logged but never reaches the text,
            // while other keys go on.
            return key == "x";
        };
        ShowWithFocusIn(field);
    }

    // Built after the window of the base class, which it needs in its constructor.
    fw::EditField field{window, "Field1"};
};

TEST_F(EditFieldTest, TextChangeComesForCodeAndTypingButNotForTheSameText) {
    field.SetText("ab");
    // Setting the text it already has must not raise a change, hence the single "change to ab" at
    // the start of the log.
    field.SetText("ab");
    fw::Simulate::TypeText(field, "c");
    fw::Simulate::PressKey(field, "Backspace");
    // Backspace reaches KeyDown as the character with code 8. The key entries show the text from
    // before the key, the change entries the text after it.
    EXPECT_EQ(log, (Log{"change to ab", "key c on ab", "change to abc",
                        "key " + fw::Chr(8) + " on abc", "change to ab"}));
}

TEST_F(EditFieldTest, KeyDownComesBeforeTheKeyAndTrueDiscardsIt) {
    field.SetText("ab");
    log.clear();
    fw::Simulate::TypeText(field, "xy");
    EXPECT_EQ(field.Text(), "aby");
    // The log shows "x" without a change behind it, and "y" still sees "ab", so the discarded key
    // left nothing behind.
    EXPECT_EQ(log, (Log{"key x on ab", "key y on ab", "change to aby"}));
}

TEST_F(EditFieldTest, TextRewrittenBeforeAKeyKeepsTheCaretWhereTheKeyLands) {
    // The backslash makes the colon a fixed character of the mask, leaving two digits on either
    // side.
    field.SetMask("99\\:99");
    field.SetText("99:99");
    // With 99:99 the hours exceed 23, giving 23:99, and then the minutes exceed 59, giving 23:59.
    // Neither rewrite may move the caret from 0, so the typed 1 replaces the 2 and the field ends
    // at 13:59. Mid counts from 1, so position 4 is the first digit of the minutes.
    field.KeyDown = [this](const std::string&) {
        // As the schedule's time field corrects itself before each key.
        if (fw::Val(fw::Left(field.Text(), 2)) > 23)
            field.SetText("23:" + fw::Mid(field.Text(), 4));
        if (fw::Val(fw::Right(field.Text(), 2)) > 59)
            field.SetText(fw::Left(field.Text(), 2) + ":59");
        return false;
    };
    field.SetSelStart(0);
    // Removes the entry left by setting the text above, which the handler from SetUp logged.
    log.clear();
    fw::Simulate::TypeText(field, "1");
    EXPECT_EQ(field.Text(), "13:59");
    EXPECT_EQ(log, (Log{"change to 23:99", "change to 23:59", "change to 13:59"}));
}

TEST_F(EditFieldTest, AMaskTakesDigitsOnlyUpToItsLength) {
    field.KeyDown = nullptr;
    field.SetMask("##");
    field.SetText("1");
    field.SetSelStart(0);
    field.SetSelLength(2);
    // The 5 replaces the selected 1, the letter is refused, the 7 fills the second place and the 9
    // finds no room, which leaves 57.
    fw::Simulate::TypeText(field, "5a79");
    EXPECT_EQ(field.Text(), "57");
    EXPECT_EQ(field.Mask(), "##");
}

TEST_F(EditFieldTest, SelectionCountsCharacters) {
    field.SetText("héllo wörld");
    // Six characters are "héllo " and the next three are "wör". Counted in bytes, both positions
    // would be off, since é and ö take two bytes each.
    field.SetSelStart(6);
    field.SetSelLength(3);
    EXPECT_EQ(field.SelStart(), 6);
    EXPECT_EQ(field.SelLength(), 3);
    field.KeyDown = nullptr;
    fw::Simulate::TypeText(field, "ü");
    EXPECT_EQ(field.Text(), "héllo üld");
}

TEST_F(EditFieldTest, ALimitStopsTypingPastIt) {
    field.KeyDown = nullptr;
    field.SetLimitText(3);
    fw::Simulate::TypeText(field, "abcd");
    EXPECT_EQ(field.Text(), "abc");
    EXPECT_EQ(field.LimitText(), 3);
}

TEST_F(EditFieldTest, FocusComesAndGoesBetweenFields) {
    fw::EditField other(window, "Field2");
    other.SetBounds(20, 60, 150, 22);
    // Replaced only after SetUp has waited for the first focus, so that one is not in the log.
    field.GotFocus = [this] { log.push_back("field got focus"); };
    field.LostFocus = [this] { log.push_back("field lost focus"); };
    other.GotFocus = [this] { log.push_back("other got focus"); };
    other.SetFocus();
    field.SetFocus();
    // Takes the focus away from the field without giving it to another one. The other field has no
    // LostFocus handler, so its loss leaves no entry.
    window.SetFocus();
    EXPECT_EQ(log,
              (Log{"field lost focus", "other got focus", "field got focus", "field lost focus"}));
}

TEST_F(StandardControlsTest, AMultiLineFieldKeepsItsLinesAndTakesReturn) {
    // The third argument makes the field a multi-line one.
    fw::EditField area(window, "EditField3", true);
    area.SetBounds(20, 20, 200, 80);
    fw::PushButton submit(window, "PushButton1");
    submit.SetDefault(true);
    submit.Action = [this] { log.push_back("submit"); };
    ShowWithFocusIn(area);
    area.TextChange = [&] { log.push_back("change"); };
    EXPECT_TRUE(area.MultiLine());
    area.SetText("first\nsecond");
    // Position 5 lies between "first" and its line feed, so Return adds a second one there and an
    // empty line appears. The two changes in the log are the text set by code and this key.
    area.SetSelStart(5);
    fw::Simulate::PressKey(area, "Return");
    EXPECT_EQ(area.Text(), "first\n\nsecond");
    EXPECT_EQ(log, (Log{"change", "change"})) << "the field takes Return, not the default button";
}

TEST_F(StandardControlsTest, ReturnAndEscapeMakeTheDefaultAndCancelButtonsAct) {
    fw::EditField field(window, "Field1");
    fw::PushButton ok(window, "OK");
    fw::PushButton cancel(window, "Cancel");
    fw::BevelButton bevel(window, "Bevel");
    field.SetBounds(20, 20, 150, 22);
    ok.SetBounds(20, 60, 80, 24);
    cancel.SetBounds(120, 60, 80, 24);
    bevel.SetBounds(220, 60, 80, 24);
    ok.SetDefault(true);
    cancel.SetCancel(true);
    // The ampersand has to come back as typed and not be lost as a shortcut mark.
    ok.SetCaption("Save & go");
    ok.Action = [this] { log.push_back("ok"); };
    cancel.Action = [this] { log.push_back("cancel"); };
    bevel.Action = [this] { log.push_back("bevel"); };
    ShowWithFocusIn(field);

    fw::Simulate::PressKey(field, "Return");
    fw::Simulate::PressKey(field, "Escape");
    fw::Simulate::Click(bevel, 5, 5);
    // While disabled, the button ignores both Return and a click, so neither adds an entry. The
    // last "ok" comes from the click after it is enabled again.
    ok.SetEnabled(false);
    fw::Simulate::PressKey(field, "Return");
    fw::Simulate::Click(ok, 5, 5);
    ok.SetEnabled(true);
    fw::Simulate::Click(ok, 5, 5);

    EXPECT_EQ(log, (Log{"ok", "cancel", "bevel", "ok"})) << "a disabled button does not act";
    EXPECT_EQ(ok.Caption(), "Save & go");
}

TEST_F(StandardControlsTest, ACheckBoxActsOnEveryChangeOfItsValue) {
    fw::CheckBox box(window, "CheckBox1");
    box.SetBounds(20, 20, 150, 20);
    // Called for a value set by code as well as for a click. Setting true twice gives one entry,
    // and the click then turns the box off.
    box.Action = [&] { log.push_back(box.Value() ? "on" : "off"); };
    Show();
    box.SetValue(true);
    box.SetValue(true);
    fw::Simulate::Click(box, 5, 10);
    EXPECT_FALSE(box.Value());
    EXPECT_EQ(log, (Log{"on", "off"}));
}

TEST_F(StandardControlsTest, RadioButtonsSharingANameAreOneGroup) {
    // The shared name forms the group and the number tells its members apart, so all four can live
    // in one window without affecting the other pair.
    fw::RadioButton type0(window, "RB_Type", 0), type1(window, "RB_Type", 1);
    fw::RadioButton mod0(window, "RB_Mod", 0), mod1(window, "RB_Mod", 1);
    int y = 10;
    for (fw::RadioButton* button : {&type0, &type1, &mod0, &mod1}) {
        button->SetBounds(20, y, 150, 20);
        y += 30;
        button->Action = [this, button] {
            log.push_back(button->Name() + "(" + std::to_string(button->Index) + ")");
        };
    }
    Show();
    mod1.SetValue(true);
    type1.SetValue(true);
    // Choosing type0 clears type1, but Action comes for the button that is switched on and not for
    // the one that loses its mark.
    fw::Simulate::Click(type0, 5, 10);
    fw::Simulate::Click(type0, 5, 10);
    EXPECT_TRUE(type0.Value());
    EXPECT_FALSE(type1.Value());
    EXPECT_TRUE(mod1.Value()) << "another group keeps its choice";
    EXPECT_FALSE(mod0.Value());
    EXPECT_EQ(log, (Log{"RB_Mod(1)", "RB_Type(1)", "RB_Type(0)"}))
        << "a click on the selected button changes nothing";
}

TEST_F(StandardControlsTest, APopupMenuChangesOnlyWhenItsSelectionDoes) {
    fw::EditField first(window, "Field1");
    fw::PopupMenu popup(window, "PopupMenu1");
    first.SetBounds(20, 50, 150, 22);
    popup.SetBounds(20, 20, 150, 20);
    popup.Change = [&] { log.push_back("change to " + popup.Text()); };
    popup.GotFocus = [&] { log.push_back("got focus"); };
    popup.LostFocus = [&] { log.push_back("lost focus"); };
    for (const char* row : {"A", "B", "C"})
        popup.AddRow(row);
    ShowWithFocusIn(first);
    EXPECT_EQ(popup.ListCount(), 3);
    EXPECT_EQ(popup.List(1), "B");
    // An index past the last row gives an empty text and not an error.
    EXPECT_EQ(popup.List(3), "");
    popup.SetListIndex(2);
    popup.SetListIndex(2);
    popup.SetFocus();
    // Moves from row 2 to row 1, which is a change by the user and is logged like one made by
    // code.
    fw::Simulate::PressKey(popup, "Up");
    first.SetFocus();
    // Row 0 is not the selected one, so B stays selected and no change is reported. Emptying the
    // list then sets the index to -1, again without a Change.
    popup.RemoveRow(0);
    popup.DeleteAllRows();
    EXPECT_EQ(popup.ListIndex(), -1);
    EXPECT_EQ(log, (Log{"change to C", "got focus", "change to B", "lost focus"}));
}

TEST_F(StandardControlsTest, APopupMenuEndsATextTooLongForItInAnEllipsis) {
    fw::PopupMenu popup(window, "PopupMenu1");
    popup.SetBounds(20, 20, 178, 20);
    const std::string longName = "Photos of the summer holidays in the mountains, all of them";
    popup.AddRow("Photos");
    popup.AddRow(longName);
    window.Show();
    popup.SetListIndex(0);
    EXPECT_EQ(popup.ShownText(), "Photos");
    popup.SetListIndex(1);
    EXPECT_EQ(popup.Text(), longName) << "the row keeps its whole text";
    const std::string shown = popup.ShownText();
    // The ellipsis takes three bytes in UTF-8. This assertion keeps the subtraction in the next
    // line from going below zero.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.substr(shown.size() - 3), "\u2026");
    // What stands before the ellipsis must be the beginning of the row's text; rfind with position
    // 0 matches only at the start.
    EXPECT_EQ(longName.rfind(shown.substr(0, shown.size() - 3), 0), 0u) << shown;
}

TEST_F(StandardControlsTest, AContextualMenuReportsTheChosenItem) {
    fw::ContextualMenu menu(window, "ContextualMenu1");
    menu.AddRow("Every day");
    menu.AddSeparator();
    menu.AddRow("Monday");
    menu.AddRow("Tuesday");
    // Separators count in the index, so 2 is Monday and 3 is Tuesday.
    menu.Items().Item(2)->Enabled = false;
    menu.Items().Item(3)->Action = [this] { log.push_back("Tuesday's own action"); };
    menu.Action = [this](fw::MenuItem& item) { log.push_back("chose " + item.Text); };
    Show();
    EXPECT_EQ(menu.Count(), 4);
    EXPECT_TRUE(menu.Items().Item(1)->IsSeparator());

    // Has to be called before PopUp, as it decides what the next menu to open will have chosen. It
    // serves one menu only, so it is repeated each time.
    fw::Simulate::ChooseInNextMenu("Tuesday");
    menu.PopUp();
    fw::Simulate::ChooseInNextMenu("Monday");
    menu.PopUp(10, 10);
    fw::Simulate::ChooseInNextMenu("");
    menu.PopUp();
    fw::Simulate::ChooseInNextMenu("Every day");
    menu.PopUp();
    // The item's own action runs before the menu's. Monday is disabled and the empty name
    // dismisses the menu, so neither leaves an entry.
    EXPECT_EQ(log, (Log{"Tuesday's own action", "chose Tuesday", "chose Every day"}))
        << "a disabled item cannot be chosen and a dismissed menu chooses nothing";
}

TEST_F(StandardControlsTest, AMenuOpenedByAPressEndsThePress) {
    fw::ContextualMenu menu(window, "ContextualMenu1");
    menu.AddRow("Friday");
    menu.Action = [this](fw::MenuItem& item) { log.push_back("chose " + item.Text); };
    fw::Canvas button(window, "PopupMenu1");
    button.SetBounds(20, 20, 100, 20);
    // The menu opens inside the press, so its choice is logged before MouseDown returns. The
    // release must still arrive afterwards, or the button would stay pressed.
    button.MouseDown = [&](int, int) {
        log.push_back("down");
        menu.PopUp();
        return true;
    };
    button.MouseUp = [this](int, int) { log.push_back("up"); };
    Show();
    fw::Simulate::ChooseInNextMenu("Friday");
    fw::Simulate::MouseDown(button, 5, 5);
    fw::Simulate::MouseUp(button, 5, 5);
    EXPECT_EQ(log, (Log{"down", "chose Friday", "up"}));
}

TEST_F(StandardControlsTest, AProgressBarKeepsItsValueBetweenZeroAndItsMaximum) {
    fw::ProgressBar bar(window, "ProgressBar1");
    struct Case {
        int maximum, value, expected;
    };
    for (const Case& c : {Case{100, 50, 50}, Case{100, 130, 100}, Case{100, -5, 0}, Case{0, 10, 0},
                          Case{-4, 10, 0}}) {
        // The maximum goes first, because a value is held against the maximum in force when it is
        // set. A value of 130 with 100 becomes 100, and with a maximum of 0 or below the value
        // stays 0.
        bar.SetMaximum(c.maximum);
        bar.SetValue(c.value);
        EXPECT_EQ(bar.Value(), c.expected) << c.maximum << " " << c.value;
    }
    bar.SetMaximum(100);
    bar.SetValue(80);
    // Lowering the maximum pulls the stored 80 down with it, without a new call to SetValue.
    bar.SetMaximum(50);
    EXPECT_EQ(bar.Value(), 50);
}

// The window as shown, read back as a picture.
fw::PicturePtr WindowPicture(fw::Window& window, const testing_support::Sandbox& sandbox) {
    // The same file is written anew at each call. A failed save returns null, so callers assert
    // the result before they read pixels.
    const std::string path = sandbox.Root() + "/window.png";
    if (!fw::SaveWindowImage(window, path, fw::Color(96, 112, 128), true))
        return nullptr;
    return fw::OpenAsPicture(fw::FolderItem::FromPath(path));
}

// A bar that showed other values first shows a value as a new bar set to it does, also after a
// change of size or state.
TEST_F(StandardControlsTest, AProgressBarShowsAValueAsABarSetStraightToIt) {
    const testing_support::Sandbox sandbox;
    fw::ProgressBar travelled(window, "Travelled");
    Show();
    struct Step {
        std::vector<int> path;
        int width;
        bool enabled;
    };
    for (const Step& step : {Step{{10, 90, 40}, 200, true}, Step{{40}, 300, true},
                             Step{{40}, 300, false}, Step{{40, 100, 0}, 300, false}}) {
        travelled.SetBounds(10, 10, step.width, 20);
        travelled.SetEnabled(step.enabled);
        for (int value : step.path) {
            travelled.SetValue(value);
            // Taking a picture at each stop makes the bar really draw the value, so that remains
            // of an earlier one could show. Without it only the last value might ever be drawn.
            ASSERT_NE(WindowPicture(window, sandbox), nullptr);
        }
        // Made anew in each step and gone at its end, so it has shown no other value before, while
        // the first bar carries its past through all steps.
        fw::ProgressBar direct(window, "Direct");
        direct.SetBounds(10, 60, step.width, 20);
        direct.SetEnabled(step.enabled);
        direct.SetValue(step.path.back());
        direct.SetVisible(true);
        const fw::PicturePtr shown = WindowPicture(window, sandbox);
        ASSERT_NE(shown, nullptr);
        int differing = 0;
        // Both bars start at x 10 and lie 50 pixels apart in height, so each pixel is compared
        // with the one 50 below. A single differing pixel fails the step.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < step.width; ++x)
                differing += shown->Pixel(10 + x, 10 + y) != shown->Pixel(10 + x, 60 + y);
        EXPECT_EQ(differing, 0) << "at " << step.path.back() << ", width " << step.width
                                << (step.enabled ? "" : ", disabled");
    }
}

TEST_F(StandardControlsTest, AControlOnAPageShowsOnlyWhileItsPageIsCurrent) {
    fw::PagePanel panel(window, "PagePanel1", 2);
    fw::Canvas rest(window, "Rest"), run(window, "Run"), free(window, "Free");
    panel.SetBounds(-1, -1, 402, 240);
    rest.SetBounds(20, 20, 50, 50);
    run.SetBounds(20, 20, 50, 50);
    free.SetBounds(100, 20, 50, 50);
    // Two canvases share the same place on different pages, while the third is given no page and
    // stays reachable on both.
    panel.SetPage(rest, 0);
    panel.SetPage(run, 1);
    for (fw::Canvas* canvas : {&rest, &run, &free})
        canvas->MouseDown = [this, canvas](int, int) {
            log.push_back(canvas->Name());
            return false;
        };
    panel.Change = [&] { log.push_back("page " + std::to_string(panel.Value())); };
    Show();

    // The click aims at the place of "Run", but page 0 is current, so "Rest" lies there and takes
    // it. After the switch the click on "Rest" lands on "Run" in the same way.
    fw::Simulate::Click(run, 5, 5);
    fw::Simulate::Click(free, 5, 5);
    panel.SetValue(1);
    panel.SetValue(1);
    // The panel has pages 0 and 1, so 2 is out of range and is ignored: no change is logged and
    // page 1 stays current.
    panel.SetValue(2);
    fw::Simulate::Click(rest, 5, 5);
    EXPECT_EQ(log, (Log{"Rest", "Free", "page 1", "Run"}))
        << "a click lands on the control of the current page";
    EXPECT_EQ(panel.PageOf(run), 1);
    EXPECT_EQ(panel.PageOf(free), -1);
    // Being on a hidden page does not alter the control's own visible setting, so it can appear
    // again with its page.
    EXPECT_TRUE(rest.Visible());
}

TEST_F(StandardControlsTest, AChangeOfPageWhileRefreshesAreDeferredShowsWhenTheDeferralEnds) {
    fw::PagePanel panel(window, "PagePanel1", 2);
    fw::Canvas rest(window, "Rest"), run(window, "Run");
    panel.SetBounds(-1, -1, 402, 240);
    rest.SetBounds(20, 20, 50, 50);
    run.SetBounds(20, 20, 50, 50);
    panel.SetPage(rest, 0);
    panel.SetPage(run, 1);
    for (fw::Canvas* canvas : {&rest, &run})
        canvas->MouseDown = [this, canvas](int, int) {
            log.push_back(canvas->Name());
            return false;
        };
    Show();

    window.DeferRefresh(true);
    panel.SetValue(1);
    EXPECT_EQ(panel.Value(), 1);
    fw::Simulate::Click(rest, 5, 5);
    window.DeferRefresh(false);
    fw::Simulate::Click(run, 5, 5);
    window.DeferRefresh(true);
    panel.SetValue(0);
    window.DeferRefresh(false);
    fw::Simulate::Click(rest, 5, 5);
    EXPECT_EQ(log, (Log{"Rest", "Run", "Rest"}))
        << "the page under the pointer changes with the repaint at the deferral's end";
}

TEST_F(StandardControlsTest, AGroupBoxTakesDroppedFoldersBesideTheControlsOnIt) {
    testing_support::Sandbox sandbox;
    const std::string folder = sandbox.MakeFolder("Music");
    const std::string file = sandbox.Write("song.ogg", "");
    fw::GroupBox box(window, "GroupBox1");
    fw::StaticText label(window, "StaticText1");
    box.SetBounds(20, 14, 323, 97);
    label.SetBounds(30, 30, 300, 60);
    box.SetCaption("Source folder");
    box.SetTextSize(12);
    // Only folders and volumes are accepted, so the plain file dropped first raises no event.
    box.AcceptFileDrop("special/folder");
    box.AcceptFileDrop("special/volume");
    box.DropObject = [this](const std::vector<fw::FolderItemPtr>& items) {
        log.push_back("drop " + items.front()->Name());
    };
    Show();
    fw::Simulate::DropFiles(box, {file});
    fw::Simulate::DropFiles(box, {folder});
    EXPECT_EQ(log, (Log{"drop Music"}));
    EXPECT_EQ(box.Caption(), "Source folder");
}

TEST_F(StandardControlsTest, ARectangleKeepsItsColoursAndBorder) {
    fw::Rectangle band(window, "Rectangle1");
    band.SetFillColor(fw::Color::FromHex(0xE1E1E1));
    band.SetBorderColor(fw::Color::FromHex(0xD7D7D7));
    // A negative width is taken as 0, meaning no border.
    band.SetBorderWidth(-2);
    EXPECT_EQ(band.FillColor(), fw::Color::FromHex(0xE1E1E1));
    EXPECT_EQ(band.BorderColor(), fw::Color::FromHex(0xD7D7D7));
    EXPECT_EQ(band.BorderWidth(), 0);
}

TEST(MenuItemTest, ChildrenAreInsertedRemovedAndFoundByName) {
    fw::MenuItem bar;
    fw::MenuItem& window = bar.Append(std::make_unique<fw::MenuItem>("Window", "WindowMenu"));
    window.Append(std::make_unique<fw::MenuItem>("Zoom"));
    window.Insert(0, std::make_unique<fw::MenuItem>("Minimize", "Minimize"));
    // An index beyond the end appends, so the order becomes Minimize, Zoom, separator.
    window.Insert(9, std::make_unique<fw::MenuItem>("-"));
    ASSERT_EQ(window.Count(), 3);
    EXPECT_EQ(window.Item(0)->Text, "Minimize");
    EXPECT_TRUE(window.Item(2)->IsSeparator());
    EXPECT_EQ(window.Item(3), nullptr);
    // The search goes below the direct children: the item found lies one level deeper, in the
    // window menu.
    EXPECT_EQ(bar.Find("Minimize"), window.Item(0));
    EXPECT_EQ(window.Item(0)->Parent(), &window);

    // Remove hands the ownership to the caller, so the item lives on without a parent. Asking
    // again for an item that is no longer a child gives null and changes nothing.
    std::unique_ptr<fw::MenuItem> zoom = window.Remove(window.Item(1));
    ASSERT_TRUE(zoom);
    EXPECT_EQ(zoom->Parent(), nullptr);
    EXPECT_EQ(window.Remove(zoom.get()), nullptr) << "no longer a child";
    EXPECT_EQ(window.Count(), 2);
    EXPECT_EQ(bar.Find("Nothing"), nullptr);
}

} // namespace
