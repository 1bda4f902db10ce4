#pragma once

#include "framework/PluginInterface.h"

#include <cstdint>
#include <string>

// The framework's services as the plug-in uses them. Each service is looked up through the
// resolver on first use and kept; a missing service makes its wrapper do nothing.
namespace ostrelbindery {

void SetResolver(REALresolver resolver);

void RegisterPluginVersion(std::int32_t version);
void RegisterClassExtension(const REALclassDefinition& definition);
void RegisterMethod(const REALmethodDefinition& definition);

// The item's absolute path; false when the item does not exist or its path is over 6095 bytes.
bool ItemPath(REALobject item, std::string& path);

// A new framework string, handed over to the framework when a method returns it.
REALstring BuildString(const std::string& bytes, std::uint32_t encoding);

// The bytes of a lent string.
std::string Text(REALstring text);

void RevealInFileManager(const std::string& path);

} // namespace ostrelbindery
