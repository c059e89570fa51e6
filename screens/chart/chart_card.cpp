/*
 * Builds a card with a title row above either a chart in its frame or a body supplied by the
 * caller. The constructor does nearly all the work from the given fields; afterwards the event
 * filter keeps the progress bar as wide as the frame, and setCopyAllEnabled() rewrites one entry
 * of the action menu.
 */
#include "screens/chart/chart_card.h"

#include "app/theme/text_styles.h"
#include "screens/chart/chart_views_rows.h"
#include "screens/drawing/chart_frame.h"
#include "screens/drawing/chart_view.h"
#include "screens/kit/actions/clipboard.h"
#include "screens/kit/controls/progress.h"
#include "screens/kit/navigation/router.h"
#include "screens/kit/theme/apply_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace velari::screens {

ChartCard::ChartCard(const ChartCardFields& fields, QWidget* parent)
    : AppCard(QMargins(14, 14, 14, 14), parent)
{
    setObjectName(fields.cardKey);
    QVBoxLayout* column = body();
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title = makeLabel(
        fields.title, app::bodyTextStyle(appColorsOf(this).textPrimary, 16, QFont::DemiBold), this);
    m_subtitle = makeLabel(fields.subtitle, secondaryTextStyle(13), this);
    m_subtitle->setWordWrap(true);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    header->addLayout(texts, 1);
    // The helper may return null, in which case the header has no help button.
    if (QWidget* help = createHelpButton(fields.router, fields.helpKey, this))
        header->addWidget(help, 0, Qt::AlignTop);
    if (fields.trailing != nullptr) header->addWidget(fields.trailing, 0, Qt::AlignTop);
    column->addLayout(header);
    column->addSpacing(8);

    // Without a layout the card ends here: no chart view, capture widget, progress bar or copy
    // actions are made.
    if (!fields.layout) {
        if (fields.body != nullptr) column->addWidget(fields.body);
        return;
    }
    m_chartView = makeChartView(
        fields.style, fields.layout, fields.chartSize, fields.natal, fields.birthDateTime);
    m_chartView->setLabelSize(fields.labelSize);
    auto* frame = new ChartFrame(m_chartView, fields.legend);
    frame->setLabelSize(fields.labelSize);
    if (fields.updating) {
        // The bar is a child of the frame but in no layout, so it overlays the chart without
        // moving it and has to be positioned by hand.
        auto* bar = new LinearProgress(frame);
        bar->setFixedHeight(2);
        m_progress = bar;
    }
    // Wraps the frame alone, so the title row lies outside the widget meant for capture.
    m_capture = new QWidget(this);
    m_capture->setObjectName(fields.captureKey);
    auto* captureLayout = new QVBoxLayout(m_capture);
    captureLayout->setContentsMargins(0, 0, 0, 0);
    captureLayout->addWidget(frame);
    column->addWidget(m_capture);
    if (m_progress != nullptr) {
        // Over the frame's top edge, across its width.
        m_progress->raise();
        // Sets the width for now; the event filter follows each later resize of the frame.
        m_progress->setGeometry(0, 0, frame->width(), 2);
        frame->installEventFilter(this);
    }

    // Composed once from the layout given here, so the copied text matches the chart this card was
    // built with.
    const QString copyText
        = QString::fromStdString(chartPlanetsCopyText(fields.title.toStdString(), *fields.layout));
    QPointer<ChartCard> self(this);
    std::vector<ActionMenuItem> actions { { "Copy " + fields.title + " planets", Icons::copy,
        [self, copyText] {
            if (self) copyToClipboard(self, copyText);
        } } };
    if (fields.onShareImage)
        actions.push_back({ "Share chart image", Icons::share, fields.onShareImage });
    if (fields.onCopyAll) {
        actions.push_back(ActionMenuItem::separator());
        actions.push_back({ "Copy all calculations", Icons::copy, fields.onCopyAll });
    }
    setActions(std::move(actions));
}

void ChartCard::setCopyAllEnabled(bool enabled)
{
    std::vector<ActionMenuItem> items = actions();
    // The entry is found by its label, which must stay identical to the one in the constructor. A
    // card made without that action is left unchanged.
    for (ActionMenuItem& item : items)
        if (item.label == QLatin1String("Copy all calculations")) item.enabled = enabled;
    setActions(std::move(items));
}

bool ChartCard::eventFilter(QObject* watched, QEvent* event)
{
    // The frame already has its new width when the resize event arrives. The event is then passed
    // on, not consumed, so the frame still handles it.
    if (m_progress != nullptr && event->type() == QEvent::Resize)
        m_progress->setGeometry(0, 0, static_cast<QWidget*>(watched)->width(), 2);
    return AppCard::eventFilter(watched, event);
}

} // namespace velari::screens

#include "moc_chart_card.cpp"
