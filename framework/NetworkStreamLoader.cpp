/*
 * Loads the network module with dlopen on a separate thread and hands out streams through the
 * factory function found in it. The first WhenNetworkLoaded starts that thread, and requests
 * arriving meanwhile queue in waiting. The thread posts its result to the event loop, where Loaded
 * settles the state and answers the queue. A failure is final: later requests get false at once,
 * with no second attempt.
 */
#include "framework/NetworkStream.h"

#include "framework/HTTPSocket.h"
#include "framework/Resources.h"

#include <QCoreApplication>
#include <QPointer>

#include <dlfcn.h>
#include <iostream>
#include <thread>
#include <utility>
#include <vector>

namespace fw {
namespace {

const char* const kModuleFile = "libquillonbarrow-network.so";

enum class Loading { NotAsked, UnderWay, Loaded, Failed };

// All but the loading itself belongs to the event loop's thread.
Loading state = Loading::NotAsked;
internal::NewNetworkStreamFunction newStream = nullptr;
FolderItemPtr moduleFolder;
// QPointer turns null when its object is destroyed, which is how a request whose context is gone
// gets dropped.
std::vector<std::pair<QPointer<QObject>, std::function<void(bool)>>> waiting;
std::jthread loader;

FolderItemPtr ModuleFolder() {
    if (moduleFolder)
        return moduleFolder;
    const FolderItemPtr bundle = BundleFolder();
    return bundle ? bundle->Child("lib") : nullptr;
}

internal::NewNetworkStreamFunction Load(const FolderItemPtr& folder) {
    const FolderItemPtr file = folder ? folder->Child(kModuleFile) : nullptr;
    void* module = file ? dlopen(file->Path().c_str(), RTLD_NOW | RTLD_LOCAL) : nullptr;
    if (!module) {
        const char* why = dlerror();
        std::cerr << "Quillonbarrow cannot reach the network: "
                  << (why ? why : "its module is missing") << std::endl;
        return nullptr;
    }
    return reinterpret_cast<internal::NewNetworkStreamFunction>(
        dlsym(module, internal::kNewNetworkStreamName));
}

void Loaded(internal::NewNetworkStreamFunction found) {
    newStream = found;
    // Set before the callbacks run, so that one asking again is answered at once instead of
    // joining the emptied queue, which nothing would serve again.
    state = found ? Loading::Loaded : Loading::Failed;
    auto served = std::exchange(waiting, {});
    for (auto& [context, done] : served)
        if (context)
            done(newStream != nullptr);
}

} // namespace

void SetNetworkModuleFolder(FolderItemPtr folder) {
    moduleFolder = std::move(folder);
}

namespace internal {

void WhenNetworkLoaded(QObject* context, std::function<void(bool loaded)> done) {
    if (state == Loading::Loaded || state == Loading::Failed) {
        done(state == Loading::Loaded);
        return;
    }
    waiting.emplace_back(context, std::move(done));
    if (state == Loading::UnderWay)
        return;
    state = Loading::UnderWay;
    // ModuleFolder runs in the capture, on the calling thread, so the new thread never reads
    // moduleFolder.
    loader = std::jthread([folder = ModuleFolder()] {
        const NewNetworkStreamFunction found = Load(folder);
        if (QCoreApplication* application = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                application, [found] { Loaded(found); }, Qt::QueuedConnection);
    });
}

NetworkStream* NewNetworkStream(QObject* parent) {
    return newStream ? newStream(parent) : nullptr;
}

void AwaitNetworkLoading() {
    if (loader.joinable())
        loader.join();
}

} // namespace internal
} // namespace fw
