#pragma once

#include <QObject>

class QApplication;

namespace velari::screens {

// Return and Enter click the focused button, as Space does: tool buttons,
// painted buttons and push buttons outside dialogs, which Qt leaves to Space
// alone. A dialog's push buttons keep Qt's own handling (the focused
// auto-default one, or the dialog's default). Check boxes and radio buttons
// keep Enter for the dialog around them.
class EnterActivatesButtons : public QObject {
    Q_OBJECT
public:
    explicit EnterActivatesButtons(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Installs it on the application once; later calls do nothing.
void installEnterActivatesButtons(QApplication& application);

} // namespace velari::screens
