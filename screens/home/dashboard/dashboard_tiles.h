#pragma once

#include "screens/kit/theme/icons.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QGridLayout;
class QLabel;

namespace velari::screens {

class AppCard;
class FlowLayout;

// The dashboard's greeting: the logo, "Velari" over the greeting, the
// tagline, and chips of today's date, the default city and the kundli count.
class HomeHeader : public QWidget {
    Q_OBJECT
public:
    explicit HomeHeader(QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;

    // greeting: as homeGreeting gives it; chips: the date, the city (when
    // set) and the count, in that order.
    void setTexts(const QString& greeting, const QStringList& chips);
    [[nodiscard]] QString greeting() const;
    [[nodiscard]] QStringList chipTexts() const;

private:
    QLabel* m_greeting;
    QWidget* m_chipBox;
    FlowLayout* m_chips;
    QStringList m_chipTexts;
};

// "Create Your Kundli": a tap or "Create kundli" opens the wizard, "Go to
// Kundli list" the Kundli tab.
[[nodiscard]] AppCard* makeCreateKundliCard(
    std::function<void()> onCreate, std::function<void()> onList, QWidget* parent = nullptr);

// A tile that asks for a kundli where the forecast cards would stand.
[[nodiscard]] AppCard* makeCreateKundliPromptTile(Icon icon, const QString& title,
    const QString& subtitle, std::function<void()> onTap, QWidget* parent = nullptr);

// "Yearly forecast <year>" with "<name> · Varshaphal & key transits".
[[nodiscard]] AppCard* makeForecastTeaserTile(
    int year, const QString& name, std::function<void()> onTap, QWidget* parent = nullptr);
// Sets the year and the name of a tile made by makeForecastTeaserTile.
void setForecastTeaserTexts(AppCard* tile, int year, const QString& name);

// One quick action of the grid.
struct QuickAction {
    Icon icon;
    QString title;
    QString subtitle;
    QColor color;
    std::function<void()> onTap;
};

// The eight quick actions: 4 columns on wide windows, else 2, 12 apart.
class QuickActionGrid : public QWidget {
    Q_OBJECT
public:
    explicit QuickActionGrid(std::vector<QuickAction> actions, QWidget* parent = nullptr);

    void setColumns(int columns);
    [[nodiscard]] int columns() const { return m_columns; }
    [[nodiscard]] const std::vector<AppCard*>& tiles() const { return m_tiles; }

private:
    QGridLayout* m_grid;
    std::vector<AppCard*> m_tiles;
    int m_columns = 0;
};

} // namespace velari::screens
