#pragma once

#include <string>
#include <vector>

namespace fw {

// A file type the program names in drop targets.
struct FileType {
    std::string Name;
    std::string MacType;
    std::string MacCreator;
    std::vector<std::string> Extensions;
};

namespace FileTypes {
void Register(const FileType& type);
const FileType* Find(const std::string& name);
} // namespace FileTypes

} // namespace fw
