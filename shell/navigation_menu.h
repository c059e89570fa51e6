#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QWidget>

#include <vector>

#include "screens/kit/theme/icons.h"
#include "shell/shell_namespace.h"

namespace velari::shell {

// The tools the drawer menu opens.
enum class ShellTool { helpGuides, calculators, prashna, numerology, marriageMuhurta, lalKitab };

// One entry of the drawer menu: an icon, a title and an optional subtitle;
// the selected entry has a saffron icon on a light saffron rounded background.
class NavigationMenuEntry : public QAbstractButton {
    Q_OBJECT
public:
    NavigationMenuEntry(screens::Icon icon, const QString& title, const QString& subtitle,
        std::optional<QColor> iconColor = std::nullopt, QWidget* parent = nullptr);

    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    screens::Icon m_icon;
    QString m_subtitle;
    std::optional<QColor> m_iconColor;
    bool m_selected = false;
    bool m_hovered = false;
};

// The side drawer of narrow windows: the brand, "Quick action" (New Kundli),
// "Main" (the six tabs, the selected one highlighted) and "Tools". It only
// reports what was chosen; the shell closes the drawer and acts.
class NavigationMenu : public QWidget {
    Q_OBJECT
public:
    explicit NavigationMenu(int selectedTab, QWidget* parent = nullptr);

    void setSelectedTab(int index);
    [[nodiscard]] NavigationMenuEntry* newKundliEntry() const { return m_newKundli; }
    [[nodiscard]] NavigationMenuEntry* tabEntry(int index) const;
    [[nodiscard]] NavigationMenuEntry* toolEntry(ShellTool tool) const;

signals:
    void newKundliRequested();
    void tabRequested(int index);
    void toolRequested(velari::shell::ShellTool tool);

private:
    NavigationMenuEntry* m_newKundli = nullptr;
    std::vector<NavigationMenuEntry*> m_tabs;
    std::vector<NavigationMenuEntry*> m_tools;
};

} // namespace velari::shell
