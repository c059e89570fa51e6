#pragma once

#include "app/profile/kundli_profile.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;

namespace velari::screens {

class AppCard;
class Router;

// A chooser row's two lines: the name, then the birth date and place.
[[nodiscard]] QString kundliChoiceText(const app::KundliProfile& profile);

// The chooser sheet's content: the partner's title, a search over names and
// places, and the matching saved kundlis in their saved order. The row of
// the current choice is tinted in the partner's colour and checked.
class KundliChooser : public QWidget {
    Q_OBJECT
public:
    using OnChosen = std::function<void(const app::KundliProfile&)>;

    KundliChooser(const QString& title, const QColor& accent,
        std::vector<app::KundliProfile> profiles, std::optional<std::string> currentId,
        OnChosen onChosen, QWidget* parent = nullptr);

    [[nodiscard]] QLineEdit* searchEdit() const { return m_search; }
    [[nodiscard]] QListWidget* list() const { return m_list; }
    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    // The ids of the rows shown, in order, and the highlighted row (or -1).
    [[nodiscard]] std::vector<std::string> shownIds() const;
    [[nodiscard]] int highlightedRow() const;
    void choose(int row);

private:
    void refill();

    QColor m_accent;
    std::vector<app::KundliProfile> m_profiles;
    std::vector<app::KundliProfile> m_shown;
    std::optional<std::string> m_currentId;
    OnChosen m_onChosen;
    QLabel* m_title;
    QLineEdit* m_search;
    QListWidget* m_list;
};

// One partner's saved-kundli choice: a field-like box with the partner's
// label over "Choose a kundli" or the chosen name in the partner's colour.
// A tap opens the chooser; the menu offers "Open kundli" while one is chosen.
class KundliPickerCard : public QWidget {
    Q_OBJECT
public:
    KundliPickerCard(const QString& label, const QColor& accent, Router& router,
        std::function<std::vector<app::KundliProfile>()> profiles,
        std::function<void(const app::KundliProfile&)> onChosen, QWidget* parent = nullptr);

    void setChoice(const std::optional<app::KundliProfile>& profile);
    [[nodiscard]] QString valueText() const;
    // Opens the chooser sheet; returns it so tests can drive it.
    KundliChooser* openChooser();
    [[nodiscard]] AppCard* card() const { return m_card; }

private:
    QString m_label;
    QColor m_accent;
    Router& m_router;
    std::function<std::vector<app::KundliProfile>()> m_profiles;
    std::function<void(const app::KundliProfile&)> m_onChosen;
    std::optional<app::KundliProfile> m_choice;
    AppCard* m_card;
    QWidget* m_box;
    QLabel* m_value;
};

} // namespace velari::screens
