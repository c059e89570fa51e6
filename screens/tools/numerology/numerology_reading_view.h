#pragma once

#include "screens/kit/navigation/screen_services.h"
#include "screens/tools/numerology/numerology_reading.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

namespace velari::screens {

class CopyShareBar;
class ExpandableSection;
class LoShuGridView;
class NumerologyNumberTile;
class Router;
class SectionHeader;

// The whole reading of one calculation: the header with copy and share, the
// number tiles, the core numbers, life guidance, the personal year and month,
// and the Lo Shu grid.
class NumerologyReadingView : public QWidget {
    Q_OBJECT
public:
    NumerologyReadingView(const NumerologyReading& reading, const ScreenServices& services,
        QWidget* parent = nullptr);

    [[nodiscard]] const NumerologyReading& reading() const { return m_reading; }
    [[nodiscard]] SectionHeader* header() const { return m_header; }
    [[nodiscard]] CopyShareBar* copyBar() const { return m_copyBar; }
    [[nodiscard]] QString copyLabel() const { return m_copyLabel; }
    [[nodiscard]] QString copyText() const { return m_copyText; }
    [[nodiscard]] LoShuGridView* loShuGrid() const { return m_loShu; }
    [[nodiscard]] const std::vector<NumerologyNumberTile*>& tiles() const { return m_tiles; }
    // Every expandable section, in order.
    [[nodiscard]] const std::vector<ExpandableSection*>& sections() const { return m_sections; }
    // The section whose title starts with prefix, or nullptr.
    [[nodiscard]] ExpandableSection* section(const QString& titlePrefix) const;
    [[nodiscard]] const QStringList& sectionTitles() const { return m_sectionTitles; }
    // The lines under "Upcoming personal years".
    [[nodiscard]] const QStringList& upcomingLines() const { return m_upcoming; }

private:
    ExpandableSection* addSection(QWidget* parent, const QString& title, const QString& body,
        const QColor& colour, bool highlighted = false);

    NumerologyReading m_reading;
    const app::Clock& m_clock;
    Router* m_router;
    QString m_copyLabel;
    QString m_copyText;
    SectionHeader* m_header = nullptr;
    CopyShareBar* m_copyBar = nullptr;
    LoShuGridView* m_loShu = nullptr;
    std::vector<NumerologyNumberTile*> m_tiles;
    std::vector<ExpandableSection*> m_sections;
    QStringList m_sectionTitles;
    QStringList m_upcoming;
};

} // namespace velari::screens
