#include "tests/support/SettingsLines.h"

#include "core/Settings.h"

#include <iterator>
#include <stdexcept>
#include <type_traits>
#include <variant>

namespace testing_support {
namespace {

// A value of any kind a setting can have: the variant of what a row's pointers point to.
template <class Pointers> struct Pointees;
template <class... T> struct Pointees<std::variant<T*...>> { using type = std::variant<T...>; };
using SettingValue = Pointees<decltype(StandartMethods::SettingLine::Value)>::type;

// The settings' values at launch, and their lines. The variables are constant-initialised, so
// they hold those values before main; they are taken then, at the first use by another static
// initialiser or else at this file's own, before any test changes a setting.
struct AtLaunch {
    std::vector<SettingValue> values;
    std::vector<std::string> lines;
};
const AtLaunch& Launch() {
    static const AtLaunch launch = [] {
        AtLaunch taken;
        for (const StandartMethods::SettingLine& setting : StandartMethods::kSettingLines) {
            taken.values.push_back(
                std::visit([](const auto* value) { return SettingValue(*value); }, setting.Value));
            taken.lines.push_back(StandartMethods::LineText(setting));
        }
        return taken;
    }();
    return launch;
}
[[maybe_unused]] const std::size_t kLaunchTaken = Launch().lines.size();

std::size_t RowOf(std::string_view name) {
    for (std::size_t row = 0; row < std::size(StandartMethods::kSettingLines); ++row)
        if (name == StandartMethods::kSettingLines[row].Name)
            return row;
    throw std::invalid_argument("no setting is named " + std::string(name));
}

} // namespace

SettingsLines::SettingsLines() : lines_(Launch().lines) {}

SettingsLines::SettingsLines(std::initializer_list<std::pair<std::string_view, std::string>> lines)
    : SettingsLines() {
    for (const auto& [name, line] : lines)
        Set(name, line);
}

SettingsLines& SettingsLines::Set(std::string_view name, std::string line) {
    lines_[RowOf(name)] = std::move(line);
    return *this;
}

const std::string& SettingsLines::Line(std::string_view name) const {
    return lines_[RowOf(name)];
}

void RestoreLaunchSettings() {
    for (std::size_t row = 0; row < std::size(StandartMethods::kSettingLines); ++row)
        std::visit(
            [&](auto* value) {
                *value = std::get<std::remove_cvref_t<decltype(*value)>>(Launch().values[row]);
            },
            StandartMethods::kSettingLines[row].Value);
}

std::string SettingsLines::FirstLines(int count) const {
    std::string text;
    for (int i = 0; i < count && i < static_cast<int>(lines_.size()); ++i)
        text += lines_[i] + "\r";
    return text;
}

std::string SettingsLines::Text() const {
    return FirstLines(static_cast<int>(lines_.size())) + After;
}

} // namespace testing_support
