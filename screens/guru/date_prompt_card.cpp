/*
 * Builds a small form for one kind of date prompt and hands back the date it stands for. The
 * constructor does all the work: the kind picks a single input, and that input's signal writes
 * each choice into m_state. The button then asks m_state for the date, so the inputs themselves
 * are not read at that point. Depending on the kind, either m_chooser or m_dateButton stays null.
 */
#include "screens/guru/date_prompt_card.h"

#include "engine/text/bilingual_text.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velari::screens {

namespace {

    QString text(const char* en, const char* hi, engine::InterpretationLocale locale)
    {
        return QString::fromStdString(engine::bilingual(en, hi, locale));
    }

} // namespace

DatePromptCard::DatePromptCard(app::DatePromptKind kind, engine::InterpretationLocale locale,
    const QDateTime& now, QWidget* parent)
    : QFrame(parent)
    , m_state(kind, now)
    , m_today(now.date())
    , m_use(new QPushButton(text("Use this date", "यह तिथि लें", locale)))
{
    setObjectName(QStringLiteral("datePromptCard"));
    setStyleSheet(QStringLiteral("#datePromptCard { background: rgba(230, 81, 0, 18);"
                                 " border-radius: 12px; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(8);
    switch (kind) {
    case app::DatePromptKind::varshaphalYear: {
        column->addWidget(new QLabel(text("Year", "वर्ष", locale)));
        m_chooser = new QComboBox;
        for (int year : m_state.yearChoices())
            m_chooser->addItem(QString::number(year), year);
        // The entry is found by its stored year, so the order of yearChoices() does not matter.
        // Setting it from code does not emit activated, which reports user choices only.
        m_chooser->setCurrentIndex(m_chooser->findData(m_state.selectedYear));
        connect(m_chooser, &QComboBox::activated, this,
            [this](int index) { m_state.selectedYear = m_chooser->itemData(index).toInt(); });
        column->addWidget(m_chooser);
        break;
    }
    case app::DatePromptKind::festival: {
        column->addWidget(new QLabel(text("Month", "महीना", locale)));
        m_chooser = new QComboBox;
        for (int month = 1; month <= 12; ++month)
            m_chooser->addItem(englishMonthName(month), month);
        // Months 1 to 12 sit at indexes 0 to 11, so March is index 2.
        m_chooser->setCurrentIndex(m_state.selectedDate.date().month() - 1);
        connect(m_chooser, &QComboBox::activated, this,
            [this](int index) { m_state.chooseMonth(m_chooser->itemData(index).toInt()); });
        column->addWidget(m_chooser);
        break;
    }
    case app::DatePromptKind::forecast:
    case app::DatePromptKind::panchang:
        m_dateButton = new DatePromptButton(m_state.selectedDate.date());
        connect(m_dateButton, &DatePromptButton::dateChosen, this, [this](const QDate& date) {
            // Only the day is replaced; the time of day that m_state started with is kept.
            m_state.selectedDate = QDateTime(date, m_state.selectedDate.time());
        });
        column->addWidget(m_dateButton, 0, Qt::AlignLeft);
        break;
    }
    m_use->setCursor(Qt::PointingHandCursor);
    connect(
        m_use, &QPushButton::clicked, this, [this] { emit picked(m_state.pickedDate(m_today)); });
    column->addWidget(m_use, 0, Qt::AlignLeft);
}

} // namespace velari::screens

#include "moc_date_prompt_card.cpp"
