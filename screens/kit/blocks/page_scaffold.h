#pragma once

#include <QPointer>
#include <QToolButton>
#include <QWidget>

class QVBoxLayout;

namespace velari::screens {

// The frame of every page and of the main shell: the palette's background
// gradient from top to bottom, an optional app bar on top, the body, an
// optional bottom bar, and an optional side drawer that slides over the page.
class AppPageScaffold : public QWidget {
    Q_OBJECT
public:
    explicit AppPageScaffold(QWidget* body = nullptr, QWidget* parent = nullptr);

    void setBody(QWidget* body);
    void setAppBar(QWidget* appBar);
    void setBottomBar(QWidget* bottomBar);
    void setDrawer(QWidget* drawer); // nullptr removes it
    [[nodiscard]] QWidget* body() const { return m_body; }
    [[nodiscard]] QWidget* appBar() const { return m_appBar; }
    [[nodiscard]] QWidget* bottomBar() const { return m_bottomBar; }
    [[nodiscard]] QWidget* drawer() const { return m_drawer; }

    [[nodiscard]] bool hasDrawer() const { return m_drawer != nullptr; }
    void openDrawer();
    void closeDrawer();
    [[nodiscard]] bool isDrawerOpen() const;

    // The nearest scaffold that holds widget, or nullptr.
    [[nodiscard]] static AppPageScaffold* of(const QWidget* widget);

signals:
    void drawerChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void replace(QPointer<QWidget>& slot, QWidget* widget, int index, int stretch);

    QVBoxLayout* m_layout;
    QPointer<QWidget> m_appBar;
    QPointer<QWidget> m_body;
    QPointer<QWidget> m_bottomBar;
    QPointer<QWidget> m_drawer;
    QWidget* m_drawerOverlay = nullptr;
};

// The "Menu" icon button of a page's section header: shown when the page's
// scaffold, or one it stands in (a tab with a scaffold of its own inside the
// shell's), has a drawer, which it opens; otherwise an empty box of no size.
class DrawerMenuButton : public QToolButton {
    Q_OBJECT
public:
    explicit DrawerMenuButton(QWidget* parent = nullptr);

    [[nodiscard]] bool isOffered() const { return m_offered; }
    void refresh();

protected:
    bool event(QEvent* event) override;

private:
    bool m_offered = false;
};

} // namespace velari::screens
