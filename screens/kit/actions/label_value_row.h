#pragma once

#include <QString>
#include <QWidget>

namespace velari::screens {

// A row of detail cards: the label in a 110-pixel column (small secondary
// text), the value right-aligned in medium primary text, tops aligned.
class LabelValueRow : public QWidget {
    Q_OBJECT
public:
    LabelValueRow(const QString& label, const QString& value, QWidget* parent = nullptr);
};

} // namespace velari::screens
