#include "framework/Localization.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace fw {

namespace {

// A compiled table loaded from memory: QTranslator::load(fileName) would fall back to other
// files whose names are prefixes of the one asked for.
struct Table {
    std::string bytes; // must outlive the translator that reads it
    QTranslator translator;
    // The toolkit's own texts (the folder chooser's, the standard buttons') in the same language,
    // installed in the application while the table is current.
    QTranslator toolkit;
};

// Qt's table for the language from the system's Qt translations; false when it has none.
bool LoadToolkitTable(QTranslator& translator, const std::string& language) {
    const QString file = QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                         QStringLiteral("/qtbase_") + QString::fromStdString(language) +
                         QStringLiteral(".qm");
    return QFileInfo::exists(file) && translator.load(file) && QCoreApplication::instance() &&
           QCoreApplication::installTranslator(&translator);
}

// The table of the current language; none while English is in force.
std::unique_ptr<Table>& CurrentTable() {
    static std::unique_ptr<Table> table;
    return table;
}

// The language part of a locale name: its leading letters ("fr" of "fr_FR.UTF-8@euro").
std::string LanguageOf(const std::string& locale) {
    std::string language;
    for (char c : locale) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            break;
        language += static_cast<char>(c | 0x20);
    }
    if (language.empty() || language == "c" || language == "posix")
        return "en";
    return language;
}

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

std::string System::_GetLocalizedString(const std::string& key, const std::string& def) {
    const std::unique_ptr<Table>& table = CurrentTable();
    const std::string::size_type point = key.find('.');
    if (!table || point == std::string::npos)
        return def;
    const std::string context = key.substr(0, point);
    const std::string source = key.substr(point + 1);
    // Asked directly, the table gives an empty text for what it lacks, where
    // QCoreApplication::translate would give the source text back.
    const QByteArray text = table->translator.translate(context.c_str(), source.c_str()).toUtf8();
    if (text.isEmpty())
        return def;
    return std::string(text.constData(), static_cast<std::size_t>(text.size()));
}

namespace Localization {

std::string LanguageFromEnvironment() {
    // LANGUAGE is a priority list; its first entry that names something counts.
    const std::string list = Variable("LANGUAGE");
    std::string::size_type start = 0;
    while (start < list.size()) {
        const std::string::size_type end = std::min(list.find(':', start), list.size());
        if (end > start)
            return LanguageOf(list.substr(start, end - start));
        start = end + 1;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string value = Variable(name);
        if (!value.empty())
            return LanguageOf(value);
    }
    return "en";
}

// A language without a table leaves English in force, not the previous language.
bool LoadLanguage(const FolderItemPtr& folder, const std::string& language) {
    Unload();
    if (language == "en")
        return true;
    const FolderItemPtr file =
        folder ? folder->Child("quillonbarrow_" + language + ".qm") : nullptr;
    if (!file)
        return false;
    auto table = std::make_unique<Table>();
    if (!ReadWholeFile(file->Path(), table->bytes, kReadWholeFileCap, Links::Followed) ||
        !table->translator.load(reinterpret_cast<const uchar*>(table->bytes.data()),
                                static_cast<int>(table->bytes.size())))
        return false;
    LoadToolkitTable(table->toolkit, language);
    CurrentTable() = std::move(table);
    return true;
}

void Unload() {
    CurrentTable().reset();
}

} // namespace Localization

} // namespace fw
