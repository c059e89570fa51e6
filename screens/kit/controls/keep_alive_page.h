#pragma once

#include <QWidget>

namespace velari::screens {

// Wraps a page of a lazy container (the shell's tab stack, a paged view) so
// that it keeps its state while another page is shown. A hidden widget keeps
// its state by itself; the wrapper marks the page as one that a container
// that frees hidden pages must keep (isKeptAlive), and shows its child as is.
class KeepAlivePage : public QWidget {
    Q_OBJECT
public:
    explicit KeepAlivePage(QWidget* child, QWidget* parent = nullptr);

    [[nodiscard]] QWidget* child() const { return m_child; }
    [[nodiscard]] static bool isKeptAlive(const QWidget* page);

private:
    QWidget* m_child;
};

} // namespace velari::screens
