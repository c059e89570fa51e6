#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace velari::screens {

// A row of detail cards: the label in a 110-pixel column (small secondary
// text), the value right-aligned in medium primary text, tops aligned.
class LabelValueRow : public QWidget {
    Q_OBJECT
public:
    LabelValueRow(const QString& label, const QString& value, QWidget* parent = nullptr);
    // For a row made ahead and filled later.
    void setTexts(const QString& label, const QString& value);

private:
    QLabel* m_label;
    QLabel* m_value;
};

} // namespace velari::screens
