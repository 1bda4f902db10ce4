#pragma once

#include <iterator>
#include <string>

namespace testing_support {

// The text of a settings file, line by line: each field is the text of its line, so that a test
// can write any text, also one that the program never writes. A line not set holds its setting's
// value at launch.
struct SettingsLines {
    std::string TypeSync = "0";
    std::string FileMod = "0";
    std::string PreSync = "False";
    std::string OpenSauv = "";
    std::string VerifMAJ = "False";
    std::string OpenSaveWinOnStartup = "False";
    std::string MainWinTop = "0";
    std::string MainWinLeft = "0";
    std::string FavsWinTop = "0";
    std::string FavsWinLeft = "0";
    std::string FileDelete = "False";
    // Text after the eleven lines: reading ignores it, and no store writes it.
    std::string After = "";

    // The first count lines, each ended by a carriage return.
    std::string FirstLines(int count) const {
        const std::string* lines[] = {
            &TypeSync,   &FileMod,     &PreSync,    &OpenSauv,    &VerifMAJ,  &OpenSaveWinOnStartup,
            &MainWinTop, &MainWinLeft, &FavsWinTop, &FavsWinLeft, &FileDelete};
        std::string text;
        for (int i = 0; i < count && i < static_cast<int>(std::size(lines)); ++i)
            text += *lines[i] + "\r";
        return text;
    }
    std::string Text() const { return FirstLines(11) + After; }
};

} // namespace testing_support
