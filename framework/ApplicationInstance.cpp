#include "framework/ApplicationInstance.h"

#include "framework/AppleEventService.h"
#include "framework/SpecialFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace fw::ApplicationInstance {
namespace {

// Held open for the whole run: the kernel lets the lock go when the process ends, however it
// ends. Children never inherit it, so an rsync left behind holds nothing.
int lockFile = -1;

bool TakeLock(const FolderItemPtr& folder) {
    if (lockFile >= 0)
        return true;
    if (!folder)
        return true;
    SpecialFolder::CreateFolderPath(folder);
    const FolderItemPtr file = folder->Child(".lock");
    const int fd = ::open(file->Path().c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    // A folder where no lock can be made (read-only, say) leaves the bus name alone in charge.
    if (fd < 0)
        return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    lockFile = fd;
    return true;
}

} // namespace

bool Claim(const FolderItemPtr& lockFolder) {
    if (AppleEventService::ClaimName() == AppleEventService::NameClaim::HeldByAnother) {
        AppleEventService::AskOwnerToReopen();
        return false;
    }
    if (!TakeLock(lockFolder)) {
        AppleEventService::Unregister();
        return false;
    }
    return true;
}

} // namespace fw::ApplicationInstance
