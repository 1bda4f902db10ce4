/*
 * Picks the server root at each call, from the environment or the built-in setting, and hands out
 * the mail address.
 */
#include "core/Maintainer.h"

#include "core/Version.h"

#include <cstdlib>

namespace Maintainer {

std::string ServerRoot() {
    const char* chosen = std::getenv("QUILLONBARROW_SERVER_ROOT");
    // A variable set to an empty text counts as unset.
    std::string root = chosen && *chosen ? chosen : BuiltServerRoot;
    if (!root.empty() && root.back() != '/')
        root += '/';
    return root;
}

std::string Mail() {
    return MailAddress;
}

} // namespace Maintainer
