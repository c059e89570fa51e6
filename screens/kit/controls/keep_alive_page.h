#pragma once

#include <QWidget>

#include <functional>

namespace velari::screens {

// Wraps a page of a lazy container (the shell's tab stack, a paged view) so
// that it keeps its state while another page is shown. A hidden widget keeps
// its state by itself; the wrapper marks the page as one that a container
// that frees hidden pages must keep (isKeptAlive), and shows its child as is.
class KeepAlivePage : public QWidget {
    Q_OBJECT
public:
    explicit KeepAlivePage(QWidget* child, QWidget* parent = nullptr);
    // Makes its child inside itself: a page made elsewhere and moved in is
    // styled again, with everything it holds.
    explicit KeepAlivePage(
        const std::function<QWidget*(QWidget* parent)>& makeChild, QWidget* parent = nullptr);

    [[nodiscard]] QWidget* child() const { return m_child; }
    [[nodiscard]] static bool isKeptAlive(const QWidget* page);

private:
    QWidget* m_child;
};

} // namespace velari::screens
