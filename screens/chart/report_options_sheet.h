#pragma once

#include "app/settings/app_settings.h"
#include "engine/ephemeris/enums.h"
#include "screens/kit/theme/icons.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string_view>

class QAbstractButton;
class QCheckBox;
class QPushButton;
class QRadioButton;

namespace velari::screens {

// The mark of the kundli report (picture_as_pdf), on its sheet and actions.
inline constexpr Icon ReportIcon { 0xE415 };

// What the options sheet closes with.
struct ExportOptions {
    engine::KundliReportPreset preset = engine::KundliReportPreset::standard;
    bool includeD9Image = true;
    bool rememberChoice = true;
    friend bool operator==(const ExportOptions&, const ExportOptions&) = default;
};

// The preset of a stored name; "standard" for none or a name of no preset.
[[nodiscard]] engine::KundliReportPreset parseReportPreset(const std::optional<std::string>& name);

// The sheet's content: the header, one radio row per preset (summary,
// standard, full), "Include D9 chart image" (disabled, keeping its value, for
// the summary), "Remember my choice" and "Export PDF". It opens on the stored
// choices of the settings.
class ReportOptionsSheet : public QWidget {
    Q_OBJECT
public:
    explicit ReportOptionsSheet(const app::AppSettings& settings, QWidget* parent = nullptr);

    [[nodiscard]] ExportOptions options() const;
    [[nodiscard]] QRadioButton* presetButton(engine::KundliReportPreset preset) const;
    [[nodiscard]] QCheckBox* d9Switch() const { return m_d9; }
    [[nodiscard]] QCheckBox* rememberSwitch() const { return m_remember; }
    [[nodiscard]] QPushButton* exportButton() const { return m_export; }

signals:
    void exportChosen(const velari::screens::ExportOptions& options);

private:
    void choosePreset(engine::KundliReportPreset preset);

    engine::KundliReportPreset m_preset;
    QRadioButton* m_presets[3] {};
    QCheckBox* m_d9 = nullptr;
    QWidget* m_d9Row = nullptr; // the switch and its subtitle
    QCheckBox* m_remember = nullptr;
    QPushButton* m_export = nullptr;
};

// Opens the sheet over the screen's window as a bottom sheet; onClosed gets
// the options of "Export PDF", or none when the sheet is dismissed (also when
// the screen goes, which closes it).
void showReportOptions(QWidget* screen, const app::AppSettings& settings,
    std::function<void(std::optional<ExportOptions>)> onClosed);

} // namespace velari::screens
