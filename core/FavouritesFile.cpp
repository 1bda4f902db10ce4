#include "core/App.h"
#include "core/PluginMethods.h"
#include "core/StandartMethods.h"
#include "framework/Date.h"
#include "framework/SpecialFolder.h"
#include "framework/Text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace {

const char* const kFileName = "Saves.xml";
const char* const kRootName = "Quillonbarrow-Favoris";

// Far above any real favourites file; what is larger is not read.
constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

// Each file that cannot be read as favourites is kept, hidden, beside the favourites file under a
// name of its own with the time it was set aside (".Saves.xml.unreadable-2026-12-19-061502"), for
// the user to recover; none replaces another. False when it could not be moved: nothing may then
// be written in its place.
bool KeepAside(const fw::FolderItemPtr& file) {
    std::string stamp = fw::Date().SQLDateTime();
    for (char& c : stamp)
        c = c == ' ' ? '-' : c;
    stamp.erase(std::remove(stamp.begin(), stamp.end(), ':'), stamp.end());
    const std::string base = "." + file->Name() + ".unreadable-" + stamp;
    for (int n = 1; n <= 100; ++n) {
        const fw::FolderItemPtr aside =
            file->Parent()->Child(n == 1 ? base : base + "-" + std::to_string(n));
        if (aside && fw::RenameWithoutReplacing(file->Path(), aside->Path()))
            return true;
    }
    return false;
}

int NumberAtStart(const std::string& value) {
    return static_cast<int>(fw::ToInteger(fw::Val(value)));
}

// A folder's alias text resolved to its path and display name, looked up again only when the
// text is another.
struct ResolvedAlias {
    std::string aliasText;
    bool looked = false;
    bool found = false;
    std::string path;
    std::string name;

    const ResolvedAlias& Of(const std::string& text) {
        if (looked && text == aliasText)
            return *this;
        aliasText = text;
        looked = true;
        const fw::FolderItemPtr item =
            text.empty() ? nullptr : fw::FolderItem::GetRelative(StandartMethods::Decode(text));
        found = item != nullptr;
        path = found ? PluginMethods::PosixPath(item) : std::string();
        name = found ? item->DisplayName() : std::string();
        return *this;
    }
};

} // namespace

void App::ChargeList() {
    RemoveAllFavourites();
    storedStamp_ = {};
    unreadableFileInPlace_ = false;
    fw::FolderItemPtr folder = ProgramFolder();
    if (!folder)
        return;
    if (!folder->Exists())
        fw::SpecialFolder::CreateFolderPath(folder);
    fw::FolderItemPtr file = folder->Child(kFileName);
    if (!file->Exists())
        return;

    std::string text;
    const fw::FileStamp stamp = fw::FileStamp::Of(file->Path());
    fw::XmlDocument document;
    // A file of another kind would be replaced by the next store: it is kept aside as well.
    if (!fw::ReadWholeFile(file->Path(), text, kMaxFileBytes) || !document.LoadXml(text) ||
        document.DocumentElement().LocalName() != kRootName) {
        unreadableFileInPlace_ = !KeepAside(file);
        return;
    }
    const fw::XmlNode root = document.DocumentElement();
    const int count = root.ChildCount();
    for (int i = 0; i < count; ++i) {
        const fw::XmlNode child = root.Child(i);
        if (child.IsElement() && child.LocalName() == "sauvegarde")
            ReadXmlNode(child);
    }
    // A store that would write this same text leaves the file alone.
    if (stamp == fw::FileStamp::Of(file->Path())) {
        storedStamp_ = stamp;
        storedHash_ = std::hash<std::string>{}(text);
    }
}

void App::SaveList() {
    fw::FolderItemPtr folder = ProgramFolder();
    if (!folder || unreadableFileInPlace_)
        return;
    const fw::FolderItemPtr file = folder->Child(kFileName);
    // Nothing changed since the last store, and the file is still the one it left.
    if (fileHoldsLists_ && fw::FileStamp::Of(file->Path()) == storedStamp_)
        return;
    fw::XmlDocument document;
    fw::XmlNode root = document.AppendChild(document.CreateElement(kRootName));
    root.SetAttribute("version", LongVersion);
    for (int i = 0; i < FavouriteCount(); ++i) {
        fw::XmlNode node = GetXmlNode(document, i);
        if (node)
            root.AppendChild(node);
    }
    const std::string text = document.ToString();
    const std::size_t hash = std::hash<std::string>{}(text);
    // The same text is not written again over the file that already holds it.
    if (hash != storedHash_ || fw::FileStamp::Of(file->Path()) != storedStamp_ ||
        !storedStamp_.IsFile()) {
        if (!fw::AtomicWriteFile(file->Path(), text)) {
            fileHoldsLists_ = false;
            return;
        }
    }
    storedStamp_ = fw::FileStamp::Of(file->Path());
    storedHash_ = hash;
    fileHoldsLists_ = true;
}

fw::XmlNode App::GetXmlNode(fw::XmlDocument& document, int index) {
    const Favourite favourite = FavouriteAt(index);
    // A favourite whose name was cleared in the editor is kept: leaving it out would lose it at
    // the next start.
    if (favourite.Source.empty() || favourite.Target.empty())
        return {};
    fw::XmlNode node = document.CreateElement("sauvegarde");
    node.SetAttribute("nom", favourite.Name);
    const std::pair<const char*, std::string> children[] = {
        {"source", favourite.Source},
        {"sourcename", favourite.SourceName},
        {"sourcepath", favourite.SourcePath},
        {"target", favourite.Target},
        {"targetname", favourite.TargetName},
        {"targetpath", favourite.TargetPath},
        {"autosyncmode", fw::Str(std::int64_t{favourite.AutoSyncMode})},
        {"everyhours", fw::Str(std::int64_t{favourite.EveryHours})},
        {"everyday", favourite.EveryDay},
    };
    for (const auto& [name, value] : children) {
        fw::XmlNode child = node.AppendChild(document.CreateElement(name));
        child.AppendChild(document.CreateTextNode(value));
    }
    return node;
}

void App::ReadXmlNode(const fw::XmlNode& node) {
    Favourite favourite;
    favourite.Name = node.GetAttribute("nom");
    std::string &source = favourite.Source, &sourcename = favourite.SourceName,
                &sourcepath = favourite.SourcePath, &target = favourite.Target,
                &targetname = favourite.TargetName, &targetpath = favourite.TargetPath;
    ResolvedAlias sourceFolder, targetFolder;

    const int count = node.ChildCount();
    for (int i = 0; i < count; ++i) {
        const fw::XmlNode child = node.Child(i);
        if (child.IsElement()) {
            const fw::XmlNode text = child.FirstChild();
            std::string value = text ? text.Value() : std::string();
            const std::string name = child.LocalName();
            if (name == "source")
                source = std::move(value);
            else if (name == "sourcename")
                sourcename = std::move(value);
            else if (name == "sourcepath")
                sourcepath = std::move(value);
            else if (name == "target")
                target = std::move(value);
            else if (name == "targetname")
                targetname = std::move(value);
            else if (name == "targetpath")
                targetpath = std::move(value);
            else if (name == "autosyncmode")
                favourite.AutoSyncMode = NumberAtStart(value);
            else if (name == "everyhours")
                favourite.EveryHours = NumberAtStart(value);
            else if (name == "everyday")
                favourite.EveryDay = std::move(value);
        }
        // Derived after each child, so that a stored name or path that follows wins.
        if (sourcepath.empty() || sourcename.empty()) {
            if (const ResolvedAlias& folder = sourceFolder.Of(source); folder.found) {
                sourcepath = folder.path;
                sourcename = folder.name;
            }
        }
        if (targetname.empty() || targetpath.empty()) {
            if (const ResolvedAlias& folder = targetFolder.Of(target); folder.found) {
                targetname = folder.name;
                targetpath = folder.path;
            }
        }
    }
    AddFavourite(favourite);
}
