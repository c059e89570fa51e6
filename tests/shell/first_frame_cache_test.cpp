/*
 * Checks that a window picture written to disk comes back pixel for pixel, and only for the size
 * and program string it was written with. Each test builds its own temporary folder, key and
 * patterned image, writes through writeFirstFrame, then reads back either in one step or by
 * loading the file first and matching the key later. A null image is the answer for a wrong key, a
 * damaged file or a missing one. The last test leaves the disk aside and covers the widget that
 * draws the picture.
 */
#include "shell/first_frame_cache.h"

#include "tests/app/temp_folder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace velari::shell {
namespace {

    QImage pattern(const QSize& size)
    {
        QImage image(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                image.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x + y) % 256));
        return image;
    }

    // Members initialise in declaration order: file needs folder, and frame takes its 40 by 30
    // size from key. Nothing is on disk until a test writes it.
    struct Kept {
        app::testing::TempFolder folder;
        QString file = QString::fromStdString((folder.path() / "first_frame.cache").string());
        FirstFrameKey key { QSize(40, 30), "velari 1\\n6.4.2" };
        QImage frame = pattern(key.pixels);
    };

    TEST(FirstFrameCache, ReadsBackWhatItKeptForThatKeyOnly)
    {
        Kept k;
        ASSERT_TRUE(writeFirstFrame(k.file, k.key, k.frame));
        EXPECT_EQ(readFirstFrame(k.file, k.key), k.frame);
        EXPECT_TRUE(readFirstFrame(k.file, { QSize(41, 30), k.key.program }).isNull());
        EXPECT_TRUE(readFirstFrame(k.file, { k.key.pixels, "velari 2\\n6.4.2" }).isNull());
        // A frame of another size than its key is not kept.
        EXPECT_FALSE(writeFirstFrame(k.file, { QSize(10, 10), k.key.program }, k.frame));
        // The refused write must leave the earlier file intact, and neither write may leave its
        // .partial file behind.
        EXPECT_EQ(readFirstFrame(k.file, k.key), k.frame);
        EXPECT_FALSE(QFile::exists(k.file + QStringLiteral(".partial")));
    }

    TEST(FirstFrameCache, ADamagedFileIsNoFrame)
    {
        struct Case {
            const char* what;
            std::function<QByteArray(QByteArray)> damage;
        };
        const Case cases[] = {
            { "empty", [](QByteArray) { return QByteArray(); } },
            { "cut off", [](QByteArray b) { return b.left(b.size() - 1); } },
            { "longer", [](QByteArray b) { return b + 'x'; } },
            { "another magic", [](QByteArray b) { return b.replace(0, 1, "X"); } },
            { "a side beyond any screen",
                [](QByteArray b) {
                    const quint32 huge = 1u << 30;
                    // The length 4 is passed explicitly because the value contains zero bytes, at
                    // which a plain C string would end.
                    return b.replace(8, 4, reinterpret_cast<const char*>(&huge), 4);
                } },
            { "a format it does not keep",
                [](QByteArray b) {
                    const quint32 format = QImage::Format_Mono;
                    return b.replace(16, 4, reinterpret_cast<const char*>(&format), 4);
                } },
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // A fresh folder and file for each case, so no damage carries over to the next.
            Kept k;
            ASSERT_TRUE(writeFirstFrame(k.file, k.key, k.frame));
            QFile file(k.file);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray damaged = c.damage(file.readAll());
            // QFile cannot be opened again while open, and the later close flushes the damaged
            // bytes before they are read.
            file.close();
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(damaged);
            file.close();
            EXPECT_TRUE(readFirstFrame(k.file, k.key).isNull());
        }
        Kept none;
        EXPECT_TRUE(readFirstFrame(none.file, none.key).isNull());
    }

    // Read before the window is known (while Qt starts), the file gives its
    // own key, and its frame for that key alone, as reading it then would.
    TEST(FirstFrameCache, AFileReadAheadGivesItsFrameForItsKeyOnly)
    {
        Kept k;
        ASSERT_TRUE(writeFirstFrame(k.file, k.key, k.frame));
        const KeptFrameFile read = readKeptFrameFile(k.file);
        EXPECT_EQ(read.key, k.key);
        EXPECT_EQ(keptFrameFor(read, k.key), k.frame);
        // Near misses: swapped sides with the same 1200 pixels, a program string differing in its
        // last character, and an empty one.
        const std::vector<FirstFrameKey> others { { QSize(30, 40), k.key.program },
            { k.key.pixels, "velari 1\\n6.4.3" }, { k.key.pixels, QByteArray() } };
        for (const FirstFrameKey& other : others) {
            EXPECT_TRUE(keptFrameFor(read, other).isNull());
            EXPECT_TRUE(readFirstFrame(k.file, other).isNull());
        }
        Kept none;
        EXPECT_TRUE(readKeptFrameFile(none.file).frame.isNull());
        EXPECT_TRUE(keptFrameFor(readKeptFrameFile(none.file), none.key).isNull());
    }

    TEST(FirstFrameCache, APageDrawsItsFrameOnlyAtTheFramesSize)
    {
        Kept k;
        FirstFramePage page;
        page.resize(40, 30);
        QImage frame = k.frame;
        frame.setDevicePixelRatio(page.devicePixelRatioF());
        page.setFrame(frame);
        // At ratio 2 the page needs 80 by 60 device pixels, so the 40 by 30 frame no longer fits
        // and must not show.
        EXPECT_EQ(page.showsFrame(), page.devicePixelRatioF() == 1.0);
        page.resize(41, 30);
        EXPECT_FALSE(page.showsFrame());
        // Back at the matching size, so only the null frame can be why nothing shows.
        page.resize(40, 30);
        page.setFrame({});
        EXPECT_FALSE(page.showsFrame());
    }

} // namespace
} // namespace velari::shell
