#pragma once

#include "framework/Application.h"
#include "framework/FileStamp.h"
#include "framework/FolderItem.h"
#include "framework/Xml.h"

#include <future>
#include <string>
#include <thread>
#include <vector>

// The application object: one instance for the whole run.
class App : public fw::Application {
public:
    App();

    // The registered application object.
    static App& Instance();

    // Favourite i is entry i of these seven lists and of StandartMethods' AutoSyncMode,
    // EveryHours and EveryDay. Read them freely; change them only through the operations below,
    // which keep the ten in step and tell SaveList that there is something to store.
    std::vector<std::string> SaveNames;
    std::vector<std::string> SaveSource;
    std::vector<std::string> SaveTarget;
    std::vector<std::string> SaveTargetPath;
    std::vector<std::string> SaveSourcePath;
    std::vector<std::string> SaveTargetName;
    std::vector<std::string> SaveSourceName;

    // One favourite's entries in the ten lists.
    struct Favourite {
        std::string Name;
        std::string Source; // alias text of the source folder
        std::string Target; // alias text of the target folder
        std::string SourcePath;
        std::string TargetPath;
        std::string SourceName;
        std::string TargetName;
        int AutoSyncMode = 0;
        int EveryHours = 0;
        std::string EveryDay = "0-0";
    };

    int FavouriteCount() const;
    bool HasFavourite(int i) const;
    // Favourite i; an empty favourite when there is none.
    Favourite FavouriteAt(int i) const;
    // The index of the first favourite of that name; -1 when none has it.
    int FindFavourite(const std::string& name) const;
    // Appends the favourite; returns its index.
    int AddFavourite(const Favourite& favourite);
    int AddFavourite(Favourite&& favourite);
    // Each false, and nothing changes, when there is no favourite i.
    bool RemoveFavourite(int i);
    bool RenameFavourite(int i, const std::string& name);
    bool RescheduleFavourite(int i, int autoSyncMode, int everyHours, const std::string& everyDay);
    void RemoveAllFavourites();

    // Loads what the windows read: menu texts, settings, favourites and today's log. The
    // program's application object (app/QuillonbarrowApp.h) then opens the windows.
    void Event_Open() override;

    // Starts reading the favourites file on a thread of its own, for the next ChargeList; a file
    // that changes meanwhile is read again then.
    static void ReadFavouritesAhead();
    // Waits for such a reading and drops it.
    static void ForgetFavouritesReadAhead();
    void ChargeList();
    // The last ChargeList found a favourites file it could not read: the lists are not the file's.
    bool FavouritesFileUnread() const { return favouritesFileUnread_; }
    void SaveList();
    void LoadPrefs();
    void TranslateMenus();
    fw::XmlNode GetXmlNode(fw::XmlDocument& document, int index);
    // The favourite's element in the document; nil for one without a source or a target.
    static fw::XmlNode XmlNodeOf(fw::XmlDocument& document, const Favourite& favourite);
    void ReadXmlNode(const fw::XmlNode& node);

    // The folder of the favourites file and the favourite pair files.
    static fw::FolderItemPtr ProgramFolder();

private:
    // An unreadable favourites file that could not be moved aside: it is never overwritten.
    bool unreadableFileInPlace_ = false;
    bool favouritesFileUnread_ = false;
    // The favourites file holds the lists as they are: storing again would write the same text.
    // It is known only from a store (or a load that found what a store would write) up to the
    // next change of the lists, and while the file is the one left then.
    bool fileHoldsLists_ = false;
    fw::FileStamp storedStamp_;
    // The text of the file as last loaded or stored.
    std::size_t storedHash_ = 0;
    // Counts the changes of the lists.
    unsigned long listsGeneration_ = 0;
    void ListsChanged();
    // Whether a store would write the very text that the last load found, worked out on a thread
    // of its own from a copy of the lists as loaded (their generation beside it), so that the
    // first store after the start-up need not build the text again to find it the same.
    std::future<bool> loadedTextKept_;
    // The thread that answers it, which frees its copy after answering: joined as the next check
    // starts and with the application, so that none outlives the program.
    std::jthread loadedTextChecker_;
    unsigned long loadedGeneration_ = 0;
    void CheckLoadedTextAhead(std::string text);
    // Settles the check above: the file holds the lists when it found so and they have not
    // changed since.
    void TakeLoadedTextCheck();
};
