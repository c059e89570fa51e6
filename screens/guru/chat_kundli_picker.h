#pragma once

#include "app/profile/kundli_profile.h"
#include "engine/ephemeris/enums.h"

#include <QToolButton>

#include <functional>
#include <optional>
#include <vector>

class QMenu;

namespace velari::screens {

// The first grapheme of the trimmed name, upper-cased; "?" for a blank name.
[[nodiscard]] QString kundliInitial(const QString& name);

// The top bar's switch of the kundli the chat reads: a badge with the
// initial, the name and an arrow; its menu lists the recent kundlis, then
// all others, each with its place and a check mark on the selected one.
class ChatKundliPicker : public QToolButton {
    Q_OBJECT

public:
    ChatKundliPicker(std::vector<app::KundliProfile> profiles,
        std::optional<app::KundliProfile> selected, std::vector<app::KundliProfile> recent,
        engine::InterpretationLocale locale, QWidget* parent = nullptr);

    // The menu as it opens now.
    [[nodiscard]] QMenu* buildMenu();
    [[nodiscard]] QString label() const { return m_label; }
    [[nodiscard]] QString initial() const { return m_initial; }
    [[nodiscard]] QSize sizeHint() const override;

signals:
    void kundliChosen(const app::KundliProfile& profile);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<app::KundliProfile> m_profiles;
    std::optional<app::KundliProfile> m_selected;
    std::vector<app::KundliProfile> m_recent;
    engine::InterpretationLocale m_locale;
    QString m_label;
    QString m_initial;
};

} // namespace velari::screens
