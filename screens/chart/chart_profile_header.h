#pragma once

#include "app/profile/cast_kundli_fwd.h"
#include "app/profile/kundli_profile.h"
#include "engine/chart/vedic_chart_fwd.h"
#include "screens/kit/theme/icons.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <vector>

class QLabel;

namespace velari::screens {

class ElidedLabel;

class AppCard;

// One key fact of the header: an icon, a small muted label over the value in
// the chip's colour, on that colour at 8 % with an edge at 22 %.
class HeaderChip : public QWidget {
    Q_OBJECT
public:
    HeaderChip(Icon icon, const QString& label, const QString& value, const QColor& color,
        QWidget* parent = nullptr);

    [[nodiscard]] QString label() const { return m_label; }
    [[nodiscard]] QString value() const { return m_value; }
    [[nodiscard]] QColor color() const { return m_color; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Icon m_icon;
    QString m_label;
    QString m_value;
    QColor m_color;
};

// The identity card of a kundli on the Charts tab: the avatar with the
// name's initial, the name, the birth date-time with the UTC offset, the
// place, and the chips Lagna, Moon, Nakshatra and Dasha. utcOffsetMinutes is
// the offset the chart uses (the stored one, or the estimate when none).
class ChartProfileHeader : public QWidget {
    Q_OBJECT
public:
    ChartProfileHeader(const app::KundliProfile& profile, const engine::VedicChart& chart,
        int utcOffsetMinutes, bool use24HourTime, QWidget* parent = nullptr);
    // The birth line at the birth offset the kundli was cast with.
    ChartProfileHeader(const app::CastKundli& cast, bool use24HourTime, QWidget* parent = nullptr);

    [[nodiscard]] QString avatarText() const;
    [[nodiscard]] QString nameText() const;
    [[nodiscard]] QString birthLineText() const;
    [[nodiscard]] QString placeText() const;
    [[nodiscard]] const std::vector<HeaderChip*>& chips() const { return m_chips; }

private:
    QLabel* m_avatar;
    ElidedLabel* m_name;
    QLabel* m_birthLine;
    QLabel* m_place;
    std::vector<HeaderChip*> m_chips;
};

} // namespace velari::screens
