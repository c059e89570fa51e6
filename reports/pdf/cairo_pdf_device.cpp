/*
 * Writes a PDF through cairo and Pango from what a QPainter draws. CairoPdfDevice is the paint
 * device and passes its work to CairoPdfEngine, which records the painter's state in updateState()
 * and applies it afresh around each drawing. Text arrives in two ways: drawTextItem() has Pango
 * shape it, while drawShapedLine() places glyphs that are already shaped and falls back to Pango
 * if their face can't be matched. The file grows in memory; the caller separates pages with
 * newPage() and takes the bytes from finish() once drawing is over. Layouts, fonts and image
 * surfaces are cached along the way.
 */
#include "reports/pdf/cairo_pdf_device.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPixmap>
#include <QTextItem>

#include <cairo-pdf.h>
#include <hb.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace velari::reports::pdf {

namespace {

    // Cairo's write callback. The closure is the engine's m_bytes, and cairo hands over the file
    // piece by piece in order, so appending is enough. The array has to outlive the surface.
    cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length)
    {
        static_cast<QByteArray*>(closure)->append(
            reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
        return CAIRO_STATUS_SUCCESS;
    }

    // Replaces cairo's matrix and does not multiply into it. The values go over in the order shown
    // because both libraries compute x as m11*x + m21*y + dx; the perspective part of a QTransform
    // is not carried over.
    void setMatrix(cairo_t* cr, const QTransform& t)
    {
        cairo_matrix_t m;
        cairo_matrix_init(&m, t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy());
        cairo_set_matrix(cr, &m);
    }

    // Adds to cairo's current path under the matrix in force, and neither clears it first nor
    // closes it.
    void appendPath(cairo_t* cr, const QPainterPath& path)
    {
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element& e = path.elementAt(i);
            switch (e.type) {
            case QPainterPath::MoveToElement:
                cairo_move_to(cr, e.x, e.y);
                break;
            case QPainterPath::LineToElement:
                cairo_line_to(cr, e.x, e.y);
                break;
            case QPainterPath::CurveToElement: {
                // Qt stores a cubic curve as three elements: the first control point, then the
                // second and the end point as data. With a curve at element 4, elements 5 and 6
                // are read here and the loop goes on at 7.
                const QPainterPath::Element& c2 = path.elementAt(i + 1);
                const QPainterPath::Element& end = path.elementAt(i + 2);
                cairo_curve_to(cr, e.x, e.y, c2.x, c2.y, end.x, end.y);
                i += 2;
                break;
            }
            case QPainterPath::CurveToDataElement:
                break;
            }
        }
    }

    // The glyphs of a Devanagari run with one text cluster per word, so that
    // the PDF maps each word's glyphs to its whole text. Drawn cluster by
    // cluster as Pango does, a word's clusters are placed where their glyphs
    // are, and a vowel sign or anusvara drawn over the end of one cluster
    // leaves what looks like a gap to a text extractor, which then splits
    // the word. Returns false, drawing nothing, when the run cannot be
    // mapped so (a glyph out of text order, or one Pango draws as a box).
    bool showRunByWords(
        cairo_t* cr, const char* layoutText, const PangoGlyphItem& run, double x, double baseline)
    {
        const PangoItem* item = run.item;
        const PangoGlyphString* glyphs = run.glyphs;
        if (item->analysis.level % 2 != 0) return false; // right to left
        const char* text = layoutText + item->offset;
        const int length = item->length;
        // Words and the spaces between them, as byte ranges of the run.
        std::vector<std::pair<int, int>> words;
        // A space is a range of its own: "ab c" gives 0 to 2, 2 to 3 and 3 to 4. Searching by byte
        // cannot cut a character, since no byte of a multi-byte UTF-8 character equals a space.
        for (int b = 0; b < length;) {
            int e = b + 1;
            if (text[b] != ' ')
                while (e < length && text[e] != ' ')
                    ++e;
            words.emplace_back(b, e);
            b = e;
        }
        std::vector<cairo_glyph_t> placed;
        std::vector<cairo_text_cluster_t> clusters(words.size(), cairo_text_cluster_t {});
        // The ranges cover the run without gaps, so the byte counts add up to its length, as cairo
        // requires of clusters.
        for (std::size_t w = 0; w < words.size(); ++w)
            clusters[w].num_bytes = words[w].second - words[w].first;
        std::size_t word = 0;
        for (int i = 0; i < glyphs->num_glyphs; ++i) {
            const PangoGlyphInfo& g = glyphs->glyphs[i];
            const double advance = g.geometry.width / double(PANGO_SCALE);
            if (g.glyph & PANGO_GLYPH_UNKNOWN_FLAG) return false;
            // An empty glyph is not drawn or counted, but its advance below still moves the pen.
            if (g.glyph != PANGO_GLYPH_EMPTY) {
                const int at = glyphs->log_clusters[i]; // from the run's first byte
                // The word index only moves forward. With words at 0 to 9, 9 to 10 and 10 to 16, a
                // glyph at byte 10 selects the third; a later one at byte 6 then lies before that
                // word and the run is refused.
                while (word < words.size() && at >= words[word].second)
                    ++word;
                if (word == words.size() || at < words[word].first) return false;
                // The offsets shift this glyph alone; the next one starts from the advance.
                placed.push_back({ g.glyph, x + g.geometry.x_offset / double(PANGO_SCALE),
                    baseline + g.geometry.y_offset / double(PANGO_SCALE) });
                ++clusters[word].num_glyphs;
            }
            x += advance;
        }
        // Cairo is first touched here, after all glyphs have passed, so a refused run can still be
        // drawn the ordinary way from the same place.
        cairo_set_scaled_font(
            cr, pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(item->analysis.font)));
        cairo_show_text_glyphs(cr, text, length, placed.data(), static_cast<int>(placed.size()),
            clusters.data(), static_cast<int>(clusters.size()), cairo_text_cluster_flags_t {});
        return true;
    }

    // The layout's one line drawn with its baseline's left end at origin.
    void showLayoutLine(cairo_t* cr, PangoLayout* layout, double originX, double originY)
    {
        const char* text = pango_layout_get_text(layout);
        PangoLayoutIter* iter = pango_layout_get_iter(layout);
        const double baseline = originY;
        do {
            PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
            // Pango marks the end of a line with a null run. Here continue jumps to the loop's
            // condition, so the iterator still moves on.
            if (!run) continue;
            PangoRectangle logical;
            pango_layout_iter_get_run_extents(iter, nullptr, &logical);
            // Pango measures in units of 1/PANGO_SCALE from the layout's left edge: with a scale
            // of 1024, a run at 2048 starts 2 units right of the origin.
            const double x = originX + logical.x / double(PANGO_SCALE);
            // Devanagari goes word by word if it can. Other scripts, and runs that
            // showRunByWords() refuses, are drawn by Pango with its own clusters.
            if (run->item->analysis.script == PANGO_SCRIPT_DEVANAGARI
                && showRunByWords(cr, text, *run, x, baseline))
                continue;
            cairo_move_to(cr, x, baseline);
            pango_cairo_show_glyph_item(cr, text, run);
        } while (pango_layout_iter_next_run(iter));
        pango_layout_iter_free(iter);
    }

    // The colour's alpha and the painter's opacity multiply: half of a half-transparent colour is
    // drawn at 0.25.
    void setColor(cairo_t* cr, const QColor& color, double opacity)
    {
        cairo_set_source_rgba(
            cr, color.redF(), color.greenF(), color.blueF(), color.alphaF() * opacity);
    }

} // namespace

// QPainter's calls turned into cairo's: the state QPainter hands over is kept
// here and applied to each drawing, with the clip kept in page coordinates.
class CairoPdfEngine : public QPaintEngine {
public:
    CairoPdfEngine(double widthPt, double heightPt, const PdfInformation& information)
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
        // The surface keeps the address of m_bytes and writes there for as long as it lives, which
        // is one reason the engine cannot be copied.
        m_surface = cairo_pdf_surface_create_for_stream(appendBytes, &m_bytes, widthPt, heightPt);
        // Has to be settled before anything is drawn on the surface.
        cairo_pdf_surface_restrict_to_version(m_surface, CAIRO_PDF_VERSION_1_5);
        const auto meta = [this](cairo_pdf_metadata_t key, const QString& value) {
            // An empty value is skipped, so the file does not carry a blank field.
            if (!value.isEmpty())
                cairo_pdf_surface_set_metadata(m_surface, key, value.toUtf8().constData());
        };
        meta(CAIRO_PDF_METADATA_TITLE, information.title);
        meta(CAIRO_PDF_METADATA_AUTHOR, information.author);
        meta(CAIRO_PDF_METADATA_SUBJECT, information.subject);
        meta(CAIRO_PDF_METADATA_CREATOR, information.creator);
        m_cr = cairo_create(m_surface);
        m_context = pango_cairo_create_context(m_cr);
        // Outlines as designed: the widths measured for the layout are the
        // ones drawn.
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(m_context, options);
        cairo_font_options_destroy(options);
        // Goes with the options above: rounded positions would shift glyphs away from the measured
        // widths.
        pango_context_set_round_glyph_positions(m_context, FALSE);
    }

    ~CairoPdfEngine() override
    {
        clearLayouts();
        // A null entry records a face that did not match and holds nothing to release.
        for (auto& [font, scaled] : m_fonts)
            if (scaled) cairo_scaled_font_destroy(scaled);
        if (m_context) g_object_unref(m_context);
        if (m_cr) cairo_destroy(m_cr);
        // The document's surface may write its last page as it goes: the
        // images' pixels outlive it.
        if (m_surface) cairo_surface_destroy(m_surface);
        releaseImages();
    }

    CairoPdfEngine(const CairoPdfEngine&) = delete;
    CairoPdfEngine& operator=(const CairoPdfEngine&) = delete;

    // Ends the current page, and what is drawn next goes on a fresh one. The cairo context and the
    // caches carry over.
    void newPage() { cairo_show_page(m_cr); }

    // Closes the document and returns its bytes. Nothing may be drawn afterwards.
    QByteArray finish()
    {
        // Finishing writes out what cairo still holds, including image data, so the pixels can be
        // let go only after this line.
        cairo_surface_finish(m_surface);
        releaseImages();
        // A cairo surface remembers an error once it has one, so this one check also finds a
        // failure from an earlier write to it.
        const cairo_status_t status = cairo_surface_status(m_surface);
        if (status != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error(
                std::string("Could not write the PDF: ") + cairo_status_to_string(status));
        return m_bytes;
    }

    // Starts from the painter's default state but leaves the cairo surface alone, so a second
    // painter adds to the same document.
    bool begin(QPaintDevice*) override
    {
        resetState();
        return cairo_status(m_cr) == CAIRO_STATUS_SUCCESS;
    }

    // The end of painting does not end the document: that is left to finish().
    bool end() override { return true; }

    Type type() const override { return PdfWriterEngineType; }

    void updateState(const QPaintEngineState& state) override
    {
        const DirtyFlags flags = state.state();
        // Only the flagged parts are valid in the state object. The transform comes before the
        // clips because clipTo() maps the path with m_transform.
        if (flags & DirtyTransform) m_transform = state.transform();
        if (flags & DirtyPen) m_pen = state.pen();
        if (flags & DirtyBrush) m_brush = state.brush();
        if (flags & DirtyOpacity) m_opacity = state.opacity();
        // Read before the clip itself, since clipTo() switches clipping on when it sets a new one.
        if (flags & DirtyClipEnabled) m_clipEnabled = state.isClipEnabled();
        if (flags & DirtyClipPath) clipTo(state.clipPath(), state.clipOperation());
        if (flags & DirtyClipRegion) {
            QPainterPath path;
            path.addRegion(state.clipRegion());
            clipTo(path, state.clipOperation());
        }
    }

    void drawPath(const QPainterPath& path) override
    {
        beginDrawing();
        appendPath(m_cr, path);
        // The fill is allowed for any path; whether there is one is up to the brush.
        fillAndStroke(
            path.fillRule() == Qt::OddEvenFill ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING,
            true);
        endDrawing();
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        // Guards the read of the first point below.
        if (count < 1) return;
        beginDrawing();
        cairo_move_to(m_cr, points[0].x(), points[0].y());
        for (int i = 1; i < count; ++i)
            cairo_line_to(m_cr, points[i].x(), points[i].y());
        // A polyline stays open and unfilled; the other modes are closed and may be filled.
        if (mode != PolylineMode) cairo_close_path(m_cr);
        fillAndStroke(mode == OddEvenMode ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING,
            mode != PolylineMode);
        endDrawing();
    }

    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override
    {
        drawImage(target, pixmap.toImage(), source, Qt::AutoColor);
    }

    void drawImage(const QRectF& target, const QImage& image, const QRectF& source,
        Qt::ImageConversionFlags) override
    {
        // Rounds the source outwards to whole pixels and cuts it to the image. A source from 0.4
        // to 10.6 becomes the pixels 0 to 11; one wholly outside the image leaves nothing to draw.
        const QRect part = source.toAlignedRect().intersected(image.rect());
        if (part.isEmpty() || target.isEmpty()) return;
        // A whole image is passed on as it is, because its cache key is what finds the surface
        // again on the next drawing.
        cairo_surface_t* surface = surfaceOf(part == image.rect() ? image : image.copy(part));
        beginDrawing();
        cairo_translate(m_cr, target.x(), target.y());
        // From here on one unit is one source pixel: 200 pixels drawn 50 points wide are scaled by
        // 0.25.
        cairo_scale(m_cr, target.width() / part.width(), target.height() / part.height());
        cairo_set_source_surface(m_cr, surface, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(m_cr), CAIRO_FILTER_GOOD);
        cairo_rectangle(m_cr, 0, 0, part.width(), part.height());
        // Keeps the paint within the picture's rectangle, where smoothing could soften the edge.
        // The clip goes away with the state saved by beginDrawing().
        cairo_clip(m_cr);
        // An image has no source colour to carry the opacity, so it is given here.
        cairo_paint_with_alpha(m_cr, m_opacity);
        endDrawing();
    }

    void drawTextItem(const QPointF& origin, const QTextItem& item) override
    {
        const QString text = item.text();
        if (text.isEmpty()) return;
        beginDrawing();
        // Tells Pango about the matrix just set by beginDrawing(), so it must come after that call
        // and before the layout is used.
        pango_cairo_update_context(m_cr, m_context);
        PangoLayout* layout = layoutFor(text, item.font());
        // As in QPainter, text takes the pen's colour and not the brush's.
        setColor(m_cr, m_pen.color(), m_opacity);
        if (pango_layout_get_line_count(layout) == 1) {
            showLayoutLine(m_cr, layout, origin.x(), origin.y());
        } else {
            // The painter gives the baseline, but Pango draws a whole layout from its top left
            // corner, so the first line's baseline is taken off. With y at 100 and a baseline of
            // 12, drawing starts at 88.
            const double baseline = pango_layout_get_baseline(layout) / double(PANGO_SCALE);
            cairo_move_to(m_cr, origin.x(), origin.y() - baseline);
            pango_cairo_show_layout(m_cr, layout);
        }
        endDrawing();
    }

    // Draws with the transform, clip, colour and opacity of the given pen and ignores the state
    // kept from QPainter. The save and restore keep all of it from leaking into later drawings.
    void drawShapedLine(const QPointF& origin, const ShapedLine& line, const ShapedLinePen& pen)
    {
        cairo_save(m_cr);
        // The clip is added before the line's transform is set, so its path is read in page
        // coordinates.
        cairo_identity_matrix(m_cr);
        if (pen.clip) {
            appendPath(m_cr, *pen.clip);
            cairo_set_fill_rule(m_cr,
                pen.clip->fillRule() == Qt::OddEvenFill ? CAIRO_FILL_RULE_EVEN_ODD
                                                        : CAIRO_FILL_RULE_WINDING);
            cairo_clip(m_cr);
        }
        setMatrix(m_cr, pen.transform);
        cairo_new_path(m_cr);
        setColor(m_cr, pen.color, pen.opacity);
        for (const ShapedGlyphs& run : line) {
            if (run.glyphs.isEmpty() || run.font == nullptr) continue;
            cairo_scaled_font_t* font = scaledFontFor(*run.font);
            // No matching face: the run is shaped again from its text, and the rest of the line
            // carries on as usual.
            if (font == nullptr) {
                showFallback(run, origin);
                continue;
            }
            cairo_set_scaled_font(m_cr, font);
            showGlyphs(run, origin);
        }
        cairo_restore(m_cr);
    }

private:
    // The text shaped in the font, kept for the document: a report prints
    // the same names, signs and dates in many rows and on every page's
    // header and footer. A layout notices a change of the context's matrix
    // itself and shapes again.
    PangoLayout* layoutFor(const QString& text, const QFont& font)
    {
        QStringList families = font.families();
        if (families.isEmpty()) families << font.family();
        // QFont reports a pixel size of -1 when it was set in points. The two can stand in for
        // each other because the device reports 72 dots per inch, where 12 points are 12 pixels.
        const double size = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
        return layoutFor(text, families, font.weight(), font.italic(), size);
    }

    PangoLayout* layoutFor(
        const QString& text, const QStringList& families, int weight, bool italic, double size)
    {
        // The fields are joined with U+001F so that they cannot run into each other, and the size
        // has 17 digits so that two different doubles never share a key.
        const QString key = families.join(QLatin1Char(',')) + u'\x1f' + QString::number(weight)
            + u'\x1f' + QString::number(italic) + u'\x1f' + QString::number(size, 'g', 17) + u'\x1f'
            + text;
        if (const auto found = m_layouts.find(key); found != m_layouts.end()) return found->second;
        // At the limit all layouts are dropped, not just the oldest. A returned layout belongs to
        // the cache and may go at a later call, so use it at once and do not release it.
        if (m_layouts.size() >= MaxKeptLayouts) clearLayouts();
        PangoLayout* layout = pango_layout_new(m_context);
        PangoFontDescription* description = descriptionOf(families, weight, italic, size);
        pango_layout_set_font_description(layout, description);
        // The layout has taken its own copy of the description.
        pango_font_description_free(description);
        const QByteArray utf8 = text.toUtf8();
        // The length is in UTF-8 bytes, not characters; Pango copies the text, so the local array
        // may go.
        pango_layout_set_text(layout, utf8.constData(), static_cast<int>(utf8.size()));
        m_layouts.emplace(key, layout);
        return layout;
    }

    // The caller frees the result. Pango tries the comma-separated families from left to right.
    static PangoFontDescription* descriptionOf(
        const QStringList& families, int weight, bool italic, double size)
    {
        PangoFontDescription* description = pango_font_description_new();
        pango_font_description_set_family(
            description, families.join(QLatin1Char(',')).toUtf8().constData());
        // The weight is used as it comes, without conversion, and only held within 100 to 1000: 50
        // becomes 100.
        pango_font_description_set_weight(
            description, static_cast<PangoWeight>(std::clamp(weight, 100, 1000)));
        pango_font_description_set_style(
            description, italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
        // An absolute size is in device units, so no resolution is applied to it: with PANGO_SCALE
        // at 1024, size 9 is passed as 9216.
        pango_font_description_set_absolute_size(description, size * PANGO_SCALE);
        return description;
    }

    // The glyphs with their text: one cluster per character, or one for all.
    void showGlyphs(const ShapedGlyphs& run, const QPointF& origin)
    {
        std::vector<cairo_glyph_t> glyphs(static_cast<std::size_t>(run.glyphs.size()));
        for (qsizetype i = 0; i < run.glyphs.size(); ++i) {
            // A missing position counts as zero, which puts the glyph at the line's origin.
            const QPointF at = origin + run.positions.value(i);
            glyphs[static_cast<std::size_t>(i)] = { run.glyphs[i], at.x(), at.y() };
        }
        const int count = static_cast<int>(glyphs.size());
        // Without text the glyphs are drawn with no clusters to tie them to characters.
        if (run.text.isEmpty()) {
            cairo_show_glyphs(m_cr, glyphs.data(), count);
            return;
        }
        const QByteArray utf8 = run.text.toUtf8();
        std::vector<cairo_text_cluster_t> clusters;
        // The lengths are checked as well as the flag, because each character is about to be
        // paired with one glyph.
        if (run.oneToOne && run.text.size() == run.glyphs.size()) {
            clusters.reserve(glyphs.size());
            // Each cluster is one glyph and the UTF-8 length of its character: 1 byte for "A", 2
            // for U+00E9, 3 for U+0905. This goes by UTF-16 units, so a one-to-one run must hold
            // no surrogate pairs, which take 4 bytes together.
            for (const QChar c : run.text)
                clusters.push_back({ c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 ? 2 : 3, 1 });
        } else {
            // When characters and glyphs do not pair up, say three characters shaped into two
            // glyphs, the whole run becomes one cluster.
            clusters.push_back({ static_cast<int>(utf8.size()), count });
        }
        // The clusters' bytes and glyphs must add up to the totals passed here; otherwise cairo
        // puts the context in an error state and draws nothing more.
        cairo_show_text_glyphs(m_cr, utf8.constData(), static_cast<int>(utf8.size()), glyphs.data(),
            count, clusters.data(), static_cast<int>(clusters.size()),
            cairo_text_cluster_flags_t {});
    }

    // A run whose face the writer could not open as the layout's: its text
    // shaped here, from its first glyph's place.
    void showFallback(const ShapedGlyphs& run, const QPointF& origin)
    {
        // A run with glyphs but no text gives Pango nothing to shape, so it is left out.
        if (run.text.isEmpty()) return;
        pango_cairo_update_context(m_cr, m_context);
        PangoLayout* layout = layoutFor(run.text, QStringList { run.font->family },
            run.font->weight, run.font->italic, run.font->pixelSize);
        // Only the first position is used; the glyphs after it follow Pango's own advances.
        const QPointF at = origin + run.positions.value(0);
        showLayoutLine(m_cr, layout, at.x(), at.y());
    }

    // The face pango opens for the font, when it is the very face the
    // layout shaped with (the same 'head' table); null when it is not, as
    // when another font file of that name comes first for fontconfig.
    cairo_scaled_font_t* scaledFontFor(const ShapedFont& font)
    {
        // A null found here is an answer too: a face that did not match is not loaded and compared
        // again.
        if (const auto found = m_fonts.find(&font); found != m_fonts.end()) return found->second;
        // The entry is made now, as null, so the early return below also remembers the failure.
        // The reference stays valid because nothing else is added to the map before it is set.
        cairo_scaled_font_t*& scaled = m_fonts[&font];
        pango_cairo_update_context(m_cr, m_context);
        PangoFontDescription* description
            = descriptionOf(QStringList { font.family }, font.weight, font.italic, font.pixelSize);
        PangoFont* loaded = pango_context_load_font(m_context, description);
        pango_font_description_free(description);
        if (loaded == nullptr) return scaled;
        // The blob is a reference of our own and is released below; the HarfBuzz font and face
        // belong to the Pango font and are not.
        hb_blob_t* head = hb_face_reference_table(
            hb_font_get_face(pango_font_get_hb_font(loaded)), HB_TAG('h', 'e', 'a', 'd'));
        unsigned int length = 0;
        const char* data = hb_blob_get_data(head, &length);
        // An empty table on the layout's side never counts as a match, or two missing tables would
        // compare equal. The comparison reads the blob's bytes without copying, so it has to come
        // before the blob is released.
        const bool same = !font.head.isEmpty()
            && QByteArray::fromRawData(data, static_cast<qsizetype>(length)) == font.head;
        hb_blob_destroy(head);
        // Takes a reference of its own, which keeps the scaled font alive once the Pango font is
        // released; the destructor gives it back.
        if (same)
            scaled = cairo_scaled_font_reference(
                pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(loaded)));
        g_object_unref(loaded);
        return scaled;
    }

    // A surface over the image's own pixels, in a format cairo reads: kept,
    // with the pixels, until the document is written, since cairo reads them
    // only when it writes the page, and a surface freed before would make it
    // copy them first. The same picture drawn again is the same surface, and
    // so one image in the file.
    cairo_surface_t* surfaceOf(const QImage& image)
    {
        // Qt gives copies that share the same pixels the same cache key, so a logo passed by value
        // on each page is found here.
        if (const auto found = m_images.find(image.cacheKey()); found != m_images.end())
            return found->second.second;
        // The two Qt formats chosen have the same memory layout as the cairo formats below:
        // premultiplied alpha where there is some, and an unused byte where there is none.
        const bool alpha = image.hasAlphaChannel();
        QImage pixels = image.convertToFormat(
            alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        // The surface borrows the pixels. constBits() is used because bits() could detach the
        // image; the cast is there because cairo asks for a pointer to non-const data.
        cairo_surface_t* surface
            = cairo_image_surface_create_for_data(const_cast<uchar*>(pixels.constBits()),
                alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, pixels.width(), pixels.height(),
                static_cast<int>(pixels.bytesPerLine()));
        // Moving the image hands over its buffer without relocating it, so the surface's pointer
        // stays good. The key is that of the image passed in, not of the converted one, as that is
        // what the next lookup will have.
        m_images.emplace(image.cacheKey(), std::make_pair(std::move(pixels), surface));
        return surface;
    }

    // Destroys the surfaces before clear() frees the pixels they point to. The destructor calls it
    // again after finish() and then finds an empty map.
    void releaseImages()
    {
        for (auto& [key, kept] : m_images)
            cairo_surface_destroy(kept.second);
        m_images.clear();
    }

    // The map holds one reference per layout, given back here, so pointers from layoutFor() are
    // dead afterwards.
    void clearLayouts()
    {
        for (auto& [key, layout] : m_layouts)
            g_object_unref(layout);
        m_layouts.clear();
    }

    void resetState()
    {
        m_transform = QTransform();
        m_pen = QPen();
        m_brush = QBrush();
        m_opacity = 1.0;
        m_clipEnabled = false;
        m_hasClip = false;
        m_clip = QPainterPath();
    }

    void clipTo(const QPainterPath& path, Qt::ClipOperation operation)
    {
        // Drops the clip altogether, which differs from a clip that is kept but switched off
        // through m_clipEnabled.
        if (operation == Qt::NoClip) {
            m_hasClip = false;
            m_clip = QPainterPath();
            return;
        }
        // Mapped with the transform in force now, so a later change of transform does not move a
        // clip already set.
        const QPainterPath onPage = m_transform.map(path);
        // Intersecting needs something to intersect with: the first clip is taken whole. A clip
        // from 0 to 100 followed by one from 50 to 150 leaves 50 to 100.
        m_clip = operation == Qt::IntersectClip && m_hasClip ? m_clip.intersected(onPage) : onPage;
        m_hasClip = true;
        m_clipEnabled = true;
    }

    // Pairs with endDrawing(): each call saves a cairo state that must be restored, or the clip
    // and matrix would carry over to later drawings.
    void beginDrawing()
    {
        cairo_save(m_cr);
        cairo_identity_matrix(m_cr);
        if (m_hasClip && m_clipEnabled) {
            // The stored clip is already in page coordinates, so it is applied under the identity
            // matrix, before the painter's transform is set.
            appendPath(m_cr, m_clip);
            cairo_set_fill_rule(m_cr,
                m_clip.fillRule() == Qt::OddEvenFill ? CAIRO_FILL_RULE_EVEN_ODD
                                                     : CAIRO_FILL_RULE_WINDING);
            cairo_clip(m_cr);
        }
        setMatrix(m_cr, m_transform);
        cairo_new_path(m_cr);
    }

    void endDrawing() { cairo_restore(m_cr); }

    // Works on cairo's current path, fills before it strokes so that the outline lies on top, and
    // leaves no path behind.
    void fillAndStroke(cairo_fill_rule_t rule, bool fill)
    {
        const bool filled = fill && m_brush.style() != Qt::NoBrush;
        const bool stroked = m_pen.style() != Qt::NoPen && m_pen.brush().style() != Qt::NoBrush;
        if (filled) {
            // Patterns and gradients are not drawn by the report: their colour stands in.
            setColor(m_cr, m_brush.color(), m_opacity);
            cairo_set_fill_rule(m_cr, rule);
            // A plain cairo_fill() would use up the path that the stroke still needs.
            if (stroked)
                cairo_fill_preserve(m_cr);
            else
                cairo_fill(m_cr);
        }
        if (!stroked) {
            // With neither fill nor stroke the path is still there and would join the next shape.
            cairo_new_path(m_cr);
            return;
        }
        // A pen of width 0 is drawn 1 unit wide, in the units of the current transform.
        const double width = m_pen.widthF() > 0 ? m_pen.widthF() : 1.0;
        cairo_set_line_width(m_cr, width);
        switch (m_pen.capStyle()) {
        case Qt::SquareCap:
            cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_SQUARE);
            break;
        case Qt::RoundCap:
            cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
            break;
        default:
            cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_BUTT);
            break;
        }
        switch (m_pen.joinStyle()) {
        case Qt::BevelJoin:
            cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_BEVEL);
            break;
        case Qt::RoundJoin:
            cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
            break;
        default:
            cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_MITER);
            // Qt measures the limit from the join to the tip, cairo over the whole miter, which is
            // twice as long: Qt's 2 becomes 4. The floor of 1 is the smallest ratio a miter can
            // have.
            cairo_set_miter_limit(m_cr, std::max(1.0, 2.0 * m_pen.miterLimit()));
            break;
        }
        if (m_pen.style() != Qt::SolidLine) {
            std::vector<double> dashes;
            // Qt gives dashes in multiples of the pen's width, cairo wants lengths: the pattern 4,
            // 2 with a pen of 2 becomes 8, 4. The offset is scaled the same way.
            for (const qreal d : m_pen.dashPattern())
                dashes.push_back(d * width);
            cairo_set_dash(
                m_cr, dashes.data(), static_cast<int>(dashes.size()), m_pen.dashOffset() * width);
        }
        // Set only now, as the fill above used the brush's colour.
        setColor(m_cr, m_pen.color(), m_opacity);
        cairo_stroke(m_cr);
    }

    // The file so far, appended to by cairo while the surface lives; complete once finish() has
    // run.
    QByteArray m_bytes;
    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cr = nullptr;
    PangoContext* m_context = nullptr;
    static constexpr std::size_t MaxKeptLayouts = 8192;
    std::unordered_map<QString, PangoLayout*> m_layouts;
    // By the layout's fonts, which live for the process; null: not the same face.
    std::unordered_map<const ShapedFont*, cairo_scaled_font_t*> m_fonts;
    // By the drawn image's cache key: its pixels as cairo reads them, and their surface.
    std::unordered_map<qint64, std::pair<QImage, cairo_surface_t*>> m_images;

    // The painter's state as last reported by updateState(), applied by beginDrawing() and the
    // drawing methods.
    QTransform m_transform;
    QPen m_pen;
    QBrush m_brush;
    double m_opacity = 1.0;
    bool m_clipEnabled = false;
    bool m_hasClip = false;
    QPainterPath m_clip; // in page coordinates
};

CairoPdfDevice::CairoPdfDevice(double widthPt, double heightPt, const PdfInformation& information)
    : m_width(widthPt)
    , m_height(heightPt)
    , m_engine(std::make_unique<CairoPdfEngine>(widthPt, heightPt, information))
{
}

// Defined here, where the engine's full type is known, as deleting it through the unique pointer
// requires.
CairoPdfDevice::~CairoPdfDevice() = default;

void CairoPdfDevice::newPage()
{
    m_engine->newPage();
}

QByteArray CairoPdfDevice::finish()
{
    return m_engine->finish();
}

void CairoPdfDevice::drawShapedLine(
    const QPointF& origin, const ShapedLine& line, const ShapedLinePen& pen)
{
    m_engine->drawShapedLine(origin, line, pen);
}

QPaintEngine* CairoPdfDevice::paintEngine() const
{
    return m_engine.get();
}

// Qt asks here for the page's size and resolution. At 72 dots per inch one painter unit is one
// point. Results are whole numbers, cut and not rounded: a width of 612 points is 215.9 mm and is
// reported as 215.
int CairoPdfDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return static_cast<int>(m_width);
    case PdmHeight:
        return static_cast<int>(m_height);
    case PdmWidthMM:
        return static_cast<int>(m_width * 25.4 / 72.0);
    case PdmHeightMM:
        return static_cast<int>(m_height * 25.4 / 72.0);
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 72;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
    }
    return 0;
}

} // namespace velari::reports::pdf

// The module's entry point (CreatePdfWriterFunction): nothing may unwind into
// the loader, which reads null as a writer that could not be made.
extern "C" __attribute__((visibility("default"))) velari::reports::pdf::PdfWriterDevice*
velari_create_pdf_writer(
    double widthPt, double heightPt, const velari::reports::pdf::PdfInformation* information)
{
    if (information == nullptr) return nullptr;
    try {
        // The caller owns the returned device. The information is passed on by reference from the
        // pointer checked above.
        return new velari::reports::pdf::CairoPdfDevice(widthPt, heightPt, *information);
    } catch (...) {
        // A C entry point: nothing may unwind into the loader.
        return nullptr;
    }
}
// Stops the build if this signature and the type the loader calls it through ever differ; a symbol
// looked up by name has no such check at run time.
static_assert(std::is_same_v<decltype(&velari_create_pdf_writer),
    velari::reports::pdf::CreatePdfWriterFunction>);
