#pragma once

#include "screens/kit/actions/action_menu.h"
#include "screens/kit/theme/icons.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace velari::screens {

class AppCard;

struct AnalysisHubTileFields {
    QString title;
    QString subtitle;
    Icon icon;
    QColor color;
    std::function<void()> onTap;
    std::vector<ActionMenuItem> actions;
};

// A tile that opens one analysis: icon tile, title, two lines of subtitle and
// "Open" with a forward arrow at the bottom.
class AnalysisHubTile : public QWidget {
    Q_OBJECT
public:
    explicit AnalysisHubTile(const AnalysisHubTileFields& fields, QWidget* parent = nullptr);

    [[nodiscard]] AppCard* card() const { return m_card; }

private:
    AppCard* m_card;
};

} // namespace velari::screens
