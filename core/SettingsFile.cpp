#include "core/App.h"
#include "core/StandartMethods.h"
#include "framework/SpecialFolder.h"
#include "framework/Streams.h"
#include "framework/Text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

namespace {

using StandartMethods::NeitherWord;
using StandartMethods::SettingLine;

// A favourite name is one line of the file.
std::string OneLine(std::string text) {
    // A line break left in the name would shift every later setting down by one line when the file
    // is read.
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    return text;
}

bool ReadWord(const std::string& line, NeitherWord ifNeither, bool& value) {
    if (line == "True" || line == "False")
        value = line == "True";
    else if (ifNeither == NeitherWord::MakesTheFileBad)
        return false;
    else
        value = ifNeither == NeitherWord::ReadsTrue;
    return true;
}

// Sets the setting from its line; false when the line makes the file bad.
bool ReadLineInto(const SettingLine& setting, const std::string& line) {
    return std::visit(
        [&](auto* value) {
            using Value = std::remove_cvref_t<decltype(*value)>;
            if constexpr (std::is_same_v<Value, bool>)
                return ReadWord(line, setting.IfNeither, *value);
            else if constexpr (std::is_same_v<Value, std::string>)
                *value = line;
            else
                *value = static_cast<Value>(fw::IntegerAtStart(line));
            return true;
        },
        setting.Value);
}

bool storesHeld = false;
// The text the file is to hold once the stores are no longer held.
std::optional<std::string> heldText;

void StoreSettingsText(const fw::FolderItemPtr& file, const std::string& text) {
    if (storesHeld)
        heldText = text;
    else
        fw::AtomicWriteFile(file->Path(), text);
}

void WriteDefaultSettings(const fw::FolderItemPtr& file) {
    fw::SpecialFolder::CreateFolderPath(file->Parent());
    StoreSettingsText(file, StandartMethods::kDefaultSettingsText);
    StandartMethods::OpenSaveWinOnStartup = true;
}

bool StoredTextIs(const fw::FolderItemPtr& file, const std::string& text) {
    std::string stored;
    return fw::ReadWholeFile(file->Path(), stored, text.size() + 1) && stored == text;
}

} // namespace

namespace StandartMethods {

std::string LineText(const SettingLine& setting) {
    return std::visit(
        [](const auto* value) -> std::string {
            using Value = std::remove_cvref_t<decltype(*value)>;
            if constexpr (std::is_same_v<Value, bool>)
                return *value ? "True" : "False";
            else if constexpr (std::is_same_v<Value, std::string>)
                return OneLine(*value);
            else
                return fw::Str(std::int64_t{static_cast<int>(*value)});
        },
        setting.Value);
}

fw::FolderItemPtr SettingsFile() {
    fw::FolderItemPtr folder = fw::SpecialFolder::Preferences();
    return folder ? folder->Child("Quillonbarrow") : nullptr;
}

std::string SettingsText() {
    std::string text;
    for (const SettingLine& setting : kSettingLines)
        text += LineText(setting) + "\r";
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
    if (heldText ? *heldText == text : StoredTextIs(file, text))
        return;
    StoreSettingsText(file, text);
}

SettingsStoresHeld::SettingsStoresHeld() {
    storesHeld = true;
}

SettingsStoresHeld::~SettingsStoresHeld() {
    storesHeld = false;
    const fw::FolderItemPtr file = SettingsFile();
    if (heldText && file)
        fw::AtomicWriteFile(file->Path(), *heldText);
    heldText.reset();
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
    for (const SettingLine& setting : kSettingLines) {
        if (!ReadLineInto(setting, stream->ReadLine())) {
            stream->Close();
            file->Delete();
            WriteDefaultSettings(file);
            return;
        }
    }
    stream->Close();
}
