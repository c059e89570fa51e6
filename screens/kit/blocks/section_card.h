#pragma once

#include "screens/kit/actions/action_menu.h"
#include "screens/kit/theme/icons.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace velari::screens {

class Router;

class AppCard;

struct SectionCardFields {
    QString title;
    std::optional<QString> subtitle;
    Icon icon;
    QColor color;
    std::vector<ActionMenuItem> actions;
    QString helpKey; // a glossary topic key, or empty
    Router* router = nullptr; // offers the help button of the topic
};

// A titled card grouping the content of one topic: icon and title in the
// section colour, optional subtitle, then the children (addChild) in order.
class SectionCard : public QWidget {
    Q_OBJECT
public:
    explicit SectionCard(const SectionCardFields& fields, QWidget* parent = nullptr);

    void addChild(QWidget* child);
    [[nodiscard]] QVBoxLayout* children() const { return m_children; }
    [[nodiscard]] AppCard* card() const { return m_card; }
    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    [[nodiscard]] QLabel* subtitleLabel() const { return m_subtitle; }
    [[nodiscard]] QWidget* helpButton() const { return m_help; }

private:
    AppCard* m_card;
    QLabel* m_title;
    QLabel* m_subtitle = nullptr;
    QWidget* m_help = nullptr;
    QVBoxLayout* m_children;
};

} // namespace velari::screens
