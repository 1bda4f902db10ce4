#include "windows/about/F_NewVersion.h"

#include "core/App.h"
#include "core/Maintainer.h"
#include "core/Strings.h"
#include "framework/Application.h"
#include "framework/Text.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The version file: fields cut at every backslash, counted from 1; one past the end reads "".
class VersionFile {
public:
    explicit VersionFile(const std::string& content) {
        // The server's bytes are taken as UTF-8; bytes that are not become U+FFFD.
        const std::string text = fw::ValidUtf8(content);
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = text.find('\\', start);
            fields_.push_back(text.substr(start, end - start));
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
    }

    std::string Field(std::int64_t n) const {
        if (n < 1 || n > static_cast<std::int64_t>(fields_.size()))
            return "";
        return fields_[static_cast<std::size_t>(n - 1)];
    }

private:
    std::vector<std::string> fields_;
};

// The groups of digits at the start of a version text, without their leading zeros; empty when
// it does not begin with a digit.
std::vector<std::string> VersionGroups(const std::string& version) {
    std::vector<std::string> groups;
    std::size_t i = 0;
    auto isDigit = [&version](std::size_t at) {
        return at < version.size() && version[at] >= '0' && version[at] <= '9';
    };
    while (isDigit(i)) {
        std::string group;
        while (isDigit(i))
            group += version[i++];
        const std::size_t nonZero = group.find_first_not_of('0');
        groups.push_back(nonZero == std::string::npos ? "" : group.substr(nonZero));
        if (i < version.size() && version[i] == '.' && isDigit(i + 1))
            ++i;
        else
            break;
    }
    return groups;
}

// Compares two digit strings without leading zeros as numbers of any length.
int CompareGroups(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

// In one pass: the text is never moved along at each occurrence.
std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to) {
    std::string replaced;
    replaced.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
        replaced.append(text, start, at - start).append(to);
        start = at + from.size();
    }
    return replaced.append(text, start);
}

// The entities that the maintainer's what's-new texts use; any other mark-up stays as it is.
std::string ReplaceEntities(std::string text) {
    static const char* const kEntities[][2] = {
        {"&eacute;", "é"}, {"&agrave;", "à"}, {"&egrave;", "è"}, {"&icirc;", "î"},
        {"&acirc;", "â"},  {"&ocirc;", "ô"},  {"&ecirc;", "ê"},  {"&ograve;", "ò"},
    };
    for (const auto& entity : kEntities)
        text = ReplaceAll(text, entity[0], entity[1]);
    return text;
}

} // namespace

bool F_NewVersion::IsVersion(const std::string& text) {
    bool digitBefore = false;
    for (char c : text) {
        if (c == '.' && digitBefore)
            digitBefore = false;
        else if (c >= '0' && c <= '9')
            digitBefore = true;
        else
            return false;
    }
    return digitBefore;
}

bool F_NewVersion::IsNewerVersion(const std::string& installed, const std::string& published) {
    if (!IsVersion(published))
        return false;
    const std::vector<std::string> mine = VersionGroups(installed);
    const std::vector<std::string> theirs = VersionGroups(published);
    const std::size_t count = std::max(mine.size(), theirs.size());
    for (std::size_t i = 0; i < count; ++i) {
        const int order =
            CompareGroups(i < mine.size() ? mine[i] : "", i < theirs.size() ? theirs[i] : "");
        if (order != 0)
            return order < 0;
    }
    return false;
}

void F_NewVersion::CheckForUpdatesNow(bool talk) {
    TalkAboutMAJ = talk;
    std::string name = ApplicationName();
    if (fw::Right(name, 6) == ".debug")
        name = fw::Left(name, fw::Len(name) - 6);
    CheckVersionSocket.Get(Maintainer::ServerRoot() + "Lastv" + fw::PercentEncode(name));
}

// Only a 200 reply that begins with a version is a version file; an error page, or a reply
// that names no version, is a failed check.
void F_NewVersion::CheckVersionSocket_PageReceived(const std::string& url, int httpStatus,
                                                   const fw::InternetHeaders& headers,
                                                   const std::string& content) {
    (void)url;
    (void)headers;
    const VersionFile file(content);
    const std::string published = file.Field(1);
    if (httpStatus != 200 || !IsVersion(published)) {
        TellFailure();
        return;
    }
    if (!IsNewerVersion(App::Instance().ShortVersion, published)) {
        if (TalkAboutMAJ)
            fw::MsgBox(NoNewerVersionStr() + " " + ApplicationName() + " " + AvailableStr() + ".");
        return;
    }
    Show();
    HomePage = file.Field(2);
    std::string whatsNew = file.Field(fw::ToInteger(2.0 + fw::Val(Strings::LangNumber())));
    if (whatsNew.empty())
        whatsNew = file.Field(3);
    EditField1.SetText(ReplaceEntities(whatsNew));
    VersionText.SetText(Strings::VersionStr() + " " + published);
}

void F_NewVersion::CheckVersionSocket_Error(int code) {
    (void)code;
    TellFailure();
}

void F_NewVersion::TellFailure() {
    if (TalkAboutMAJ)
        fw::MsgBox(ErrorCheckingVersionStr() + ".");
}
