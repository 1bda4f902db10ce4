/*
 * Builds the software update dialog and answers its buttons. The constructor sets the window's
 * size, then places the controls with English placeholder texts and ties the handlers to their
 * events. The Open handlers swap in localized texts, and Event_Open fits the window to the
 * headline. Replies to the update check pass through two lambdas to
 * CheckVersionSocket_PageReceived and CheckVersionSocket_Error; the first stores HomePage, which
 * the Download button opens if it is a web address.
 */
#include "windows/about/F_NewVersion.h"

#include "framework/Application.h"
#include "framework/Localization.h"
#include "framework/Picture.h"
#include "framework/Resources.h"
#include "framework/Text.h"

#include <cctype>
#include <cmath>

// Some sentences are cut in two around the application's name, as with ANewVersionOfStr and
// IsAvailableStr. The pieces carry no outer spaces, so the code that joins them adds the spaces.
FW_LOCALIZED_TEXT(F_NewVersion, DownloadStr, "Download")
FW_LOCALIZED_TEXT(F_NewVersion, CancelStr, "Cancel")
FW_LOCALIZED_TEXT(F_NewVersion, ErrorCheckingVersionStr,
                  "Impossible to check updates due to a connection error")
FW_LOCALIZED_TEXT(F_NewVersion, NoNewerVersionStr, "There is no newer version of")
FW_LOCALIZED_TEXT(F_NewVersion, AvailableStr, "available")
FW_LOCALIZED_TEXT(F_NewVersion, WhatsNewStr, "What's new")
FW_LOCALIZED_TEXT(F_NewVersion, ANewVersionOfStr, "A new version of")
FW_LOCALIZED_TEXT(F_NewVersion, IsAvailableStr, "is available")
FW_LOCALIZED_TEXT(F_NewVersion, SoftwareUpdateStr, "Software update")

namespace {

// The headline's left edge plus the margin at its right.
constexpr int kHeadlineMargins = 116;

// With both sides locked, the control's width follows the window's, which matters when Event_Open
// widens it.
void StretchAcross(fw::Control& control) {
    control.LockLeft = true;
    control.LockRight = true;
}

// The left and top locks must go: a control locked on opposite sides would stretch instead of
// moving with the corner.
void HoldBottomRight(fw::Control& control) {
    control.LockLeft = false;
    control.LockTop = false;
    control.LockRight = true;
    control.LockBottom = true;
}

// The download page comes from the server: only a web address goes to the desktop.
bool IsWebAddress(const std::string& address) {
    std::string scheme;
    for (char c : address.substr(0, 8))
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme.rfind("https://", 0) != 0 && scheme.rfind("http://", 0) != 0)
        return false;
    // Spaces, control characters and DEL are refused anywhere in the address. The unsigned cast
    // keeps bytes from 0x80 up, as in UTF-8 text, from counting as negative and being refused too.
    for (char c : address)
        if (static_cast<unsigned char>(c) <= ' ' || c == 127)
            return false;
    return true;
}

} // namespace

F_NewVersion::F_NewVersion()
    : fw::Window(Frame::Document), Canvas1(*this, "Canvas1"), StaticText1(*this, "StaticText1"),
      VersionText(*this, "VersionText"), StaticText3(*this, "StaticText3"),
      EditField1(*this, "EditField1"), PushButton1(*this, "PushButton1"),
      PushButton2(*this, "PushButton2") {
    Layout();
    CreateControls();
}

F_NewVersion::~F_NewVersion() = default;

F_NewVersion& F_NewVersion::Instance() {
    return fw::WindowInstance<F_NewVersion>();
}

std::string F_NewVersion::ApplicationName() {
    fw::FolderItemPtr executable = fw::Application::ExecutableFile();
    return executable ? executable->DisplayName() : std::string();
}

void F_NewVersion::Layout() {
    // The controls' coordinates are worked out for this size: the headline starts at 96, is 523
    // wide and leaves 20 at the right, 639 in all.
    SetWidth(639);
    SetHeight(441);
    SetTitle("Software Update");
    SetResizeable(false);
    SetMaximizeButton(false);
}

void F_NewVersion::CreateControls() {
    Place(Canvas1, 20, 14, 64, 64);
    Canvas1.Paint = [this](fw::Graphics& g) { Canvas1_Paint(g); };

    // The headline and the version line stand as one block beside the icon, a gap between them.
    StretchAcross(Place(StaticText1, 96, 26, 523, 20));
    StaticText1.SetTextFont("System");
    StaticText1.SetTextSize(16);
    StaticText1.SetBold(true);
    StaticText1.SetMultiLine(true);
    StaticText1.Open = [this] { StaticText1_Open(); };

    StretchAcross(Place(VersionText, 96, 50, 523, 20));
    VersionText.SetTextFont("System");
    VersionText.SetTextSize(11);
    VersionText.SetTextColor(fw::Color(0x3F, 0x3F, 0x3F));
    // A placeholder until CheckVersionSocket_PageReceived writes the published version.
    VersionText.SetText("Version xxx");

    StretchAcross(Place(StaticText3, 20, 90, 599, 20));
    StaticText3.SetText("What's new:");
    StaticText3.Open = [this] { StaticText3_Open(); };

    Place(EditField1, 20, 114, 599, 275);
    StretchAcross(EditField1);
    EditField1.LockBottom = true;
    EditField1.SetBorder(true);
    // Nothing typed there would go anywhere: the text can be read and selected, not edited.
    EditField1.SetReadOnly(true);

    HoldBottomRight(Place(PushButton1, 514, 401, 105, 20));
    PushButton1.SetCaption("Download");
    PushButton1.SetDefault(true);
    PushButton1.Open = [this] { PushButton1_Open(); };
    PushButton1.Action = [this] { PushButton1_Action(); };

    HoldBottomRight(Place(PushButton2, 422, 401, 80, 20));
    PushButton2.SetCaption("Cancel");
    PushButton2.Open = [this] { PushButton2_Open(); };
    PushButton2.Action = [this] { PushButton2_Action(); };

    CheckVersionSocket.PageReceived = [this](const std::string& url, int httpStatus,
                                             const fw::InternetHeaders& headers,
                                             const std::string& content) {
        CheckVersionSocket_PageReceived(url, httpStatus, headers, content);
    };
    CheckVersionSocket.Error = [this](int code) { CheckVersionSocket_Error(code); };
}

// The application's icon, with its transparency, scaled to the canvas; nothing when the
// bundle lacks it.
void F_NewVersion::Canvas1_Paint(fw::Graphics& g) {
    fw::PicturePtr icon = fw::OpenAsPictureWithMask(fw::ResourceFile("ApplicationIcon.png"));
    if (!icon)
        return;
    const int width = Canvas1.Width();
    const int height = Canvas1.Height();
    fw::PicturePtr picture = fw::NewPicture(width, height, 32);
    picture->Graphics().DrawPicture(icon, 0, 0, width, height, 0, 0, icon->Width(), icon->Height());
    // The mask gets the same scaling as the picture, or the transparent parts would no longer
    // match it. An icon without a mask skips this step.
    if (fw::PicturePtr mask = icon->Mask(false))
        picture->Mask(true)->Graphics().DrawPicture(mask, 0, 0, width, height, 0, 0, icon->Width(),
                                                    icon->Height());
    g.DrawPicture(picture, 0, 0);
}

void F_NewVersion::StaticText1_Open() {
    StaticText1.SetText(ANewVersionOfStr() + " " + ApplicationName() + " " + IsAvailableStr());
}

void F_NewVersion::StaticText3_Open() {
    StaticText3.SetText(WhatsNewStr() + " :");
}

void F_NewVersion::PushButton1_Open() {
    PushButton1.SetCaption(DownloadStr());
}

void F_NewVersion::PushButton1_Action() {
    // HomePage stays empty until a newer version is found, and an empty address fails the test, so
    // the click then does nothing.
    if (IsWebAddress(HomePage))
        fw::ShowURL(HomePage);
}

void F_NewVersion::PushButton2_Open() {
    PushButton2.SetCaption(CancelStr());
}

void F_NewVersion::PushButton2_Action() {
    Hide();
    Close();
}

// Widens the window to the headline, never narrows it; centres it across, a third down.
void F_NewVersion::Event_Open() {
    // A one-pixel picture lends its Graphics for measuring; nothing is drawn on it. Font, size and
    // bold must match the headline's, or the width would be wrong.
    fw::PicturePtr scratch = fw::NewPicture(1, 1, 32);
    fw::Graphics& g = scratch->Graphics();
    g.ForeColor = StaticText1.TextColor();
    g.TextFont = StaticText1.TextFont();
    g.TextSize = StaticText1.TextSize();
    g.Bold = StaticText1.Bold();
    // Rounded up: a headline a fraction of a pixel narrower than its text would lose its last
    // word to a second line that it has no room for.
    const int wanted =
        static_cast<int>(std::ceil(g.StringWidth(StaticText1.Text()))) + kHeadlineMargins;
    // A headline 600 pixels wide needs 716, so the window grows from 639 to 716 and the headline
    // gets 600. One of 500 needs 616 and changes nothing.
    if (Width() < wanted) {
        SetWidth(wanted);
        StaticText1.SetWidth(wanted - kHeadlineMargins);
    }
    SetTitle(SoftwareUpdateStr());
    const fw::ScreenInfo screen = fw::Screen(0);
    // Done after any widening, since the final size counts. On a screen 900 high, a window of 441
    // has its top at 153.
    SetPosition(static_cast<int>(fw::ToInteger((screen.Width - Width()) / 2.0)),
                static_cast<int>(fw::ToInteger((screen.Height - Height()) / 3.0)));
}
