/*
 * Supplies the common frame of the analysis pages. A page fills the bare column from
 * analysisColumn with its blocks and the labels made here, then passes it to analysisPageBody,
 * which wraps it in a width limit, page insets and a scroll area.
 */
#include "screens/chart/analysis/analysis_page_body.h"

#include "app/theme/text_styles.h"
#include "screens/kit/blocks/scrollable_body.h"
#include "screens/kit/layout/max_width_box.h"
#include "screens/kit/layout/responsive.h"
#include "screens/kit/layout/window_width_watcher.h"
#include "screens/kit/theme/apply_theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace velari::screens {

QWidget* analysisPageBody(QWidget* content)
{
    auto* padded = new QWidget;
    auto* column = new QVBoxLayout(padded);
    column->addWidget(new MaxWidthBox(content));
    // The stretch takes the spare height, so short content stays at the top.
    column->addStretch(1);
    // Applied once now, then handed to the watcher so the insets can follow later window widths.
    auto update = [padded, column] { column->setContentsMargins(pagePadding(padded)); };
    update();
    new WindowWidthWatcher(padded, update);
    return new ScrollableBody(padded);
}

QWidget* analysisColumn(int spacing)
{
    auto* widget = new QWidget;
    auto* column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return widget;
}

QLabel* analysisHeading(const QString& text, double size)
{
    return makeLabel(text, app::bodyTextStyle(std::nullopt, size, QFont::Medium));
}

QLabel* mutedText(const QString& text, double size)
{
    auto* label = makeLabel(text, secondaryTextStyle(size));
    label->setWordWrap(true);
    return label;
}

} // namespace velari::screens
