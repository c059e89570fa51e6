/*
 * Shows the modal date and time dialogs and reads the text typed into them. Both put a line edit
 * above a hidden message label and pass its text to parseTypedDate or parseTypedTime, which give
 * back a value or the line to show. In the date dialog the calendar holds the result: typed text
 * moves the calendar, and its selection is returned. In the time dialog the entry's text is the
 * only state; a key filter rewrites it and OK parses it. Each dialog replaces okCancel's direct
 * accept connection, so a refused value keeps it open.
 */
#include "screens/kit/inputs/date_time_pickers.h"

#include "app/settings/app_settings.h"
#include "app/theme/text_styles.h"
#include "screens/kit/navigation/focus_return.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/icons.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <initializer_list>

namespace velari::screens {

namespace {

    // Built without a parent: the dialog's layout takes the row over when the caller adds it, so
    // it must be added. Cancel keeps the direct path to reject made here.
    QDialogButtonBox* okCancel(QDialog& dialog)
    {
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
        buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
        for (auto* button : buttons->buttons())
            button->setIcon(QIcon()); // text buttons, as every dialog of the app

        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        return buttons;
    }

    QLabel* heading(const QString& text)
    {
        return makeLabel(text, secondaryTextStyle(13));
    }

    // The navigation bar, arrows and selection in the theme's saffron, not
    // the platform's highlight.
    void themeCalendar(QCalendarWidget* calendar)
    {
        const app::AppColors colors = appColorsOf(calendar);
        const QColor saffron(app::BrandColor::Saffron);
        // %1 is the saffron, %2 white, %3 the hover tint, and %4 to %6 the theme's text, surface
        // and border. The tint is written with HexArgb because name() alone would drop its alpha
        // of 56 and make it solid white.
        calendar->setStyleSheet(
            QStringLiteral("QCalendarWidget QWidget#qt_calendar_navigationbar { background: %1; }"
                           "QCalendarWidget QToolButton { color: %2; background: transparent;"
                           " border: none; padding: 4px 8px; font-weight: 600; }"
                           "QCalendarWidget QToolButton:hover, QCalendarWidget QToolButton:focus"
                           " { background: %3; border-radius: 8px; }"
                           "QCalendarWidget QAbstractItemView:enabled { color: %4; background: %5;"
                           " selection-background-color: %1; selection-color: %2; }"
                           "QCalendarWidget QAbstractItemView:disabled { color: %6; }"
                           // The inputs' own padding would leave the year no
                           // room in the bar.
                           "QCalendarWidget QSpinBox#qt_calendar_yearedit { padding: 0px 6px;"
                           " border-radius: 8px; }"
                           "QCalendarWidget QSpinBox#qt_calendar_yearedit:focus"
                           " { padding: 0px 5px; }")
                .arg(saffron.name(), QStringLiteral("#ffffff"),
                    QColor(255, 255, 255, 56).name(QColor::HexArgb), colors.textPrimary.name(),
                    colors.surface.name(), colors.border.name()));
        QPalette palette = calendar->palette();
        palette.setColor(QPalette::Highlight, saffron);
        palette.setColor(QPalette::HighlightedText, Qt::white);
        calendar->setPalette(palette);
        // The parts are found by the object names Qt gives them inside the calendar. If a name is
        // not found, the result is null and that part keeps its stock look.
        if (auto* previous
            = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth")))
            previous->setIcon(toQIcon(Icons::chevronLeft, Qt::white));
        if (auto* next = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth")))
            next->setIcon(toQIcon(Icons::chevronRight, Qt::white));
        // The year is typed (or stepped with the arrow keys): arrows squeezed
        // into the bar would only crowd its digits.
        if (auto* year = calendar->findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit"))) {
            year->setButtonSymbols(QAbstractSpinBox::NoButtons);
            year->setMinimumWidth(
                year->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
            year->setMinimumHeight(year->fontMetrics().height() + 8);
        }
    }

    // A month by its English name or its first three letters; 0 for none.
    int monthOfName(const QString& word)
    {
        static const QStringList names { "january", "february", "march", "april", "may", "june",
            "july", "august", "september", "october", "november", "december" };
        const QString lower = word.toLower();
        // Two letters cannot decide, since "ma" begins both March and May; three tell all the
        // names apart. Longer beginnings work too: "sept" gives 9.
        if (lower.size() < 3) return 0;
        for (int i = 0; i < names.size(); ++i)
            if (names[i].startsWith(lower)) return i + 1;
        return 0;
    }

    // The C locale keeps the month in English whatever the system language: 12 July 1996 becomes
    // "12 Jul 1996".
    QString shownDate(const QDate& date)
    {
        return QLocale::c().toString(date, QStringLiteral("dd MMM yyyy"));
    }

    // The entry's own form of a date, in the user's day-month order.
    QString entryText(const QDate& date, bool dayFirst)
    {
        return date.toString(
            dayFirst ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("MM/dd/yyyy"));
    }

    // The red line under a picker's entry that says why a typed value was
    // not taken; hidden until there is something to say.
    QLabel* entryMessage(const QString& objectName)
    {
        auto* message = new QLabel;
        message->setObjectName(objectName);
        message->setWordWrap(true);
        QPalette palette = message->palette();
        palette.setColor(QPalette::WindowText, QColor(0xB0, 0x00, 0x20));
        message->setPalette(palette);
        message->hide();
        return message;
    }

    // The time entry's keys: the arrows step a minute and Page Up and Page
    // Down an hour, round the clock; the wheel steps a minute. On the 12-hour
    // clock "a" and "p" set AM and PM and the "m" after them is taken as
    // said. A step from a time that does not exist shows why and changes
    // nothing.
    class TimeEntryKeys : public QObject {
    public:
        // The entry is the parent and deletes the filter with itself, so showAppTimePicker can
        // create it with a bare new. The message is not owned.
        TimeEntryKeys(QLineEdit* entry, QLabel* message, bool use24HourTime)
            : QObject(entry)
            , m_entry(entry)
            , m_message(message)
            , m_use24HourTime(use24HourTime)
        {
            entry->installEventFilter(this);
        }

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            static_cast<void>(watched);
            if (event->type() == QEvent::Wheel) {
                // One event is one step, however large the delta. A purely sideways turn has a
                // delta of 0 and steps nothing, but is consumed as well.
                const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
                if (delta != 0) step(delta > 0 ? 60 : -60);
                return true;
            }
            if (event->type() != QEvent::KeyPress) return false;
            const auto* key = static_cast<QKeyEvent*>(event);
            switch (key->key()) {
            case Qt::Key_Up:
                step(60);
                return true;
            case Qt::Key_Down:
                step(-60);
                return true;
            case Qt::Key_PageUp:
                step(3600);
                return true;
            case Qt::Key_PageDown:
                step(-3600);
                return true;
            default:
                break;
            }
            if (m_use24HourTime || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
                return false;
            if (key->key() == Qt::Key_M) {
                // In "9:30" the "p" has already rewritten the text to "09:30 PM", so the "m" that
                // follows is swallowed; appended, it would make the text unreadable. After "9p"
                // the tail is "9P", and the "m" goes in as typed.
                const QString tail = m_entry->text().trimmed().right(2).toUpper();
                return tail == QStringLiteral("AM") || tail == QStringLiteral("PM");
            }
            if (key->key() != Qt::Key_A && key->key() != Qt::Key_P) return false;
            const TypedTime typed = parseTypedTime(m_entry->text());
            // A time still without its hour and minute takes the letter as typed.
            if (!typed.time) return false;
            const bool pm = key->key() == Qt::Key_P;
            QTime time = *typed.time;
            // Moves by twelve hours only when the half of the day changes, so a second "p" does
            // nothing. From 09:30, "p" gives 21:30; from 12:30 PM, "a" gives 00:30, shown as 12:30
            // AM.
            if (pm != (time.hour() >= 12)) time = time.addSecs(pm ? 12 * 3600 : -12 * 3600);
            show(time);
            return true;
        }

    private:
        void step(int seconds)
        {
            const TypedTime typed = parseTypedTime(m_entry->text());
            if (!typed.time) {
                m_message->setText(typed.error);
                m_message->show();
                return;
            }
            // QTime::addSecs wraps at midnight: 23:59 plus 60 is 00:00, and 00:10 minus 3600 is
            // 23:10.
            show(typed.time->addSecs(seconds));
        }
        // setText does not emit textEdited, so the hiding that showAppTimePicker ties to typing
        // does not run and has to be done here.
        void show(const QTime& time)
        {
            m_entry->setText(timeEntryText(time, m_use24HourTime));
            m_message->hide();
        }

        QLineEdit* m_entry;
        QLabel* m_message;
        bool m_use24HourTime;
    };

} // namespace

// Compares where the first "d" and "M" stand in the system's short format: "dd/MM/yyyy" gives
// true, "M/d/yy" and "yyyy-MM-dd" give false. A format that lacks either letter counts as day
// first.
bool localeWritesDayFirst()
{
    const QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
    const auto day = format.indexOf(QLatin1Char('d'));
    const auto month = format.indexOf(QLatin1Char('M'));
    return day < 0 || month < 0 || day < month;
}

TypedDate parseTypedDate(const QString& text, bool dayFirst, const QDate& first, const QDate& last)
{
    const QString example = dayFirst ? QStringLiteral("12/07/1996 or 12 Jul 1996")
                                     : QStringLiteral("07/12/1996 or Jul 12 1996");
    const TypedDate unreadable { std::nullopt, QStringLiteral("Type the date as ") + example };
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return unreadable;

    int day = 0;
    int month = 0;
    int year = 0;
    // A run of separators counts as one break, so "Jul 12, 1996" gives three parts.
    const QStringList parts
        = trimmed.split(QRegularExpression(QStringLiteral("[\\s/.,-]+")), Qt::SkipEmptyParts);
    bool numeric = true;
    for (const QString& part : parts)
        numeric
            = numeric && std::all_of(part.begin(), part.end(), [](QChar c) { return c.isDigit(); });
    if (parts.size() == 1 && numeric && trimmed.size() == 8) {
        // Eight digits: day and month in the user's order, then the year;
        // or a year first.
        const int a = trimmed.left(2).toInt();
        const int b = trimmed.mid(2, 2).toInt();
        const int tail = trimmed.right(4).toInt();
        const int head = trimmed.left(4).toInt();
        const int mm = trimmed.mid(4, 2).toInt();
        const int dd = trimmed.right(2).toInt();
        // The user's order is tried first. With dayFirst, "12071996" is 12 July 1996 at once;
        // "19960712" would need month 96, so its first four digits are tried as the year and give
        // the same date.
        if (QDate(tail, dayFirst ? b : a, dayFirst ? a : b).isValid()) {
            day = dayFirst ? a : b;
            month = dayFirst ? b : a;
            year = tail;
        } else if (head >= 1000 && QDate(head, mm, dd).isValid()) {
            year = head;
            month = mm;
            day = dd;
        } else {
            // Neither reading is a real date. The user's order is kept so that the checks below
            // can say why: "31021996" with dayFirst ends as "February 1996 has no day 31".
            day = dayFirst ? a : b;
            month = dayFirst ? b : a;
            year = tail;
        }
    } else if (parts.size() == 3) {
        std::array<int, 3> number {};
        // The index of the part that is a month word, or -1. A second word, or one that is no
        // month, makes the whole text unreadable.
        int named = -1;
        for (int i = 0; i < 3; ++i) {
            bool ok = false;
            number[static_cast<std::size_t>(i)] = parts[i].toInt(&ok);
            if (!ok) {
                const int m = monthOfName(parts[i]);
                if (m == 0 || named >= 0) return unreadable;
                named = i;
                number[static_cast<std::size_t>(i)] = m;
            }
        }
        // Four digits in front mean year, month, day whatever dayFirst says. Otherwise the last
        // part must be the year, and "12/07/96" is refused rather than given a guessed century.
        if (parts[0].size() == 4 && named < 0) {
            year = number[0];
            month = number[1];
            day = number[2];
        } else if (parts[2].size() != 4) {
            return { std::nullopt, QStringLiteral("Type the year with four digits") };
        } else {
            year = number[2];
            // A month word settles the order, so "Jul 12 1996" and "12 Jul 1996" are the same day
            // for every user. dayFirst only decides between two numbers.
            if (named == 0) {
                month = number[0];
                day = number[1];
            } else if (named == 1 || dayFirst) {
                day = number[0];
                month = number[1];
            } else {
                month = number[0];
                day = number[1];
            }
        }
    } else {
        return unreadable;
    }
    // Stops values that no date can have, which also keeps month valid for monthName below. A
    // month word in last place ends here too: "12 1996 July" leaves 7 as the year. Day 45 is
    // unreadable, while 31 February gets its own message.
    if (year < 1000 || month < 1 || month > 12 || day < 1 || day > 31) return unreadable;
    const QDate date(year, month, day);
    if (!date.isValid())
        return { std::nullopt,
            QStringLiteral("%1 %2 has no day %3")
                .arg(QLocale::c().monthName(month, QLocale::LongFormat))
                .arg(year)
                .arg(day) };
    if (date < first || date > last)
        return { std::nullopt,
            QStringLiteral("Choose a date from %1 to %2").arg(shownDate(first), shownDate(last)) };
    return { date, {} };
}

std::optional<QDate> showAppDatePicker(QWidget* parent, const AppDatePickerOptions& options)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("appDatePicker"));
    dialog.setWindowTitle(options.windowTitle);
    auto* column = new QVBoxLayout(&dialog);
    column->setContentsMargins(20, 16, 20, 12);
    if (!options.heading.isEmpty()) column->addWidget(heading(options.heading));
    auto* calendar = new QCalendarWidget;
    calendar->setObjectName(QStringLiteral("appDatePickerCalendar"));
    calendar->setDateRange(options.first, options.last);
    calendar->setGridVisible(false);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setFirstDayOfWeek(Qt::Sunday);
    // std::clamp requires first not to be later than last, so callers must pass the span in order.
    // An initial day outside it opens on the nearer end.
    calendar->setSelectedDate(std::clamp(options.initial, options.first, options.last));
    calendar->setMinimumSize(340, 260);
    themeCalendar(calendar);
    // A year typed in the bar, a month chosen from its menu or a step of the
    // arrows moves the selection with the page: the same day, in range. Enter
    // after typing a year then confirms that year, never the earlier date.
    QObject::connect(
        calendar, &QCalendarWidget::currentPageChanged, calendar, [calendar](int year, int month) {
            const QDate selected = calendar->selectedDate();
            // setSelectedDate below can turn the page and call this again; the matching month then
            // ends it.
            if (selected.year() == year && selected.month() == month) return;
            const QDate first(year, month, 1);
            // Shortens the day to fit the new month: from 31 January 1997, February selects the
            // 28th, since a 31st would be an invalid date. The clamp then guards the ends: with
            // last on 1 January 2100, paging on from 15 December 2099 selects 1 January.
            const QDate day(year, month, std::min(selected.day(), first.daysInMonth()));
            calendar->setSelectedDate(
                std::clamp(day, calendar->minimumDate(), calendar->maximumDate()));
        });
    // The calendar's own digit entry reads typed dates in a fixed order and
    // falls back to its first day; dates are typed in the entry above it.
    calendar->setDateEditEnabled(false);

    const bool dayFirst = localeWritesDayFirst();
    auto* entry = new QLineEdit;
    entry->setObjectName(QStringLiteral("appDatePickerEntry"));
    entry->setPlaceholderText(
        dayFirst ? QStringLiteral("DD/MM/YYYY") : QStringLiteral("MM/DD/YYYY"));
    entry->setToolTip(QStringLiteral("Type a date and press Enter"));
    entry->setText(entryText(calendar->selectedDate(), dayFirst));
    // Wide enough for its longest form at any font size.
    entry->setMinimumWidth(
        entry->fontMetrics().horizontalAdvance(QStringLiteral("00 September 0000")) + 32);
    QLabel* message = entryMessage(QStringLiteral("appDatePickerMessage"));
    column->addWidget(entry);
    column->addWidget(message);
    // True while the entry holds typed text that the calendar has not taken. The lambdas hold this
    // flag and applyEntry by reference, which works because exec() blocks while these locals still
    // exist.
    bool edited = false;
    // A typed date moves the calendar; one it cannot read changes nothing.
    const auto applyEntry = [entry, message, calendar, dayFirst, &edited] {
        const TypedDate typed = parseTypedDate(
            entry->text(), dayFirst, calendar->minimumDate(), calendar->maximumDate());
        if (!typed.date) {
            message->setText(typed.error);
            message->show();
            return false;
        }
        message->hide();
        message->clear();
        // Cleared before the selection moves, because selectionChanged fires inside
        // setSelectedDate and its handler skips the rewrite while edited is true. In this order a
        // newly chosen "12 Jul 1996" is redrawn in the entry's own form.
        edited = false;
        calendar->setSelectedDate(*typed.date);
        calendar->setCurrentPage(typed.date->year(), typed.date->month());
        return true;
    };
    QObject::connect(entry, &QLineEdit::textEdited, &dialog, [&edited] { edited = true; });
    QObject::connect(calendar, &QCalendarWidget::selectionChanged, entry,
        [entry, calendar, dayFirst, &edited, message] {
            // Text still being typed survives a calendar move such as a page turn.
            if (edited) return;
            entry->setText(entryText(calendar->selectedDate(), dayFirst));
            message->hide();
        });
    QObject::connect(
        calendar, &QCalendarWidget::clicked, entry, [entry, calendar, dayFirst, &edited, message] {
            // A click on a day wins over typed text. selectionChanged alone would not do: it stays
            // silent when that day was already selected, and its handler does nothing while edited
            // is true.
            edited = false;
            entry->setText(entryText(calendar->selectedDate(), dayFirst));
            message->hide();
        });
    QObject::connect(entry, &QLineEdit::returnPressed, &dialog, [&applyEntry] { applyEntry(); });

    column->addWidget(calendar);
    QDialogButtonBox* buttons = okCancel(dialog);
    // OK reads a date still being typed first; a wrong one keeps the dialog open.
    QObject::disconnect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    // okCancel had tied accepted straight to accept; with that left in place a refused date would
    // still close the dialog. A refusal leaves edited true, so the next OK reads the text again.
    QObject::connect(
        buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, &edited, &applyEntry] {
            if (edited && !applyEntry()) return;
            dialog.accept();
        });
    column->addWidget(buttons);
    // A double click or Enter in the calendar accepts its selection without reading the entry.
    QObject::connect(calendar, &QCalendarWidget::activated, &dialog, &QDialog::accept);
    const FocusReturn keys;
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // The result comes from the calendar, so a typed date counts only once applyEntry has moved
    // the selection to it.
    return calendar->selectedDate();
}

std::optional<QDate> showAppDatePicker(QWidget* parent, const QDate& first, const QDate& initial,
    const QDate& last, const QString& helpText)
{
    AppDatePickerOptions options;
    options.first = first;
    options.initial = initial;
    options.last = last;
    // An empty helpText keeps the default heading; copying it would remove the heading line
    // altogether.
    if (!helpText.isEmpty()) options.heading = helpText;
    return showAppDatePicker(parent, options);
}

TypedTime parseTypedTime(const QString& text)
{
    const TypedTime unreadable { std::nullopt,
        QStringLiteral("Type the time as hh:mm, such as 09:30 or 9:30 PM") };
    // Hour and minute with a colon or a dot between them, or four digits, or
    // an hour alone before AM or PM; then AM or PM if given.
    static const QRegularExpression form(
        QStringLiteral(
            "^(?:(\\d{1,2})\\s*[:.]\\s*(\\d{1,2})|(\\d{1,2})(\\d{2})|(\\d{1,2})(?=\\s*[ap]))"
            "\\s*(?:([ap])\\.?\\s*(?:m\\.?)?)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch()) return unreadable;
    // Groups 1 and 2 are hour and minute around a separator, 3 and 4 the two run together, and 5
    // an hour alone. Only one form takes part in a match and the other groups have length 0. "930"
    // backtracks to 9 and 30, as the minute needs two digits there.
    const auto firstOf = [&match](std::initializer_list<int> groups) {
        for (const int i : groups)
            if (match.capturedLength(i) > 0) return match.captured(i);
        return QString();
    };
    const QString hourText = firstOf({ 1, 3, 5 });
    const QString minuteText = firstOf({ 2, 4 });
    // A single minute digit is refused, since "9:5" could mean 9:05 or 9:50. An hour alone, as in
    // "9 pm", goes on with minute 0.
    if (!minuteText.isEmpty() && minuteText.size() != 2) return unreadable;
    const int hour = hourText.toInt();
    const int minute = minuteText.isEmpty() ? 0 : minuteText.toInt();
    const QString meridiem = match.captured(6).toLower();
    // The limits depend on the letter: "13:00" and "0:30" are valid, but "13:00 PM" and "0:30 AM"
    // are not.
    if (meridiem.isEmpty() && hour > 23)
        return { std::nullopt,
            QStringLiteral("There is no hour %1: hours run from 00 to 23").arg(hourText) };
    if (!meridiem.isEmpty() && (hour < 1 || hour > 12))
        return { std::nullopt,
            QStringLiteral("There is no hour %1 on the 12-hour clock: hours run from 1 to 12")
                .arg(hourText) };
    if (minute > 59)
        return { std::nullopt,
            QStringLiteral("There is no minute %1: minutes run from 00 to 59").arg(minuteText) };
    // The remainder turns 12 into 0 before the half day is added: 12:05 AM is 00:05, 12:05 PM
    // stays 12:05 and 9:30 PM is 21:30. After the checks above, the QTime is valid.
    int hour24 = hour;
    if (meridiem == QStringLiteral("a")) hour24 = hour % 12;
    if (meridiem == QStringLiteral("p")) hour24 = hour % 12 + 12;
    return { QTime(hour24, minute), {} };
}

QString timeEntryText(const QTime& time, bool use24HourTime)
{
    // The C locale fixes the "AM" and "PM" that parseTypedTime and the "m" key of TimeEntryKeys
    // look for.
    return QLocale::c().toString(
        time, use24HourTime ? QStringLiteral("HH:mm") : QStringLiteral("hh:mm AP"));
}

std::optional<QTime> showAppTimePicker(QWidget* parent, const QTime& initial, bool use24HourTime)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("appTimePicker"));
    dialog.setWindowTitle(QStringLiteral("Select time"));
    auto* column = new QVBoxLayout(&dialog);
    column->setContentsMargins(20, 16, 20, 12);
    column->addWidget(heading(QStringLiteral("Select time")));
    auto* entry = new QLineEdit;
    entry->setObjectName(QStringLiteral("appTimePickerEdit"));
    entry->setPlaceholderText(use24HourTime ? QStringLiteral("HH:MM") : QStringLiteral("hh:mm AM"));
    entry->setToolTip(QStringLiteral("Type a time, or step it with the arrow keys"));
    entry->setText(timeEntryText(QTime(initial.hour(), initial.minute()), use24HourTime));
    // The first digit typed replaces the opening time. On the 12-hour clock "a" and "p" still act
    // on it, because the filter takes them before the line edit does.
    entry->selectAll();
    entry->setAlignment(Qt::AlignCenter);
    // Wide enough for a refusal's reason on one line.
    dialog.setMinimumWidth(360);
    QFont big = entry->font();
    big.setPixelSize(28);
    entry->setFont(big);
    entry->setMinimumWidth(220);
    QLabel* message = entryMessage(QStringLiteral("appTimePickerMessage"));
    new TimeEntryKeys(entry, message, use24HourTime);
    column->addWidget(entry);
    column->addWidget(message);
    QObject::connect(entry, &QLineEdit::textEdited, message, &QLabel::hide);
    QDialogButtonBox* buttons = okCancel(dialog);
    // OK (or Enter) takes only a time that exists; another keeps the dialog
    // open and says why.
    QObject::disconnect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        const TypedTime typed = parseTypedTime(entry->text());
        if (!typed.time) {
            message->setText(typed.error);
            message->show();
            entry->setFocus();
            return;
        }
        dialog.accept();
    });
    column->addWidget(buttons);
    entry->setFocus();
    const FocusReturn keys;
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // OK accepts only after this same parse gave a time, so the second parse gives one too.
    return parseTypedTime(entry->text()).time;
}

} // namespace velari::screens
