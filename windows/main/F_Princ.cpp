#include "windows/main/F_Princ.h"

#include "core/StandartMethods.h"
#include "framework/Application.h"

F_Princ::F_Princ() : fw::Window(Frame::Document) {
    SetBounds(0, 0, 560, 380);
}

F_Princ& F_Princ::Instance() {
    return fw::WindowInstance<F_Princ>();
}

void F_Princ::Event_Open() {
    if (fw::FolderItemPtr executable = fw::Application::ExecutableFile())
        SetTitle(executable->DisplayName());
    if (StandartMethods::MainWinTop != 0 || StandartMethods::MainWinLeft != 0)
        SetPosition(StandartMethods::MainWinLeft, StandartMethods::MainWinTop);
}

void F_Princ::Event_Moved() {
    if (!Visible())
        return;
    StandartMethods::MainWinTop = Top();
    StandartMethods::MainWinLeft = Left();
    StandartMethods::MakePref();
}

void F_Princ::Event_Close() {
    fw::Quit();
}
