/*
 * Drives a highlight chip by keyboard alone, checking that Tab reaches it, that its focus ring is
 * drawn and that the keys click it.
 */
#include "screens/chart/summary/summary_chips.h"

#include "screens/kit/theme/focus_ring.h"
#include "tests/support/focus_ring_pixels.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cstdlib>

namespace velari::screens {
namespace {

    using velari::test::ringPixels;
    using velari::test::ringPixelsNearEdge;

    // The highlight chips take the focus from Tab, show the theme's ring and
    // open with Return, Enter or Space, as a click does.
    TEST(TintedChip, TakesTheFocusShowsTheRingAndOpensFromTheKeyboard)
    {
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* field = new QLineEdit;
        auto* chip = new TintedChip(QStringLiteral("Combust"), QColor(0xF5, 0x7C, 0x00));
        column->addWidget(field);
        column->addWidget(chip);
        window.resize(300, 200);
        window.show();
        // Key focus needs an active window, and the events must be handled before Tab is sent.
        QApplication::setActiveWindow(&window);
        field->setFocus();
        QCoreApplication::processEvents();
        // Counted while the field has the focus, so the chip's own orange is shown not to pass for
        // ring pixels.
        const int before = ringPixels(chip->grab().toImage());
        QTest::keyClick(field, Qt::Key_Tab);
        ASSERT_TRUE(chip->hasFocus());
        EXPECT_EQ(before, 0);
        // Width plus height is half the chip's outline, so the ring must go well round it without
        // every edge pixel having to match.
        EXPECT_GT(ringPixels(chip->grab().toImage()), chip->width() + chip->height());
        int clicks = 0;
        QObject::connect(chip, &QAbstractButton::clicked, [&] { ++clicks; });
        QTest::keyClick(chip, Qt::Key_Return);
        QTest::keyClick(chip, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(chip, Qt::Key_Space);
        EXPECT_EQ(clicks, 3);
    }

} // namespace
} // namespace velari::screens
