// Keys typed into a window reach only what is on view: a stacked page under
// another never sees them, whatever it did with the focus while hidden.

#include "screens/kit/navigation/shown_page_keys.h"

#include "tests/screens/kit/widget_test_environment.h"
#include "tests/support/window_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace velari::screens {
namespace {

    // A page that steps a level on each Down key, as a list that drills in.
    class DrillingPage : public QWidget {
    public:
        QLineEdit* field = new QLineEdit(this);
        QStringList keys;

    protected:
        void keyPressEvent(QKeyEvent* event) override
        {
            keys << QKeySequence(event->key()).toString();
            QWidget::keyPressEvent(event);
        }
    };

    struct StackedWindow {
        QWidget window;
        QStackedWidget* stack = new QStackedWidget;
        DrillingPage* under = new DrillingPage;
        QWidget* top = new QWidget;
        QLineEdit* topField = new QLineEdit(top);

        StackedWindow()
        {
            installKeysOnlyToShownPages(*qApp);
            (new QVBoxLayout(under))->addWidget(under->field);
            (new QVBoxLayout(top))->addWidget(topField);
            stack->addWidget(under);
            stack->addWidget(top);
            (new QVBoxLayout(&window))->addWidget(stack);
            testing::showAtWidth(&window, 500, 300);
            EXPECT_TRUE(test::activateWindow(window));
            under->field->setFocus();
            stack->setCurrentWidget(top);
            testing::processEvents();
        }
    };

    TEST(KeysOnlyToShownPages, AHiddenPageThatTookTheFocusGetsNoKeys)
    {
        StackedWindow w;
        // A late load on the hidden page takes the focus back: Qt lets it.
        w.under->field->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), w.under->field);
        test::typeIntoWindow(w.window, QStringLiteral("abc"));
        test::keyIntoWindow(w.window, Qt::Key_Down);
        testing::processEvents();
        EXPECT_TRUE(w.under->field->text().isEmpty());
        EXPECT_TRUE(w.under->keys.isEmpty());
        // The keys went to the page on view.
        EXPECT_EQ(w.topField->text(), "abc");
        EXPECT_TRUE(w.topField->hasFocus());
    }

    TEST(KeysOnlyToShownPages, AHiddenPagesShortcutDoesNotFire)
    {
        StackedWindow w;
        int fired = 0;
        auto* refresh = new QShortcut(QKeySequence(Qt::Key_F5), w.under);
        QObject::connect(refresh, &QShortcut::activated, [&] { ++fired; });
        w.under->field->setFocus();
        test::keyIntoWindow(w.window, Qt::Key_F5);
        EXPECT_EQ(fired, 0);
        // Shown again, its keys are its own.
        w.stack->setCurrentWidget(w.under);
        w.under->field->setFocus();
        testing::processEvents();
        test::typeIntoWindow(w.window, QStringLiteral("x"));
        test::keyIntoWindow(w.window, Qt::Key_F5);
        EXPECT_EQ(fired, 1);
        EXPECT_EQ(w.under->field->text(), "x");
    }

} // namespace
} // namespace velari::screens
