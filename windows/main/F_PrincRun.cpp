#include "windows/main/F_Princ.h"

#include "core/StandartMethods.h"
#include "core/Strings.h"
#include "core/rsync/RunPlan.h"
#include "framework/Application.h"
#include "framework/Date.h"
#include "framework/Notification.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

namespace {

const std::string kCR = "\r";

// Whether one folder is the other or lies inside it once links are resolved: rsync would then
// copy a folder into itself, or delete what it copies.
bool Nested(const fw::FolderItem& first, const fw::FolderItem& second) {
    std::error_code error;
    const std::filesystem::path a = std::filesystem::canonical(first.Path(), error);
    if (error)
        return false;
    const std::filesystem::path b = std::filesystem::canonical(second.Path(), error);
    if (error)
        return false;
    const auto [inA, inB] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return inA == a.end() || inB == b.end();
}

// The check's lines put the date first; the run's lines the time.
std::string FailureLine(const fw::Date& when, const std::string& reason) {
    return when.LongDate() + "@" + when.LongTime() + ": " + reason + ": Synchronisation annulée." +
           kCR;
}

// What the day log says of a check that failed.
std::string ReasonOf(F_Princ::PairFault fault) {
    switch (fault) {
    case F_Princ::PairFault::SourceMissing:
        return "source introuvable";
    case F_Princ::PairFault::TargetMissing:
        return "cible introuvable";
    case F_Princ::PairFault::Nested:
        return "source et cible imbriquées";
    case F_Princ::PairFault::None:
        break;
    }
    return "";
}

std::string StampLine(const std::string& text, const fw::Date& when) {
    return text + " : " + when.LongTime() + ", " + when.LongDate() + kCR;
}

std::string ErrorCodeText(int code) {
    return Strings::ErrorCodeStr() + " : " + std::to_string(code);
}

// Read before the shells are closed. A pass still running is being stopped; a pass that did not
// run in this run has nothing to say about it.
std::string RunStatus(const fw::Shell& forward, const fw::Shell& reverse, const SyncRunState& run) {
    if (forward.IsRunning() || reverse.IsRunning())
        return Strings::SynchronisationStoppedStr();
    if (run.ForwardRan && forward.ErrorCode() != 0)
        return ErrorCodeText(forward.ErrorCode());
    if (run.ReverseRan && reverse.ErrorCode() != 0)
        return ErrorCodeText(reverse.ErrorCode());
    return Strings::SynchronisationCompletedSuccessfullyStr();
}

// The folders of the run's pass at this place in the plan that the settings of now give; none
// past its last pass.
std::optional<Rsync::Ends> PassAt(std::size_t place, const SyncRunState& run) {
    const std::vector<Rsync::Direction> passes = Rsync::Passes(StandartMethods::SyncSettings());
    if (place >= passes.size())
        return std::nullopt;
    return Rsync::EndsOf(passes[place], run.Source, run.Target);
}

void StartPass(fw::Shell& shell, SyncRunState& run, const fw::FolderItemPtr& source,
               const fw::FolderItemPtr& target) {
    run.Progress.Reset();
    run.ReadOffset = 0;
    run.Share.Reset();
    shell.Execute(StandartMethods::genCommand(source, target));
}

} // namespace

void F_Princ::Thread1_Run() {
    SyncIt();
    // A start by name deferred the window's painting until the run had started.
    DeferRefresh(false);
}

void F_Princ::SyncIt() {
    const int checkFlag = checkWithoutBox_ ? 0 : 1;
    checkWithoutBox_ = false;
    // One run at a time, whoever asks for another.
    if (Running())
        return;
    if (!VerifPossible(checkFlag))
        return;
    run_.Source = StandartMethods::File1;
    run_.Target = StandartMethods::File2;
    run_.ForwardRan = false;
    run_.ReverseRan = false;
    run_.TwoPasses = PassAt(1, run_).has_value();
    run_.Shown = 0;
    // The day log gets this run's output only.
    TotalShellResult.clear();
    // The run page is painted once rsync has been started.
    DeferRefresh(true);
    PagePanel1.SetValue(1);
    Refresh(true);
    StandartMethods::DayLog += StampLine(Strings::SynchronisationStartedStr(), fw::Date());
    ProgressBar1.SetMaximum(100);
    ProgressBar1.SetValue(0);
    PercentText.SetText("0 %");
    Timer1.SetMode(fw::Timer::ModeMultiple);
    const Rsync::Ends first = *PassAt(0, run_);
    Sync(first.From, first.To);
    DeferRefresh(false);
}

F_Princ::PairFault F_Princ::CheckPair(const fw::FolderItemPtr& source,
                                      const fw::FolderItemPtr& target) {
    if (!source || !source->Exists())
        return PairFault::SourceMissing;
    if (!target || !target->Exists())
        return PairFault::TargetMissing;
    if (Nested(*source, *target))
        return PairFault::Nested;
    return PairFault::None;
}

void F_Princ::LogFailedCheck(PairFault fault) {
    StandartMethods::DayLog += kCR + kCR + FailureLine(fw::Date(), ReasonOf(fault));
}

// Flag 1 shows a failed check in a message box; 0 leaves telling it to the caller.
bool F_Princ::VerifPossible(int flag) {
    StandartMethods::DayLog += kCR + kCR;
    const fw::Date now;
    const PairFault fault = CheckPair(StandartMethods::File1, StandartMethods::File2);
    if (fault == PairFault::None)
        return true;
    if (flag == 1) {
        // The pair that failed shows behind the message.
        DeferRefresh(false);
        fw::MsgBox(Strings::ErreurStr() + ".");
    }
    StandartMethods::DayLog += FailureLine(now, ReasonOf(fault));
    return false;
}

void F_Princ::Sync(const fw::FolderItemPtr& source, const fw::FolderItemPtr& target) {
    run_.ForwardRan = true;
    run_.Base = 0;
    run_.Span = run_.TwoPasses ? 50 : 100;
    StartPass(Shell1, run_, source, target);
}

// A run begun as one pass whose settings changed meanwhile has no room left on its scale.
void F_Princ::Sync2(const fw::FolderItemPtr& source, const fw::FolderItemPtr& target) {
    run_.ReverseRan = true;
    run_.Base = run_.TwoPasses ? 50 : 100;
    run_.Span = 100 - run_.Base;
    StartPass(Shell2, run_, source, target);
}

void F_Princ::Shell1_Completed() {
    TotalShellResult += Shell1.ReadAll();
    run_.Pacer.Flush();
    ShowOverall(run_.Base + run_.Span);
    // The settings of now decide whether another pass follows.
    if (const std::optional<Rsync::Ends> next = PassAt(1, run_))
        Sync2(next->From, next->To);
    else
        FinSync();
}

void F_Princ::Shell2_Completed() {
    TotalShellResult += Shell2.ReadAll();
    FinSync();
}

void F_Princ::FinSync() {
    Timer1.SetMode(fw::Timer::ModeOff);
    run_.Pacer.Cancel();
    CopyingFile.clear();
    PercentText.SetText("");
    const fw::Date now;
    const std::string status = RunStatus(Shell1, Shell2, run_);
    // A pass being stopped is closed first, so that what it printed up to its end is logged.
    const bool stopped = Shell1.IsRunning() || Shell2.IsRunning();
    for (fw::Shell* pass : {&Shell1, &Shell2}) {
        if (!pass->IsRunning())
            continue;
        pass->Close();
        TotalShellResult += pass->ReadAll();
    }
    Shell1.Close();
    Shell2.Close();
    StandartMethods::DayLog += TotalShellResult;
    StandartMethods::DayLog += StampLine(stopped ? Strings::SynchronisationStoppedStr()
                                                 : Strings::SynchronisationCompletedStr(),
                                         now);
    CopyingText.SetText("");
    if (StandartMethods::PreSync) {
        fw::Notification notice;
        notice.AppName = "Quillonbarrow";
        notice.Name = "FinSynchro";
        notice.Summary = Strings::SynchronisationCompletedStr();
        notice.Body = status;
        notice.Post();
    }
    StandartMethods::SauvLog();
    PagePanel1.SetValue(0);
    SyncButtonEnabled = true;
    Refresh(true);
}
