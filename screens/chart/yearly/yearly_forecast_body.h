#pragma once

#include "app/places/zone_clock.h"
#include "app/settings/app_settings.h"
#include "engine/forecast/forecast_yearly.h"

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace velari::app {
class Clock;
}

namespace velari::screens {

class CopyShareBar;
class ExpandableSection;
class ResponsiveColumns;
class Router;
class SectionCard;
class SectionHeader;

// "Previous year", "Year n", "Next year": steps one year either way, without limit.
class YearlyForecastYearRow : public QWidget {
    Q_OBJECT
public:
    YearlyForecastYearRow(
        int year, std::function<void(int)> onYearChanged, QWidget* parent = nullptr);

    [[nodiscard]] QPushButton* previousButton() const { return m_previous; }
    [[nodiscard]] QPushButton* nextButton() const { return m_next; }
    [[nodiscard]] QLabel* yearLabel() const { return m_year; }

private:
    QPushButton* m_previous;
    QPushButton* m_next;
    QLabel* m_year;
};

// One loaded year: the header with copy and share, the year row, the
// Varshaphal summary, key dates, quarters, Mudda dasha, life areas and sahams,
// and the transit calendar beside them on wide windows (below otherwise).
class YearlyForecastBody : public QWidget {
    Q_OBJECT
public:
    // clock: the time of the copied text and in the name of a shared file;
    // settings: its clock style and footer.
    // The copied text is stamped at generatedAt; the Mudda periods are dated
    // on the kundli's clock, as the Varshaphal page dates them.
    YearlyForecastBody(const app::Clock& clock, const engine::CivilDateTime& generatedAt,
        const app::ZoneClock& kundliClock, const engine::YearlyForecast& forecast, int year,
        const QString& profileName, std::function<void(int)> onYearChanged,
        Router* router = nullptr, QWidget* parent = nullptr,
        const app::AppSettings& settings = app::AppSettings {});

    [[nodiscard]] SectionHeader* header() const { return m_header; }
    [[nodiscard]] CopyShareBar* copyBar() const { return m_copyBar; }
    [[nodiscard]] QString copyLabel() const { return m_copyLabel; }
    [[nodiscard]] QString copyText() const { return m_copyText; }
    [[nodiscard]] YearlyForecastYearRow* yearRow() const { return m_yearRow; }
    [[nodiscard]] const std::vector<ExpandableSection*>& quarterSections() const
    {
        return m_quarters;
    }
    [[nodiscard]] SectionCard* muddaCard() const { return m_mudda; }
    [[nodiscard]] const QStringList& muddaLines() const { return m_muddaLines; }
    // The transit calendar card, or nullptr when the year has no events.
    [[nodiscard]] SectionCard* calendarCard() const { return m_calendar; }
    [[nodiscard]] const QStringList& calendarLines() const { return m_calendarLines; }
    // The two columns, or nullptr when the page is a single column.
    [[nodiscard]] ResponsiveColumns* columns() const { return m_columns; }

private:
    SectionHeader* m_header = nullptr;
    CopyShareBar* m_copyBar = nullptr;
    QString m_copyLabel;
    QString m_copyText;
    YearlyForecastYearRow* m_yearRow = nullptr;
    std::vector<ExpandableSection*> m_quarters;
    SectionCard* m_mudda = nullptr;
    QStringList m_muddaLines;
    SectionCard* m_calendar = nullptr;
    QStringList m_calendarLines;
    ResponsiveColumns* m_columns = nullptr;
};

} // namespace velari::screens
