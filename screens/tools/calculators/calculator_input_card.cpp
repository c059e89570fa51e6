/*
 * Supplies a factory for a simple input card whose two fields share one reporting closure. The
 * closure builds a profile from the fields or from the initial kundli and passes it to onChanged,
 * once after creation and again on edits.
 */
#include "screens/tools/calculators/calculator_tool_screen.h"

#include "app/theme/text_styles.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/theme/apply_theme.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>

namespace velari::screens {

// Until the place search reaches the tool screens: a card of a name and a
// birth date that reports the date alone (biorhythm), or the kundli it was
// opened with for the birth-chart calculators.
CalculatorInputCardFactory defaultCalculatorInputCard()
{
    return [](const CalculatorInputOptions& options, CalculatorInputChanged onChanged) -> QWidget* {
        auto* card = new AppCard(QMargins(16, 14, 16, 14));
        auto* name = new QLineEdit(card);
        name->setPlaceholderText(QStringLiteral("Name (optional)"));
        card->body()->addWidget(name);
        auto* date = new QDateEdit(card);
        date->setDisplayFormat(QStringLiteral("d/M/yyyy"));
        date->setDateRange(QDate(1900, 1, 1), QDate::currentDate());
        date->setDate(QDate(1995, 6, 15));
        card->body()->addWidget(date);
        const std::string id = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
        // The copies matter: options is a reference that may end with the factory call, while this
        // closure lives on in the connections.
        auto emitProfile = [=] {
            // Stays empty when a place is required and no kundli was given; onChanged then
            // receives none.
            std::optional<app::KundliProfile> profile = options.initialProfile;
            if (!options.requiresPlace) {
                app::KundliProfile p;
                const QDate d = date->date();
                p.birthDateTime = { d.year(), d.month(), d.day(), 12, 0, 0, 0 };
                p.placeLabel = "—";
                profile = p;
            }
            if (profile) {
                profile->id = id;
                const QString trimmed = name->text().trimmed();
                profile->name = trimmed.isEmpty() ? "Guest" : trimmed.toStdString();
            }
            onChanged(profile);
        };
        // Filled before the signals are connected, so this causes no report.
        if (options.initialProfile) {
            name->setText(QString::fromStdString(options.initialProfile->name));
            const engine::CivilDateTime& birth = options.initialProfile->birthDateTime;
            date->setDate(QDate(birth.year, birth.month, birth.day));
        }
        QObject::connect(name, &QLineEdit::textChanged, card, emitProfile);
        QObject::connect(date, &QDateEdit::dateChanged, card, emitProfile);
        // The first report waits for the event loop, so the caller has the card before onChanged
        // runs. With card as context, it is dropped if the card is destroyed first.
        QTimer::singleShot(0, card, emitProfile);
        return card;
    };
}

} // namespace velari::screens
