#pragma once

#include "app/errors/user_facing_error.h"
#include "reports/pdf/shaped_text.h"

#include <QByteArray>
#include <QColor>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QString>
#include <QTransform>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace velari::reports::pdf {

// What the PDF's document information dictionary carries.
struct PdfInformation {
    QString title;
    QString author;
    QString subject;
    QString creator;
};

// What a painter draws a shaped line with.
struct ShapedLinePen {
    QTransform transform; // to the page
    QColor color;
    double opacity = 1;
    std::optional<QPainterPath> clip; // on the page; none: unclipped
};

// A paint device of pages that QPainter draws into and that ends as PDF
// bytes. One unit is one point. The writer itself lives in a module of its own
// (cairo_pdf_device.h), opened the first time a PDF is made, so that the
// libraries it draws with are not loaded by a start that makes no PDF.
class PdfWriterDevice : public QPaintDevice {
public:
    ~PdfWriterDevice() override = default;

    // Ends the current page and starts the next one.
    virtual void newPage() = 0;
    // Ends the document; the PDF's bytes. Throws std::runtime_error when the
    // writer reports a failure.
    [[nodiscard]] virtual QByteArray finish() = 0;
    // Draws a line that Qt's layout already shaped, with its top-left corner
    // at origin, in the painter's state as it stands (passed in whole, since
    // a painter hands its state to the engine only with its own drawing
    // calls). Glyphs whose font the writer cannot open as the same face are
    // drawn from their text instead.
    virtual void drawShapedLine(
        const QPointF& origin, const ShapedLine& line, const ShapedLinePen& pen)
        = 0;
};

// The type of the writer's paint engine, by which a painter tells that its
// device is a PdfWriterDevice.
inline constexpr auto PdfWriterEngineType = static_cast<QPaintEngine::Type>(QPaintEngine::User + 1);

// The module's one entry point: a new writer of pages widthPt by heightPt, or
// null when it could not be made. Never throws.
using CreatePdfWriterFunction
    = PdfWriterDevice* (*)(double widthPt, double heightPt, const PdfInformation* information);
inline constexpr const char* CreatePdfWriterSymbol = "velari_create_pdf_writer";
// The module's file, beside the program (the CMake target velari_pdf_writer).
inline constexpr const char* PdfWriterModuleFile = "libvelari_pdf_writer.so";

// The writer's module could not be opened: what() is said to the user as it
// is; detail() is the loader's own reason, for a log.
class PdfWriterUnavailableError : public app::UserFacingError {
public:
    explicit PdfWriterUnavailableError(std::string detail);
    [[nodiscard]] const std::string& detail() const { return m_detail; }

private:
    std::string m_detail;
};

// The factory of the module in folder, opened now and kept open for the
// process. Throws PdfWriterUnavailableError when the file is missing, is not a
// module, or lacks the entry point.
[[nodiscard]] CreatePdfWriterFunction loadPdfWriterModule(const std::filesystem::path& folder);

// A new writer from the module beside the running program, opened on the
// first call. Throws PdfWriterUnavailableError when it cannot be opened, and
// std::runtime_error when it gives no writer.
[[nodiscard]] std::unique_ptr<PdfWriterDevice> openPdfWriter(
    double widthPt, double heightPt, const PdfInformation& information);

} // namespace velari::reports::pdf
