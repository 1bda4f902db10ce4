#include "core/App.h"
#include "core/PluginMethods.h"
#include "core/StandartMethods.h"
#include "framework/Date.h"
#include "framework/SpecialFolder.h"
#include "framework/Text.h"

#include <algorithm>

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

fw::FolderItemPtr ResolveAlias(const std::string& aliasText) {
    return fw::FolderItem::GetRelative(StandartMethods::Decode(aliasText));
}

} // namespace

void App::ChargeList() {
    using namespace StandartMethods;
    SaveNames.clear();
    SaveSource.clear();
    SaveTarget.clear();
    SaveTargetPath.clear();
    SaveSourcePath.clear();
    SaveTargetName.clear();
    SaveSourceName.clear();
    AutoSyncMode.clear();
    EveryDay.clear();
    EveryHours.clear();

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
    fw::XmlDocument document;
    // A file of another kind would be replaced by the next store: it is kept aside as well.
    if (!fw::ReadWholeFile(file->Path(), text, kMaxFileBytes) || !document.LoadXml(text) ||
        document.DocumentElement().LocalName() != kRootName) {
        unreadableFileInPlace_ = !KeepAside(file);
        return;
    }
    const fw::XmlNode root = document.DocumentElement();
    for (int i = 0; i < root.ChildCount(); ++i) {
        fw::XmlNode child = root.Child(i);
        if (child.IsElement() && child.LocalName() == "sauvegarde")
            ReadXmlNode(child);
    }
}

void App::SaveList() {
    fw::FolderItemPtr folder = ProgramFolder();
    if (!folder || unreadableFileInPlace_)
        return;
    fw::XmlDocument document;
    fw::XmlNode root = document.AppendChild(document.CreateElement(kRootName));
    root.SetAttribute("version", LongVersion);
    for (std::size_t i = 0; i < SaveNames.size(); ++i) {
        fw::XmlNode node = GetXmlNode(document, static_cast<int>(i));
        if (node)
            root.AppendChild(node);
    }
    document.SaveXml(*folder->Child(kFileName));
}

fw::XmlNode App::GetXmlNode(fw::XmlDocument& document, int index) {
    using namespace StandartMethods;
    const std::size_t i = static_cast<std::size_t>(index);
    // A favourite whose name was cleared in the editor is kept: leaving it out would lose it at
    // the next start.
    if (SaveSource[i].empty() || SaveTarget[i].empty())
        return {};
    fw::XmlNode node = document.CreateElement("sauvegarde");
    node.SetAttribute("nom", SaveNames[i]);
    const std::pair<const char*, std::string> children[] = {
        {"source", SaveSource[i]},
        {"sourcename", SaveSourceName[i]},
        {"sourcepath", SaveSourcePath[i]},
        {"target", SaveTarget[i]},
        {"targetname", SaveTargetName[i]},
        {"targetpath", SaveTargetPath[i]},
        {"autosyncmode", fw::Str(std::int64_t{AutoSyncMode[i]})},
        {"everyhours", fw::Str(std::int64_t{EveryHours[i]})},
        {"everyday", EveryDay[i]},
    };
    for (const auto& [name, value] : children) {
        fw::XmlNode child = node.AppendChild(document.CreateElement(name));
        child.AppendChild(document.CreateTextNode(value));
    }
    return node;
}

void App::ReadXmlNode(const fw::XmlNode& node) {
    SaveNames.push_back(node.GetAttribute("nom"));
    std::string source, sourcename, sourcepath, target, targetname, targetpath;
    int autoSyncMode = 0;
    int everyHours = 0;
    std::string everyDay = "0-0";

    for (int i = 0; i < node.ChildCount(); ++i) {
        const fw::XmlNode child = node.Child(i);
        if (child.IsElement()) {
            const fw::XmlNode text = child.FirstChild();
            const std::string value = text ? text.Value() : std::string();
            const std::string name = child.LocalName();
            if (name == "source")
                source = value;
            else if (name == "sourcename")
                sourcename = value;
            else if (name == "sourcepath")
                sourcepath = value;
            else if (name == "target")
                target = value;
            else if (name == "targetname")
                targetname = value;
            else if (name == "targetpath")
                targetpath = value;
            else if (name == "autosyncmode")
                autoSyncMode = NumberAtStart(value);
            else if (name == "everyhours")
                everyHours = NumberAtStart(value);
            else if (name == "everyday")
                everyDay = value;
        }
        // Derived after each child, so that a stored name or path that follows wins.
        if (sourcepath.empty() || sourcename.empty()) {
            if (fw::FolderItemPtr item = ResolveAlias(source)) {
                sourcepath = PluginMethods::PosixPath(item);
                sourcename = item->DisplayName();
            }
        }
        if (targetname.empty() || targetpath.empty()) {
            if (fw::FolderItemPtr item = ResolveAlias(target)) {
                targetname = item->DisplayName();
                targetpath = PluginMethods::PosixPath(item);
            }
        }
    }

    SaveSource.push_back(source);
    SaveTarget.push_back(target);
    SaveSourceName.push_back(sourcename);
    SaveTargetName.push_back(targetname);
    SaveTargetPath.push_back(targetpath);
    SaveSourcePath.push_back(sourcepath);
    StandartMethods::AutoSyncMode.push_back(autoSyncMode);
    StandartMethods::EveryHours.push_back(everyHours);
    StandartMethods::EveryDay.push_back(everyDay);
}
