#pragma once

#include <QObject>

class QApplication;

namespace velari::screens {

// Keys act only on what is on view. A key bound for a widget that is not
// shown (a stacked page under another, a tab not selected, a page a reply
// opened and Back closed) never reaches its key handlers or event filters:
// the focus moves to a shown control of the window and the key goes there.
class KeysOnlyToShownPages : public QObject {
    Q_OBJECT
public:
    explicit KeysOnlyToShownPages(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Installs it on the application once; later calls do nothing.
void installKeysOnlyToShownPages(QApplication& application);

} // namespace velari::screens
