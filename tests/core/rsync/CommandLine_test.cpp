#include "core/rsync/CommandLine.h"

#include <gtest/gtest.h>
#include <string>

namespace {

const fw::FolderItemPtr kResources = fw::FolderItem::FromPath("/opt/qb/Resources");
const fw::FolderItemPtr kSource = fw::FolderItem::FromPath("/data/it's mine");
const fw::FolderItemPtr kTarget = fw::FolderItem::FromPath("/backup/target");

using Rsync::ExistingFile;
using Rsync::SyncType;

TEST(CommandLine, OptionsFollowTheSettingsInTheirOrder) {
    struct Case {
        SyncType typeSync;
        ExistingFile fileMod;
        bool fileDelete;
        std::string tail;
    };
    const SyncType oneWay = SyncType::OneWay, twoWay = SyncType::TwoWay;
    const Case cases[] = {
        {oneWay, ExistingFile::NewerWins, false, " -u"},
        {oneWay, ExistingFile::NewerWins, true, " -u --delete"},
        {oneWay, ExistingFile::SourceWins, false, ""},
        {oneWay, ExistingFile::SourceWins, true, " --delete"},
        {oneWay, ExistingFile::NeverReplaced, false, " --ignore-existing"},
        {oneWay, ExistingFile::NeverReplaced, true, " --ignore-existing --delete"},
        // deletion acts only in a one-way run
        {twoWay, ExistingFile::NewerWins, true, " -u"},
        {twoWay, ExistingFile::SourceWins, true, ""},
        {twoWay, ExistingFile::NeverReplaced, true, " --ignore-existing"},
        // stored numbers that no name stands for: neither a one-way run nor a treatment
        {SyncType{7}, ExistingFile::NewerWins, true, " -u"},
        {oneWay, ExistingFile{7}, true, " --delete"},
    };
    const std::string head = "/opt/qb/Resources/rsync -avXAH --progress --no-inc-recursive "
                             "'/data/it'\\''s mine'/ /backup/target";
    for (const Case& c : cases)
        EXPECT_EQ(
            Rsync::CommandLine(kResources, kSource, kTarget, {c.typeSync, c.fileMod, c.fileDelete}),
            head + c.tail)
            << static_cast<int>(c.typeSync) << " " << static_cast<int>(c.fileMod) << " "
            << c.fileDelete;
}

TEST(CommandLine, NoneWithoutTheResourcesOrAFolder) {
    const Rsync::Settings oneWay{SyncType::OneWay, ExistingFile::NewerWins, false};
    EXPECT_EQ(Rsync::CommandLine(nullptr, kSource, kTarget, oneWay), "");
    EXPECT_EQ(Rsync::CommandLine(kResources, nullptr, kTarget, oneWay), "");
    EXPECT_EQ(Rsync::CommandLine(kResources, kSource, nullptr, oneWay), "");
}

} // namespace
