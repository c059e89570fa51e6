#pragma once

#include "screens/kit/actions/action_menu.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QLabel;

namespace velari::screens {

class Router;

class AppCard;

struct ExpandableSectionFields {
    QString title;
    std::optional<QString> subtitle;
    QString body;
    QColor accentColor;
    bool highlighted = false;
    QString helpTopic; // a glossary topic key, or empty
    std::vector<ActionMenuItem> actions;
    Router* router = nullptr; // offers the help button of the topic
};

// An information tile that opens on a click: a dot (accent when highlighted,
// else sand), the title and subtitle, the expand icon; the body below while
// expanded. Starts collapsed.
class ExpandableSection : public QWidget {
    Q_OBJECT
public:
    explicit ExpandableSection(const ExpandableSectionFields& fields, QWidget* parent = nullptr);

    [[nodiscard]] bool isExpanded() const { return m_expanded; }
    void toggle();
    [[nodiscard]] AppCard* card() const { return m_card; }
    [[nodiscard]] QLabel* bodyLabel() const { return m_body; }
    [[nodiscard]] QLabel* subtitleLabel() const { return m_subtitle; }
    [[nodiscard]] QWidget* helpButton() const { return m_help; }
    [[nodiscard]] QColor dotColor() const { return m_dotColor; }

signals:
    void expandedChanged(bool expanded);

private:
    AppCard* m_card;
    QLabel* m_subtitle = nullptr;
    QLabel* m_body;
    QLabel* m_chevron;
    QWidget* m_help = nullptr;
    QColor m_dotColor;
    bool m_expanded = false;
};

} // namespace velari::screens
