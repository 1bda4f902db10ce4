#pragma once

#include "framework/FolderItem.h"
#include "framework/PluginInterface.h"
#include "framework/Reveal.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

// The host's form of the interface's opaque object: the FolderItem that a call lends.
struct REALobjectStruct {
    const fw::FolderItem* folderItem;
};

namespace fw {

// Loads plug-in libraries and keeps what they register, keyed by declaration text. Plug-ins are
// never unloaded: the functions they registered may be held anywhere for the life of the process.
class PluginHost {
public:
    // One method registered by a plug-in.
    struct Method {
        std::string className; // "" for a global method
        std::string declaration;
        REALproc function = nullptr;
        std::vector<std::string> parameterTypes; // lower case, from the declaration
        std::string resultType;                  // lower case; "" when there is none

        // Throws std::invalid_argument unless the program types match the declaration (the
        // object the method is called on comes first for a class extension).
        void CheckCall(const char* result, std::initializer_list<const char*> arguments) const;
    };

    PluginHost() = default;
    PluginHost(const PluginHost&) = delete;
    PluginHost& operator=(const PluginHost&) = delete;

    // Loads every "*.so" of the folder in name order. On failure the message names each library
    // that could not be loaded; the others stay loaded.
    bool LoadPlugins(const FolderItemPtr& folder, std::string& error);
    bool LoadPlugin(const std::string& path, std::string& error);

    // "Class.Declaration" for a class extension's method, the declaration alone for a global
    // method; case and spacing do not count. nullptr when nothing matches.
    const Method* Bind(const std::string& declaration) const;

    // In the order of registration.
    std::vector<const Method*> ClassExtension(const std::string& className) const;
    std::vector<const Method*> GlobalMethods() const;

    // Calls a bound method with program values: FolderItem, std::string (or a text), bool; the
    // result is void, bool or std::string.
    template <typename Result = void, typename... Args>
    static Result Call(const Method& method, const Args&... arguments);

    // The resolver handed to plug-ins.
    static REALproc Resolve(const char* serviceName);

    // Takes over a string a plug-in returned.
    static std::string TakeString(REALstring text);

private:
    std::vector<std::unique_ptr<Method>> methods_;
    std::map<std::string, const Method*> index_;
};

namespace plugin_call {

// A program value in its C form for the duration of one call.
template <typename T> struct Argument;

template <> struct Argument<FolderItem> {
    static constexpr const char* kType = "folderitem";
    explicit Argument(const FolderItem& item) : object{&item} {}
    REALobject Get() { return &object; }
    REALobjectStruct object;
};

template <> struct Argument<std::string> {
    static constexpr const char* kType = "string";
    explicit Argument(std::string value)
        : text(std::move(value)), record{text.c_str(), text.size(), REAL_ENCODING_UTF8} {}
    Argument(const Argument&) = delete;
    REALstring Get() { return &record; }
    std::string text;
    REALstringData record;
};

template <> struct Argument<bool> {
    static constexpr const char* kType = "boolean";
    explicit Argument(bool value) : value(value) {}
    REALboolean Get() const { return value ? 1 : 0; }
    bool value;
};

template <typename T>
using ArgumentFor = Argument<
    std::conditional_t<std::is_convertible_v<const T&, std::string>, std::string, std::decay_t<T>>>;

template <typename R> struct Result;

template <> struct Result<void> {
    static constexpr const char* kType = "";
    using CType = void;
};

template <> struct Result<bool> {
    static constexpr const char* kType = "boolean";
    using CType = REALboolean;
    static bool From(REALboolean value) { return value != 0; }
};

template <> struct Result<std::string> {
    static constexpr const char* kType = "string";
    using CType = REALstring;
    static std::string From(REALstring value) { return PluginHost::TakeString(value); }
};

} // namespace plugin_call

template <typename R, typename... Args>
R PluginHost::Call(const Method& method, const Args&... arguments) {
    method.CheckCall(plugin_call::Result<R>::kType, {plugin_call::ArgumentFor<Args>::kType...});
    using Function = typename plugin_call::Result<R>::CType (*)(
        decltype(std::declval<plugin_call::ArgumentFor<Args>&>().Get())...);
    const auto function = reinterpret_cast<Function>(method.function);
    if constexpr (std::is_void_v<R>)
        function(plugin_call::ArgumentFor<Args>(arguments).Get()...);
    else
        return plugin_call::Result<R>::From(
            function(plugin_call::ArgumentFor<Args>(arguments).Get()...));
}

} // namespace fw
