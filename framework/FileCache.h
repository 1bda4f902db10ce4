#pragma once

// Values made from files, kept while the file stays as it was; framework files only.

#include "framework/FileStamp.h"

#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

namespace fw::internal {

template <typename Value> class FileCache {
public:
    // The value kept for key when it was made from a file of this stamp; else make's, kept.
    template <typename Make> Value Get(const std::string& key, const FileStamp& stamp, Make make) {
        {
            const std::lock_guard lock(mutex_);
            const auto found = entries_.find(key);
            if (found != entries_.end() && found->second.first == stamp)
                return found->second.second;
        }
        Value value = make();
        const std::lock_guard lock(mutex_);
        // The program's own pictures are a few dozen; anything beyond is let go at once.
        if (entries_.size() >= kMaxEntries)
            entries_.clear();
        entries_.insert_or_assign(key, std::make_pair(stamp, value));
        return value;
    }

private:
    static constexpr std::size_t kMaxEntries = 256;
    std::mutex mutex_;
    std::unordered_map<std::string, std::pair<FileStamp, Value>> entries_;
};

} // namespace fw::internal
