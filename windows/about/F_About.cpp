/*
 * Builds the about window in code and runs its two pages. The constructor sizes the window, then
 * places the controls, gives them their handlers and assigns them to page 0 or 1 of PagePanel1.
 * Most texts are filled in later, by the Open handlers, from the localized strings, the
 * executable's name and the application's version. The Credits and Back buttons go through
 * Transition1 and Transition2 to FlipTo, which alone changes the page after construction.
 */
#include "windows/about/F_About.h"

#include "core/App.h"
#include "core/Maintainer.h"
#include "core/Strings.h"
#include "framework/Application.h"
#include "framework/Localization.h"
#include "framework/OpenedWindow.h"
#include "framework/Picture.h"
#include "framework/Resources.h"

#include <initializer_list>
#include <memory>
#include <string>

namespace {

const char* const kCopyright = "Copyright © The Quillonbarrow developers";
const char* const kCredited[] = {"Aurèle Vantomme", "Mireille Oskarsson", "Tobiah Lenquist",
                                 "Sidonie Marchbank", "Ilya Brenneke"};

const fw::Color kWhite(255, 255, 255);

// Takes the control as Place returns it, so that a label's position and style are given in one
// statement. The text itself is set apart from it, directly or in an Open handler.
void Label(fw::StaticText& label, int size, bool bold, fw::Color colour,
           fw::StaticText::Align align, bool multiLine) {
    label.SetTextFont("System");
    label.SetTextSize(size);
    label.SetBold(bold);
    label.SetTextColor(colour);
    label.SetTextAlign(align);
    label.SetMultiLine(multiLine);
}

} // namespace

// PagePanel1 is made with two pages, the 0 and 1 that CreateControls and FlipTo use.
F_About::F_About()
    : fw::Window(Frame::Document), PagePanel1(*this, "PagePanel1", 2),
      Rectangle1(*this, "Rectangle1"), StaticText4(*this, "StaticText4"),
      StaticText1(*this, "StaticText1"), StaticText2(*this, "StaticText2"),
      Canvas2(*this, "Canvas2"), StaticText5(*this, "StaticText5"),
      StaticText6(*this, "StaticText6"), StaticText7(*this, "StaticText7"),
      Canvas3(*this, "Canvas3"), FWLine1(*this, "FWLine1"), FWPushbutton3(*this, "FWPushbutton3"),
      FWPushbutton4(*this, "FWPushbutton4"), FWPushbutton5(*this, "FWPushbutton5") {
    Layout();
    CreateControls();
}

F_About::~F_About() = default;

F_About& F_About::Instance() {
    return fw::OpenedWindowInstance<F_About>();
}

// These define the static text methods that the header declares. The texts carry no end
// punctuation: the handler that needs it adds it, as StaticText7_Open does with " !".
FW_LOCALIZED_TEXT(F_About, AndThankYouStr, "And thank you for using Quillonbarrow")
FW_LOCALIZED_TEXT(F_About, CreditsStr, "Credits")
FW_LOCALIZED_TEXT(F_About, ContactStr, "Contact")
FW_LOCALIZED_TEXT(F_About, BackStr, "Back")

void F_About::Layout() {
    SetWidth(227);
    SetHeight(264);
    SetTitle("");
    BackColor = fw::Color(0, 0, 0);
    HasBackColor = true;
    SetResizeable(false);
    SetMinimizeButton(false);
    SetMaximizeButton(false);
    const fw::ScreenInfo screen = fw::Screen(0);
    // Centres the window in the screen's available area, so the size must be set before this. With
    // an area 1227 wide and 1064 high, the window stands 500 from its left and 400 from its top.
    SetPosition(screen.AvailableLeft + (screen.AvailableWidth - Width()) / 2,
                screen.AvailableTop + (screen.AvailableHeight - Height()) / 2);
}

void F_About::CreateControls() {
    using Align = fw::StaticText::Align;

    // The panel is higher than the window, 389 against 264, so its lowest 125 lie below the
    // window's edge.
    Place(PagePanel1, 0, 0, 227, 389);
    PagePanel1.SetValue(0);

    // The black band starts at 136 and is 128 high, so it ends at 264, the window's height; a
    // change of SetHeight must be followed here.
    Place(Rectangle1, 0, 136, 227, 128);
    Rectangle1.SetFillColor(fw::Color(0, 0, 0));
    Rectangle1.SetBorderColor(fw::Color(0, 0, 0));
    Rectangle1.SetBorderWidth(1);

    Label(Place(StaticText4, 0, 243, 227, 20), 10, false, fw::Color::FromHex(0xD0D0D0),
          Align::Center, false);
    StaticText4.SetText(kCopyright);
    Label(Place(StaticText1, 0, 142, 227, 20), 16, true, kWhite, Align::Center, false);
    // The handlers keep a plain this: the controls are members of the window and do not outlive
    // it.
    StaticText1.Open = [this] { StaticText1_Open(); };
    Label(Place(StaticText2, 0, 162, 227, 20), 12, false, kWhite, Align::Center, false);
    StaticText2.Open = [this] { StaticText2_Open(); };
    Place(Canvas2, 0, 0, 227, 139);

    Label(Place(StaticText5, 40, 16, 144, 20), 14, true, kWhite, Align::Center, false);
    StaticText5.Open = [this] { StaticText5_Open(); };
    Label(Place(StaticText6, 29, 48, 167, 129), 12, false, kWhite, Align::Left, true);
    StaticText6.Open = [this] { StaticText6_Open(); };
    Label(Place(StaticText7, 29, 187, 167, 35), 12, false, kWhite, Align::Left, true);
    StaticText7.Open = [this] { StaticText7_Open(); };

    Place(Canvas3, 46, 6, 128, 126);
    Canvas3.Paint = [this](fw::Graphics& g) { Canvas3_Paint(g); };
    Place(FWLine1, 0, 236, 227, 5);

    Place(FWPushbutton3, 58, 184, 102, 19);
    FWPushbutton3.Open = [this] { FWPushbutton3_Open(); };
    FWPushbutton3.Action = [this] { FWPushbutton3_Action(); };
    Place(FWPushbutton4, 58, 209, 102, 19);
    FWPushbutton4.Open = [this] { FWPushbutton4_Open(); };
    FWPushbutton4.Action = [this] { FWPushbutton4_Action(); };
    Place(FWPushbutton5, 61, 234, 102, 19);
    FWPushbutton5.Open = [this] { FWPushbutton5_Open(); };
    FWPushbutton5.Action = [this] { FWPushbutton5_Action(); };

    // Every control but the panel itself stands in one of these two lists, and a new one has to be
    // added to the list of its page. The element type is spelled out because the controls are of
    // different classes, from which no common pointer type would be deduced.
    for (fw::Control* control : std::initializer_list<fw::Control*>{
             &Rectangle1, &StaticText4, &StaticText1, &StaticText2, &Canvas2, &Canvas3, &FWLine1,
             &FWPushbutton3, &FWPushbutton4})
        PagePanel1.SetPage(*control, 0);
    for (fw::Control* control : std::initializer_list<fw::Control*>{&StaticText5, &StaticText6,
                                                                    &StaticText7, &FWPushbutton5})
        PagePanel1.SetPage(*control, 1);
}

void F_About::StaticText1_Open() {
    // The executable may be unknown, and the name is then left empty.
    const fw::FolderItemPtr executable = fw::Application::ExecutableFile();
    StaticText1.SetText(executable ? executable->Name() : "");
}

void F_About::StaticText2_Open() {
    StaticText2.SetText(Strings::VersionStr() + " " + App::Instance().LongVersion);
}

void F_About::StaticText5_Open() {
    StaticText5.SetText(Strings::ThanksToStr() + " :");
}

void F_About::StaticText6_Open() {
    std::string credits;
    // Each name ends its own line with a carriage return, and the last line, added after the loop,
    // has none: two names A and B give "- A\r- B\r- " and then the closing text. The label must be
    // multi-line to show this.
    for (const char* name : kCredited)
        credits += std::string("- ") + name + "\r";
    StaticText6.SetText(credits + "- " + Strings::TulvexMembersStr());
}

void F_About::StaticText7_Open() {
    StaticText7.SetText(AndThankYouStr() + " !");
}

// Read at every paint: nothing is kept.
void F_About::Canvas3_Paint(fw::Graphics& g) {
    const fw::PicturePtr picture =
        fw::OpenAsPictureWithMask(fw::ResourceFile("Rotate", "Sync0.png"), 0.0);
    // The last four numbers take a source area of 512 by 512, which is scaled to the canvas, so a
    // replacement picture should have that size. Without a picture nothing is drawn.
    if (picture)
        g.DrawPicture(picture, 0, 0, g.Width(), g.Height(), 0, 0, 512, 512);
}

void F_About::FWPushbutton3_Action() {
    Transition1();
}

void F_About::FWPushbutton3_Open() {
    FWPushbutton3.Caption = CreditsStr();
}

void F_About::FWPushbutton4_Action() {
    // A mailto address opens in the user's mail program; nothing is sent from here.
    fw::ShowURL("mailto:" + Maintainer::Mail());
}

void F_About::FWPushbutton4_Open() {
    FWPushbutton4.Caption = ContactStr();
}

void F_About::FWPushbutton5_Action() {
    Transition2();
}

void F_About::FWPushbutton5_Open() {
    FWPushbutton5.Caption = BackStr();
}

// The window that was in front before this one comes forward first, this one over it.
void F_About::Event_Open() {
    fw::ShowSecondWindow();
    Show();
}

void F_About::Transition1() {
    // Left here and Right in Transition2 turn the window back the way it came.
    FlipTo(1, fw::WindowTransition::Direction::Left);
}

void F_About::Transition2() {
    FlipTo(0, fw::WindowTransition::Direction::Right);
}

// The flip takes the old page before the page changes; the page changes whether or not there is
// a flip to show.
void F_About::FlipTo(int page, fw::WindowTransition::Direction direction) {
    const std::unique_ptr<fw::WindowTransition> transition =
        fw::WindowTransition::NewFlip(*this, direction);
    PagePanel1.SetValue(page);
    if (!transition) {
        // The page has already changed by now, so the message is all that differs and the buttons
        // still work.
        fw::MsgBox("Error creating the transition.");
        return;
    }
    // Redrawing comes after SetValue, so that the window shows the new page's contents for the
    // flip. The transition is released on return, once Invoke is over.
    Refresh(true);
    transition->Invoke(1.0);
}
