#pragma once

#include <string>

// Where the maintainer is reached: the web server of the update check and the bug report, and
// the e-mail address.
namespace Maintainer {

// The server root, ending with "/": QUILLONBARROW_SERVER_ROOT when it is set (tests point it at
// a server of their own), else the build's setting.
std::string ServerRoot();
std::string Mail();

} // namespace Maintainer
