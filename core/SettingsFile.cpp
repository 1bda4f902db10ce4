#include "core/App.h"
#include "core/StandartMethods.h"
#include "framework/SpecialFolder.h"
#include "framework/Streams.h"
#include "framework/Text.h"

namespace {

const char* const kDefaultSettingsText = "0\r0\rFalse\r\rTrue\rTrue\rFalse";

const char* BooleanText(bool value) {
    return value ? "True" : "False";
}

// A favourite name is one line of the file.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    return text;
}

// "True" or "False" set the value; anything else makes the file bad.
bool ReadStrictBoolean(const std::string& line, bool& value) {
    if (line == "True" || line == "False") {
        value = line == "True";
        return true;
    }
    return false;
}

void WriteDefaultSettings(const fw::FolderItemPtr& file) {
    fw::SpecialFolder::CreateFolderPath(file->Parent());
    fw::AtomicWriteFile(file->Path(), kDefaultSettingsText);
    StandartMethods::OpenSaveWinOnStartup = true;
}

} // namespace

namespace StandartMethods {

fw::FolderItemPtr SettingsFile() {
    fw::FolderItemPtr folder = fw::SpecialFolder::Preferences();
    return folder ? folder->Child("Quillonbarrow") : nullptr;
}

std::string SettingsText() {
    const std::string lines[] = {fw::Str(std::int64_t{TypeSync}),
                                 fw::Str(std::int64_t{FileMod}),
                                 BooleanText(PreSync),
                                 OneLine(OpenSauv),
                                 BooleanText(VerifMAJ),
                                 BooleanText(OpenSaveWinOnStartup),
                                 fw::Str(std::int64_t{MainWinTop}),
                                 fw::Str(std::int64_t{MainWinLeft}),
                                 fw::Str(std::int64_t{FavsWinTop}),
                                 fw::Str(std::int64_t{FavsWinLeft}),
                                 BooleanText(FileDelete)};
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r";
    return text;
}

void MakePref() {
    fw::FolderItemPtr file = SettingsFile();
    if (!NotOnLoad || !file)
        return;
    fw::SpecialFolder::CreateFolderPath(file->Parent());
    // A file that holds the text already is left as it is: the start-up move of the main window
    // to its stored place would otherwise sync the disk before the window comes up.
    const std::string text = SettingsText();
    std::string stored;
    if (fw::ReadWholeFile(file->Path(), stored, text.size() + 1) && stored == text)
        return;
    fw::AtomicWriteFile(file->Path(), text);
}

} // namespace StandartMethods

void App::LoadPrefs() {
    using namespace StandartMethods;
    fw::FolderItemPtr file = SettingsFile();
    if (!file)
        return;
    if (!file->Exists()) {
        WriteDefaultSettings(file);
        return;
    }
    fw::TextInputStreamPtr stream = file->OpenAsTextFile();
    if (!stream) {
        // Unreadable but present: keep it, and start with the defaults in memory.
        OpenSaveWinOnStartup = true;
        return;
    }
    TypeSync = fw::IntegerAtStart(stream->ReadLine());
    FileMod = fw::IntegerAtStart(stream->ReadLine());
    PreSync = stream->ReadLine() != "False";
    OpenSauv = stream->ReadLine();
    if (!ReadStrictBoolean(stream->ReadLine(), VerifMAJ) ||
        !ReadStrictBoolean(stream->ReadLine(), OpenSaveWinOnStartup)) {
        stream->Close();
        file->Delete();
        WriteDefaultSettings(file);
        return;
    }
    MainWinTop = fw::IntegerAtStart(stream->ReadLine());
    MainWinLeft = fw::IntegerAtStart(stream->ReadLine());
    FavsWinTop = fw::IntegerAtStart(stream->ReadLine());
    FavsWinLeft = fw::IntegerAtStart(stream->ReadLine());
    FileDelete = stream->ReadLine() == "True";
    stream->Close();
}
