#pragma once

#include "shell/error_notice.h"

namespace velari::shell {

// The notice of a store open for reading only because the disk was full: the
// kundlis are shown, nothing is saved until space is freed. It stands above
// every page until "Retry" has opened the store for writing.
class SavingOffNotice : public ErrorNotice {
    Q_OBJECT
public:
    explicit SavingOffNotice(QWidget* parent = nullptr);

    [[nodiscard]] QPushButton* retryButton() const { return noticeButton(); }
    // While a retry runs its button waits; a failed one says why beside the
    // notice's own words (an empty reason: none).
    void setRetrying(bool retrying);
    void setRetryFailure(const QString& reason);

signals:
    void retryRequested();
};

} // namespace velari::shell
