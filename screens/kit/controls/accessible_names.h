#pragma once

#include <QObject>

class QApplication;

namespace velari::screens {

// Gives every button that shows only an icon the text of its tool tip as its
// accessible name, so a screen reader says "Back" or "More" instead of
// nothing. A name set by the screen itself is kept.
class AccessibleNames : public QObject {
    Q_OBJECT
public:
    explicit AccessibleNames(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Installs it on the application once; later calls do nothing.
void installAccessibleNames(QApplication& application);

} // namespace velari::screens
