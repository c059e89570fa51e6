#pragma once

#include "screens/kit/theme/icons.h"

#include <QColor>
#include <QString>
#include <QWidget>

class QLabel;

namespace velari::screens {

class Router;

struct SectionHeaderFields {
    QString title;
    QString subtitle;
    Icon icon;
    QColor color;
    QWidget* trailing = nullptr; // placed at the end of the row
    QString helpKey; // a glossary topic key, or empty
    bool withMenuButton = false; // lead with the drawer's "Menu" button
    Router* router = nullptr; // offers the help button of the topic
};

// The heading of a tab or page: [menu button] icon tile, title over subtitle,
// [help button] [trailing].
class SectionHeader : public QWidget {
    Q_OBJECT
public:
    explicit SectionHeader(const SectionHeaderFields& fields, QWidget* parent = nullptr);

    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    [[nodiscard]] QLabel* subtitleLabel() const { return m_subtitle; }
    [[nodiscard]] QWidget* helpButton() const { return m_help; }

private:
    QLabel* m_title;
    QLabel* m_subtitle;
    QWidget* m_help = nullptr;
};

} // namespace velari::screens
