#pragma once

#include "screens/kit/theme/icons.h"

#include <QColor>
#include <QString>
#include <QWidget>

namespace velari::screens {

// A small note card: the icon in a colour beside a title over a text.
class InfoLine : public QWidget {
    Q_OBJECT
public:
    InfoLine(const QString& title, const QString& text, Icon icon, const QColor& color,
        QWidget* parent = nullptr);
};

} // namespace velari::screens
