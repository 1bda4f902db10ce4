#pragma once

#include "framework/FolderItem.h"

#include <string>

namespace fw {

class System {
public:
    // The text of the current language for key ("Module.Function"); def when it has none.
    static std::string _GetLocalizedString(const std::string& key, const std::string& def);
};

// Defines owner::name() as the text of the key "owner.name", english when the language has none.
// Every call looks its key up again: no text is cached.
#define FW_LOCALIZED_TEXT(owner, name, english)                                                    \
    std::string owner::name() {                                                                    \
        return fw::System::_GetLocalizedString(#owner "." #name, english);                         \
    }

namespace Localization {
// The language from LANGUAGE, LC_ALL, LC_MESSAGES, LANG ("fr" from "fr_FR.UTF-8"); "en" if none.
std::string LanguageFromEnvironment();
// Loads the compiled table "<folder>/quillonbarrow_<language>.qm", and Qt's own texts in that
// language from the system's Qt translations; English needs none. False when the language has no
// table in the folder.
bool LoadLanguage(const FolderItemPtr& folder, const std::string& language);
void Unload();
} // namespace Localization

} // namespace fw
