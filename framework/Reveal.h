#pragma once

#include <functional>
#include <string>

namespace fw {

// Shows the item selected in the file manager, or opens its folder when no file manager answers.
// Tests replace it with a hook.
bool RevealInFileManager(const std::string& path);
void SetRevealHook(std::function<bool(const std::string&)> hook);

} // namespace fw
