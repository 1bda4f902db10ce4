/*
 * Builds the main window and answers its window events. The constructor fixes the size, then
 * CreateControls places the controls, ties them to their handlers and shares them out over two
 * pages, one for choosing the folders and one for the progress of a run. Event_Open restores or
 * chooses the position, may show the favourites panel, calls LoadSave and scales the progress
 * pictures. From then on activation shows and hides that panel along with this window, each move
 * is stored, and closing quits the program.
 */
#include "windows/main/F_Princ.h"

#include "core/StandartMethods.h"
#include "core/Strings.h"
#include "framework/Application.h"
#include "framework/Resources.h"
#include "windows/favourites/F_Saves.h"

#include <algorithm>

namespace {

const char* const kBackgroundPicture = "BG.png";
const char* const kArrowsPicture = "Flèches.png";
// Between the main window and the favourites panel beside it.
constexpr int kGapToPanel = 20;

} // namespace

F_Princ::F_Princ()
    : fw::Window(Frame::Document), PagePanel1(*this, "PagePanel1", 2),
      GroupBox1(*this, "GroupBox1"), StaticText1(*this, "StaticText1"), Canvas1(*this, "Canvas1"),
      BevelButton3(*this, "BevelButton3"), BevelButton1(*this, "BevelButton1"),
      GroupBox2(*this, "GroupBox2"), Canvas2(*this, "Canvas2"), StaticText2(*this, "StaticText2"),
      BevelButton4(*this, "BevelButton4"), BevelButton2(*this, "BevelButton2"),
      PercentText(*this, "PercentText"), SyncIcon(*this, "SyncIcon"),
      ProgressBar1(*this, "ProgressBar1"), CopyingText(*this, "CopyingText") {
    // The size comes first: a control locked to the right edge would grow with the window.
    SetWidth(363);
    SetHeight(277);
    BackColor = fw::Color::FromHex(0xD2D2D2);
    HasBackColor = true;
    // Stands until Event_Open puts the executable's display name in its place, and stays if no
    // executable file is found.
    SetTitle("Quillonbarrow!");
    SetMenuBar(fw::ApplicationMenuBar());
    SetResizeable(false);
    SetMaximizeButton(false);
    CreateControls();
    AddMenuHandlers();
}

F_Princ::~F_Princ() = default;

// The handlers capture this, so they may only be called while the window lives. Sizes here count
// on the 363 by 277 window set just before.
void F_Princ::CreateControls() {
    Thread1.Priority = 5;
    Thread1.OnRun = [this] { Thread1_Run(); };
    Shell1.Mode = 2;
    Shell1.Completed = [this] { Shell1_Completed(); };
    Shell1.DataAvailable = [this] { Shell1_DataAvailable(); };
    Shell2.Mode = 2;
    Shell2.Completed = [this] { Shell2_Completed(); };
    Shell2.DataAvailable = [this] { Shell2_DataAvailable(); };
    Timer1.SetPeriod(100);
    // Only prepared here: the timer stays still until its mode is changed.
    Timer1.SetMode(fw::Timer::ModeOff);
    Timer1.Action = [this] { Timer1_Action(); };
    run_.Pacer.Show = [this] { ShowProgress(); };

    // The panel spans the window's full width: -1 + 364 = 363. It ends at -1 + 238 = 237, which
    // leaves the lowest 40 of the window's 277 outside it.
    Place(PagePanel1, -1, -1, 364, 238);
    PagePanel1.SetValue(0);

    Place(GroupBox1, 20, 14, 323, 97).SetCaption("Dossier source");
    GroupBox1.SetTextSize(12);
    GroupBox1.Open = [this] { GroupBox1_Open(); };
    GroupBox1.DropObject = [this](const std::vector<fw::FolderItemPtr>& items) {
        GroupBox1_DropObject(items);
    };
    Place(StaticText1, 104, 38, 223, 25);
    Place(Canvas1, 30, 38, 64, 64);
    Canvas1.Open = [this] { Canvas1_Open(); };
    Canvas1.Action = [this] { Canvas1_Action(); };
    Place(BevelButton3, 106, 75, 74, 27).SetEnabled(false);
    BevelButton3.Open = [this] { BevelButton3_Open(); };
    BevelButton3.Action = [this] { BevelButton3_Action(); };
    Place(BevelButton1, 192, 75, 85, 27);
    BevelButton1.Open = [this] { BevelButton1_Open(); };
    BevelButton1.Action = [this] { BevelButton1_Action(); };

    Place(GroupBox2, 20, 125, 323, 97).SetCaption("Dossier cible");
    GroupBox2.SetTextSize(12);
    GroupBox2.Open = [this] { GroupBox2_Open(); };
    GroupBox2.DropObject = [this](const std::vector<fw::FolderItemPtr>& items) {
        GroupBox2_DropObject(items);
    };
    Place(Canvas2, 30, 149, 64, 64);
    Canvas2.Open = [this] { Canvas2_Open(); };
    Canvas2.Action = [this] { Canvas2_Action(); };
    Place(StaticText2, 104, 149, 223, 25);
    Place(BevelButton4, 106, 185, 74, 27).SetEnabled(false);
    BevelButton4.Open = [this] { BevelButton4_Open(); };
    BevelButton4.Action = [this] { BevelButton4_Action(); };
    Place(BevelButton2, 192, 185, 85, 27);
    BevelButton2.Open = [this] { BevelButton2_Open(); };
    BevelButton2.Action = [this] { BevelButton2_Action(); };

    for (fw::StaticText* name : {&StaticText1, &StaticText2}) {
        name->SetTextSize(16);
        name->SetBold(true);
        name->SetTextColor(fw::Color::FromHex(0x2F2F2F));
        name->SetTextAlign(fw::StaticText::Align::Left);
        name->SetMultiLine(false);
        // Keeps the gap to the window's right edge, here 363 - (104 + 223) = 36.
        name->LockRight = true;
    }

    // Shares its left edge and width with SyncIcon, so both are centred at 117 + 64 = 181, the
    // middle of the window.
    Place(PercentText, 117, 154, 128, 23);
    PercentText.SetTextSize(24);
    PercentText.SetBold(true);
    PercentText.SetTextColor(fw::Color(0, 0, 0));
    PercentText.SetTextAlign(fw::StaticText::Align::Center);
    PercentText.SetMultiLine(false);
    // ScaledToIcon takes its target size from this control, so a change here resizes the progress
    // pictures too.
    Place(SyncIcon, 117, 10, 128, 128);
    SyncIcon.Open = [this] { SyncIcon_Open(); };
    SyncIcon.Paint = [this](fw::Graphics& g) { SyncIcon_Paint(g); };
    Place(ProgressBar1, -1, 185, 364, 20);
    ProgressBar1.SetMaximum(100);
    ProgressBar1.SetValue(0);
    ProgressBar1.LockRight = true;
    Place(CopyingText, 6, 210, 351, 16);
    CopyingText.SetTextSize(12);
    CopyingText.SetTextColor(fw::Color(0, 0, 0));
    CopyingText.SetTextAlign(fw::StaticText::Align::Center);
    CopyingText.SetMultiLine(true);

    Thread2.Priority = 5;
    // The favourites list runs this thread as well: it sets StandartMethods::File1 and File2
    // first, then starts it.
    Thread2.OnRun = [this] { Thread2_Run(); };

    // Each control placed above, apart from the panel itself, is in one of these two lists. A new
    // control has to join one of them to belong to a page.
    for (fw::Control* idle : std::initializer_list<fw::Control*>{
             &GroupBox1, &StaticText1, &Canvas1, &BevelButton3, &BevelButton1, &GroupBox2, &Canvas2,
             &StaticText2, &BevelButton4, &BevelButton2})
        PagePanel1.SetPage(*idle, 0);
    for (fw::Control* running :
         std::initializer_list<fw::Control*>{&PercentText, &SyncIcon, &ProgressBar1, &CopyingText})
        PagePanel1.SetPage(*running, 1);
}

F_Princ& F_Princ::Instance() {
    return fw::WindowInstance<F_Princ>();
}

// The files that Event_Open scales, named here without being opened. The list is empty when there
// is no resources folder.
std::vector<fw::FolderItemPtr> F_Princ::PicturesOfOpen() {
    const fw::FolderItemPtr resources = fw::BundleResourcesFolder();
    if (!resources)
        return {};
    return {resources->Child(kBackgroundPicture), resources->Child(kArrowsPicture)};
}

// A stored position of 0, 0 counts as none: 0, 40 is restored, while 0, 0 leads to
// PlaceClearOfThePanel.
void F_Princ::Event_Open() {
    BottomBarEnabled = true;
    if (fw::FolderItemPtr executable = fw::Application::ExecutableFile())
        SetTitle(executable->DisplayName());
    // One move, not Left then Top: Moved stores both at once and must not store a half-applied
    // position.
    if (StandartMethods::MainWinLeft != 0 || StandartMethods::MainWinTop != 0)
        SetStoredPosition(StandartMethods::MainWinLeft, StandartMethods::MainWinTop);
    else
        PlaceClearOfThePanel();
    SourcePathTxt = Strings::NothingSelectedStr();
    TargetPathTxt = Strings::NothingSelectedStr();
    SyncButtonEnabled = false;
    // A window that is not up yet paints the whole of itself as it comes up.
    if (Visible())
        Refresh(true);
    // Cleared before the panel may be shown: doing it after Show would lose a value set while the
    // panel opens.
    SavesOpen = false;
    if (StandartMethods::OpenSaveWinOnStartup)
        F_Saves::Instance().Show();
    // Runs after the path texts and SyncButtonEnabled are reset, so that the resets cannot wipe
    // out anything it sets.
    LoadSave();
    Fond = ScaledToIcon(kBackgroundPicture);
    if (FlecheRot) {
        FlecheRot->Image = ScaledToIcon(kArrowsPicture);
        if (FlecheRot->Image) {
            // Source and drawn size both follow the scaled picture, so the whole of it is used at
            // its own size. Without a picture the sizes stay as they were.
            FlecheRot->SourceWidth = FlecheRot->Image->Width();
            FlecheRot->SourceHeight = FlecheRot->Image->Height();
            FlecheRot->Width = FlecheRot->Image->Width();
            FlecheRot->Height = FlecheRot->Image->Height();
        }
    }
}

// The middle of the main screen, or as near it as leaves the favourites panel's unstored place
// free; the window system's placement where the screen has no room for both side by side.
void F_Princ::PlaceClearOfThePanel() {
    // Works on the outer frame, margins included. With no margins, a screen 1280 wide starting at
    // 0 and the panel's place at 785, the middle is (1280 - 363) / 2 = 458 but the clear place is
    // 785 - 20 - 363 = 402, so 402 wins.
    const fw::ScreenInfo screen = fw::Screen(0);
    const Margins outer = OuterMargins();
    const int outerWidth = outer.Left + Width() + outer.Right;
    const int outerHeight = outer.Top + Height() + outer.Bottom;
    const int middle = screen.AvailableLeft + (screen.AvailableWidth - outerWidth) / 2;
    const int clear = F_Saves::UnstoredLeft(F_Saves::kOpeningWidth) - kGapToPanel - outerWidth;
    const int left = std::min(middle, clear);
    if (left < screen.AvailableLeft)
        return;
    // A window taller than the available height starts at its top instead of above it.
    const int top = screen.AvailableTop + std::max(0, (screen.AvailableHeight - outerHeight) / 2);
    // The sums above are for the frame's corner; adding the margins turns it into the position of
    // the content.
    SetPosition(left + outer.Left, top + outer.Top);
}

fw::FolderItemPtr F_Princ::ResourceFile(const std::string& name) {
    return fw::ResourceFile(name);
}

fw::PicturePtr F_Princ::ScaledToIcon(const std::string& fileName) const {
    fw::PicturePtr loaded = fw::OpenAsPictureWithMask(ResourceFile(fileName), 0.0);
    // A picture that cannot be read leaves the progress picture without it.
    if (!loaded)
        return nullptr;
    // The picture is stretched to the icon's size whatever its proportions: 256 by 128 becomes 128
    // by 128.
    fw::PicturePtr scaled = fw::NewPicture(SyncIcon.Width(), SyncIcon.Height(), 32);
    if (!scaled)
        return nullptr;
    const int w = scaled->Width();
    const int h = scaled->Height();
    scaled->Graphics().DrawPicture(loaded, 0, 0, w, h, 0, 0, loaded->Width(), loaded->Height());
    // The mask is scaled separately, with the same rectangles as the colours; any difference would
    // shift the transparency against the picture.
    scaled->Mask(true)->Graphics().DrawPicture(loaded->Mask(true), 0, 0, w, h, 0, 0,
                                               loaded->Width(), loaded->Height());
    return scaled;
}

// Quitting during a run stops it first, so that its day-log entry is written.
void F_Princ::Event_Close() {
    if (Running())
        FinSync();
    // Comes last, since FinSync needs the program still running to finish its work.
    fw::Quit(0);
}

void F_Princ::Event_Activate() {
    ActivatedWin = true;
    Refresh(true);
    // IfOpen, unlike Instance, never creates the panel, so activating the window cannot bring up
    // one that was not open.
    if (F_Saves* panel = SavesOpen ? F_Saves::IfOpen() : nullptr) {
        panel->Hide();
        panel->Show();
    }
    Refresh(true);
}

// The floating panel belongs to the main window: it goes away while another program is in front.
void F_Princ::Event_Deactivate() {
    ActivatedWin = false;
    Refresh(true);
    // SavesOpen is left as it is here, which lets Event_Activate bring the panel back.
    if (F_Saves* panel = SavesOpen ? F_Saves::IfOpen() : nullptr)
        panel->Hide();
    Refresh(true);
}

// Both coordinates are set before MakePref, which is handed neither of them.
void F_Princ::Event_Moved() {
    StandartMethods::MainWinTop = Top();
    StandartMethods::MainWinLeft = Left();
    StandartMethods::MakePref();
}
