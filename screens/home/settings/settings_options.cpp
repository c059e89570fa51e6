/*
 * Turns setting values and counts into the text the settings screen shows. An optionLabel overload
 * takes its wording either from a list of literals here or from the engine's own label, and the
 * option lists are built from those overloads. The other functions form counted sentences and
 * decide which report preset to show. Nothing here keeps state between calls, so the order of
 * calls does not matter.
 */
#include "screens/home/settings/settings_options.h"

#include "app/format/formatting.h"
#include "app/format/qt_text.h"

#include <algorithm>

#include <array>

namespace velari::screens {

namespace {

    // The value's number is used as the index, so labels must stand in declaration order and the
    // enumeration must count up from 0. A DefaultChartTab numbered 2 gives "Dasha".
    template <class Value, std::size_t N>
    QString labelIn(const std::array<const char*, N>& labels, Value value)
    {
        // A value added without a label stops the build instead of reading past the array. Two
        // swapped labels would still compile, since the check covers the length alone.
        static_assert(N == app::enumCount<Value>());
        return QString::fromUtf8(labels[static_cast<std::size_t>(value)]);
    }

    // The order here is the menu order. Keep the 7 in step with the list: with fewer entries than
    // that, the rest would silently be filled with the mode numbered 0.
    constexpr std::array<engine::SiderealMode, 7> CommonAyanamsas { engine::SiderealMode::lahiri,
        engine::SiderealMode::raman, engine::SiderealMode::krishnamurti,
        engine::SiderealMode::yukteshwar, engine::SiderealMode::trueCitra,
        engine::SiderealMode::trueRevati, engine::SiderealMode::jnBhasin };

} // namespace

QString optionLabel(app::DefaultHouseView value)
{
    return labelIn(std::array { "D1 Whole Sign", "Bhava Chalit" }, value);
}

QString optionLabel(app::DefaultChartTab value)
{
    return labelIn(
        std::array { "Charts", "Planets", "Dasha", "Vargas", "Analysis", "Summary" }, value);
}

QString optionLabel(app::InterpretationLanguage value)
{
    return labelIn(std::array { "English", "Hindi", "English + Hindi" }, value);
}

QString optionLabel(app::GuruReplyDetail value)
{
    return labelIn(std::array { "Concise", "Balanced", "Detailed" }, value);
}

QString optionLabel(app::ChartFontSize value)
{
    return labelIn(std::array { "Small", "Medium", "Large", "Extra large" }, value);
}

QString optionLabel(app::ProfileSortOrder value)
{
    return labelIn(std::array { "Newest first", "Oldest first", "Name A \u2192 Z",
                       "Name Z \u2192 A", "Birth date (earliest)", "Birth date (latest)" },
        value);
}

QString optionLabel(engine::KundliReportPreset value)
{
    // A string_view need not end in a null character, so the length is passed along with the
    // pointer.
    const std::string_view label = engine::reportPresetInfo(value).label;
    return QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
}

QString optionLabel(engine::NodeType value)
{
    const std::string_view label = engine::label(value);
    return QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
}

QString optionLabel(engine::VedicHouseMode value)
{
    const std::string_view label = engine::label(value);
    return QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
}

QString optionLabel(engine::SiderealMode value)
{
    // The mode stored as "Ayanamsa" is the library's J2000 mode (number 18):
    // the menu names the system, the stored label stays as files keep it.
    if (value == engine::SiderealMode::ayanamsa) return QStringLiteral("Ayanamsa (J2000)");
    const std::string_view label = engine::label(value);
    return QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
}

std::vector<SettingOption<engine::SiderealMode>> ayanamsaOptions()
{
    std::vector<SettingOption<engine::SiderealMode>> options;
    for (engine::SiderealMode mode : CommonAyanamsas)
        options.push_back({ mode, optionLabel(mode) });
    options.push_back({ std::nullopt, QString::fromUtf8(MoreAyanamsaLabel) });
    // The modes already listed above the heading are skipped, so each mode can be chosen in one
    // place.
    for (engine::SiderealMode mode : app::enumValues<engine::SiderealMode>()) {
        bool common = false;
        for (engine::SiderealMode c : CommonAyanamsas)
            common = common || c == mode;
        if (!common) options.push_back({ mode, optionLabel(mode) });
    }
    return options;
}

std::optional<engine::KundliReportPreset> shownReportPreset(
    const std::optional<std::string>& stored)
{
    // Nothing stored and an unknown stored name are different cases: the first gives the default
    // preset, the second none, which lets the caller show the stored text itself.
    if (!stored) return engine::DefaultReportPreset;
    return app::enumFromName<engine::KundliReportPreset>(*stored);
}

QString chartsOnDeviceText(std::size_t count)
{
    return app::toQString(app::groupedCount(count)) + QStringLiteral(" chart")
        + (count == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" on this device");
}

QString exportAllButtonText(std::size_t count)
{
    return QStringLiteral("Export all kundlis (") + app::toQString(app::groupedCount(count))
        + QLatin1Char(')');
}

QString importConflictBody(int count)
{
    // A negative count is raised to 0 before the cast, which would otherwise wrap it to a huge
    // number. Whole sentences are chosen because the verb and pronoun change with the count too.
    return app::toQString(app::groupedCount(static_cast<std::size_t>(std::max(count, 0))))
        + (count == 1 ? QStringLiteral(" profile in the file already exists on this device. How "
                                       "should Velari handle it?")
                      : QStringLiteral(" profiles in the file already exist on this device. How "
                                       "should Velari handle them?"));
}

} // namespace velari::screens
