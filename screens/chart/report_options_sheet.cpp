/*
 * Asks for the depth and the images of a report export and hands back a single answer. The sheet
 * fills its controls from the settings, follows the radio buttons in m_preset and reads the check
 * boxes only when the options are asked for. showReportOptions() puts that content into a bottom
 * sheet and joins the two ways out, export and close, through one shared callback that is emptied
 * at its first use.
 */
#include "screens/chart/report_options_sheet.h"

#include "app/theme/app_colors.h"
#include "app/theme/text_styles.h"
#include "screens/kit/blocks/section_header.h"
#include "screens/kit/controls/bottom_sheet.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/icons.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace velari::screens {

namespace {

    using engine::KundliReportPreset;

    // The constructor stores each button by its place in this array, while presetButton() looks it
    // up by the enumerator's value, so this order has to match those values.
    constexpr KundliReportPreset Presets[]
        = { KundliReportPreset::summary, KundliReportPreset::standard, KundliReportPreset::full };

    QString text(std::string_view value)
    {
        // A string_view need not end in a null character, so its length is passed along.
        return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
    }

    // A control with its title, and its subtitle in small grey text under it.
    QWidget* titled(QAbstractButton* control, const QString& subtitle, QWidget* parent)
    {
        auto* box = new QWidget(parent);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 4, 0, 4);
        column->setSpacing(0);
        column->addWidget(control);
        if (!subtitle.isEmpty()) {
            auto* line = makeLabel(subtitle, secondaryTextStyle(12), box);
            line->setWordWrap(true);
            // Under the control's text, past its indicator.
            line->setContentsMargins(26, 0, 0, 0);
            column->addWidget(line);
        }
        return box;
    }

} // namespace

KundliReportPreset parseReportPreset(const std::optional<std::string>& name)
{
    if (!name) return KundliReportPreset::standard;
    return engine::enumFromName<KundliReportPreset>(*name, KundliReportPreset::standard);
}

ReportOptionsSheet::ReportOptionsSheet(const app::AppSettings& settings, QWidget* parent)
    : QWidget(parent)
    , m_preset(parseReportPreset(settings.reportPreset))
{
    setObjectName(QStringLiteral("reportOptionsSheet"));
    // The app's style gives every check box the ink colour; a switch that
    // does not apply to a summary has to look it.
    setStyleSheet(QStringLiteral("QCheckBox:disabled, QLabel:disabled { color: #9CA3AF; }"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto* body = new QWidget;
    scroll->setWidget(body);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(20, 4, 20, 20);
    column->setSpacing(6);

    column->addWidget(new SectionHeader(
        { QStringLiteral("Export report"), QStringLiteral("Choose depth and chart images"),
            ReportIcon, QColor(app::BrandColor::Saffron) }));
    column->addSpacing(6);

    // Radio buttons exclude each other by themselves only under a common parent, and here each
    // sits in its own box; the group makes the three exclusive.
    auto* group = new QButtonGroup(this);
    for (std::size_t i = 0; i < 3; ++i) {
        const KundliReportPreset preset = Presets[i];
        const auto& info = engine::reportPresetInfo(preset);
        auto* radio = new QRadioButton(text(info.label), body);
        // Checked before the connection is made: choosePreset() uses m_d9Row, which is still null
        // at this point.
        radio->setChecked(preset == m_preset);
        group->addButton(radio);
        // One choice toggles two buttons, the old one off and the new one on; only the one going
        // on sets the preset.
        connect(radio, &QRadioButton::toggled, this, [this, preset](bool on) {
            if (on) choosePreset(preset);
        });
        m_presets[i] = radio;
        column->addWidget(titled(radio, text(info.description), body));
    }
    column->addSpacing(6);

    m_d9 = new QCheckBox(QStringLiteral("Include D9 chart image"), body);
    m_d9->setChecked(settings.reportIncludeD9Image);
    // The row is kept, not just the box, because disabling a parent widget also greys the subtitle
    // inside it.
    m_d9Row = titled(m_d9, QStringLiteral("When Navamsha wheel is on screen"), body);
    column->addWidget(m_d9Row);
    m_remember = new QCheckBox(QStringLiteral("Remember my choice"), body);
    m_remember->setChecked(settings.rememberReportPreset);
    column->addWidget(titled(m_remember, QString(), body));
    column->addSpacing(10);

    m_export = new QPushButton(
        toQIcon(ReportIcon, QColor(Qt::white)), QStringLiteral("Export PDF"), body);
    m_export->setMinimumHeight(44);
    m_export->setDefault(true);
    connect(m_export, &QPushButton::clicked, this, [this] { emit exportChosen(options()); });
    column->addWidget(m_export);
    column->addStretch(1);
    // No signal was handled for the initial preset, so this call sets the D9 row's state to match
    // it, now that the row exists.
    choosePreset(m_preset);
}

void ReportOptionsSheet::choosePreset(KundliReportPreset preset)
{
    m_preset = preset;
    // A summary carries no D9 chart; the switch keeps its value for the others.
    m_d9Row->setEnabled(preset != KundliReportPreset::summary);
}

QRadioButton* ReportOptionsSheet::presetButton(KundliReportPreset preset) const
{
    return m_presets[static_cast<std::size_t>(preset)];
}

ExportOptions ReportOptionsSheet::options() const
{
    // The D9 value is the box's own state, even while its row is disabled for a summary.
    return { m_preset, m_d9->isChecked(), m_remember->isChecked() };
}

void showReportOptions(QWidget* screen, const app::AppSettings& settings,
    std::function<void(std::optional<ExportOptions>)> onClosed)
{
    // Created without a parent so that its size hint can be read before the sheet is opened around
    // it.
    auto* content = new ReportOptionsSheet(settings);
    // As tall as its content, within the sheet's bounds.
    const int windowHeight = std::max(1, screen->window()->height());
    const int wanted = content->sizeHint().height() + 32; // the drag handle's strip and a margin
    BottomSheetOptions options;
    options.minFraction = 0.3;
    options.maxFraction = 0.92;
    // A content of 500 with the extra 32 in a window of 800 gives 532 / 800 = 0.665. A content of
    // 900 would give 1.165 and is held at 0.92. The height is at least 1, so the division cannot
    // be by zero.
    options.initialFraction = std::clamp(
        static_cast<double>(wanted) / windowHeight, options.minFraction, options.maxFraction);
    // Becomes null when the sheet is deleted, which the handlers below test before they use it.
    QPointer<BottomSheet> sheet = showBottomSheet(screen, content, options);
    // One answer per opening: "Export PDF" answers first, the close after it is silent.
    auto answer
        = std::make_shared<std::function<void(std::optional<ExportOptions>)>>(std::move(onClosed));
    QObject::connect(content, &ReportOptionsSheet::exportChosen, sheet,
        [answer, sheet](const ExportOptions& chosen) {
            // Taken out before dismiss(), so a closed signal sent from there finds an empty
            // function and does not answer a second time with none.
            auto reply = std::exchange(*answer, {});
            if (sheet) sheet->dismiss();
            if (reply) reply(chosen);
        });
    QObject::connect(sheet, &BottomSheet::closed, sheet, [answer] {
        // An empty function tests false, which covers both an answer already given and a caller
        // that passed no callback.
        if (auto reply = std::exchange(*answer, {})) reply(std::nullopt);
    });
    // The sheet lies over the window; a screen that goes takes it along.
    QObject::connect(screen, &QObject::destroyed, sheet, [sheet] {
        if (sheet) sheet->dismiss();
    });
}

} // namespace velari::screens

#include "moc_report_options_sheet.cpp"
