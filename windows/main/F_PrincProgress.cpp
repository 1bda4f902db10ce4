#include "windows/main/F_Princ.h"

#include "framework/Text.h"

namespace {

void ShowOverall(F_Princ& window, double percent) {
    window.PercentText.SetText(fw::Str(percent) + " %");
    // The bar shows the figure as written, without its " %".
    const std::string& shown = window.PercentText.Text();
    window.ProgressBar1.SetValue(
        static_cast<int>(fw::ToInteger(fw::Val(fw::Left(shown, fw::Len(shown) - 2)))));
}

// A pass fills its half of the scale, from base on.
void ShowField(F_Princ& window, const std::string& field, double base) {
    const ProgressReport report = ReadProgressField(field);
    switch (report.kind) {
    case ProgressReport::Kind::FileName:
        window.CopyingText.SetText(report.text);
        window.CondenseText(window.CopyingText);
        window.CopyingFile = report.text;
        break;
    case ProgressReport::Kind::FileProgress:
        window.CopyingText.SetText(window.CopyingFile + " - " + report.text + "%");
        window.CondenseText(window.CopyingText);
        break;
    case ProgressReport::Kind::Overall:
    case ProgressReport::Kind::Nothing:
        break;
    }
    if (report.hasOverall)
        ShowOverall(window, report.overall / 2 + base);
}

void ShowNewestFields(F_Princ& window, const SyncRunState& run) {
    // The newer field first, so that where both set a label the older one's text stays.
    ShowField(window, run.Progress.Newest(), run.Base);
    fw::Yield();
    ShowField(window, run.Progress.Previous(), run.Base);
    fw::Yield();
}

// Only the output that arrived since the last event is taken from the shell, so a long run
// costs the same per event at its end as at its start.
void ReadNewOutput(F_Princ& window, const fw::Shell& shell, SyncRunState& run, double base) {
    const std::size_t length = shell.ResultLength();
    if (length <= run.ReadOffset)
        return;
    run.Progress.Append(shell.ResultFrom(run.ReadOffset));
    run.ReadOffset = length;
    run.Base = base;
    if (!run.Pacer.Show)
        run.Pacer.Show = [&window, &run] { ShowNewestFields(window, run); };
    run.Pacer.Request();
}

} // namespace

void F_Princ::Shell1_DataAvailable() {
    ReadNewOutput(*this, Shell1, run_, 0);
}

void F_Princ::Shell2_DataAvailable() {
    ReadNewOutput(*this, Shell2, run_, 50);
}

void F_Princ::Timer1_Action() {
    if (!FlecheRot)
        return;
    FlecheRot->Rotation += 0.18;
    // Back to 0, not to the angle less a turn.
    if (FlecheRot->Rotation > 6.29)
        FlecheRot->Rotation = 0;
    SyncIcon.Refresh(true);
}

void F_Princ::SyncIcon_Open() {
    FlecheRot = std::make_unique<fw::PixmapShape>();
}

void F_Princ::SyncIcon_Paint(fw::Graphics& g) {
    if (Fond)
        g.DrawPicture(Fond, 0, 0);
    if (FlecheRot)
        FlecheRot->DrawInto(g, 64, 64);
}
