// settings-text [NAME=VALUE ...]: prints the text of a settings file, each named setting's line
// holding VALUE and every other its setting's value at launch. For the whole-program tests.
#include "tests/support/SettingsLines.h"

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

int main(int argc, char** argv) {
    try {
        testing_support::SettingsLines lines;
        for (int i = 1; i < argc; ++i) {
            const std::string argument = argv[i];
            const std::size_t equals = argument.find('=');
            if (equals == std::string::npos)
                throw std::invalid_argument("not NAME=VALUE: " + argument);
            lines.Set(argument.substr(0, equals), argument.substr(equals + 1));
        }
        const std::string text = lines.Text();
        std::fwrite(text.data(), 1, text.size(), stdout);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "settings-text: %s\n", error.what());
        return 2;
    }
}
