/*
 * Loads shared libraries and turns what they register into a table of callable methods. LoadPlugin
 * opens a library and runs its entry, which asks Resolve for services by name and calls the
 * registering ones; these fill the Registration that `registering` points to, and LoadPlugin then
 * moves its methods into methods_ and index_. Bind finds a method by its normalised declaration.
 * CheckCall compares a caller's types with those ParseSignature read from the declaration, since
 * the function pointer itself carries no type. Strings that a plug-in builds are HostString
 * objects, made by BuildString and freed by ReleaseString.
 */
#include "framework/PluginHost.h"

#include "framework/Application.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <utility>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {
namespace {

// What the plug-in being loaded registers; kept apart until its entry has returned, so that a
// refused plug-in leaves nothing behind.
struct Registration {
    std::int32_t version = 0;
    std::vector<PluginHost::Method> methods;
};
// Null unless a plug-in's entry is running; the registering services do nothing while it is null.
Registration* registering = nullptr;

// A framework string the host built; the record is its first part.
struct HostString : REALstringData {
    std::string storage;
};

bool IsPunctuation(char c) {
    return c == '(' || c == ')' || c == ',' || c == '.' || c == ':' || c == '=';
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Lower case, one space between words, none next to punctuation: "PosixPath ( ) As  String"
// and "posixpath() as string" are the same declaration.
std::string Normalized(const std::string& text) {
    std::string result;
    bool spaceSeen = false;
    for (char c : text) {
        if (IsSpace(c)) {
            spaceSeen = true;
            continue;
        }
        // A space is held back until the next character is known, so leading and trailing ones
        // vanish, as do those beside punctuation: "Name ( ) As  String" becomes "name()as string".
        if (spaceSeen && !result.empty() && !IsPunctuation(c) && !IsPunctuation(result.back()))
            result += ' ';
        spaceSeen = false;
        result += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return result;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream stream(text);
    while (std::getline(stream, part, separator))
        parts.push_back(part);
    return parts;
}

// The type of "name as type" or of "as type" (after the parameter list); "" when none is given.
std::string TypeAfterAs(const std::string& normalized) {
    // A default value is cut off first: "x as string=abc" gives "string".
    const std::string declared = normalized.substr(0, normalized.find('='));
    const std::vector<std::string> words = Split(declared, ' ');
    if (words.size() >= 2 && words[words.size() - 2] == "as")
        return words.back();
    return "";
}

// The first "(" and the last ")" bound the parameters. "Find(name As String) As Boolean" becomes
// "find(name as string)as boolean", which gives the parameter type "string" and the result type
// "boolean". A parameter without a type is recorded as "", so that the later ones keep their
// positions.
void ParseSignature(PluginHost::Method& method) {
    const std::string text = Normalized(method.declaration);
    const std::size_t open = text.find('(');
    const std::size_t close = text.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) {
        method.resultType = TypeAfterAs(text);
        return;
    }
    const std::string parameters = text.substr(open + 1, close - open - 1);
    if (!parameters.empty()) {
        for (const std::string& parameter : Split(parameters, ','))
            method.parameterTypes.push_back(TypeAfterAs(parameter));
    }
    method.resultType = TypeAfterAs(text.substr(close + 1));
}

// Has to equal what Normalized makes of the text given to Bind: the class FolderItem and
// "PosixPath() As String" give "folderitem.posixpath()as string".
std::string IndexKey(const PluginHost::Method& method) {
    const std::string declaration = Normalized(method.declaration);
    return method.className.empty() ? declaration
                                    : Normalized(method.className) + "." + declaration;
}

// Paths may be longer than the kernel takes in one call: those are walked a folder at a time.
bool ExistsAtAnyLength(const std::string& path) {
    struct stat info;
    // PATH_MAX counts the closing NUL, hence the strict comparison. lstat does not follow a final
    // link, so a link whose target is gone still exists.
    if (path.size() < PATH_MAX)
        return lstat(path.c_str(), &info) == 0;
    // The walk begins at the root, so the path has to be absolute. O_PATH needs no read permission
    // on the folders. Each folder is closed once the next has been tried, and a failed openat
    // gives -1, which ends the loop.
    int folder = open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    std::size_t start = 1;
    while (folder >= 0) {
        const std::size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash - start);
        if (slash == std::string::npos) {
            const bool found = fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
            close(folder);
            return found;
        }
        const int next = openat(folder, name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        close(folder);
        folder = next;
        start = slash + 1;
    }
    return false;
}

// The services are noexcept because their caller may be plain C: an exception ends the program
// here instead of unwinding through the plug-in's frames.
void RegisterPluginVersion(std::int32_t version) noexcept {
    if (registering)
        registering->version = version;
}

void AddMethod(const char* className, const REALmethodDefinition& definition) {
    if (!definition.function || !definition.declaration)
        return;
    PluginHost::Method method;
    method.className = className;
    method.declaration = definition.declaration;
    method.function = definition.function;
    ParseSignature(method);
    registering->methods.push_back(std::move(method));
}

void RegisterClassExtension(const REALclassDefinition* definition) noexcept {
    if (!registering || !definition || !definition->name || !definition->methods)
        return;
    for (std::uint32_t i = 0; i < definition->methodCount; ++i)
        AddMethod(definition->name, definition->methods[i]);
}

void RegisterMethod(const REALmethodDefinition* definition) noexcept {
    if (registering && definition)
        AddMethod("", *definition);
}

REALboolean FSRefFromFolderItem(REALobject item, char* path, std::size_t capacity) noexcept {
    if (!path || capacity == 0)
        return 0;
    // Cleared before the checks, so that the failures below leave an empty path.
    path[0] = '\0';
    if (!item || !item->folderItem)
        return 0;
    const std::string& itemPath = item->folderItem->Path();
    // The NUL needs room too: a path of 10 bytes needs a capacity of 11.
    if (itemPath.size() >= capacity || !ExistsAtAnyLength(itemPath))
        return 0;
    std::memcpy(path, itemPath.c_str(), itemPath.size() + 1);
    return 1;
}

REALstring BuildString(const char* bytes, std::size_t length) noexcept {
    auto* text = new HostString{};
    if (bytes)
        text->storage.assign(bytes, length);
    // Set after the text is assigned, since that may move the storage; the storage is not changed
    // again, so the pointer holds until ReleaseString.
    text->bytes = text->storage.c_str();
    text->length = text->storage.size();
    text->encoding = REAL_ENCODING_NONE;
    return text;
}

void SetStringEncoding(REALstring text, std::uint32_t encoding) noexcept {
    if (text)
        text->encoding = encoding;
}

// The cast holds just for strings from BuildString. A record lent to a plug-in as an argument is
// no HostString and must not come here; null does nothing.
void ReleaseString(REALstring text) noexcept {
    delete static_cast<HostString*>(text);
}

void MessageBox(REALstring text) noexcept {
    if (text)
        MsgBox(std::string(text->bytes, text->length));
}

REALboolean Reveal(const char* path) noexcept {
    return path && RevealInFileManager(path) ? 1 : 0;
}

struct Service {
    const char* name;
    REALproc function;
};

// The functions travel as one pointer type, and a plug-in casts each back before calling it, so a
// signature here has to agree with its typedef in the interface header.
const Service kServices[] = {
    {"RegisterPluginVersion", reinterpret_cast<REALproc>(&RegisterPluginVersion)},
    {"PluginRegisterClassExtension", reinterpret_cast<REALproc>(&RegisterClassExtension)},
    {"PluginRegisterMethod", reinterpret_cast<REALproc>(&RegisterMethod)},
    {"REALFSRefFromFolderItem", reinterpret_cast<REALproc>(&FSRefFromFolderItem)},
    {"REALBuildString", reinterpret_cast<REALproc>(&BuildString)},
    {"REALSetStringEncoding", reinterpret_cast<REALproc>(&SetStringEncoding)},
    {"REALReleaseString", reinterpret_cast<REALproc>(&ReleaseString)},
    {"RuntimeMsgBox", reinterpret_cast<REALproc>(&MessageBox)},
    {"RevealInFileManager", reinterpret_cast<REALproc>(&Reveal)},
};

} // namespace

// Call casts the function pointer on the strength of this check, so a mismatch let through would
// call it with the wrong signature. A FolderItem method declared "Find(name As String) As Boolean"
// wants the arguments "folderitem", "string" and the result "boolean".
void PluginHost::Method::CheckCall(const char* result,
                                   std::initializer_list<const char*> arguments) const {
    std::vector<std::string> expected;
    if (!className.empty())
        expected.push_back(Normalized(className));
    expected.insert(expected.end(), parameterTypes.begin(), parameterTypes.end());
    // std::equal gets both ends of both ranges, so a wrong number of arguments fails as well.
    if (resultType == result &&
        std::equal(expected.begin(), expected.end(), arguments.begin(), arguments.end()))
        return;
    std::string called;
    for (const char* argument : arguments)
        called += (called.empty() ? "" : ", ") + std::string(argument);
    throw std::invalid_argument("plug-in method \"" + declaration + "\" called with (" + called +
                                ")" + (*result ? std::string(" as ") + result : ""));
}

bool PluginHost::LoadPlugins(const FolderItemPtr& folder, std::string& error) {
    error.clear();
    if (!folder) {
        error = "No plug-in folder was given.";
        return false;
    }
    std::error_code code;
    if (!std::filesystem::is_directory(folder->Path(), code)) {
        error = "The plug-in folder " + folder->Path() + " does not exist.";
        return false;
    }
    std::vector<std::string> libraries;
    for (const auto& entry : std::filesystem::directory_iterator(folder->Path(), code)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > 3 && name.ends_with(".so") && entry.is_regular_file(code))
            libraries.push_back(entry.path().string());
    }
    if (code) {
        error = "The plug-in folder " + folder->Path() + " cannot be read: " + code.message();
        return false;
    }
    // Directory order is unspecified; sorting settles which plug-in comes first when two register
    // the same declaration.
    std::sort(libraries.begin(), libraries.end());
    bool loadedAll = true;
    for (const std::string& library : libraries) {
        std::string failure;
        if (LoadPlugin(library, failure))
            continue;
        loadedAll = false;
        error += (error.empty() ? "" : "\n") + failure;
    }
    return loadedAll;
}

bool PluginHost::LoadPlugin(const std::string& path, std::string& error) {
    error.clear();
    // RTLD_NOW makes an unresolved function fail here and not at its first call; RTLD_LOCAL keeps
    // a plug-in's symbols from being used to resolve those of libraries loaded later.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        error = "The plug-in " + path + " cannot be loaded: " + dlerror();
        return false;
    }
    const auto entry = reinterpret_cast<REALPluginMainProc>(dlsym(library, "REALPluginMain"));
    if (!entry) {
        error = "The library " + path + " is not a plug-in: it has no REALPluginMain.";
        dlclose(library);
        return false;
    }
    Registration registration;
    // The previous value is put back after the entry, so a load started inside another plug-in's
    // entry does not lose the outer registration.
    Registration* outer = std::exchange(registering, &registration);
    entry(&PluginHost::Resolve);
    registering = outer;
    // A plug-in that registers no version counts as version 0 and is accepted.
    if (registration.version > REAL_PLUGIN_INTERFACE_VERSION) {
        error = "The plug-in " + path + " needs plug-in interface version " +
                std::to_string(registration.version) + "; this program has version " +
                std::to_string(REAL_PLUGIN_INTERFACE_VERSION) + ".";
        return false;
    }
    for (PluginHost::Method& method : registration.methods) {
        // Built before the method is moved from below.
        const std::string key = IndexKey(method);
        if (index_.count(key))
            continue; // the first plug-in to register a declaration keeps it
        // Each method has its own allocation, so the pointers given out by Bind stay valid as
        // methods_ grows.
        methods_.push_back(std::make_unique<Method>(std::move(method)));
        index_[key] = methods_.back().get();
    }
    return true;
}

const PluginHost::Method* PluginHost::Bind(const std::string& declaration) const {
    const auto found = index_.find(Normalized(declaration));
    return found == index_.end() ? nullptr : found->second;
}

std::vector<const PluginHost::Method*>
PluginHost::ClassExtension(const std::string& className) const {
    std::vector<const Method*> result;
    const std::string wanted = Normalized(className);
    // Goes through methods_ because index_ is sorted by key and would lose the order of
    // registration.
    for (const auto& method : methods_) {
        if (!method->className.empty() && Normalized(method->className) == wanted)
            result.push_back(method.get());
    }
    return result;
}

std::vector<const PluginHost::Method*> PluginHost::GlobalMethods() const {
    std::vector<const Method*> result;
    for (const auto& method : methods_) {
        if (method->className.empty())
            result.push_back(method.get());
    }
    return result;
}

REALproc PluginHost::Resolve(const char* serviceName) {
    if (!serviceName)
        return nullptr;
    for (const Service& service : kServices) {
        // Service names have to match exactly, case included, unlike declarations.
        if (std::strcmp(service.name, serviceName) == 0)
            return service.function;
    }
    return nullptr;
}

std::string PluginHost::TakeString(REALstring text) {
    if (!text)
        return "";
    // Copied by length, which keeps NULs inside the text, and before the release, which frees the
    // bytes.
    std::string result(text->bytes, text->length);
    ReleaseString(text);
    return result;
}

} // namespace fw
