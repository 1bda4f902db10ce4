/*
 * Builds the preferences window and keeps its page and height in step with the toolbar. The
 * constructor sizes the window, then places the controls and attaches their handlers. Event_Open
 * sets the position, fills the popup with the saved names, lets GetPref load the stored settings
 * into the controls and only then shows the window. From there a toolbar click picks the page, and
 * the change of page resizes the window.
 */
#include "windows/preferences/F_Pref.h"

#include "controls/Resize.h"
#include "core/App.h"
#include "core/StandartMethods.h"
#include "core/Strings.h"
#include "framework/Application.h"
#include "framework/Resources.h"
#include "framework/Thread.h"
#include "windows/preferences/BuiltInPictures.h"

#include <string>

namespace {

constexpr int kWidth = 440;
constexpr int kGeneralHeight = 196;
constexpr int kSynchronisationHeight = 166;
// Labels start at 20 and end at 20 + 154 = 174, five short of this column; controls end at 179 +
// 241 = 420, leaving 20 free on the right.
constexpr int kControlColumn = 179;
constexpr int kControlWidth = 241;
constexpr int kLabelWidth = 154;

template <class C> C& Text12(C& control) {
    control.SetTextFont("System");
    control.SetTextSize(12);
    return control;
}

void Label(fw::StaticText& label, int left, int top, const std::string& text) {
    Text12(Place(label, left, top, kLabelWidth, 20));
    label.SetText(text);
    label.SetTextAlign(fw::StaticText::Align::Right);
    label.SetMultiLine(true);
    label.SetTextColor(fw::Color(0, 0, 0));
}

// One to the left and two wider than the window, so that the side borders fall outside it. Both
// bands also end below their page's height (151 + 48 = 199 against 196), which hides the bottom
// border.
void Band(fw::Rectangle& band, int top, int height) {
    Place(band, -1, top, kWidth + 2, height);
    band.SetFillColor(fw::Color::FromHex(0xE1E1E1));
    band.SetBorderColor(fw::Color::FromHex(0xD7D7D7));
    band.SetBorderWidth(1);
}

template <class C> C& Choice(C& control, int left, int top, const std::string& caption) {
    Text12(Place(control, left, top, kControlWidth, 20)).SetCaption(caption);
    return control;
}

} // namespace

F_Pref::F_Pref()
    : fw::Window(Frame::Document), PP_Page(*this, "PP_Page", 2), Rectangle1(*this, "Rectangle1"),
      CheckBox1(*this, "CheckBox1"), StaticText7(*this, "StaticText7"),
      Rectangle2(*this, "Rectangle2"),
      StaticText3(*this, "StaticText3"), RB_Mod{{{*this, "RB_Mod", 0}, {*this, "RB_Mod", 1}}},
      RB_Sauv{{{*this, "RB_Sauv", 0}, {*this, "RB_Sauv", 1}}}, CheckBox2(*this, "CheckBox2"),
      CheckBox3(*this, "CheckBox3"),
      StaticText1(*this, "StaticText1"), RB_Type{{{*this, "RB_Type", 0}, {*this, "RB_Type", 1}}},
      StaticText5(*this, "StaticText5"), PopupMenu1(*this, "PopupMenu1"),
      FileDeleteBox(*this, "FileDeleteBox"), PrefsToolbar1(*this, "PrefsToolbar1") {
    Layout();
    CreateControls();
}

F_Pref::~F_Pref() = default;

F_Pref& F_Pref::Instance() {
    return fw::WindowInstance<F_Pref>();
}

void F_Pref::Layout() {
    SetMenuBar(fw::ApplicationMenuBar());
    SetWidth(kWidth);
    SetHeight(kGeneralHeight);
    // The same in every language.
    SetTitle("Préférences");
    SetResizeable(false);
    SetMaximizeButton(false);
}

// The French texts given to the controls here stand until their Open handlers put in those from
// Strings or StdMenuStrings.
void F_Pref::CreateControls() {
    Place(PP_Page, -1, -1, kWidth + 2, 227);
    PP_Page.LockRight = true;
    PP_Page.LockBottom = true;
    PP_Page.Change = [this] { PP_Page_Change(); };

    Band(Rectangle1, 151, 48);
    PP_Page.SetPage(Rectangle1, 0);
    // Ticked before its Action is attached, so this default cannot overwrite the stored setting;
    // GetPref loads that later.
    Choice(CheckBox1, kControlColumn, 160, "Afficher une notification à la fin").SetValue(true);
    PP_Page.SetPage(CheckBox1, 0);
    CheckBox1.Action = [this] { CheckBox1_Action(); };
    CheckBox1.Open = [this] { CheckBox1_Open(); };
    Label(StaticText7, 20, 162, "Notifications :");
    PP_Page.SetPage(StaticText7, 0);
    StaticText7.Open = [this] { StaticText7_Open(); };

    Band(Rectangle2, 97, 81);
    PP_Page.SetPage(Rectangle2, 1);
    Label(StaticText3, 20, 108, "Si le fichier existe déjà :");
    PP_Page.SetPage(StaticText3, 1);
    StaticText3.Open = [this] { StaticText3_Open(); };
    Choice(RB_Mod[0], kControlColumn, 108, "Copier le plus récent");
    Choice(RB_Mod[1], kControlColumn, 132, "Copier celui de la source");

    // The index carries the meaning, not the place: member 1 stands above member 0. This one stays
    // disabled until Event_Open finds a saved name.
    Choice(RB_Sauv[0], kControlColumn, 92, "Ouvrir la sauvegarde suivante").SetEnabled(false);
    // Holds when no favourite is stored, as GetPref selects member 0 only for a non-empty one. It
    // must be set before the Actions are attached below: member 1's Action clears the favourite.
    Choice(RB_Sauv[1], kControlColumn, 68, "Ne pas ouvrir de sauvegarde").SetValue(true);
    for (int i = 0; i < 2; ++i) {
        PP_Page.SetPage(RB_Mod[i], 1);
        RB_Mod[i].Action = [this, i] { RB_Mod_Action(i); };
        RB_Mod[i].Open = [this] { RB_Mod_Open(); };
        PP_Page.SetPage(RB_Sauv[i], 0);
        RB_Sauv[i].Action = [this, i] { RB_Sauv_Action(i); };
        RB_Sauv[i].Open = [this] { RB_Sauv_Open(); };
    }

    Choice(CheckBox2, kControlColumn, 12, "Vérifier les mises à jour");
    PP_Page.SetPage(CheckBox2, 0);
    CheckBox2.Action = [this] { CheckBox2_Action(); };
    CheckBox2.Open = [this] { CheckBox2_Open(); };
    Choice(CheckBox3, kControlColumn, 36, "Ouvrir la fenêtre des sauvegardes");
    PP_Page.SetPage(CheckBox3, 0);
    CheckBox3.Action = [this] { CheckBox3_Action(); };
    CheckBox3.Open = [this] { CheckBox3_Open(); };

    Label(StaticText1, 20, 14, "Type de synchronisation :");
    PP_Page.SetPage(StaticText1, 1);
    StaticText1.Open = [this] { StaticText1_Open(); };
    // The index is the number stored as TypeSync, so the members must not be swapped: 0 matches
    // both folders, 1 copies one way.
    Choice(RB_Type[1], kControlColumn, 37, "Copier la source dans la cible");
    Choice(RB_Type[0], kControlColumn, 13, "Faire correspondre les deux dossiers");
    for (int i = 0; i < 2; ++i) {
        PP_Page.SetPage(RB_Type[i], 1);
        RB_Type[i].Action = [this, i] { RB_Type_Action(i); };
        RB_Type[i].Open = [this] { RB_Type_Open(); };
    }

    Label(StaticText5, 20, 14, "Au démarrage du logiciel:");
    PP_Page.SetPage(StaticText5, 0);
    StaticText5.Open = [this] { StaticText5_Open(); };

    Text12(Place(PopupMenu1, 207, 119, 178, 20)).SetEnabled(false);
    PP_Page.SetPage(PopupMenu1, 0);
    PopupMenu1.LostFocus = [this] { PopupMenu1_LostFocus(); };
    PopupMenu1.GotFocus = [this] { PopupMenu1_GotFocus(); };
    PopupMenu1.Change = [this] { PopupMenu1_Change(); };

    Place(FileDeleteBox, 20, 67, 400, 20);
    FileDeleteBox.SetTextFont("System");
    FileDeleteBox.SetCaption("Supprimer les fichiers source absents de la cible");
    // Depends on the type: GetPref enables it at opening, and RB_Type_Action later, for a type
    // other than 0.
    FileDeleteBox.SetEnabled(false);
    PP_Page.SetPage(FileDeleteBox, 1);
    FileDeleteBox.Action = [this] { FileDeleteBox_Action(); };
    FileDeleteBox.Open = [this] { FileDeleteBox_Open(); };

    // The window's toolbar places itself above the content.
    PrefsToolbar1.Open = [this] { PrefsToolbar1_Open(); };
    PrefsToolbar1.Action = [this](fw::ToolItem& item) { PrefsToolbar1_Action(item); };
}

void F_Pref::Event_Open() {
    fw::ShowSecondWindow();
    const fw::ScreenInfo screen = fw::Screen(0);
    // Centred across, with a third of the free height above: at 440 by 196 on a 1920 by 1080
    // screen, 740 and 294.
    SetPosition(static_cast<int>((screen.Width - Width()) / 2.0),
                static_cast<int>((screen.Height - Height()) / 3.0));
    const App& app = App::Instance();
    for (std::size_t i = 0; i < app.SaveNames.size(); ++i) {
        RB_Sauv[0].SetEnabled(true);
        PopupMenu1.AddRow(app.SaveNames[i]);
        // Takes the row just added: if the second of three names matches, Ind becomes 1. Of equal
        // names the last wins. Without a match Ind is unchanged, so GetPref compares that row's
        // text before selecting it.
        if (app.SaveNames[i] == StandartMethods::OpenSauv)
            Ind = PopupMenu1.ListCount() - 1;
        fw::Yield();
    }
    // Needs the finished loop, because it reads Ind and the popup's rows; it precedes Show so that
    // the controls appear already set.
    GetPref();
    Show();
}

void F_Pref::PrefsToolbar1_Open() {
    GenButton = std::make_shared<fw::ToolButton>();
    GenButton->SetCaption(Strings::GeneralStr());
    GenButton->SetName(Strings::GeneralStr());
    GenButton->SetIcon(fw::OpenAsPictureWithMask(fw::ResourceFile("generalprefs.png"), 0.0));
    GenButton->SetPushed(true);
    GenButton->SetStyle(fw::ToolButton::Style::ToggleButton);

    SyncButton = std::make_shared<fw::ToolButton>();
    // The same in every language.
    SyncButton->SetCaption("Synchronisation");
    SyncButton->SetName("Synchronisation");
    SyncButton->SetIcon(
        StandartMethods::MaskIt(BuiltInPictures::sync(), BuiltInPictures::syncmask()));
    SyncButton->SetPushed(false);
    SyncButton->SetStyle(fw::ToolButton::Style::ToggleButton);

    PrefsToolbar1.Append(GenButton);
    PrefsToolbar1.Append(SyncButton);
}

// The buttons are told apart by identity: a translated caption may equal the other's.
void F_Pref::PrefsToolbar1_Action(fw::ToolItem& item) {
    if (&item == GenButton.get()) {
        PP_Page.SetValue(0);
        // Clicking a toggle button that is down releases it; this keeps the shown page's button
        // down.
        if (!GenButton->Pushed())
            GenButton->SetPushed(true);
    } else if (&item == SyncButton.get()) {
        PP_Page.SetValue(1);
        if (!SyncButton->Pushed())
            SyncButton->SetPushed(true);
    }
}

// The width stays at 440; the height becomes 196 for page 0 and 166 otherwise.
void F_Pref::PP_Page_Change() {
    Resize::ResizeWin(*this, kWidth, PP_Page.Value() == 0 ? kGeneralHeight : kSynchronisationHeight,
                      0);
}
