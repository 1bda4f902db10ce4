#include "windows/main/F_Princ.h"

#include "framework/Text.h"

#include <algorithm>

namespace {

// The labels of one of the newest fields; the overall figure comes from the whole output.
void ShowField(F_Princ& window, const std::string& field) {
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
}

} // namespace

void F_Princ::ShowProgress() {
    // The newer field first, so that where both set a label the older one's text stays.
    ShowField(*this, run_.Progress.Newest());
    fw::Yield();
    ShowField(*this, run_.Progress.Previous());
    fw::Yield();
    ShowOverall(run_.Base + run_.Span * run_.Share.ShownPercent() / 100);
}

void F_Princ::ShowOverall(double figure) {
    run_.Shown = std::clamp(figure, run_.Shown, 100.0);
    PercentText.SetText(fw::Str(run_.Shown) + " %");
    // The bar shows the figure as written, without its " %".
    const std::string& shown = PercentText.Text();
    ProgressBar1.SetValue(
        static_cast<int>(fw::ToInteger(fw::Val(fw::Left(shown, fw::Len(shown) - 2)))));
}

namespace {

// Only the output that arrived since the last event is taken from the shell, so a long run
// costs the same per event at its end as at its start.
void ReadNewOutput(const fw::Shell& shell, SyncRunState& run) {
    const std::size_t length = shell.ResultLength();
    if (length <= run.ReadOffset)
        return;
    run.Progress.Append(shell.ResultFrom(run.ReadOffset),
                        [&run](const std::string& field) { run.Share.Read(field); });
    run.ReadOffset = length;
    run.Pacer.Request();
}

} // namespace

void F_Princ::Shell1_DataAvailable() {
    ReadNewOutput(Shell1, run_);
}

void F_Princ::Shell2_DataAvailable() {
    ReadNewOutput(Shell2, run_);
}

void F_Princ::Timer1_Action() {
    run_.Pacer.Flush();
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
