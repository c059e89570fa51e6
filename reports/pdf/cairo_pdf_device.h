#pragma once

#include "reports/pdf/pdf_writer.h"

#include <QByteArray>

#include <memory>

namespace velari::reports::pdf {

class CairoPdfEngine;

// A paint device of A4-like pages that QPainter draws into and cairo writes
// as PDF: paths and images as they are painted, images losslessly, and text
// with each cluster's characters kept, so that a reader that extracts,
// searches or reads aloud the text gets what the page shows, also for
// ligatures, conjuncts and reordered matras. The kit's texts arrive shaped
// by Qt's layout (drawShapedLine); what QPainter draws as text itself is
// shaped here by pango. One unit is one point.
// Built into the module velari_pdf_writer only, which the reports reach
// through pdf_writer.h's openPdfWriter().
class CairoPdfDevice final : public PdfWriterDevice {
public:
    CairoPdfDevice(double widthPt, double heightPt, const PdfInformation& information);
    ~CairoPdfDevice() override;
    CairoPdfDevice(const CairoPdfDevice&) = delete;
    CairoPdfDevice& operator=(const CairoPdfDevice&) = delete;

    void newPage() override;
    // Throws std::runtime_error when cairo reports a failure.
    [[nodiscard]] QByteArray finish() override;
    void drawShapedLine(
        const QPointF& origin, const ShapedLine& line, const ShapedLinePen& pen) override;

    [[nodiscard]] QPaintEngine* paintEngine() const override;

protected:
    [[nodiscard]] int metric(PaintDeviceMetric metric) const override;

private:
    double m_width;
    double m_height;
    std::unique_ptr<CairoPdfEngine> m_engine;
};

} // namespace velari::reports::pdf
