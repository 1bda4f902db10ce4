/*
 * Small helpers over the shared settings and the byte text in which folder data is stored. Code
 * and Decode are inverses: the bytes "Ab" become "65 98 " and come back unchanged.
 */
#include "core/StandartMethods.h"

#include "core/App.h"
#include "framework/Text.h"

namespace StandartMethods {

Rsync::Settings SyncSettings() {
    return {TypeSync, FileMod, FileDelete};
}

std::string genCommand(const fw::FolderItemPtr& source, const fw::FolderItemPtr& target) {
    return Rsync::CommandLine(App::Instance().MyResourcesFolder, source, target, SyncSettings());
}

std::string Code(const std::string& aliasData) {
    std::string text;
    // A byte takes at most three digits and a space.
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
            // The mask keeps a long run of digits from overflowing; the first other character ends
            // the number, and a field without leading digits yields a zero byte.
            for (std::size_t i = position; i < end && aliasText[i] >= '0' && aliasText[i] <= '9';
                 ++i)
                value = (value * 10 + static_cast<unsigned>(aliasText[i] - '0')) & 0xFFFFu;
            // Only the low byte is kept, so 300 gives 44.
            data += static_cast<char>(value & 0xFFu);
        }
        position = end + 1;
    }
    return data;
}

std::string ClearSpacesLeft(const std::string& text) {
    return fw::WithoutLeadingSpaces(text);
}

} // namespace StandartMethods
