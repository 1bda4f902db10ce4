#include "plugin/FinderInfo.h"

#include <cstring>

#include <sys/stat.h>
#include <sys/xattr.h>

namespace ostrelbindery {
namespace {

// Where file managers that carry Finder information keep its 32 bytes.
constexpr char kAttribute[] = "user.com.apple.FinderInfo";
constexpr std::size_t kFinderInfoSize = 32;

// The code's characters in the order given, first in the most significant byte; short codes are
// padded with zero bytes, long ones cut.
void PutCode(unsigned char* field, const std::string& code) {
    for (std::size_t i = 0; i < 4; ++i)
        field[i] = i < code.size() ? static_cast<unsigned char>(code[i]) : 0;
}

} // namespace

void SetTypeAndCreator(const std::string& path, const std::string& type,
                       const std::string& creator) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode))
        return;
    unsigned char finderInfo[kFinderInfoSize];
    if (getxattr(path.c_str(), kAttribute, finderInfo, sizeof finderInfo) !=
        static_cast<ssize_t>(sizeof finderInfo))
        std::memset(finderInfo, 0, sizeof finderInfo);
    PutCode(finderInfo, type);
    PutCode(finderInfo + 4, creator);
    setxattr(path.c_str(), kAttribute, finderInfo, sizeof finderInfo, 0);
}

} // namespace ostrelbindery
