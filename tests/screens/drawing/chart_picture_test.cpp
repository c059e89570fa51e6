// The chart pictures painted without widgets, against the chart frame the
// cards show: the same picture (glyph edges aside) for the same chart, style,
// label size and width, at the ratio asked for.

#include "screens/drawing/chart_picture.h"

#include "screens/drawing/chart_frame.h"
#include "screens/drawing/chart_paint_style.h"
#include "screens/drawing/chart_view.h"
#include "tests/support/chart_fixture.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QtMath>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace velari::screens {
namespace {

    using engine::Planet;

    std::shared_ptr<const ChartLayout> sampleLayout()
    {
        // Lagna Leo, the Sun and the Moon in the first house, Saturn in Aquarius.
        const engine::VedicChart chart = test::chartWith(125.0,
            { { Planet::sun, 130.0 }, { Planet::moon, 140.0 }, { Planet::saturn, 305.0 } }, 220.0);
        return std::make_shared<const ChartLayout>(chartLayoutFromChart(chart));
    }

    // The frame a chart card shows, laid out at the picture's width and drawn
    // through its widgets at ratio. Left to itself the frame may stand taller
    // than its legend needs, so only its top is compared.
    QImage frameOnScreen(const ChartPicture& picture, double ratio)
    {
        ChartView* view = makeChartView(picture.style, picture.layout, picture.side);
        view->setLabelSize(picture.labelSize);
        ChartFrame frame(view, picture.legend);
        frame.setLabelSize(picture.labelSize);
        frame.setFont(picture.font);
        frame.setAttribute(Qt::WA_DontShowOnScreen);
        frame.setFixedWidth(chartPictureSize(picture).width());
        frame.show();
        frame.adjustSize();
        QApplication::processEvents();
        QImage image(QSize(qCeil(frame.width() * ratio), qCeil(frame.height() * ratio)),
            QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        frame.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }

    TEST(ChartPicture, PaintsWhatTheCardsFrameShowsAtTheAskedRatio)
    {
        struct Case {
            app::ChartStyle style;
            app::ChartFontSize labelSize;
            bool legend;
            double ratio;
        };
        const Case cases[] = {
            { app::ChartStyle::northIndian, app::ChartFontSize::medium, true, 3.0 },
            { app::ChartStyle::southIndian, app::ChartFontSize::small, true, 2.0 },
            { app::ChartStyle::northIndian, app::ChartFontSize::extraLarge, false, 3.0 },
            { app::ChartStyle::southIndian, app::ChartFontSize::large, false, 1.0 },
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message()
                << static_cast<int>(c.style) << " size " << static_cast<int>(c.labelSize)
                << " legend " << c.legend << " x" << c.ratio);
            ChartPicture picture;
            picture.style = c.style;
            picture.layout = sampleLayout();
            picture.labelSize = c.labelSize;
            picture.legend = c.legend;
            picture.font = QApplication::font();
            const QImage painted = chartPictureImage(picture, c.ratio);
            const QSize logical = chartPictureSize(picture);
            EXPECT_EQ(painted.size(),
                QSize(qCeil(logical.width() * c.ratio), qCeil(logical.height() * c.ratio)));
            EXPECT_EQ(painted.devicePixelRatio(), c.ratio);
            const QImage shown = frameOnScreen(picture, c.ratio);
            ASSERT_GE(shown.height(), painted.height());
            EXPECT_EQ(shown.width(), painted.width());
            const QImage top = shown.copy(QRect(QPoint(0, 0), painted.size()));
            // Glyph edges may rasterise a few levels apart; nothing else may.
            int differing = 0;
            for (int y = 0; y < painted.height(); ++y)
                for (int x = 0; x < painted.width(); ++x) {
                    const QRgb a = top.pixel(x, y);
                    const QRgb b = painted.pixel(x, y);
                    const int delta = std::max({ std::abs(qRed(a) - qRed(b)),
                        std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)) });
                    differing += delta > 8;
                }
            EXPECT_LT(differing, painted.width() * painted.height() / 500)
                << differing << " pixels differ";
        }
    }

    TEST(ChartPicture, ItsSizeFollowsTheSideAndTheLegendOnly)
    {
        ChartPicture picture;
        picture.layout = sampleLayout();
        const QSize bare = chartPictureSize(picture);
        picture.side = ChartPictureSide + 40;
        const QSize larger = chartPictureSize(picture);
        EXPECT_EQ(larger - bare, QSize(40, 40));
        picture.legend = true;
        EXPECT_GT(chartPictureSize(picture).height(), larger.height());
        EXPECT_EQ(chartPictureSize(picture).width(), larger.width());
        // Another chart in the same look: the same size.
        picture.layout = std::make_shared<const ChartLayout>();
        EXPECT_EQ(chartPictureSize(picture).width(), larger.width());
    }

} // namespace
} // namespace velari::screens
