/*
 * Builds the muted caption label, fixing its colour, size, wrapping and the space below, so that
 * callers supply just text and parent.
 */
#include "screens/drawing/small_caption.h"

#include "app/theme/text_styles.h"
#include "screens/kit/theme/apply_theme.h"

#include <QLabel>

namespace velari::screens {

QLabel* smallCaption(const QString& text, QWidget* parent)
{
    QLabel* label = makeLabel(text, app::bodyTextStyle(QColor(0x5C, 0x5C, 0x6F), 13), parent);
    label->setWordWrap(true);
    label->setContentsMargins(0, 0, 0, 6);
    return label;
}

} // namespace velari::screens
