/*
 * Explains how strongly one planet supports one sign, from its bindus there and the sign's SAV.
 * signStrengthContent() works out every computed text first, without touching a widget, and the
 * sheet's constructor then lays those texts out from top to bottom. The sheet keeps the content as
 * a member, and nothing here updates the labels afterwards, so other values need a new sheet.
 */
#include "screens/drawing/sign_strength_sheet.h"

#include "app/format/qt_text.h"
#include "app/theme/text_styles.h"
#include "engine/common/math_util.h"
#include "engine/ephemeris/value_types.h"
#include "screens/drawing/detail_sheets.h"
#include "screens/kit/actions/label_value_row.h"
#include "screens/kit/navigation/router.h"
#include "screens/kit/theme/apply_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace velari::screens {

namespace {

    // The tests run from the highest limit down, so each band ends just below the one before: 5 is
    // moderate, 3 is weak, and 1, 0 or a negative count is low.
    QString strengthOf(int bindus)
    {
        if (bindus >= 6) return QStringLiteral("Very strong support");
        if (bindus >= 4) return QStringLiteral("Moderate support");
        if (bindus >= 2) return QStringLiteral("Weak support");
        return QStringLiteral("Low support");
    }

    // Read from the top as well: 28 is strong, 27 and 25 are average, 24 is below average.
    QString savBandOf(int sav)
    {
        if (sav >= 28) return QStringLiteral("Strong sign overall.");
        if (sav >= 25) return QStringLiteral("Average strength.");
        return QStringLiteral("Below average — pace important decisions.");
    }

} // namespace

SignStrengthContent signStrengthContent(engine::Planet planet, int signIndex, int bindus, int sav)
{
    const QString name = app::toQString(engine::displayName(planet));
    // posMod wraps the index into 0 to 11 before the lookup, so 12 names the first sign and -1 the
    // last instead of reading outside the array.
    const QString sign = app::toQString(
        engine::SignNames[static_cast<std::size_t>(engine::posMod(signIndex, 12))]);
    SignStrengthContent content;
    content.title = name + QStringLiteral(" · ") + sign;
    content.bindus = QString::number(bindus) + QStringLiteral(" / 8");
    content.strength = strengthOf(bindus);
    content.savLabel = QStringLiteral("SAV for ") + sign;
    content.savValue
        = QString::number(sav) + QStringLiteral(" (chart total strength in this sign)");
    // The split at 4 is the limit at which strengthOf() turns from weak to moderate. Move both
    // together, or the paragraph could contradict the strength row: 3 reads "Weak support" with
    // limited support, 4 "Moderate support" with a positive contribution.
    content.paragraph = bindus < 4
        ? name + QStringLiteral(" offers limited support through ") + sign
            + QStringLiteral(
                ". Matters signified by this sign may need extra effort or remedy when "
                "this planet is involved.")
        : name + QStringLiteral(" contributes positively when results are judged through ") + sign
            + QStringLiteral(" themes. Higher bindus mean this planet can deliver more easily in "
                             "matters linked to this sign.");
    // Judged by the SAV alone, so it can differ from the planet's own verdict: 6 bindus with a SAV
    // of 22 gives very strong support in a below-average sign.
    content.savBand
        = QStringLiteral("SAV ") + QString::number(sav) + QStringLiteral(": ") + savBandOf(sav);
    return content;
}

SignStrengthSheet::SignStrengthSheet(
    engine::Planet planet, int signIndex, int bindus, int sav, QWidget* parent)
    : QWidget(parent)
    , m_content(signStrengthContent(planet, signIndex, bindus, sav))
{
    setObjectName(QStringLiteral("signStrengthSheet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(sheetPadding(16, 16));
    // With no automatic spacing, the gaps between the blocks come from the addSpacing() calls
    // below.
    column->setSpacing(0);

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(4);
    QLabel* title = makeLabel(m_content.title,
        app::bodyTextStyle(appColorsOf(this).textPrimary, 16.0, QFont::Medium), this);
    title->setObjectName(QStringLiteral("sheetTitle"));
    titleRow->addWidget(title, 1);
    // The help button is optional: when none is created, the title row goes straight on to the
    // close button.
    if (QWidget* help = createHelpButton(routerOf(this), QStringLiteral("bindu"), this))
        titleRow->addWidget(help);
    // The sheet is passed twice, as the widget to close and as the button's parent.
    titleRow->addWidget(closeButton(this, this));
    column->addLayout(titleRow);

    column->addSpacing(8);
    column->addWidget(new LabelValueRow(QStringLiteral("Bindus"), m_content.bindus, this));
    column->addWidget(new LabelValueRow(QStringLiteral("Strength"), m_content.strength, this));
    column->addWidget(new LabelValueRow(m_content.savLabel, m_content.savValue, this));
    column->addSpacing(12);
    QLabel* paragraph = makeLabel(m_content.paragraph, secondaryTextStyle(13.0), this);
    paragraph->setWordWrap(true);
    column->addWidget(paragraph);
    column->addSpacing(8);
    QLabel* band = makeLabel(m_content.savBand, secondaryTextStyle(13.0), this);
    band->setWordWrap(true);
    column->addWidget(band);
    // Takes up spare height at the bottom, so the texts stay together at the top of a taller
    // sheet.
    column->addStretch(1);
}

} // namespace velari::screens

#include "moc_sign_strength_sheet.cpp"
