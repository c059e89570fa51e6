/*
 * Lays a label and its value side by side in one row, and keeps both widgets so that setTexts can
 * change the words without a rebuild.
 */
#include "screens/kit/actions/label_value_row.h"

#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/text_label.h"

#include <QHBoxLayout>
#include <QLabel>

namespace velari::screens {

LabelValueRow::LabelValueRow(const QString& label, const QString& value, QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 5, 0, 5);
    row->setSpacing(0);
    auto* labelText = m_label = makeLabel(label, secondaryTextStyle(12), this);
    labelText->setFixedWidth(110);
    labelText->setWordWrap(true);
    row->addWidget(labelText, 0, Qt::AlignTop);
    auto* valueText = new TextLabel(this);
    m_value = valueText;
    // Without this Qt guesses the format, and a value that looks like markup would be rendered
    // instead of shown as written.
    valueText->setTextFormat(Qt::PlainText);
    valueText->setText(value);
    applyTextStyle(valueText, app::bodyTextStyle(appColorsOf(this).textPrimary, 13, QFont::Medium));
    valueText->setAlignment(Qt::AlignRight | Qt::AlignTop);
    valueText->setWordWrap(true);
    valueText->setSelectableByMouse();
    // Stretch 1 against the label's 0 gives the value the remaining width: 190 of a 300-pixel row.
    row->addWidget(valueText, 1, Qt::AlignTop);
}

void LabelValueRow::setTexts(const QString& label, const QString& value)
{
    m_label->setText(label);
    m_value->setText(value);
}

} // namespace velari::screens

#include "moc_label_value_row.cpp"
