/*
 * Wraps the framework's services in functions that tolerate a missing one. A wrapper asks its
 * CachedService for the pointer, which is resolved by name on first use, and skips the call or
 * returns a failure value when there is none. SetResolver must run first, since until then no name
 * can be looked up.
 */
#include "plugin/Services.h"

namespace ostrelbindery {
namespace {

// The paths the plug-in hands on fit this buffer with their terminating NUL.
constexpr std::size_t kPathBufferSize = 6096;

REALresolver resolver = nullptr;

template <typename Proc> struct CachedService {
    const char* name;
    Proc function = nullptr;

    Proc Get() {
        // Only a pointer that was found is kept. A failed lookup, or a call before the resolver is
        // set, is tried again at the next Get.
        if (!function && resolver)
            function = reinterpret_cast<Proc>(resolver(name));
        return function;
    }
};

CachedService<REALRegisterPluginVersionProc> registerPluginVersion{"RegisterPluginVersion"};
CachedService<REALRegisterClassExtensionProc> registerClassExtension{
    "PluginRegisterClassExtension"};
CachedService<REALRegisterMethodProc> registerMethod{"PluginRegisterMethod"};
CachedService<REALFSRefFromFolderItemProc> fsRefFromFolderItem{"REALFSRefFromFolderItem"};
CachedService<REALBuildStringProc> buildString{"REALBuildString"};
CachedService<REALSetStringEncodingProc> setStringEncoding{"REALSetStringEncoding"};
CachedService<REALRevealInFileManagerProc> revealInFileManager{"RevealInFileManager"};

} // namespace

// Pointers that were already cached stay in use; a new resolver serves only the names not yet
// found.
void SetResolver(REALresolver newResolver) {
    resolver = newResolver;
}

void RegisterPluginVersion(std::int32_t version) {
    if (const auto service = registerPluginVersion.Get())
        service(version);
}

void RegisterClassExtension(const REALclassDefinition& definition) {
    if (const auto service = registerClassExtension.Get())
        service(&definition);
}

void RegisterMethod(const REALmethodDefinition& definition) {
    if (const auto service = registerMethod.Get())
        service(&definition);
}

bool ItemPath(REALobject item, std::string& path) {
    path.clear();
    const auto service = fsRefFromFolderItem.Get();
    if (!service)
        return false;
    char buffer[kPathBufferSize];
    // Starts as an empty string, so the buffer is terminated even if the service succeeds without
    // writing to it.
    buffer[0] = '\0';
    if (!service(item, buffer, sizeof buffer))
        return false;
    path = buffer;
    return true;
}

REALstring BuildString(const std::string& bytes, std::uint32_t encoding) {
    const auto build = buildString.Get();
    if (!build)
        return nullptr;
    REALstring text = build(bytes.data(), bytes.size());
    // The encoding is an extra: without that service the string is still returned.
    if (const auto setEncoding = setStringEncoding.Get(); text && setEncoding)
        setEncoding(text, encoding);
    return text;
}

std::string Text(REALstring text) {
    // The explicit length keeps NUL bytes inside the text; a null string becomes an empty one.
    return text ? std::string(text->bytes, text->length) : std::string();
}

void RevealInFileManager(const std::string& path) {
    if (const auto service = revealInFileManager.Get())
        service(path.c_str());
}

} // namespace ostrelbindery
