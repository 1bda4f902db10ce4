#pragma once

#include "tests/support/Sandbox.h"

#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace testing_support {

// A stand-in for a program that cannot run here (systemd's user manager, say): a shell script of
// that name in the sandbox, first on PATH while the stand-in lives.
class FakeProgram {
public:
    FakeProgram(const Sandbox& sandbox, const std::string& name, const std::string& script) {
        const std::string path = sandbox.Write("fake-bin/" + name, "#!/bin/sh\n" + script);
        chmod(path.c_str(), 0755);
        const char* current = std::getenv("PATH");
        hadPath_ = current != nullptr;
        savedPath_ = hadPath_ ? current : "";
        setenv("PATH", (sandbox.Root() + "/fake-bin:" + savedPath_).c_str(), 1);
    }
    ~FakeProgram() {
        if (hadPath_)
            setenv("PATH", savedPath_.c_str(), 1);
        else
            unsetenv("PATH");
    }
    FakeProgram(const FakeProgram&) = delete;
    FakeProgram& operator=(const FakeProgram&) = delete;

private:
    std::string savedPath_;
    bool hadPath_ = false;
};

} // namespace testing_support
