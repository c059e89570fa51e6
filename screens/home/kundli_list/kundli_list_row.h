#pragma once

#include "app/profile/kundli_profile.h"
#include "screens/kit/navigation/screen_services.h"

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QToolButton;

namespace velari::screens {

class AppCard;

// The first character of the name in upper case, or "?" for an empty name.
[[nodiscard]] QString avatarInitial(const std::string& name);

// One saved kundli as a card: accent bar, avatar, name, birth date and time,
// place and notes, and an overflow menu with "Edit" and "Delete". A tap opens
// it; a right click or long press opens its whole action menu. Without
// onMatch the row offers no "Match".
class KundliListRow : public QWidget {
    Q_OBJECT
public:
    // use24HourTime: the controller's clock setting for the birth time.
    // services: "Export JSON"'s clock and error texts.
    KundliListRow(const ScreenServices& services, app::KundliProfile profile, bool use24HourTime,
        std::function<void()> onOpen, std::function<void(const QString& menuId)> onMenuSelected,
        std::function<void()> onMatch = {}, QWidget* parent = nullptr);

    [[nodiscard]] const app::KundliProfile& profile() const { return m_profile; }
    [[nodiscard]] AppCard* card() const { return m_card; }
    [[nodiscard]] QToolButton* overflowButton() const { return m_overflow; }
    [[nodiscard]] QLabel* avatarLabel() const { return m_avatar; }
    [[nodiscard]] QLabel* nameLabel() const { return m_name; }
    [[nodiscard]] QLabel* notesLabel() const { return m_notes; } // nullptr without notes

private:
    void showOverflowMenu();

    ScreenServices m_services;
    app::KundliProfile m_profile;
    bool m_use24HourTime;
    std::function<void(const QString&)> m_onMenuSelected;
    AppCard* m_card;
    QLabel* m_avatar;
    QLabel* m_name;
    QLabel* m_notes = nullptr;
    QToolButton* m_overflow;
};

} // namespace velari::screens
