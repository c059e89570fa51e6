/*
 * Builds the numerology form, runs the calculation and shows its result. The name field, the date
 * and the system feed calculate(), which stores a reading in m_reading; showReading() then swaps
 * in a new view of it. The step chips and the button text are derived from that state in
 * refreshSteps(), so code that changes the name, the date or the reading has to reach that method.
 * Changing the system recalculates an existing reading at once, while a new name or date waits for
 * the button or the Enter key.
 */
#include "screens/tools/numerology/numerology_screen.h"

#include "app/format/formatting.h"
#include "app/format/qt_text.h"

#include "app/clock/clock.h"
#include "app/jyotish_service.h"
#include "app/places/place_clock.h"
#include "app/theme/text_styles.h"
#include "engine/jyotish.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/blocks/decorated_field.h"
#include "screens/kit/blocks/responsive_columns.h"
#include "screens/kit/blocks/scrollable_body.h"
#include "screens/kit/controls/segmented_button.h"
#include "screens/kit/controls/snackbar.h"
#include "screens/kit/inputs/date_time_pickers.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/focus_ring.h"
#include "screens/kit/theme/icons.h"
#include "screens/tools/numerology/numerology_reading_view.h"
#include "screens/tools/numerology/numerology_widgets.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace velari::screens {

namespace {

    constexpr Icon Refresh { 0xE5D5 };
    constexpr Icon Calculate { 0xEA5F };

    // The date field: calendar icon, the date, an edit icon; a click opens the picker.
    class DateValue : public QWidget {
    public:
        // onTap runs on a left click and on Space, Return or Enter, so the field works like a
        // button for mouse and keyboard. It is called without a check and must not be empty.
        DateValue(std::function<void()> onTap, QWidget* parent = nullptr)
            : QWidget(parent)
            , m_onTap(std::move(onTap))
        {
            setCursor(Qt::PointingHandCursor);
            // Without a focus policy a plain QWidget takes no keyboard focus, and keyPressEvent()
            // would not be reached.
            setFocusPolicy(Qt::StrongFocus);
            showFocusRing(this, 8);
            auto* row = new QHBoxLayout(this);
            row->setContentsMargins(4, 4, 4, 4);
            auto* calendar = new QLabel(this);
            calendar->setPixmap(
                toQIcon(Icons::calendarToday, QColor(0x5C, 0x5C, 0x6F)).pixmap(20, 20));
            row->addWidget(calendar);
            label = makeLabel(QString(), app::bodyTextStyle(QColor(0x1A, 0x1A, 0x2E), 15), this);
            row->addWidget(label, 1);
            auto* edit = new QLabel(this);
            edit->setPixmap(toQIcon(Icons::edit, QColor(0x5C, 0x5C, 0x6F)).pixmap(18, 18));
            row->addWidget(edit);
        }
        QLabel* label = nullptr;

    protected:
        void mouseReleaseEvent(QMouseEvent* event) override
        {
            // A press that is dragged off the field and released outside it does not open the
            // picker, as with an ordinary button.
            if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
                m_onTap();
        }
        void keyPressEvent(QKeyEvent* event) override
        {
            if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return
                || event->key() == Qt::Key_Enter)
                return m_onTap();
            // Other keys go to the base class, which ignores them so that a parent widget can
            // still handle them.
            QWidget::keyPressEvent(event);
        }

    private:
        std::function<void()> m_onTap;
    };

    // The bottom bar: nearly opaque white with a thin top border.
    class BottomBar : public QWidget {
    public:
        using QWidget::QWidget;

    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter painter(this);
            // Alpha 245 of 255 is about 96 % opaque.
            painter.fillRect(rect(), QColor(255, 255, 255, 245));
            // Painted after the fill so that the line lies on top of it.
            painter.fillRect(QRect(0, 0, width(), 1), QColor(0xE8, 0xD5, 0xC4));
        }
    };

    // The picker a new screen starts with; setDatePicker() can replace it by another function of
    // the same signature.
    std::optional<QDate> pickNumerologyBirthDate(
        QWidget* parent, const QDate& first, const QDate& initial, const QDate& last)
    {
        AppDatePickerOptions options;
        options.first = first;
        options.initial = initial;
        options.last = last;
        options.windowTitle = QStringLiteral("Date of birth");
        options.heading = QStringLiteral("Date of birth for numerology");
        return showAppDatePicker(parent, options);
    }

    QDate qdate(const engine::CivilDate& date)
    {
        return QDate(date.year, date.month, date.day);
    }

    // The reverse of qdate(). Both copy year, month and day as they are, so the caller passes a
    // valid date.
    engine::CivilDate civil(const QDate& date)
    {
        return { date.year(), date.month(), date.day() };
    }

} // namespace

// A name and a date together switch on the automatic calculation. A date alone just marks the date
// step as done. Without a date the field shows 2 February 2000 and its step stays open, yet
// calculate() accepts that default.
NumerologyScreen::NumerologyScreen(const ScreenServices& services,
    std::optional<QString> initialName, std::optional<QDate> initialBirthDate, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , m_autoRun(initialName.has_value() && initialBirthDate.has_value())
    , m_dateGiven(initialBirthDate.has_value())
    , m_birthDate(initialBirthDate.value_or(QDate(2000, 2, 2)))
    , m_datePicker(pickNumerologyBirthDate)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* content = new QWidget;
    m_content = new QVBoxLayout(content);
    m_content->setContentsMargins(16, 16, 16, 16);
    m_content->setSpacing(16);
    // buildForm() reads m_dateGiven and m_birthDate, which the initialiser list has already set,
    // and fills in m_name, m_steps and the other form members used below.
    m_form = buildForm();
    // Wide windows: the form and the reading side by side; else the reading
    // follows the form below a divider.
    m_readingPane = new QWidget;
    auto* readingColumn = new QVBoxLayout(m_readingPane);
    readingColumn->setContentsMargins(0, 0, 0, 0);
    readingColumn->setSpacing(16);
    readingColumn->addWidget(makeDivider(Qt::Horizontal));
    // Hidden with its divider until showReading() has something to put under it.
    m_readingPane->hide();
    m_content->addWidget(new ResponsiveColumns(m_form, m_readingPane, 2, 3));
    m_content->addStretch(1);
    // The stretch factor gives the scrolling part all spare height. The bar is added to the outer
    // layout, so it stays in place while the form scrolls.
    outer->addWidget(new ScrollableBody(content), 1);

    auto* bar = new BottomBar(this);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(16, 10, 16, 10);
    m_calculate = new QPushButton(bar);
    m_calculate->setObjectName(QStringLiteral("filledButton"));
    m_calculate->setFixedHeight(52);
    m_calculate->setIconSize(QSize(20, 20));
    connect(m_calculate, &QPushButton::clicked, this, &NumerologyScreen::calculate);
    barRow->addWidget(m_calculate);
    outer->addWidget(bar);

    // A non-empty name emits textChanged, which runs refreshSteps() and touches m_calculate, so
    // the button has to exist by now. An empty name emits nothing, hence the explicit call that
    // follows to set the button's first text and icon.
    m_name->setText(initialName.value_or(QString()));
    refreshSteps();
}

QWidget* NumerologyScreen::buildForm()
{
    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* steps = new AppCard(QMargins(10, 10, 10, 10));
    auto* stepRow = new QHBoxLayout;
    stepRow->setSpacing(8);
    m_steps[0] = new NumerologyStepChip(1, QStringLiteral("Name"), false);
    m_steps[1] = new NumerologyStepChip(2, QStringLiteral("DOB"), m_dateGiven);
    m_steps[2] = new NumerologyStepChip(3, QStringLiteral("Calculate"), false);
    // Equal stretch factors share the width of the row evenly among the chips.
    for (NumerologyStepChip* chip : m_steps)
        stepRow->addWidget(chip, 1);
    steps->body()->addLayout(stepRow);
    column->addWidget(steps);

    QLabel* hint = makeLabel(QStringLiteral("Enter your full name and date of birth, then click "
                                            "Calculate numerology at the bottom."),
        secondaryTextStyle(13));
    hint->setWordWrap(true);
    column->addWidget(hint);

    m_name = new QLineEdit;
    m_name->setPlaceholderText(QStringLiteral("e.g. Raj Kumar Sharma"));
    m_name->addAction(toQIcon(Icons::person, QColor(0x5C, 0x5C, 0x6F)), QLineEdit::LeadingPosition);
    m_name->setFrame(false);
    connect(m_name, &QLineEdit::textChanged, this, [this] { refreshSteps(); });
    connect(m_name, &QLineEdit::returnPressed, this, &NumerologyScreen::calculate);
    column->addWidget(new DecoratedField(QStringLiteral("Full name"), m_name));

    auto* dateValue = new DateValue([this] { pickBirthDate(); });
    // The label belongs to the date widget; this pointer lets setBirthDate() rewrite the text
    // without knowing that class.
    m_dateLabel = dateValue->label;
    m_dateLabel->setText(dateText());
    m_dateField = dateValue;
    column->addWidget(new DecoratedField(QStringLiteral("Date of birth"), dateValue));

    column->addWidget(makeLabel(QStringLiteral("Name number system"), secondaryTextStyle(13)));
    // The order of the segments matters: index 0 is Chaldean here, in the handler below and in
    // setSystem(). The initial selection 0 matches the default of m_system.
    m_systemSelector
        = new SegmentedButton({ { QStringLiteral("Chaldean"), std::nullopt, {} },
                                  { QStringLiteral("Pythagorean"), std::nullopt, {} } },
            0);
    connect(m_systemSelector, &SegmentedButton::selectionChanged, this, [this](int index) {
        setSystem(index == 0 ? engine::NumerologySystem::chaldean
                             : engine::NumerologySystem::pythagorean);
    });
    column->addWidget(m_systemSelector, 0, Qt::AlignLeft);
    return form;
}

NumerologyStepChip* NumerologyScreen::stepChip(int index) const
{
    return m_steps[index];
}

QString NumerologyScreen::dateText() const
{
    return app::toQString(app::formatDisplayDate(
        engine::CivilDate { m_birthDate.year(), m_birthDate.month(), m_birthDate.day() }));
}

// Works out every chip and the button from the current state, so it can be called at any time once
// the form and the button exist. The name is trimmed as in calculate(): a name of spaces leaves
// step 1 open. As m_reading is replaced but not cleared, step 3 and "Recalculate" stay after the
// first reading.
void NumerologyScreen::refreshSteps()
{
    m_steps[0]->setDone(!m_name->text().trimmed().isEmpty());
    m_steps[1]->setDone(m_dateGiven);
    m_steps[2]->setDone(m_reading.has_value());
    m_calculate->setText(
        m_reading ? QStringLiteral("Recalculate") : QStringLiteral("Calculate numerology"));
    m_calculate->setIcon(toQIcon(m_reading ? Refresh : Calculate, Qt::white));
}

void NumerologyScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt sends a show event each time the widget becomes visible again; the flag limits the
    // automatic run to the first one.
    if (m_shownOnce) return;
    m_shownOnce = true;
    // Opened from a kundli: the reading follows the first frame by itself.
    if (m_autoRun) QTimer::singleShot(0, this, [this] { calculate(); });
}

void NumerologyScreen::calculate()
{
    // Just a focused child of this screen loses the focus; a widget elsewhere in the application
    // keeps it.
    if (QWidget* focused = QApplication::focusWidget(); focused != nullptr && isAncestorOf(focused))
        focused->clearFocus();
    const QString name = m_name->text().trimmed();
    // A refusal leaves m_reading, the counter and the view as they were, and readingChanged() is
    // not emitted.
    if (name.isEmpty()) {
        showSnackbar(this, QString::fromLatin1(EnterFullNameText), SnackbarDurationMs);
        m_name->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A reading has no place: today is the UTC date, never the computer's.
    const engine::CivilDate today = app::PlaceClock().today(m_services.clock.now());
    // The reading carries its own copy of the inputs, so later edits in the form do not change
    // what is shown until the next calculation.
    NumerologyReading reading;
    reading.name = name;
    reading.birthDate = civil(m_birthDate);
    reading.system = m_system;
    // Pure arithmetic over tables: it needs no ephemeris and no started engine.
    reading.report = m_services.engine.engine().numerology(
        reading.birthDate, name.toStdString(), today, m_system);
    // Stored before showReading(), which dereferences it, and before refreshSteps(), which tests
    // it. The signal comes last so that listeners find the reading, the counter and the view
    // already up to date.
    m_reading = std::move(reading);
    ++m_calculations;
    showReading();
    refreshSteps();
    emit readingChanged();
}

void NumerologyScreen::showReading()
{
    // On the first run the pointer is null and delete does nothing. Later the old view leaves the
    // layout as it is destroyed, so the new one again follows the divider.
    delete m_readingView;
    m_readingView = new NumerologyReadingView(*m_reading, m_services);
    m_readingPane->layout()->addWidget(m_readingView);
    m_readingPane->show();
}

void NumerologyScreen::pickBirthDate()
{
    if (QWidget* focused = QApplication::focusWidget(); focused != nullptr && isAncestorOf(focused))
        focused->clearFocus();
    // setDatePicker() can store an empty function, and calling that would throw
    // std::bad_function_call.
    if (!m_datePicker) return;
    const std::optional<QDate> chosen = m_datePicker(this, QDate(1900, 1, 1), m_birthDate,
        qdate(app::PlaceClock().today(m_services.clock.now())));
    // Cancelling gives no value. An invalid date is dropped here because setBirthDate() stores
    // what it gets without a check.
    if (chosen && chosen->isValid()) setBirthDate(*chosen);
}

// Confirming the default date also counts as giving one: step 2 becomes done although the text
// stays the same. The reading on show is left alone.
void NumerologyScreen::setBirthDate(const QDate& date)
{
    m_birthDate = date;
    m_dateGiven = true;
    m_dateLabel->setText(dateText());
    refreshSteps();
}

void NumerologyScreen::setSystem(engine::NumerologySystem system)
{
    const int index = system == engine::NumerologySystem::chaldean ? 0 : 1;
    if (m_systemSelector->selectedIndex() != index) {
        // Blocks selectionChanged while the segment is moved from here, as it is connected back to
        // this method. For example, setSystem(pythagorean) called from code moves the selector
        // from 0 to 1 silently and then recalculates once, below.
        const QSignalBlocker block(m_systemSelector);
        m_systemSelector->setSelectedIndex(index);
    }
    // The selector is brought in line first; an unchanged system then ends here without another
    // calculation.
    if (system == m_system) return;
    m_system = system;
    if (m_reading) calculate();
}

} // namespace velari::screens

#include "moc_numerology_screen.cpp"
