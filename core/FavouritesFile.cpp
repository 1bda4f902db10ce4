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
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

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
    std::string base = ".";
    base += file->Name() + ".unreadable-" + stamp;
    for (int n = 1; n <= 100; ++n) {
        const fw::FolderItemPtr aside =
            file->Parent()->Child(n == 1 ? base : base + "-" + std::to_string(n));
        if (aside && fw::RenameWithoutReplacing(file->Path(), aside->Path()))
            return true;
    }
    return false;
}

// The favourites file as read and parsed, with its stamp from before the reading.
struct ReadFile {
    std::string path;
    fw::FileStamp stamp;
    std::string text;
    std::unique_ptr<fw::XmlDocument> document; // null when the file cannot be read as XML
};

ReadFile Read(const std::string& path) {
    ReadFile read;
    read.path = path;
    read.stamp = fw::FileStamp::Of(path);
    auto document = std::make_unique<fw::XmlDocument>();
    if (fw::ReadWholeFile(path, read.text, kMaxFileBytes) && document->LoadXml(read.text))
        read.document = std::move(document);
    return read;
}

// The reading started ahead, while the toolkit starts.
std::future<ReadFile>& ReadAhead() {
    static std::future<ReadFile> ahead;
    return ahead;
}

// What a folder's alias text resolves to.
struct Resolution {
    bool found = false;
    std::string path;
    std::string name;
};

Resolution Resolve(const std::string& aliasText) {
    const fw::FolderItemPtr item =
        aliasText.empty() ? nullptr
                          : fw::FolderItem::GetRelative(StandartMethods::Decode(aliasText));
    if (!item)
        return {};
    return {true, PluginMethods::PosixPath(item), item->DisplayName()};
}

// One of a favourite's folders, its alias text, display name and path, as the children of the
// favourite's element set them one after the other. After each, while the name or the path is
// empty, both are derived from the alias when it resolves, so that a stored value that follows
// wins. The alias is looked up only when the stored values leave the outcome open: a file as the
// program writes it holds both, and then costs no look-up at all.
class FolderFromElement {
public:
    enum class Field { Alias, Name, Path };

    void Set(Field field, std::string value) { steps_.emplace_back(field, std::move(value)); }

    void Result(std::string& alias, std::string& name, std::string& path) const {
        // The form the program writes, the alias, then a name and a path: whether the alias
        // resolves or not, the stored name and path are the outcome.
        if (steps_.size() == 3 && steps_[0].first == Field::Alias &&
            steps_[1].first == Field::Name && steps_[2].first == Field::Path &&
            !steps_[1].second.empty() && !steps_[2].second.empty() &&
            PluginMethods::PosixPathBound()) {
            alias = steps_[0].second;
            name = steps_[1].second;
            path = steps_[2].second;
            return;
        }
        // Stand-ins for a resolved folder's path and name: no XML text holds a NUL.
        const std::string kPath("\0path", 5), kName("\0name", 5);
        std::string onlyAlias;
        bool severalAliases = false;
        const auto supposing = [&](bool found, const std::string& resolvedPath) {
            return [&, found, resolvedPath](const std::string& aliasText) -> Resolution {
                if (aliasText.empty())
                    return {};
                severalAliases = severalAliases || (!onlyAlias.empty() && aliasText != onlyAlias);
                onlyAlias = aliasText;
                return found ? Resolution{true, resolvedPath, kName} : Resolution{};
            };
        };
        std::string missingName, missingPath, foundName, foundPath, pathlessName, pathlessPath;
        Replay(supposing(false, ""), alias, missingName, missingPath);
        Replay(supposing(true, kPath), alias, foundName, foundPath);
        // A folder found has a path once the plug-in is bound; before, it has none.
        if (PluginMethods::PosixPathBound()) {
            pathlessName = missingName;
            pathlessPath = missingPath;
        } else {
            Replay(supposing(true, ""), alias, pathlessName, pathlessPath);
        }
        const bool settled = !severalAliases && missingName == foundName &&
                             missingName == pathlessName && missingPath == foundPath &&
                             missingPath == pathlessPath &&
                             missingName.find('\0') == std::string::npos &&
                             missingPath.find('\0') == std::string::npos;
        if (settled) {
            name = std::move(missingName);
            path = std::move(missingPath);
            return;
        }
        std::string resolvedAlias;
        Resolution resolution;
        bool looked = false;
        Replay(
            [&](const std::string& aliasText) {
                if (!looked || aliasText != resolvedAlias) {
                    resolution = Resolve(aliasText);
                    resolvedAlias = aliasText;
                    looked = true;
                }
                return resolution;
            },
            alias, name, path);
    }

private:
    template <class Resolver>
    void Replay(Resolver resolve, std::string& alias, std::string& name, std::string& path) const {
        alias.clear();
        name.clear();
        path.clear();
        for (const auto& [field, value] : steps_) {
            (field == Field::Alias ? alias : field == Field::Name ? name : path) = value;
            if (path.empty() || name.empty()) {
                const Resolution folder = resolve(alias);
                if (folder.found) {
                    path = folder.path;
                    name = folder.name;
                }
            }
        }
    }

    std::vector<std::pair<Field, std::string>> steps_;
};

// The favourites file's text for count favourites, favourite i given by favouriteAt(i), from a
// program of that version: what a store writes.
template <class FavouriteAt>
std::string FileText(const std::string& version, int count, const FavouriteAt& favouriteAt) {
    fw::XmlDocument document;
    fw::XmlNode root = document.AppendChild(document.CreateElement(kRootName));
    root.SetAttribute("version", version);
    for (int i = 0; i < count; ++i) {
        fw::XmlNode node = App::XmlNodeOf(document, favouriteAt(i));
        if (node)
            root.AppendChild(node);
    }
    return document.ToString();
}

// Whether the text is what a store of the favourites writes, told a favourite at a time: the
// whole document is never built, and the first difference ends the comparison. Each favourite is
// written from a document of its own, whose memory the next one takes again; the second half of
// them on a thread of its own meanwhile.
bool IsFileText(const std::string& text, const std::string& version,
                const std::vector<App::Favourite>& favourites) {
    const auto textOf = [&favourites](std::size_t i) {
        fw::XmlDocument document;
        return App::XmlNodeOf(document, favourites[i]).ToString(1);
    };
    std::size_t first = 0;
    std::string firstText;
    while (first < favourites.size() && (firstText = textOf(first)).empty())
        ++first;
    if (first == favourites.size())
        return FileText(version, 0, [](int) { return App::Favourite(); }) == text;
    // What a store writes around the favourites: the text of a file of the first one alone.
    const std::string framed =
        FileText(version, 1, [&](int) -> const App::Favourite& { return favourites[first]; });
    const std::size_t at = framed.find(firstText);
    if (at == std::string::npos)
        return false;
    std::string_view rest(text);
    const auto take = [&rest](std::string_view part) {
        if (rest.substr(0, part.size()) != part)
            return false;
        rest.remove_prefix(part.size());
        return true;
    };
    if (!take(std::string_view(framed).substr(0, at)) || !take(firstText))
        return false;
    const std::size_t half = first + 1 + (favourites.size() - first - 1) / 2;
    std::future<std::string> secondHalf = std::async(std::launch::async, [&] {
        std::string texts;
        for (std::size_t i = half; i < favourites.size(); ++i)
            texts += textOf(i);
        return texts;
    });
    for (std::size_t i = first + 1; i < half; ++i)
        if (!take(textOf(i)))
            return false;
    return take(secondHalf.get()) && rest == std::string_view(framed).substr(at + firstText.size());
}

} // namespace

void App::ReadFavouritesAhead() {
    const fw::FolderItemPtr folder = ProgramFolder();
    if (!folder || ReadAhead().valid())
        return;
    const std::string path = folder->Child(kFileName)->Path();
    ReadAhead() = std::async(std::launch::async, [path] { return Read(path); });
}

void App::ForgetFavouritesReadAhead() {
    if (ReadAhead().valid())
        ReadAhead().get();
}

void App::ChargeList() {
    ReadFile read;
    if (ReadAhead().valid())
        read = ReadAhead().get();
    TakeLoadedTextCheck();
    RemoveAllFavourites();
    storedStamp_ = {};
    unreadableFileInPlace_ = false;
    favouritesFileUnread_ = false;
    fw::FolderItemPtr folder = ProgramFolder();
    if (!folder)
        return;
    if (!folder->Exists())
        fw::SpecialFolder::CreateFolderPath(folder);
    fw::FolderItemPtr file = folder->Child(kFileName);
    if (!file->Exists())
        return;

    // Read ahead of a change, or of another file, it is read again.
    if (read.path != file->Path() || read.stamp != fw::FileStamp::Of(file->Path()))
        read = Read(file->Path());
    // A file of another kind would be replaced by the next store: it is kept aside as well.
    if (!read.document || read.document->DocumentElement().LocalName() != kRootName) {
        favouritesFileUnread_ = true;
        unreadableFileInPlace_ = !KeepAside(file);
        return;
    }
    const fw::XmlDocument& document = *read.document;
    const fw::FileStamp& stamp = read.stamp;
    const std::string& text = read.text;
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
        CheckLoadedTextAhead(std::move(read.text));
    }
}

void App::CheckLoadedTextAhead(std::string text) {
    std::vector<Favourite> loaded;
    loaded.reserve(static_cast<std::size_t>(FavouriteCount()));
    for (int i = 0; i < FavouriteCount(); ++i)
        loaded.push_back(FavouriteAt(i));
    loadedGeneration_ = listsGeneration_;
    // The answer is given before what the check holds is freed, on its thread: the panel's
    // opening may be waiting for it.
    std::promise<bool> answer;
    loadedTextKept_ = answer.get_future();
    loadedTextChecker_ =
        std::jthread([answer = std::move(answer), version = LongVersion, loaded = std::move(loaded),
                      text = std::move(text)]() mutable {
            answer.set_value(IsFileText(text, version, loaded));
        });
}

void App::TakeLoadedTextCheck() {
    if (!loadedTextKept_.valid())
        return;
    const bool kept = loadedTextKept_.get();
    if (kept && loadedGeneration_ == listsGeneration_)
        fileHoldsLists_ = true;
}

void App::SaveList() {
    fw::FolderItemPtr folder = ProgramFolder();
    if (!folder || unreadableFileInPlace_)
        return;
    const fw::FolderItemPtr file = folder->Child(kFileName);
    TakeLoadedTextCheck();
    // Nothing changed since the last load or store, and the file is still the one it left.
    if (fileHoldsLists_ && fw::FileStamp::Of(file->Path()) == storedStamp_)
        return;
    const std::string text =
        FileText(LongVersion, FavouriteCount(), [this](int i) { return FavouriteAt(i); });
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
    return XmlNodeOf(document, FavouriteAt(index));
}

fw::XmlNode App::XmlNodeOf(fw::XmlDocument& document, const Favourite& favourite) {
    // A favourite whose name was cleared in the editor is kept: leaving it out would lose it at
    // the next start.
    if (favourite.Source.empty() || favourite.Target.empty())
        return {};
    fw::XmlNode node = document.CreateElement("sauvegarde");
    node.SetAttribute("nom", favourite.Name);
    const std::string autoSyncMode = fw::Str(std::int64_t{favourite.AutoSyncMode});
    const std::string everyHours = fw::Str(std::int64_t{favourite.EveryHours});
    const std::pair<const char*, const std::string&> children[] = {
        {"source", favourite.Source},         {"sourcename", favourite.SourceName},
        {"sourcepath", favourite.SourcePath}, {"target", favourite.Target},
        {"targetname", favourite.TargetName}, {"targetpath", favourite.TargetPath},
        {"autosyncmode", autoSyncMode},       {"everyhours", everyHours},
        {"everyday", favourite.EveryDay},
    };
    for (const auto& [name, value] : children) {
        fw::XmlNode child = node.AppendChild(document.CreateElement(name));
        child.AppendChild(document.CreateTextNode(value));
    }
    return node;
}

void App::ReadXmlNode(const fw::XmlNode& node) {
    using Field = FolderFromElement::Field;
    Favourite favourite;
    favourite.Name = node.GetAttribute("nom");
    FolderFromElement source, target;
    const int count = node.ChildCount();
    for (int i = 0; i < count; ++i) {
        const fw::XmlNode child = node.Child(i);
        if (!child.IsElement())
            continue;
        const fw::XmlNode text = child.FirstChild();
        std::string value = text ? text.Value() : std::string();
        const std::string name = child.LocalName();
        if (name == "source")
            source.Set(Field::Alias, std::move(value));
        else if (name == "sourcename")
            source.Set(Field::Name, std::move(value));
        else if (name == "sourcepath")
            source.Set(Field::Path, std::move(value));
        else if (name == "target")
            target.Set(Field::Alias, std::move(value));
        else if (name == "targetname")
            target.Set(Field::Name, std::move(value));
        else if (name == "targetpath")
            target.Set(Field::Path, std::move(value));
        else if (name == "autosyncmode")
            favourite.AutoSyncMode = fw::IntegerAtStart(value);
        else if (name == "everyhours")
            favourite.EveryHours = fw::IntegerAtStart(value);
        else if (name == "everyday")
            favourite.EveryDay = std::move(value);
    }
    source.Result(favourite.Source, favourite.SourceName, favourite.SourcePath);
    target.Result(favourite.Target, favourite.TargetName, favourite.TargetPath);
    AddFavourite(std::move(favourite));
}
