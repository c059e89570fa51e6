#include "shell/first_frame_hold.h"

#include "tests/shell/shell_test_support.h"

#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace velari::shell {
namespace {

    using testing::isBlank;

    // A window with a text, and a box holding a second text.
    struct TwoTexts {
        TwoTexts()
        {
            window.setAutoFillBackground(true);
            auto* column = new QVBoxLayout(&window);
            column->addWidget(first);
            column->addWidget(box);
            auto* inBox = new QVBoxLayout(box);
            inBox->addWidget(second);
            window.resize(300, 120);
        }
        QWidget window;
        QLabel* first = new QLabel(QStringLiteral("Dashboard & quick actions"));
        QWidget* box = new QWidget;
        QLabel* second = new QLabel(QStringLiteral("Time intelligence"));
    };

    TEST(FirstFrameHold, AHeldWidgetAndItsPartsPaintNothingUntilReleased)
    {
        TwoTexts texts;
        FirstFrameHold hold;
        hold.hold(*texts.box);
        texts.window.show();
        EXPECT_TRUE(isBlank(texts.second->grab().toImage()));
        EXPECT_FALSE(isBlank(texts.first->grab().toImage())); // not held
        // The held text keeps its place in the layout.
        EXPECT_GT(texts.second->height(), 0);

        hold.release();
        EXPECT_TRUE(hold.isReleased());
        EXPECT_FALSE(isBlank(texts.second->grab().toImage()));
        hold.release(); // a second release changes nothing
        EXPECT_FALSE(isBlank(texts.second->grab().toImage()));
    }

    TEST(FirstFrameHold, AfterTheReleaseNothingMoreIsHeldAndAGoneWidgetIsSkipped)
    {
        TwoTexts texts;
        FirstFrameHold hold;
        auto gone = std::make_unique<QLabel>(QStringLiteral("Gone"), &texts.window);
        hold.hold(*gone);
        gone.reset();
        hold.release();
        hold.hold(*texts.first);
        texts.window.show();
        EXPECT_FALSE(isBlank(texts.first->grab().toImage()));
    }

    // With a picture of the settled window, a held text shows as the picture
    // has it, not as it stands now; a grab for the picture to keep sees it as
    // it stands; a picture of another size is not used.
    TEST(FirstFrameHold, AHeldWidgetShowsItsPartOfAPictureOfTheWindow)
    {
        TwoTexts texts;
        texts.window.show();
        const QImage settled = texts.window.grab().toImage();
        texts.second->setText(QStringLiteral("Changed since"));
        const QImage changed = texts.window.grab().toImage();
        ASSERT_NE(changed, settled);

        FirstFrameHold hold;
        hold.hold(*texts.box);
        hold.showHeldFrom(settled, texts.window);
        EXPECT_EQ(texts.window.grab().toImage(), settled);
        QImage own;
        hold.paintingThemselves([&] { own = texts.window.grab().toImage(); });
        EXPECT_EQ(own, changed);

        hold.showHeldFrom(settled.scaled(10, 10), texts.window);
        EXPECT_TRUE(isBlank(texts.second->grab().toImage()));
        hold.release();
        EXPECT_EQ(texts.window.grab().toImage(), changed);
    }

} // namespace
} // namespace velari::shell
