/*
 * Turns dasha periods, KP lords, the annual chart and today's transits, all calculated beforehand,
 * into lists of PDF elements. Each section function reads the same const ReportBodyContext, picks
 * its content by the report's depth and pushes elements in the order they appear on the page. An
 * empty list means that the section is left out, heading included; Vimshottari differs in keeping
 * its heading without data. The current dasha card joins the helpers: elapsedFraction feeds both
 * the progress bar and the percentage printed under it.
 */
#include "reports/kundli/report_later_sections.h"

#include "engine/dasha/dasha_tables.h"
#include "engine/interpretation/narrative.h"
#include "reports/format/report_formats.h"
#include "reports/kundli/report_blocks.h"
#include "reports/kundli/report_data_lines.h"
#include "reports/kundli/report_pdf_style.h"
#include "reports/kundli/report_text.h"
#include "reports/pdf/elements.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velari::reports {

using namespace pdf;

namespace {

    QString dmy(const engine::CivilDateTime& dateTime)
    {
        return QString::fromStdString(formatDateDmy(dateTime));
    }

    // A track the width it is given, with the elapsed part over it.
    class ProgressBar final : public Element {
    public:
        // Clamped so that the fill can neither run past the track nor get a negative width.
        explicit ProgressBar(double fraction)
            : m_fraction(std::clamp(fraction, 0.0, 1.0))
        {
        }
        // The bar asks for no width of its own; paint fills whatever rectangle it receives.
        [[nodiscard]] double naturalWidth() const override { return 0; }
        // The same height is written into both rectangles in paint, so the three have to change
        // together.
        [[nodiscard]] double heightFor(double) const override { return 10; }
        void paint(QPainter& painter, const QRectF& rect) const override
        {
            // A rectangle without width would draw nothing, so a fixed width takes its place.
            const double width = rect.width() > 0 ? rect.width() : 523;
            const QRectF track(rect.x(), rect.y(), width, 10);
            // The saved state brings back the pen, brush, render hint and clip, so that whatever
            // is painted next is not cut to this track.
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor::fromRgb(ReportPdfStyle::border));
            painter.drawRoundedRect(track, 5, 5);
            painter.setClipRect(track, Qt::IntersectClip);
            painter.setBrush(QColor::fromRgb(ReportPdfStyle::primary));
            // The fill starts at the track's left edge: on a track 500 wide, a fraction of 0.25
            // paints 125.
            painter.drawRoundedRect(QRectF(track.x(), track.y(), width * m_fraction, 10), 5, 5);
            painter.restore();
        }
        // The bar leaves nothing in the text dump; the card's own text line states the same share
        // as a percentage.
        void dump(TextDump&, double) const override { }

    private:
        double m_fraction;
    };

    // The cells follow the lord, start, end order of the headers they are used with, and the
    // periods keep the order they come in.
    std::vector<QStringList> periodRows(const std::vector<engine::DashaPeriod>& periods)
    {
        std::vector<QStringList> rows;
        for (const auto& p : periods)
            rows.push_back({ qs(p.lord), dmy(p.start), dmy(p.end) });
        return rows;
    }

} // namespace

// The enum's value is the index into the names, so their order must follow the enum's. A value
// past the fifth name gives an empty string instead of reading beyond the array.
QString dashaLevelName(engine::DashaLevel level)
{
    static const char* const Names[] = { "Maha", "Antar", "Pratyantar", "Sookshma", "Praana" };
    const auto index = static_cast<std::size_t>(level);
    return index < std::size(Names) ? QString::fromLatin1(Names[index]) : QString();
}

// The share of a period that has passed, from 0 to 1, by date alone: in a period from 1 to 11
// January, any hour of 4 January gives 3 / 10 = 0.3. A "now" before the start gives 0 and one
// after the end gives 1.
double elapsedFraction(const engine::CivilDateTime& start, const engine::CivilDateTime& end,
    const engine::CivilDateTime& now)
{
    // Whole calendar days, so that a change of summer time loses none.
    const auto total = wholeDaysBetween(start.date(), end.date());
    // A period that starts and ends on one date, or ends before it starts, counts as not begun.
    // This also keeps the division from a zero divisor and the clamp from an upper bound below its
    // lower one.
    if (total < 1) return 0;
    const auto elapsed
        = std::clamp<std::int64_t>(wholeDaysBetween(start.date(), now.date()), 0, total);
    return static_cast<double>(elapsed) / static_cast<double>(total);
}

// ProgressBar is local to this file, so others get it as a plain element.
ElementPtr dashaProgressBar(double fraction)
{
    return std::make_shared<ProgressBar>(fraction);
}

ElementPtr currentDashaCard(const engine::DashaPeriod& maha,
    const std::optional<engine::DashaPeriod>& antar, const engine::CivilDateTime& now)
{
    // The body's one "now": the card and the running chain read the same moment.
    const double fraction = elapsedFraction(maha.start, maha.end, now);
    // Rounds to the nearest whole percent: 0.296 becomes 29.6, then 30.1 with the half added, and
    // shows as 30. From 0.995 on, the card can thus read 100% before the period has ended.
    const int percent = static_cast<int>(std::floor(fraction * 100 + 0.5));
    std::vector<ElementPtr> children {
        pdfText(QStringLiteral("Vimshottari Maha: ") + qs(maha.lord), cardTitleStyle()),
        spacer(6),
        dashaProgressBar(fraction),
        spacer(4),
        pdfText(dmy(maha.start) + QStringLiteral(" - ") + dmy(maha.end) + QStringLiteral(" | ")
                + QString::number(percent) + QStringLiteral("% elapsed"),
            smallMutedStyle()),
    };
    // The maha lines stand without an antar; its spacer goes in with it, so no gap is left when
    // there is none.
    if (antar) {
        children.push_back(spacer(6));
        children.push_back(
            pdfText(QStringLiteral("Antar: ") + qs(antar->lord) + QStringLiteral(" (")
                    + dmy(antar->start) + QStringLiteral(" - ") + dmy(antar->end) + u')',
                smallMutedStyle()));
    }
    BoxStyle style;
    style.fill = QColor::fromRgb(ReportPdfStyle::tint);
    style.border = QColor::fromRgb(ReportPdfStyle::border);
    style.borderWidth = 1;
    style.radius = 6;
    style.padding = QMarginsF(12, 12, 12, 12);
    return box(column(std::move(children)), style);
}

// The card and the running chain appear at every depth. The full report adds the tables of maha
// and antar periods under their own headings, the middle depth adds the maha table alone, and the
// summary adds neither.
std::vector<ElementPtr> vimshottariSection(const ReportBodyContext& c)
{
    std::vector<ElementPtr> out { sectionHeading(
        c.assets(), "Vimshottari Dasha", "dasha", QStringLiteral("Is Samay Dasha")) };
    // Without maha periods (a chart without a Moon) the heading stands alone.
    if (!c.currentMaha) return out;
    out.push_back(currentDashaCard(*c.currentMaha, c.currentAntar, c.now));
    // One row for each level of the chain, in the chain's order; an empty chain leaves out the
    // spacer as well as the table.
    if (!c.runningChain.empty()) {
        std::vector<QStringList> rows;
        for (const auto& p : c.runningChain)
            rows.push_back({ dashaLevelName(p.level), qs(p.lord), dmy(p.start), dmy(p.end) });
        out.push_back(spacer(8));
        out.push_back(pdfTable({ "Level", "Lord", "Start", "End" }, rows));
    }
    // The antar heading dereferences currentMaha, which the early return above has already
    // checked.
    if (c.full()) {
        out.push_back(headingBlock(QStringLiteral("Vimshottari Maha Dasha")));
        out.push_back(pdfTable({ "Lord", "Start", "End" }, periodRows(c.mahas)));
        out.push_back(headingBlock(QStringLiteral("Vimshottari Antar (") + qs(c.currentMaha->lord)
            + QStringLiteral(" Maha)")));
        out.push_back(pdfTable({ "Lord", "Start", "End" }, periodRows(c.antars)));
    } else if (!c.summary()) {
        out.push_back(spacer(8));
        out.push_back(pdfTable({ "Maha Lord", "Start", "End" }, periodRows(c.mahas)));
    }
    return out;
}

// The middle depth gets the summary lines alone; the full report follows them with a maha table
// for each system, in the order addOtherDashas stored them.
std::vector<ElementPtr> otherDashaSections(const ReportBodyContext& c)
{
    std::vector<ElementPtr> out;
    const KundliReportData& d = *c.data;
    if (c.summary() || !d.otherDashas) return out;
    // Without lines the title is dropped too, so it never stands over nothing.
    if (const QStringList lines = otherDashaSummaryLines(*d.otherDashas); !lines.isEmpty())
        out.push_back(titledLines(QStringLiteral("Other Dasha Systems"), lines));
    if (!c.full()) return out;
    // The heading goes in before the rows are known: a system without maha periods shows its
    // heading and no table.
    for (const ReportDashaTable& table : *d.otherDashas) {
        out.push_back(headingBlock(otherDashaTitle(table.system)));
        std::vector<QStringList> rows;
        for (const auto& p : table.mahas)
            rows.push_back({ qs(engine::dashaLordName(p.lord)), dmy(p.start), dmy(p.end) });
        if (!rows.empty()) out.push_back(pdfTable({ "Lord", "Start", "End" }, rows));
    }
    return out;
}

// ---- KP, Varshaphal and Gochar ---------------------------------------------

std::vector<ElementPtr> kpSection(const ReportBodyContext& c)
{
    // An empty list of planets means that KP was not calculated, so the ascendant is not looked at
    // either.
    const KundliReportData& d = *c.data;
    if (c.summary() || d.kp.empty()) return {};
    std::vector<ElementPtr> out { sectionHeading(c.assets(), "KP System", "chart") };
    if (d.kpAscendantDeg)
        out.push_back(keyValueRow(QStringLiteral("KP Lagna (Rashi)"),
            qs(engine::rashiDegreeWithSanskrit(*d.kpAscendantDeg))));
    std::vector<QStringList> rows;
    // The length is passed along with the bytes, so the conversion does not depend on a
    // terminating null.
    for (const auto& p : d.kp)
        rows.push_back({ QString::fromUtf8(p.name().data(), qsizetype(p.name().size())),
            qs(p.lords.sign), qs(p.lords.nakshatra), qs(p.lords.subLord), qs(p.lords.subSubLord) });
    out.push_back(pdfTable({ "Graha", "Rashi", "Nakshatra", "Sub", "Sub-Sub" }, rows));
    return out;
}

// The depth is not tested for the section as a whole: addKpAndVarshaphal leaves the year unset in
// a summary, and that alone keeps the section out.
std::vector<ElementPtr> varshaphalSection(const ReportBodyContext& c)
{
    const KundliReportData& d = *c.data;
    if (!d.varshaphal) return {};
    const auto& year = *d.varshaphal;
    std::vector<ElementPtr> out {
        // The contents find the section whatever its year.
        sectionHeading(c.assets(), QStringLiteral("Varshaphal ") + QString::number(year.year),
            "dasha", std::nullopt, QStringLiteral("Varshaphal")),
        keyValueRow(QStringLiteral("Muntha Bhava"),
            QStringLiteral("Bhava ") + QString::number(year.munthaHouse)),
        keyValueRow(QStringLiteral("Muntha Rashi"),
            QString::fromStdString(rashiWithSanskrit(year.munthaSign))),
        keyValueRow(QStringLiteral("Varshesh"), qs(year.lagnaLord)),
        keyValueRow(QStringLiteral("Varshaphal Lagna"),
            QString::fromStdString(
                rashiWithSanskrit(signNameOfLongitude(year.annualChart.houses.ascendant)))),
    };
    // The detail lines belong to the full report and take the kundli's clock, on which the
    // instants they print are dated.
    if (c.full())
        for (const QString& line : varshaphalDetailLines(year, d.clock))
            out.push_back(pdfText(line, smallMutedStyle()));
    // This list sets the order of the table's rows. A planet without an entry in the annual chart
    // loses its row, and Rahu and Ketu are not listed.
    static constexpr engine::Planet Order[] = { engine::Planet::sun, engine::Planet::moon,
        engine::Planet::mercury, engine::Planet::venus, engine::Planet::mars,
        engine::Planet::jupiter, engine::Planet::saturn };
    std::vector<QStringList> rows;
    for (const auto planet : Order)
        if (const auto* p = year.annualChart.planetEntry(planet))
            rows.push_back({ QString::fromUtf8(engine::displayName(planet).data()),
                QString::fromUtf8(signNameOfLongitude(p->longitude()).data()),
                QString::number(p->house) });
    out.push_back(spacer(4));
    out.push_back(pdfTable({ "Graha", "Rashi", "Bhava" }, rows));
    return out;
}

// Two failures are told apart: failed transits replace the whole section with a note, while a
// failed Gochar Phal puts its note under its own heading and leaves the table and the Sade Sati
// line in place.
std::vector<ElementPtr> gocharSection(const ReportBodyContext& c)
{
    const KundliReportData& d = *c.data;
    const bool failed = d.hasFailed(ReportSection::transits);
    // Transits that are unset without a recorded failure were not asked for, so not even the
    // heading is shown.
    if (!d.transits && !failed) return {};
    std::vector<ElementPtr> out { sectionHeading(
        c.assets(), "Gochar (Transits Today)", "graha", QStringLiteral("Gochar")) };
    // This return has to come before the first use of d.transits, which addTransits leaves unset
    // when the calculation fails.
    if (failed) {
        out.push_back(sectionFailedNote());
        return out;
    }
    if (!c.summary() && !d.transits->rows.empty()) {
        std::vector<QStringList> rows;
        for (const auto& row : d.transits->rows)
            rows.push_back(transitCells(row, d.locale));
        out.push_back(pdfTable({ "Graha", "Gochar Rashi", "Bhava from Lagna" }, rows));
    }
    out.push_back(spacer(4));
    // The Sade Sati line is printed at every depth; its second argument is false in the summary
    // and true otherwise.
    out.push_back(pdfText(sadeSatiLine(d.transits->sadeSati, !c.summary(), d.locale), bodyStyle()));
    if (d.hasFailed(ReportSection::gocharPhal)) {
        out.push_back(headingBlock(QStringLiteral("Gochar Phal (Interpretation)")));
        out.push_back(sectionFailedNote());
    } else if (d.gocharPhal && !d.gocharPhal->empty()) {
        out.push_back(titledLines(QStringLiteral("Gochar Phal (Interpretation)"),
            gocharPhalLines(*d.gocharPhal, d.locale)));
    }
    return out;
}

} // namespace velari::reports
