/*
 * Keeps the file types by name in one map.
 */
#include "framework/FileType.h"

#include <map>

namespace fw::FileTypes {
namespace {

std::map<std::string, FileType>& Registry() {
    static std::map<std::string, FileType> types;
    return types;
}

} // namespace

void Register(const FileType& type) {
    // A second type of the same name overwrites the first in place, so pointers from Find stay
    // valid.
    Registry()[type.Name] = type;
}

const FileType* Find(const std::string& name) {
    const auto found = Registry().find(name);
    return found == Registry().end() ? nullptr : &found->second;
}

} // namespace fw::FileTypes
