/*
 * Builds the title row of a pushed page, with a back button that runs the caller's callback.
 */
#include "screens/chart/forecast/page_title_bar.h"

#include "app/theme/app_colors.h"
#include "app/theme/text_styles.h"
#include "screens/kit/theme/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace velari::screens {

QWidget* makePageTitleBar(const QString& title, std::function<void()> onBack)
{
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(4);
    const QColor ink(app::BrandColor::Maroon);
    auto* back = new QToolButton(bar);
    back->setIcon(toQIcon(Icons::arrowBack, ink));
    back->setIconSize(QSize(24, 24));
    back->setAutoRaise(true);
    back->setToolTip("Back");
    // The callback is moved into the connection and lives as long as the bar and button do.
    QObject::connect(back, &QToolButton::clicked, bar, [onBack = std::move(onBack)] {
        // Calling an empty std::function throws, so without a callback a click does nothing.
        if (onBack) onBack();
    });
    row->addWidget(back);
    auto* label = new QLabel(title, bar);
    // Keeps markup characters in a title visible as typed.
    label->setTextFormat(Qt::PlainText);
    label->setFont(app::fontOf(app::headingTextStyle(20), label->font()));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ink);
    label->setPalette(palette);
    row->addWidget(label, 1);
    return bar;
}

} // namespace velari::screens
