#include "core/StandartMethods.h"

#include "core/App.h"

namespace StandartMethods {

std::string genCommand(const fw::FolderItemPtr& source, const fw::FolderItemPtr& target) {
    const fw::FolderItemPtr& resources = App::Instance().MyResourcesFolder;
    if (!resources || !source || !target)
        return "";
    // The whole file list is built before the transfer, so that the counts of files still to
    // check that the progress reads are final from the first file on.
    std::string command = resources->ShellPath() + "/rsync -avXAH --progress --no-inc-recursive " +
                          source->ShellPath() + "/ " + target->ShellPath();
    if (FileMod == ExistingFile::NewerWins)
        command += " -u";
    if (FileMod == ExistingFile::NeverReplaced)
        command += " --ignore-existing";
    if (FileDelete && TypeSync == SyncType::OneWay)
        command += " --delete";
    return command;
}

std::string Code(const std::string& aliasData) {
    std::string text;
    text.reserve(aliasData.size() * 4);
    for (unsigned char byte : aliasData) {
        text += std::to_string(byte);
        text += ' ';
    }
    return text;
}

std::string Decode(const std::string& aliasText) {
    std::string data;
    data.reserve(aliasText.size() / 2);
    std::size_t position = 0;
    while (position < aliasText.size()) {
        std::size_t end = aliasText.find(' ', position);
        if (end == std::string::npos)
            end = aliasText.size();
        // An empty field (doubled or final space) adds nothing.
        if (end > position) {
            unsigned value = 0;
            for (std::size_t i = position; i < end && aliasText[i] >= '0' && aliasText[i] <= '9';
                 ++i)
                value = (value * 10 + static_cast<unsigned>(aliasText[i] - '0')) & 0xFFFFu;
            data += static_cast<char>(value & 0xFFu);
        }
        position = end + 1;
    }
    return data;
}

std::string ClearSpacesLeft(const std::string& text) {
    std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

} // namespace StandartMethods
