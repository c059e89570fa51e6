/*
 * Draws the app's logo while keeping the decoding of its large picture off the UI thread. A logo
 * first looks for a pixel file beside the source that matches its box in device pixels; failing
 * that, it takes a future from a process-wide map that decodes a path once. The result is scaled,
 * kept as a pixmap and reused by later paints, and a null picture leads to the sun glyph. Writer
 * and reader of the pixel file share one header and one set of formats, so they must change
 * together. AppIconTile stands apart and loads its pixmap directly.
 */
#include "screens/kit/blocks/brand.h"

#include "app/theme/app_colors.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/icons.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cstdint>
#include <future>
#include <mutex>
#include <utility>

namespace velari::screens {

// Needs the application object to exist, since applicationDirPath() is worked out from it.
QString appIconPath()
{
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("assets/branding/app_icon.png"));
}

BrandLogo::BrandLogo(int size, Look look, QWidget* parent)
    : BrandLogo(size, std::move(look), appIconPath(), parent)
{
}

namespace {

    // The lock guards the map, not the decoding, which runs without it. Entries are keyed by the
    // path as spelled and stay for the life of the process, so a later logo gets its future from
    // the map at once.
    struct DecodedSources {
        std::mutex lock;
        QHash<QString, std::shared_future<QImage>> images;
    };

    DecodedSources& decodedSources()
    {
        static DecodedSources sources;
        return sources;
    }

    // The source is decoded once per process, off the UI thread: the first
    // logo made (the start-up screen's) starts it, and the first paint of a
    // logo waits for it, by when it is usually done.
    std::shared_future<QImage> sourceImage(const QString& path)
    {
        DecodedSources& sources = decodedSources();
        const std::lock_guard<std::mutex> guard(sources.lock);
        auto source = sources.images.find(path);
        if (source == sources.images.end()) {
            // The map is empty only before its first entry, so the routine is registered once; it
            // waits for whatever the map holds by then. The test must therefore come before the
            // insert.
            if (sources.images.isEmpty() && QCoreApplication::instance() != nullptr)
                qAddPostRoutine(finishDecodingAppIcons);
            // The async policy forces a thread of its own; the default policy could defer the
            // decoding to the first get(), which is called while painting.
            source = sources.images.insert(path, std::async(std::launch::async, [path] {
                return QImageReader(path).read();
            }).share());
        }
        // The future is copied while the lock is still held, because an insert from another thread
        // may move the entries of the hash.
        return *source;
    }

    // The application's ratio is the highest among the screens, so a logo is made sharp enough for
    // the densest one. Without a GUI application it is 1.
    qreal deviceRatio()
    {
        return qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0;
    }

    constexpr std::array<char, 8> PresizedMagic { 'V', 'L', 'R', 'L', 'O', 'G', 'O', '1' };

    // Written and read as raw memory: 8 + 3 * 4 = 20 bytes without padding, the numbers in the
    // byte order of the machine. A change of layout needs a new magic, or old files would be
    // misread.
    struct PresizedHeader {
        std::array<char, 8> magic;
        std::uint32_t width;
        std::uint32_t height;
        std::uint32_t format; // QImage::Format
    };

    // The accepted formats all take 4 bytes a pixel, which the row length in writePresizedLogo()
    // and readPresizedLogo() relies on.
    bool isPresizedFormat(QImage::Format format)
    {
        return format == QImage::Format_ARGB32 || format == QImage::Format_RGB32
            || format == QImage::Format_ARGB32_Premultiplied;
    }

    // The box in whole device pixels, or an empty size where the ratio makes
    // it fractional: no picture is kept for such a box.
    QSize boxPixels(const QSizeF& box, qreal ratio)
    {
        // A box of 28 gives 42 pixels at a ratio of 1.5 and is kept; at 1.1 it gives 30.8, which
        // rounds to 31, differs and yields the empty size.
        const QSizeF pixels = box * ratio;
        const QSize whole = pixels.toSize();
        return QSizeF(whole) == pixels ? whole : QSize();
    }

    // Tagging the pixmap with the ratio makes 42 pixels at 1.5 count as 28 logical ones, which
    // paintEvent() reckons with. A QPixmap belongs to the UI thread, so the decoding thread hands
    // over a QImage and the conversion happens here.
    QPixmap logoPixmap(QImage image, qreal ratio)
    {
        QPixmap pixmap = QPixmap::fromImage(std::move(image));
        pixmap.setDevicePixelRatio(ratio);
        return pixmap;
    }

} // namespace

// The returned future can be dropped without blocking: the map holds another copy, so this is not
// the last one, whose destructor would wait for the thread.
void startDecodingAppIcon()
{
    (void)sourceImage(appIconPath());
}

void finishDecodingAppIcons()
{
    DecodedSources& sources = decodedSources();
    // Waiting under the lock cannot deadlock, since the decoding threads never take it. A call to
    // sourceImage() from another thread blocks until the waiting is over.
    const std::lock_guard<std::mutex> guard(sources.lock);
    for (const auto& image : std::as_const(sources.images))
        image.wait();
}

QImage scaledLogo(const QImage& source, const QSize& size)
{
    return source.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QSize fittedLogoSize(const QSize& sourceSize, const QSizeF& box, qreal ratio)
{
    // A null source has an empty size, so a failed decoding comes out as an empty result, which
    // image() tests for.
    if (sourceSize.isEmpty() || box.isEmpty()) return {};
    // A 1024 by 512 source in a box of 28 at ratio 1 gives 28 by 14. A very flat one, 1000 by 10,
    // would round to 28 by 0, hence the least size of 1 by 1.
    return QSizeF(sourceSize)
        .scaled(box * ratio, Qt::KeepAspectRatio)
        .toSize()
        .expandedTo({ 1, 1 });
}

QString presizedLogoPath(const QString& sourcePath, const QSize& box)
{
    const QFileInfo source(sourcePath);
    return source.dir().filePath(QStringLiteral("%1_%2x%3.pixels")
                                     .arg(source.completeBaseName())
                                     .arg(box.width())
                                     .arg(box.height()));
}

bool writePresizedLogo(const QImage& picture, const QString& path)
{
    if (picture.isNull() || !isPresizedFormat(picture.format())) return false;
    const PresizedHeader header { PresizedMagic, std::uint32_t(picture.width()),
        std::uint32_t(picture.height()), std::uint32_t(picture.format()) };
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    bool written
        = out.write(reinterpret_cast<const char*>(&header), sizeof header) == qint64(sizeof header);
    // Rows are written one after the other without a gap, so a 28 by 28 picture makes a file of 20
    // + 28 * 28 * 4 = 3156 bytes.
    const qint64 row = qint64(picture.width()) * 4;
    for (int y = 0; written && y < picture.height(); ++y)
        written = out.write(reinterpret_cast<const char*>(picture.constScanLine(y)), row) == row;
    // Writes may still sit in the buffer, and a full disk may show only when close() flushes them,
    // so the error is asked for afterwards.
    out.close();
    return written && out.error() == QFileDevice::NoError;
}

QImage readPresizedLogo(const QString& sourcePath, const QSize& box)
{
    if (box.isEmpty()) return {};
    QFile in(presizedLogoPath(sourcePath, box));
    if (!in.open(QIODevice::ReadOnly)) return {};
    PresizedHeader header {};
    if (in.read(reinterpret_cast<char*>(&header), sizeof header) != qint64(sizeof header))
        return {};
    const auto format = static_cast<QImage::Format>(header.format);
    // The picture fits the box it is kept for.
    if (header.magic != PresizedMagic || !isPresizedFormat(format) || header.width == 0
        || header.height == 0 || header.width > std::uint32_t(box.width())
        || header.height > std::uint32_t(box.height()))
        return {};
    QImage picture(int(header.width), int(header.height), format);
    const qint64 row = qint64(picture.width()) * 4;
    // What follows the header must be exactly the pixels: a file cut short or with bytes left over
    // is turned down before any row is read.
    if (in.size() - in.pos() != row * picture.height()) return {};
    for (int y = 0; y < picture.height(); ++y)
        if (in.read(reinterpret_cast<char*>(picture.scanLine(y)), row) != row) return {};
    return picture;
}

// m_box is computed from m_look.padding, so m_look must stay declared before m_box in the class;
// imagePath is only kept here and the picture is made later.
BrandLogo::BrandLogo(int size, Look look, const QString& imagePath, QWidget* parent)
    : QWidget(parent)
    , m_look(std::move(look))
    , m_path(imagePath)
    , m_box(QRectF(0, 0, size, size).marginsRemoved(m_look.padding).size())
{
    setFixedSize(size, size);
    setAccessibleName(QStringLiteral("Velari"));
    // With size 36 and a padding of 4 the box is 28, so at ratio 1 a file named for 28x28 spares
    // the decoding. Only its existence is checked here; the reading waits for image().
    const QSize box = boxPixels(m_box, deviceRatio());
    if (box.isEmpty() || !QFileInfo::exists(presizedLogoPath(m_path, box)))
        m_source = sourceImage(m_path);
}

// The first call does the work and may block in get() until the decoding is done; later calls
// return the same pixmap. The members it fills are mutable because showsFallback() is const as
// well.
const QPixmap& BrandLogo::image() const
{
    if (m_image) return *m_image;
    const qreal ratio = deviceRatio();
    if (!m_source) {
        QImage presized = readPresizedLogo(m_path, boxPixels(m_box, ratio));
        if (!presized.isNull()) return m_image.emplace(logoPixmap(std::move(presized), ratio));
        m_source = sourceImage(m_path); // the file went: the source is decoded after all
    }
    const QImage& source = m_source->get();
    const QSize fitted = fittedLogoSize(source.size(), m_box, ratio);
    // After a failed decoding this caches a null pixmap, so the fallback is settled once and not
    // tried again at each paint.
    if (fitted.isEmpty()) return m_image.emplace(QPixmap::fromImage(source));
    return m_image.emplace(logoPixmap(scaledLogo(source, fitted), ratio));
}

void BrandLogo::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF disc = QRectF(rect());
    QPainterPath circle;
    circle.addEllipse(disc);
    // The clip cuts both the background and the picture to the disc, so the corners of a square
    // picture do not show outside it.
    painter.setClipPath(circle);
    painter.fillRect(disc, m_look.background);

    const QRectF inner = disc.marginsRemoved(m_look.padding);
    const QPixmap& logo = image();
    if (!logo.isNull()) {
        // Dividing by the ratio turns device pixels into logical ones before the fit, so a picture
        // scaled for this box is drawn at about one pixel to one.
        QSizeF fitted = (QSizeF(logo.size()) / logo.devicePixelRatio())
                            .scaled(inner.size(), Qt::KeepAspectRatio);
        const QRectF target(inner.center().x() - fitted.width() / 2,
            inner.center().y() - fitted.height() / 2, fitted.width(), fitted.height());
        painter.drawPixmap(target, logo, QRectF(logo.rect()));
    } else {
        const double glyph = width() * 0.55;
        paintIcon(painter,
            QRectF(disc.center().x() - glyph / 2, disc.center().y() - glyph / 2, glyph, glyph),
            Icons::wbSunny, QColor::fromRgb(app::BrandColor::Saffron));
    }
    if (m_look.borderWidth > 0.0) {
        painter.setClipping(false);
        const QColor ring
            = m_look.borderColor.value_or(app::withOpacity(app::BrandColor::Saffron, 0.30));
        // A pen straddles its path, so the ellipse is drawn half a pen width further in: a ring
        // 1.5 wide is inset by 0.75 and its outer edge just meets the disc's.
        const double half = m_look.borderWidth / 2.0;
        painter.setPen(QPen(ring, m_look.borderWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(disc.adjusted(half, half, -half, -half));
    }
}

BrandLogo* makeAppLogo(int size, QWidget* parent)
{
    // The padding grows with the size: a logo of 80 gets 8 on each side and leaves the picture a
    // box of 64.
    const double pad = size * 0.10;
    return new BrandLogo(size,
        BrandLogo::Look { app::withOpacity(app::BrandColor::Saffron, 0.30), 1.5,
            app::withOpacity(app::BrandColor::LightSaffron, 0.15), QMarginsF(pad, pad, pad, pad) },
        parent);
}

BrandHeader::BrandHeader(int logoSize, bool showTagline, bool stacked, QWidget* parent)
    : QWidget(parent)
{
    m_logo = new BrandLogo(logoSize,
        BrandLogo::Look { app::withOpacity(app::BrandColor::Saffron, 0.22), 1.0,
            app::withOpacity(app::BrandColor::LightSaffron, 0.12), QMarginsF(4, 4, 4, 4) },
        this);
    auto* layout
        = new QBoxLayout(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(m_logo, 0, stacked ? Qt::AlignHCenter : Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    const Qt::Alignment align = stacked ? Qt::AlignHCenter : Qt::AlignLeft;
    auto* name = makeLabel(QStringLiteral("Velari"), app::headingTextStyle(18), this);
    name->setAlignment(align);
    texts->addWidget(name);
    if (showTagline) {
        auto* tagline = makeLabel(QStringLiteral("Time intelligence for life & decisions"),
            app::bodyTextStyle(appColorsOf(this).textSecondary, 11), this);
        tagline->setAlignment(align);
        tagline->setWordWrap(true);
        tagline->setMaximumHeight(tagline->fontMetrics().lineSpacing() * 2); // two lines at most
        texts->addWidget(tagline);
    }
    // The spacer takes up spare height, which keeps the name and the tagline together.
    texts->addStretch(0);
    layout->addLayout(texts, 1);
}

AppIconTile::AppIconTile(int size, QWidget* parent)
    : AppIconTile(size, appIconPath(), parent)
{
}

// The picture is loaded here and now, on the calling thread, without the shared map or the pixel
// files.
AppIconTile::AppIconTile(int size, const QString& imagePath, QWidget* parent)
    : QWidget(parent)
    , m_image(imagePath)
{
    setFixedSize(size, size);
    setAccessibleName(QStringLiteral("Velari"));
}

void AppIconTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF tile = QRectF(rect());
    const double radius = width() * 0.22;
    QPainterPath rounded;
    rounded.addRoundedRect(tile, radius, radius);
    painter.setClipPath(rounded);
    if (!m_image.isNull()) {
        // The whole picture is mapped onto the whole tile, without the fitting to its shape that
        // BrandLogo does.
        painter.drawPixmap(tile, m_image, QRectF(m_image.rect()));
        return;
    }
    painter.fillRect(tile, app::withOpacity(app::BrandColor::LightSaffron, 0.15));
    const double glyph = width() * 0.55;
    paintIcon(painter,
        QRectF(tile.center().x() - glyph / 2, tile.center().y() - glyph / 2, glyph, glyph),
        Icons::wbSunny, QColor::fromRgb(app::BrandColor::Saffron));
}

} // namespace velari::screens

#include "moc_brand.cpp"
