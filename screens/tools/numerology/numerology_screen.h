#pragma once

#include "screens/kit/navigation/screen_services.h"
#include "screens/tools/numerology/numerology_reading.h"
#include "screens/tools/numerology/numerology_reading_view.h"

#include <QDate>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace velari::screens {

class NumerologyReadingView;
class NumerologyStepChip;
class ResponsiveColumns;
class Router;
class SegmentedButton;

inline constexpr const char* EnterFullNameText = "Enter your full name first";

// Asks the user for a date (first .. last, opened on initial); none on cancel.
using NumerologyDatePicker = std::function<std::optional<QDate>(
    QWidget* parent, const QDate& first, const QDate& initial, const QDate& last)>;

// The numerology form and its reading: a full name, a date of birth and the
// name-number system, with a fixed bottom button that calculates. Opened with
// both a name and a date, it calculates once after it is first shown.
class NumerologyScreen : public QWidget {
    Q_OBJECT
public:
    // Today (of the personal year and the picker's last day) is on the
    // services' clock.
    NumerologyScreen(const ScreenServices& services, std::optional<QString> initialName,
        std::optional<QDate> initialBirthDate, QWidget* parent = nullptr);

    // Releases the focus, then reads the trimmed name: an empty one shows
    // "Enter your full name first" and focuses the field; otherwise the
    // reading is computed from the name, the date and the system.
    void calculate();
    // Opens the date picker; a chosen date replaces the date (no recalculation).
    void pickBirthDate();
    void setDatePicker(NumerologyDatePicker picker) { m_datePicker = std::move(picker); }
    // As choosing a segment does: recalculates when a reading is shown.
    void setSystem(engine::NumerologySystem system);
    // Sets the date as the picker does.
    void setBirthDate(const QDate& date);

    [[nodiscard]] const std::optional<NumerologyReading>& reading() const { return m_reading; }
    [[nodiscard]] QDate birthDate() const { return m_birthDate; }
    [[nodiscard]] engine::NumerologySystem system() const { return m_system; }
    [[nodiscard]] QString dateText() const;
    [[nodiscard]] QLineEdit* nameField() const { return m_name; }
    [[nodiscard]] SegmentedButton* systemSelector() const { return m_systemSelector; }
    [[nodiscard]] QPushButton* calculateButton() const { return m_calculate; }
    [[nodiscard]] NumerologyStepChip* stepChip(int index) const; // 0..2
    [[nodiscard]] NumerologyReadingView* readingView() const { return m_readingView.data(); }
    // How many calculations ran (refusals not counted).
    [[nodiscard]] int calculationCount() const { return m_calculations; }

signals:
    void readingChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    [[nodiscard]] QWidget* buildForm();
    void refreshSteps();
    void showReading();

    ScreenServices m_services;
    bool m_autoRun = false;
    bool m_shownOnce = false;
    bool m_dateGiven = false; // a kundli's date or one the user chose, not the default
    QDate m_birthDate;
    engine::NumerologySystem m_system = engine::NumerologySystem::chaldean;
    std::optional<NumerologyReading> m_reading;
    int m_calculations = 0;
    NumerologyDatePicker m_datePicker;

    QLineEdit* m_name = nullptr;
    QWidget* m_dateField = nullptr;
    class QLabel* m_dateLabel = nullptr;
    SegmentedButton* m_systemSelector = nullptr;
    QPushButton* m_calculate = nullptr;
    NumerologyStepChip* m_steps[3] {};
    QWidget* m_form = nullptr;
    QVBoxLayout* m_content = nullptr;
    QWidget* m_readingPane = nullptr;
    QPointer<NumerologyReadingView> m_readingView;
};

} // namespace velari::screens
