#pragma once

#include "screens/kit/theme/icons.h"

#include <QString>
#include <QWidget>

#include <vector>

class QAbstractButton;
class QButtonGroup;
class QVBoxLayout;

// The side rail of wide windows and the bottom bar of narrow ones.
namespace velari::screens {

struct NavigationDestination {
    Icon icon;
    Icon selectedIcon;
    QString label;
};

// White side rail, 80 wide (200 extended): the optional header, the
// destinations (selected: saffron icon and semi-bold label on a light
// saffron indicator; each shows its label as a tooltip), then the optional
// footer at the bottom.
class NavigationRail : public QWidget {
    Q_OBJECT
public:
    explicit NavigationRail(std::vector<NavigationDestination> destinations, bool extended = true,
        QWidget* parent = nullptr);

    void setHeader(QWidget* header);
    void setFooter(QWidget* footer);
    void setSelectedIndex(int index);
    [[nodiscard]] int selectedIndex() const { return m_selected; }
    [[nodiscard]] QAbstractButton* destinationButton(int index) const;

signals:
    void destinationSelected(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* m_column;
    std::vector<QAbstractButton*> m_buttons;
    int m_selected = -1;
    QWidget* m_header = nullptr;
    QWidget* m_footer = nullptr;
};

// White bottom bar of narrow windows: the destinations side by side, icon
// over label, the selected one on a light saffron indicator.
class NavigationBar : public QWidget {
    Q_OBJECT
public:
    explicit NavigationBar(
        std::vector<NavigationDestination> destinations, QWidget* parent = nullptr);

    void setSelectedIndex(int index);
    [[nodiscard]] int selectedIndex() const { return m_selected; }
    [[nodiscard]] QAbstractButton* destinationButton(int index) const;

signals:
    void destinationSelected(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<QAbstractButton*> m_buttons;
    int m_selected = -1;
};

} // namespace velari::screens
