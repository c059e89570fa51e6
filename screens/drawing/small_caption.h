#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace velari::screens {

// The shared caption line of the chart pages: the text in size 13, muted grey
// #5C5C6F, with 6 pixels of space below it. Plain text, wrapping.
[[nodiscard]] QLabel* smallCaption(const QString& text, QWidget* parent = nullptr);

} // namespace velari::screens
