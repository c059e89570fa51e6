#pragma once

#include "app/settings/app_enums.h"
#include "app/settings/app_settings.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;

// The two selectors of how charts are drawn: the style and the label size.
namespace velari::screens {

// "Small", "Medium", "Large", "Extra large".
[[nodiscard]] QString chartFontSizeLabel(app::ChartFontSize size);

// The settings to store when a label size is chosen: the current ones with
// the new size, or none when the size is already the current one.
[[nodiscard]] std::optional<app::AppSettings> settingsForLabelSize(
    const app::AppSettings& current, app::ChartFontSize chosen);

// North or South. Compact: two choice chips; otherwise a segmented button.
// Choosing a style calls onChanged with it (the app controller stores it).
class ChartStyleToggle : public QWidget {
    Q_OBJECT
public:
    ChartStyleToggle(app::ChartStyle style, std::function<void(app::ChartStyle)> onChanged,
        bool compact, QWidget* parent = nullptr);

    [[nodiscard]] app::ChartStyle style() const { return m_style; }
    // The button of a style, for tests and keyboard focus.
    [[nodiscard]] QAbstractButton* button(app::ChartStyle style) const;

private:
    void choose(app::ChartStyle style);

    app::ChartStyle m_style;
    std::function<void(app::ChartStyle)> m_onChanged;
    std::vector<QAbstractButton*> m_buttons;
};

// S, M, L, XL. Reads the current size from the process-wide settings and
// hands changed settings to setDisplaySettings (the app controller's, which
// stores, persists and notifies); choosing the current size changes nothing.
class ChartLabelSizePicker : public QWidget {
    Q_OBJECT
public:
    // current: reads the settings from their owner (the app controller); the
    // picker starts from them and changes only the label size.
    ChartLabelSizePicker(bool compact, std::function<app::AppSettings()> current,
        std::function<void(const app::AppSettings&)> setDisplaySettings, QWidget* parent = nullptr);

    [[nodiscard]] QAbstractButton* button(app::ChartFontSize size) const;
    // Checks the size the settings hold now.
    void showCurrent();

private:
    void choose(app::ChartFontSize size);

    std::function<app::AppSettings()> m_current;
    std::function<void(const app::AppSettings&)> m_setDisplaySettings;
    std::vector<QAbstractButton*> m_buttons;
};

} // namespace velari::screens
