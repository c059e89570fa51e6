// Closing a dialog or a bottom sheet gives the keyboard focus back to the
// control that opened it, with the keys coming through the window.

#include "screens/kit/navigation/dialog_focus.h"

#include "screens/kit/controls/bottom_sheet.h"
#include "tests/screens/kit/widget_test_environment.h"
#include "tests/support/event_loop.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace velari::screens {
namespace {

    // A window with a field and two buttons after it: "Sheet" opens a bottom
    // sheet and "Dialog" a modal dialog, each with a line edit that takes the
    // focus while it is shown.
    struct Opener {
        QWidget window;
        QLineEdit* field = new QLineEdit;
        QPushButton* sheetButton = new QPushButton(QStringLiteral("Sheet"));
        QPushButton* dialogButton = new QPushButton(QStringLiteral("Dialog"));
        QPointer<BottomSheet> sheet;
        QPointer<QDialog> dialog;

        Opener()
        {
            auto* column = new QVBoxLayout(&window);
            column->addWidget(field);
            column->addWidget(sheetButton);
            column->addWidget(dialogButton);
            QObject::connect(sheetButton, &QPushButton::clicked, [this] {
                auto* content = new QLineEdit;
                sheet = showBottomSheet(&window, content);
                content->setFocus();
            });
            QObject::connect(dialogButton, &QPushButton::clicked, [this] {
                dialog = new QDialog(&window);
                dialog->setAttribute(Qt::WA_DeleteOnClose);
                auto* text = new QLineEdit(dialog);
                (new QVBoxLayout(dialog))->addWidget(text);
                dialog->open();
                text->setFocus();
            });
            testing::showAtWidth(&window, 420, 400);
            QApplication::setActiveWindow(&window);
            field->setFocus();
            testing::processEvents();
        }
        void key(Qt::Key key)
        {
            QWidget* target = QApplication::activeModalWidget() != nullptr
                ? QApplication::activeModalWidget()
                : &window;
            QTest::keyClick(
                target->windowHandle() != nullptr ? target->windowHandle() : window.windowHandle(),
                key);
            testing::processEvents();
        }
    };

    TEST(DialogFocus, ClosingABottomSheetGivesTheFocusBackToItsOpener)
    {
        Opener host;
        host.key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), host.sheetButton);
        host.key(Qt::Key_Return);
        ASSERT_TRUE(host.sheet);
        EXPECT_TRUE(host.sheet->isAncestorOf(QApplication::focusWidget()));
        host.key(Qt::Key_Escape);
        ASSERT_TRUE(velari::test::waitUntil([&] { return !host.sheet; }));
        EXPECT_TRUE(velari::test::waitUntil(
            [&] { return QApplication::focusWidget() == host.sheetButton; }));
    }

    TEST(DialogFocus, ClosingADialogGivesTheFocusBackToItsOpener)
    {
        Opener host;
        host.key(Qt::Key_Tab);
        host.key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), host.dialogButton);
        host.key(Qt::Key_Return);
        ASSERT_TRUE(host.dialog);
        QApplication::setActiveWindow(host.dialog);
        host.dialog->close();
        QApplication::setActiveWindow(&host.window);
        ASSERT_TRUE(velari::test::waitUntil([&] { return !host.dialog; }));
        EXPECT_TRUE(velari::test::waitUntil(
            [&] { return QApplication::focusWidget() == host.dialogButton; }));
    }

    TEST(DialogFocus, AnOpenerGoneMeanwhileLeavesTheFocusWhereQtPutIt)
    {
        Opener host;
        host.key(Qt::Key_Tab);
        host.key(Qt::Key_Return);
        ASSERT_TRUE(host.sheet);
        host.sheetButton->hide(); // the sheet's action hid what opened it
        host.sheet->dismiss();
        ASSERT_TRUE(velari::test::waitUntil([&] { return !host.sheet; }));
        EXPECT_NE(QApplication::focusWidget(), host.sheetButton);
    }

    // Focus given by the code (a step's first field, a pushed page's first
    // control) to a field below the fold: the page scrolls it into view, as
    // the scroll area itself does for Tab.
    TEST(FocusScrollsIntoView, AFieldFocusedOutOfSightIsScrolledIntoView)
    {
        installFocusScrollsIntoView(*qApp);
        QScrollArea area;
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        auto* top = new QLineEdit;
        column->addWidget(top);
        column->addSpacing(2000);
        auto* bottom = new QLineEdit;
        column->addWidget(bottom);
        area.setWidget(content);
        area.setWidgetResizable(true);
        area.resize(400, 300);
        area.show();
        QApplication::setActiveWindow(&area);
        top->setFocus();
        velari::test::settle();
        EXPECT_EQ(area.verticalScrollBar()->value(), 0);
        bottom->setFocus(Qt::OtherFocusReason);
        velari::test::settle();
        ASSERT_EQ(QApplication::focusWidget(), bottom);
        const QRect shown(bottom->mapTo(&area, QPoint(0, 0)), bottom->size());
        const QRect viewport = area.viewport()->geometry();
        EXPECT_GE(shown.top(), viewport.top()) << area.verticalScrollBar()->value();
        EXPECT_LT(shown.top(), viewport.bottom()) << area.verticalScrollBar()->value();
        EXPECT_GT(area.verticalScrollBar()->value(), 0);
    }

} // namespace
} // namespace velari::screens
