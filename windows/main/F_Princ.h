#pragma once

#include "controls/FolderIcone.h"
#include "controls/WhiteButton.h"
#include "framework/Control.h"
#include "framework/GroupBox.h"
#include "framework/PagePanel.h"
#include "framework/PixmapShape.h"
#include "framework/ProgressBar.h"
#include "framework/Shell.h"
#include "framework/StaticText.h"
#include "framework/Thread.h"
#include "framework/Timer.h"
#include "framework/Window.h"
#include "windows/main/SyncRunState.h"

#include <memory>
#include <string>
#include <vector>

// The main synchronisation window: the source and target at rest, the progress during a run.
// Its handlers are split by role: F_Princ.cpp (the window), F_PrincChoice.cpp (source and
// target), F_PrincDrawing.cpp (drawing and launch button), F_PrincFavourite.cpp (favourites),
// F_PrincRun.cpp (the run), F_PrincProgress.cpp (progress and animation) and F_PrincMenus.cpp
// (menu commands).
class F_Princ : public fw::Window {
public:
    F_Princ();
    ~F_Princ() override;

    // The open main window, created on first use.
    static F_Princ& Instance();
    // The pictures the window's Open event loads, for start-up to decode ahead.
    static std::vector<fw::FolderItemPtr> PicturesOfOpen();

    std::string SourcePathTxt;
    std::string TargetPathTxt;
    bool SyncDown = false;
    bool SyncButtonEnabled = false;
    bool ActivatedWin = false;
    bool SavesOpen = false;
    // The output of this run's passes so far, forward then reverse; its day-log entry holds it.
    std::string TotalShellResult;
    std::string CopyingFile;
    std::unique_ptr<fw::PixmapShape> FlecheRot;
    fw::PicturePtr Fond;
    bool BottomBarEnabled = false;

    // Why a pair cannot be synchronised.
    enum class PairFault { None, SourceMissing, TargetMissing, Nested };

    void InverseSourceCible();
    void OpenFile1(bool flag);
    void OpenFile2(bool flag);
    bool VerifPossible(int flag);
    bool OpenSavedWithName(const std::string& name);
    // Starts the run of the favourite of that name for another program, which is answered at
    // once: its pair is checked first, and a pair that fails leaves the current pair as it was,
    // writes the check's day-log lines and opens no message box. False when no favourite bears
    // the name; otherwise fault says why no run was asked for, None when one was.
    bool StartSavedWithName(const std::string& name, PairFault& fault);
    void Sync2(const fw::FolderItemPtr& source, const fw::FolderItemPtr& target);
    void SyncIt();
    void Sync(const fw::FolderItemPtr& source, const fw::FolderItemPtr& target);
    void CheckSyncButtonEnabling();
    void LoadSave();
    void FinSync();
    void CondenseText(fw::StaticText& label);

    // Whether a run is under way (the run page shows).
    bool Running() const { return PagePanel1.Value() == 1; }

    fw::Thread Thread1;
    fw::Shell Shell1;
    fw::Shell Shell2;
    fw::Timer Timer1;
    fw::PagePanel PagePanel1;
    fw::GroupBox GroupBox1;
    fw::StaticText StaticText1;
    FolderIcone Canvas1;
    WhiteButton BevelButton3;
    WhiteButton BevelButton1;
    fw::GroupBox GroupBox2;
    FolderIcone Canvas2;
    fw::StaticText StaticText2;
    WhiteButton BevelButton4;
    WhiteButton BevelButton2;
    fw::StaticText PercentText;
    fw::Canvas SyncIcon;
    fw::ProgressBar ProgressBar1;
    fw::StaticText CopyingText;
    fw::Thread Thread2;

    // Control handlers.
    void Thread1_Run();
    void Shell1_Completed();
    void Shell1_DataAvailable();
    void Shell2_Completed();
    void Shell2_DataAvailable();
    void Timer1_Action();
    void GroupBox1_DropObject(const std::vector<fw::FolderItemPtr>& items);
    void GroupBox1_Open();
    void Canvas1_Open();
    void Canvas1_Action();
    void BevelButton3_Open();
    void BevelButton3_Action();
    void BevelButton1_Open();
    void BevelButton1_Action();
    void GroupBox2_DropObject(const std::vector<fw::FolderItemPtr>& items);
    void GroupBox2_Open();
    void Canvas2_Open();
    void Canvas2_Action();
    void BevelButton4_Open();
    void BevelButton4_Action();
    void BevelButton2_Open();
    void BevelButton2_Action();
    void SyncIcon_Paint(fw::Graphics& g);
    void SyncIcon_Open();
    void Thread2_Run();

    // Menu handlers, bound by item name.
    bool _FichierDfinirlasource_Action();
    bool _FichierDfinirlacible_Action();
    bool _FichierSyncIt_Action();
    bool _FichierInverserlasourceetlacible_Action();
    bool _FileSaves_Action();
    bool _SaveFavItem_Action();

protected:
    void Event_Open() override;
    void Event_Close() override;
    void Event_Activate() override;
    void Event_Deactivate() override;
    void Event_Moved() override;
    void Event_Paint(fw::Graphics& g) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    void Event_EnableMenuItems() override;

private:
    void CreateControls();
    void AddMenuHandlers();
    // Where no place is stored.
    void PlaceClearOfThePanel();
    // A file of the Resources folder; nullptr before the folder is known.
    static fw::FolderItemPtr ResourceFile(const std::string& name);
    // A picture of the Resources folder scaled with its mask to the size of SyncIcon.
    fw::PicturePtr ScaledToIcon(const std::string& fileName) const;
    SyncRunState run_;
    // The run asked for was a start for another program, already answered: its check opens no
    // message box.
    bool checkWithoutBox_ = false;

    // The check before a run, with nothing shown or logged.
    static PairFault CheckPair(const fw::FolderItemPtr& source, const fw::FolderItemPtr& target);
    // The day-log lines of a check that failed.
    static void LogFailedCheck(PairFault fault);
    // The pair as the current one, shown.
    void LoadPair(const fw::FolderItemPtr& source, const fw::FolderItemPtr& target);

    // The source side (1) and the target side (2) are twins; these name one side's parts.
    struct Side {
        fw::FolderItemPtr& file;
        FolderIcone& icon;
        fw::StaticText& name;
        WhiteButton& reveal;
        std::string& pathText;
    };
    Side SideOf(int side);
    void ShowSide(int side, bool force);
    void SetSideFolder(int side, const fw::FolderItemPtr& folder);
    void ChooseSideFolder(int side);
    void IconClicked(int side);
    void RevealSide(int side);
    void DroppedOnSide(int side, const std::vector<fw::FolderItemPtr>& items);

    // The newest output of the running pass on the run page; the run's overall figure, which
    // never goes back nor passes 100.
    void ShowProgress();
    void ShowOverall(double figure);

    // Inside the drawn launch button, edges excluded.
    bool InLaunchButton(int x, int y) const;
};
