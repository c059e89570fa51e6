#pragma once

#include "app/storage/storage_repository.h"
#include "shell/error_notice.h"

namespace velari::shell {

// The notice of a damaged store that was recovered: how many kundlis came
// back, how many could not be read and where the damaged file was kept. It
// stands above every page until the user dismisses it.
class RecoveryNotice : public ErrorNotice {
    Q_OBJECT
public:
    explicit RecoveryNotice(const app::StoreRecoveryReport& report, QWidget* parent = nullptr);

    [[nodiscard]] QPushButton* dismissButton() const { return noticeButton(); }

signals:
    void dismissRequested();
};

} // namespace velari::shell
