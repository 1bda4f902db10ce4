// Under a dark desktop palette, shows the windows that lie on the program's own pictures and fixed
// colours (the main window, the preferences on both pages, the about window, the bug report, the
// update window and the favourites panel) and checks the pixels of a picture of each: every text
// shows in its own colour (black where none is named), no pixel takes the desktop's text colour
// and none the desktop's window colour. The pictures go to the folder given as the first
// argument ("dark-<name>.png"); a failed check is told and the program ends with 1.
#include "app/MenuBar1.h"
#include "core/App.h"
#include "core/StandartMethods.h"
#include "framework/Application.h"
#include "framework/Control.h"
#include "framework/FolderItem.h"
#include "framework/HTTPSocket.h"
#include "framework/InputSimulation.h"
#include "framework/Localization.h"
#include "framework/Picture.h"
#include "framework/Screenshot.h"
#include "framework/SpecialFolder.h"
#include "windows/about/F_About.h"
#include "windows/about/F_BugReport.h"
#include "windows/about/F_NewVersion.h"
#include "windows/favourites/F_Saves.h"
#include "windows/main/F_Princ.h"
#include "windows/preferences/F_Pref.h"
#include "tests/system/PictureProgram.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

// A dark scheme whose colours no window of the program uses, so that a pixel of either tells.
constexpr fw::Color kDesktopBack(48, 24, 56);
constexpr fw::Color kDesktopText(250, 170, 230);

int Distance(fw::Color a, fw::Color b) {
    const int red = a.Red - b.Red;
    const int green = a.Green - b.Green;
    const int blue = a.Blue - b.Blue;
    return red * red + green * green + blue * blue;
}
bool Near(fw::Color a, fw::Color b, int within) {
    return Distance(a, b) <= within * within;
}

// A text of a window: where it shows, in content coordinates, and its colour.
struct Text {
    std::string what;
    int left, top, width, height;
    fw::Color ink;
};

// The text of a control; skip leaves out the box or circle left of a button's caption.
Text Of(const std::string& what, const fw::Control& control, fw::Color ink, int skip = 0) {
    return {what, control.Left() + skip, control.Top(), control.Width() - skip, control.Height(),
            ink};
}
// A group box's caption, along its top edge.
Text CaptionOf(const std::string& what, const fw::Control& control) {
    return {what, control.Left(), control.Top() - 4, control.Width(), 20, fw::RGB(0, 0, 0)};
}
constexpr int kButtonBox = 22;

std::string Describe(fw::Color color) {
    return std::to_string(color.Red) + "," + std::to_string(color.Green) + "," +
           std::to_string(color.Blue);
}
const fw::Color kBlack = fw::RGB(0, 0, 0);

class Checker {
public:
    // The pictures are checked in the scratch folder, then copied into the output folder.
    Checker(std::filesystem::path scratch, std::string output)
        : scratch_(std::move(scratch)), output_(std::move(output)) {}

    // Checks the window, then closes it unless told to keep it.
    void Check(fw::Window& window, const std::string& name, const std::vector<Text>& texts,
               bool keep = false) {
        fw::ProcessEventsUntil([] { return false; }, 600);
        const std::string file = "dark-" + name + ".png";
        const std::string path = (scratch_ / file).string();
        fw::PicturePtr picture;
        if (fw::SaveWindowImage(window, path))
            picture = fw::OpenAsPicture(fw::FolderItem::FromPath(path));
        if (!picture) {
            Fail(name, "no picture");
            return;
        }
        std::error_code error;
        std::filesystem::copy_file(path, output_ + "/" + file,
                                   std::filesystem::copy_options::overwrite_existing, error);
        int desktopText = 0;
        int desktopBack = 0;
        for (int y = 0; y < picture->Height(); ++y) {
            for (int x = 0; x < picture->Width(); ++x) {
                desktopText += Near(picture->Pixel(x, y), kDesktopText, 40) ? 1 : 0;
                desktopBack += Near(picture->Pixel(x, y), kDesktopBack, 12) ? 1 : 0;
            }
        }
        if (desktopText > 0)
            Fail(name, std::to_string(desktopText) + " pixels in the desktop's text colour");
        if (desktopBack > 0)
            Fail(name, std::to_string(desktopBack) + " pixels in the desktop's window colour");
        const int top = window.ContentTop();
        for (const Text& text : texts) {
            int inked = 0;
            for (int y = text.top; y < text.top + text.height; ++y) {
                for (int x = text.left; x < text.left + text.width; ++x)
                    inked += Near(picture->Pixel(x, y + top), text.ink, 48) ? 1 : 0;
            }
            if (inked < 8)
                Fail(name, text.what + " does not show in its colour " + Describe(text.ink));
        }
        std::cout << "checked " << output_ << "/" << file << "\n";
        if (keep)
            return;
        window.Close();
        fw::ProcessEventsUntil([] { return false; }, 400);
    }

    bool Passed() const { return passed_; }

private:
    void Fail(const std::string& name, const std::string& what) {
        std::cout << "FAIL: " << name << ": " << what << "\n";
        passed_ = false;
    }

    std::filesystem::path scratch_;
    std::string output_;
    bool passed_ = true;
};

template <class W> W& Opened() {
    W& window = W::Instance();
    window.Show();
    return window;
}

} // namespace

int main(int argc, char** argv) {
    const std::string output = picture_program::OutputFolder(argc, argv, "DarkDesktopTexts");
    if (output.empty())
        return 2;
    const picture_program::TemporaryHome temporary;
    if (!temporary.Made())
        return 1;
    setenv("LANGUAGE", "en", 1);

    fw::Runtime runtime(argc, argv);
    fw::Simulate::DesktopPalette(kDesktopBack, kDesktopText);
    App app;
    app.MyResourcesFolder = fw::FolderItem::FromPath(QB_BUNDLE_DIR "/Resources");
    app.SetMenuBar(&MenuBar1::Instance());
    picture_program::BindPlugins();
    fw::SpecialFolder::CreateFolderPath(App::ProgramFolder());
    fw::Localization::LoadLanguage(app.MyResourcesFolder->Child("lang"), "en");
    app.TranslateMenus();
    Checker checker(temporary.Root(), output);

    const std::filesystem::path source = temporary.Home() / "Documents";
    const std::filesystem::path target = temporary.Root() / "Backup Drive";
    std::filesystem::create_directories(source);
    std::filesystem::create_directories(target);
    F_Princ& main = picture_program::ShowMainWindow(source, target, 600);
    checker.Check(main, "main",
                  {CaptionOf("the source's caption", main.GroupBox1),
                   CaptionOf("the target's caption", main.GroupBox2),
                   Of("the source's name", main.StaticText1, fw::Color::FromHex(0x2F2F2F)),
                   Of("the target's name", main.StaticText2, fw::Color::FromHex(0x2F2F2F))},
                  true);

    F_Pref& general = Opened<F_Pref>();
    checker.Check(general, "preferences-general",
                  {Of("the start-up label", general.StaticText5, kBlack),
                   Of("the update box", general.CheckBox2, kBlack, kButtonBox),
                   Of("the no-favourite button", general.RB_Sauv[1], kBlack, kButtonBox),
                   Of("the notice label", general.StaticText7, kBlack),
                   Of("the notice box", general.CheckBox1, kBlack, kButtonBox)});
    F_Pref& sync = Opened<F_Pref>();
    sync.PrefsToolbar1_Action(*sync.SyncButton);
    checker.Check(sync, "preferences-sync",
                  {Of("the type label", sync.StaticText1, kBlack),
                   Of("the two-way button", sync.RB_Type[0], kBlack, kButtonBox),
                   Of("the one-way button", sync.RB_Type[1], kBlack, kButtonBox),
                   Of("the existing-file label", sync.StaticText3, kBlack),
                   Of("the newest-file button", sync.RB_Mod[0], kBlack, kButtonBox)});

    F_About& about = Opened<F_About>();
    checker.Check(about, "about",
                  {Of("the name", about.StaticText1, fw::RGB(255, 255, 255)),
                   Of("the version", about.StaticText2, fw::RGB(255, 255, 255)),
                   Of("the copyright", about.StaticText4, fw::Color::FromHex(0xD0D0D0))});

    F_BugReport& report = Opened<F_BugReport>();
    checker.Check(report, "bug-report",
                  {Of("the address label", report.StaticText5, kBlack),
                   Of("the description label", report.StaticText3, kBlack),
                   Of("the address placeholder", report.EditField4, fw::RGB(127, 127, 127))});

    F_NewVersion& update = F_NewVersion::Instance();
    update.CheckVersionSocket_PageReceived(
        "http://127.0.0.1:9/", 200, fw::InternetHeaders(),
        "9.0\\https://quillonbarrow.org/download\\Faster synchronisation of large folders.\\Plus "
        "rapide.");
    checker.Check(update, "update",
                  {Of("the headline", update.StaticText1, kBlack),
                   Of("the version", update.VersionText, fw::Color::FromHex(0x3F3F3F)),
                   Of("the what's new label", update.StaticText3, kBlack),
                   Of("the what's new text", update.EditField1, kBlack)});

    StandartMethods::FavsWinLeft = 450;
    StandartMethods::FavsWinTop = 60;
    F_Saves& panel = F_Saves::Instance();
    checker.Check(panel, "favourites-panel",
                  {Of("the name label", panel.StaticText1, fw::RGB(255, 255, 255)),
                   Of("the source label", panel.StaticText2, fw::RGB(255, 255, 255))});

    return checker.Passed() ? 0 : 1;
}
