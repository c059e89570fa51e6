/*
 * Keeps a picture of the window's first frame in a file and draws it until the shell is in. The
 * file is a fixed header, the program's id, then the bare pixel rows; the reader checks the
 * header's limits and the length left before it makes an image, and answers any failure with an
 * empty result. The key is compared in a separate step, keptFrameFor, so the file can be read
 * before the window's size is known.
 */
#include "shell/first_frame_cache.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QtGlobal>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace velari::shell {

namespace {

    // A change to the file's layout needs other bytes here, or files kept in the old layout would
    // still pass this check.
    constexpr std::array<char, 8> Magic { 'V', 'L', 'R', 'F', 'R', 'M', '0', '1' };
    // Larger than any screen: a header that claims more is damaged.
    constexpr int MaxSide = 16384;
    // The writer refuses a longer id too, so the reader's limit does not turn away a file the
    // writer made.
    constexpr int MaxProgramBytes = 1024;

    // Copied to and from the file as raw memory in the machine's own byte order: 8 + 4 × 4 = 24
    // bytes. The order and types of the fields are therefore the file format.
    struct Header {
        std::array<char, 8> magic;
        std::uint32_t width;
        std::uint32_t height;
        std::uint32_t format; // QImage::Format
        std::uint32_t programBytes;
    };

    bool isKeptFormat(QImage::Format format)
    {
        // Both formats take 4 bytes a pixel, which the size sums in the reader and the writer rely
        // on.
        return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
    }

} // namespace

FirstFrameKey firstFrameKey(const QSize& pixels)
{
    // The path comes from the application object, so a key can be made only once that exists;
    // reading the file needs no key.
    const QFileInfo program(QCoreApplication::applicationFilePath());
    const QByteArray id = QFile::encodeName(program.absoluteFilePath()) + '\n'
        + QByteArray::number(program.size()) + '\n'
        + QByteArray::number(program.lastModified().toMSecsSinceEpoch()) + '\n' + qVersion();
    return { pixels, id };
}

KeptFrameFile readKeptFrameFile(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return {};
    Header header {};
    if (in.read(reinterpret_cast<char*>(&header), sizeof header) != qint64(sizeof header))
        return {};
    const auto format = static_cast<QImage::Format>(header.format);
    // The sides are checked while still unsigned, so the conversions to int below cannot overflow.
    if (header.magic != Magic || !isKeptFormat(format) || header.width == 0 || header.height == 0
        || header.width > MaxSide || header.height > MaxSide
        || header.programBytes > MaxProgramBytes)
        return {};
    KeptFrameFile kept;
    kept.key.pixels = QSize(int(header.width), int(header.height));
    kept.key.program = in.read(int(header.programBytes));
    if (kept.key.program.size() != qsizetype(header.programBytes)) return {};
    // Widened to 64 bits before multiplying. A frame of 1920 × 1080 needs 8,294,400 bytes, and
    // exactly that many must be left in the file; a shorter or longer one is refused before the
    // image is allocated.
    const qint64 pixelBytes = qint64(kept.key.pixels.width()) * kept.key.pixels.height() * 4;
    if (in.size() - in.pos() != pixelBytes) return {};
    QImage frame(kept.key.pixels, format);
    if (frame.isNull() || frame.sizeInBytes() != pixelBytes) return {};
    if (in.read(reinterpret_cast<char*>(frame.bits()), pixelBytes) != pixelBytes) return {};
    kept.frame = std::move(frame);
    return kept;
}

QImage keptFrameFor(const KeptFrameFile& kept, const FirstFrameKey& key)
{
    return kept.key == key ? kept.frame : QImage();
}

QImage readFirstFrame(const QString& file, const FirstFrameKey& key)
{
    return keptFrameFor(readKeptFrameFile(file), key);
}

bool writeFirstFrame(const QString& file, const FirstFrameKey& key, const QImage& frame)
{
    if (frame.size() != key.pixels || key.program.size() > MaxProgramBytes) return false;
    // Shares the caller's pixels; they are copied only where the format has to be converted.
    QImage pixels = frame;
    if (!isKeptFormat(pixels.format()))
        pixels = pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The rows are read back in one piece: no padding between them.
    if (pixels.bytesPerLine() != pixels.width() * 4) return false;
    Header header {};
    header.magic = Magic;
    header.width = std::uint32_t(pixels.width());
    header.height = std::uint32_t(pixels.height());
    header.format = std::uint32_t(pixels.format());
    header.programBytes = std::uint32_t(key.program.size());
    // Written beside it and moved over it, so that a reader finds the old
    // file or the new one whole; a cut-off file fails its size check. Not
    // synced: a frame lost to a crash is made again at the next start.
    const QString partial = file + QStringLiteral(".partial");
    QFile out(partial);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    bool written
        = out.write(reinterpret_cast<const char*>(&header), sizeof header) == qint64(sizeof header)
        && out.write(key.program) == key.program.size()
        && out.write(reinterpret_cast<const char*>(pixels.constBits()), pixels.sizeInBytes())
            == pixels.sizeInBytes();
    // Closing flushes what QFile still buffers, so a late failure such as a full disk shows up in
    // error() before the old file is replaced.
    out.close();
    // On POSIX systems std::rename replaces an existing file in one step, whereas QFile::rename
    // refuses when the target exists.
    written = written && out.error() == QFileDevice::NoError
        && std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(file).constData())
            == 0;
    if (!written) QFile::remove(partial);
    return written;
}

FirstFramePage::FirstFramePage(QWidget* parent)
    : QWidget(parent)
{
}

void FirstFramePage::setFrame(QImage frame)
{
    m_frame = std::move(frame);
    update();
}

bool FirstFramePage::showsFrame() const
{
    // The picture is measured in device pixels and the widget in logical ones: a page of 1280 ×
    // 800 at a ratio of 1.5 needs a picture of 1920 × 1200.
    return !m_frame.isNull() && m_frame.size() == size() * devicePixelRatioF();
}

void FirstFramePage::paintEvent(QPaintEvent*)
{
    // Set before the check below, so a page that shows only the background counts as painted too.
    m_painted = true;
    // At another size the picture would be wrong: the background shows, as
    // it does when there is none.
    if (!showsFrame()) return;
    QPainter(this).drawImage(QPoint(0, 0), m_frame);
}

} // namespace velari::shell
