/*
 * Gives a test its own home folder by changing the environment of the whole process, and undoes
 * that on destruction. The constructor saves the old variables before it changes them, and the
 * file helpers build their paths under the root it made. Because the environment is shared,
 * sandboxes that overlap must end in reverse order of creation.
 */
#include "tests/support/Sandbox.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testing_support {
namespace {
// HOME must stay first: the constructor sets index 0 and clears indexes 1 to 5.
const char* const kVariables[6] = {"HOME",           "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                   "XDG_STATE_HOME", "XDG_CACHE_HOME",  "XDG_RUNTIME_DIR"};
}

Sandbox::Sandbox() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qb-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    std::filesystem::create_directories(Home());
    for (int i = 0; i < 6; ++i) {
        const char* value = std::getenv(kVariables[i]);
        // Kept apart from the value, so that a variable that was set but empty is not restored as
        // unset.
        hadVariables_[i] = value != nullptr;
        if (value)
            savedVariables_[i] = value;
    }
    setenv("HOME", Home().c_str(), 1);
    for (int i = 1; i < 6; ++i)
        unsetenv(kVariables[i]);
}

Sandbox::~Sandbox() {
    for (int i = 0; i < 6; ++i) {
        if (hadVariables_[i])
            setenv(kVariables[i], savedVariables_[i].c_str(), 1);
        else
            unsetenv(kVariables[i]);
    }
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

std::string Sandbox::Write(const std::string& relativePath, const std::string& bytes) const {
    // An absolute argument would replace root_ here and land outside the sandbox.
    std::filesystem::path path = std::filesystem::path(root_) / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return path.string();
}

std::string Sandbox::Read(const std::string& path) const {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

std::string Sandbox::MakeFolder(const std::string& relativePath) const {
    std::filesystem::path path = std::filesystem::path(root_) / relativePath;
    std::filesystem::create_directories(path);
    return path.string();
}

} // namespace testing_support
