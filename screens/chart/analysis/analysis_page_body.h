#pragma once

#include <QWidget>

#include <vector>

class QLabel;

namespace velari::screens {

// The body of a static analysis page: a scrolling column padded by the page
// insets, its content no wider than the content width.
[[nodiscard]] QWidget* analysisPageBody(QWidget* content);
// A column to fill, without margins.
[[nodiscard]] QWidget* analysisColumn(int spacing = 0);
// A medium-weight heading of a page section.
[[nodiscard]] QLabel* analysisHeading(const QString& text, double size = 16);
// Small muted text.
[[nodiscard]] QLabel* mutedText(const QString& text, double size = 13);

} // namespace velari::screens
