#pragma once

#include <QWidget>

namespace velari::screens {

// Wraps a page of a lazy container (the shell's tab stack, a paged view) so
// that it keeps its state while another page is shown. Widgets are never
// torn down when hidden, so keeping alive means the container must not
// delete it: containers of this kit check isKeptAlive before freeing a page.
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
