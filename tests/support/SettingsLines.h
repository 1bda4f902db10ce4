#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testing_support {

// The text of a settings file, line by line after the settings table: each line is set by its
// setting's name to any text, also one that the program never writes. A line not set holds its
// setting's value at launch.
class SettingsLines {
public:
    SettingsLines();
    SettingsLines(std::initializer_list<std::pair<std::string_view, std::string>> lines);

    // Throws std::invalid_argument for a name that is no setting's.
    SettingsLines& Set(std::string_view name, std::string line);
    const std::string& Line(std::string_view name) const;

    // Text after the lines of the table: reading ignores it, and no store writes it.
    std::string After;

    // The first count lines, each ended by a carriage return.
    std::string FirstLines(int count) const;
    std::string Text() const;

private:
    std::vector<std::string> lines_;
};

// Gives every setting its value at launch.
void RestoreLaunchSettings();

} // namespace testing_support
