#pragma once

#include <cstdlib>
#include <string>

namespace testing_support {

// The user's language (LANGUAGE) while the object lives; the window system's texts follow it.
class UserLanguage {
public:
    explicit UserLanguage(const char* language) {
        if (const char* old = std::getenv("LANGUAGE")) {
            saved_ = old;
            had_ = true;
        }
        setenv("LANGUAGE", language, 1);
    }
    ~UserLanguage() {
        if (had_)
            setenv("LANGUAGE", saved_.c_str(), 1);
        else
            unsetenv("LANGUAGE");
    }
    UserLanguage(const UserLanguage&) = delete;
    UserLanguage& operator=(const UserLanguage&) = delete;

private:
    std::string saved_;
    bool had_ = false;
};

} // namespace testing_support
