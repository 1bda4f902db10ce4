#pragma once

#include <string>

namespace testing_support {

// A fresh temporary folder that stands in for the user's home: HOME and the XDG folders point
// into it while the sandbox lives.
class Sandbox {
public:
    Sandbox();
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    const std::string& Root() const { return root_; }
    std::string Home() const { return root_ + "/home"; }
    std::string Config() const { return Home() + "/.config"; }
    std::string Data() const { return Home() + "/.local/share"; }
    std::string State() const { return Home() + "/.local/state"; }

    // Writes a file (making its folders); returns its path.
    std::string Write(const std::string& relativePath, const std::string& bytes) const;
    std::string Read(const std::string& path) const;
    std::string MakeFolder(const std::string& relativePath) const;

private:
    std::string root_;
    std::string savedVariables_[6];
    bool hadVariables_[6] = {};
};

} // namespace testing_support
