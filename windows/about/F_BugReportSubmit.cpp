/*
 * Turns the form into a posted report and shows what became of it. PushButton1_Action gathers the
 * fields, the version and the two folders, disables Submit and posts; the request then lives on by
 * itself. Both of its callbacks end in ShowOutcome, which finds the window again by its handle and
 * enables Submit.
 */
#include "windows/about/F_BugReport.h"

#include "core/App.h"
#include "core/Maintainer.h"
#include "core/PluginMethods.h"
#include "core/StandartMethods.h"
#include "framework/Application.h"
#include "framework/HTTPSocket.h"

#include <cstdint>
#include <memory>
#include <string>

namespace {

// The server reads the report's content as ISO Latin 1; a character it cannot hold becomes "?".
std::string ToLatin1(const std::string& utf8) {
    std::string latin1;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the length of the UTF-8 sequence, and the mask below keeps its
        // payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four. So "é", C3 A9, gives 3
        // * 64 + 41 = 233, which fits one byte, while "€" gives 0x20AC and becomes "?".
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : 4;
        std::uint32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
        // The bound on i + k keeps a sequence cut off at the end from being read past the text.
        for (int k = 1; k < length && i + k < utf8.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        latin1 += code < 0x100 ? static_cast<char>(code) : '?';
        i += static_cast<std::size_t>(length);
    }
    return latin1;
}

} // namespace

// The status shows the server's answer, never a report that did not arrive. While the report is
// on its way the status says so and Submit waits, so that one press sends one report.
void F_BugReport::PushButton1_Action() {
    fw::FolderItemPtr executable = fw::Application::ExecutableFile();
    const std::string subject =
        "Rapport de bug pour " + (executable ? executable->DisplayName() : std::string());
    const std::string source = PluginMethods::PosixPath(StandartMethods::File1);
    const std::string target = PluginMethods::PosixPath(StandartMethods::File2);
    const std::string content = "Le mail est : " + EditField4.Text() + "\r" +
                                "La version est : " + App::Instance().ShortVersion + "\r" +
                                "Le dossier source est : " + source + "\r" +
                                "Le dossier cible est : " + target + "\r" + "\r" +
                                "Description du problème : " + "\r" + EditField3.Text();
    StatusText.SetText(SendingStr());
    PushButton1.SetEnabled(false);

    auto request = std::make_unique<fw::HTTPSocket>();
    request->SetFormData(
        {{"mail", Maintainer::Mail()}, {"subject", subject}, {"content", ToLatin1(content)}});
    // The callbacks keep the handle instead of this, as the window may be gone when the answer
    // comes.
    const long window = Handle();
    const int report = ++reports_;
    request->PageReceived = [window, report](const std::string&, int httpStatus,
                                             const fw::InternetHeaders&, const std::string&) {
        ShowOutcome(window, report, httpStatus >= 200 && httpStatus < 300);
    };
    request->Error = [window, report](int) { ShowOutcome(window, report, false); };
    request->Post(Maintainer::ServerRoot() + "sendmail.php");
    // Ownership passes on here, so request must not be used afterwards.
    fw::HTTPSocket::ReleaseWhenDone(std::move(request));
}

void F_BugReport::ShowOutcome(long window, int report, bool sent) {
    F_BugReport* open = fw::FindWindow<F_BugReport>();
    // The handle is needed beside the number: a form opened later counts from 0 again, so its
    // first report is also number 1.
    if (!open || open->Handle() != window || open->IsClosed() || open->reports_ != report)
        return;
    open->StatusText.SetText(sent ? MailSentStr() : MailNotSentStr());
    open->PushButton1.SetEnabled(true);
}
