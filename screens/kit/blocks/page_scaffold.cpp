/*
 * Stacks app bar, body and bottom bar in one vertical layout over a painted gradient, and keeps
 * the drawer outside that layout, in an overlay child that covers the scaffold. The first
 * setDrawer call creates the overlay; openDrawer shows it, and Escape, a press beside the panel or
 * closeDrawer hides it. Menu buttons find their scaffold by walking up the parents and listen to
 * drawerChanged, so they appear and vanish with the drawer.
 */
#include "screens/kit/blocks/page_scaffold.h"

#include "screens/kit/navigation/page_navigator.h"

#include "app/theme/app_colors.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/icons.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace velari::screens {

namespace {

    constexpr int DrawerWidth = 304;

    // Covers the scaffold while the drawer is open: a dimmed scrim that closes it
    // on a click, and the drawer panel on the palette's surface at the left.
    class DrawerOverlay final : public QWidget {
    public:
        DrawerOverlay(AppPageScaffold* scaffold)
            : QWidget(scaffold)
            , m_scaffold(scaffold)
        {
            setFocusPolicy(Qt::StrongFocus);
            hide();
        }

        void setPanel(QWidget* panel)
        {
            m_panel = panel;
            if (panel != nullptr) panel->setParent(this);
            relayout();
        }

        void relayout()
        {
            // Leaves a strip of 56 pixels beside the panel for the closing click: an overlay 320
            // wide gives min(304, 264) = 264, one of 360 or more gives the full 304, and one under
            // 56 gives 0.
            if (m_panel != nullptr)
                m_panel->setGeometry(
                    0, 0, std::min(DrawerWidth, std::max(0, width() - 56)), height());
        }

    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter painter(this);
            painter.fillRect(rect(), QColor(0, 0, 0, 138));
            if (m_panel != nullptr)
                painter.fillRect(m_panel->geometry(), appColorsOf(this).surface);
        }
        void resizeEvent(QResizeEvent*) override { relayout(); }
        void mousePressEvent(QMouseEvent* event) override
        {
            // A press that the panel's widgets ignore propagates up to the overlay, so the
            // position must decide whether it closes the drawer.
            if (m_panel == nullptr || !m_panel->geometry().contains(event->pos()))
                m_scaffold->closeDrawer();
        }
        void keyPressEvent(QKeyEvent* event) override
        {
            // Keys that the focused drawer entry ignores arrive here as well, so Escape also works
            // from inside the panel.
            if (event->key() == Qt::Key_Escape)
                m_scaffold->closeDrawer();
            else
                QWidget::keyPressEvent(event);
        }

    private:
        AppPageScaffold* m_scaffold;
        QWidget* m_panel = nullptr;
    };

} // namespace

AppPageScaffold::AppPageScaffold(QWidget* body, QWidget* parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    setBody(body);
}

// Swaps the widget of one slot. deleteLater, unlike delete, lets an old widget be replaced from
// within its own signal handler. The slots are QPointers, so one whose widget was destroyed
// elsewhere reads as null here.
void AppPageScaffold::replace(QPointer<QWidget>& slot, QWidget* widget, int index, int stretch)
{
    if (slot != nullptr) {
        m_layout->removeWidget(slot);
        slot->deleteLater();
    }
    slot = widget;
    if (widget != nullptr) m_layout->insertWidget(index, widget, stretch);
}

void AppPageScaffold::setAppBar(QWidget* appBar)
{
    replace(m_appBar, appBar, 0, 0);
}

void AppPageScaffold::setBody(QWidget* body)
{
    if (body == nullptr) body = new QWidget(this);
    replace(m_body, body, m_appBar ? 1 : 0, 1);
}

void AppPageScaffold::setBottomBar(QWidget* bottomBar)
{
    replace(m_bottomBar, bottomBar, m_layout->count(), 0);
}

void AppPageScaffold::setDrawer(QWidget* drawer)
{
    if (m_drawerOverlay == nullptr) m_drawerOverlay = new DrawerOverlay(this);
    auto* overlay = static_cast<DrawerOverlay*>(m_drawerOverlay);
    if (m_drawer != nullptr && m_drawer != drawer) m_drawer->deleteLater();
    m_drawer = drawer;
    overlay->setPanel(drawer);
    if (drawer == nullptr) overlay->hide();
    // Emitted last, because refresh asks hasDrawer and must see the new state.
    emit drawerChanged();
}

void AppPageScaffold::openDrawer()
{
    if (m_drawer == nullptr) return;
    // The overlay may have been created after the last resize event, so it takes the current size
    // here.
    m_drawerOverlay->setGeometry(rect());
    m_drawerOverlay->show();
    // A bar or body added after the overlay was created would otherwise lie on top of it.
    m_drawerOverlay->raise();
    // The first key already moves from a visible focus: the drawer's first
    // entry has it, with its ring.
    if (QWidget* first = firstControlOf(m_drawer))
        first->setFocus(Qt::TabFocusReason);
    else
        m_drawerOverlay->setFocus();
}

void AppPageScaffold::closeDrawer()
{
    if (m_drawerOverlay != nullptr) m_drawerOverlay->hide();
}

bool AppPageScaffold::isDrawerOpen() const
{
    return m_drawerOverlay != nullptr && m_drawerOverlay->isVisible();
}

// The search starts at the parent, so passing a scaffold yields the one around it. The loops in
// DrawerMenuButton depend on this to climb outward.
AppPageScaffold* AppPageScaffold::of(const QWidget* widget)
{
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w != nullptr;
         w = w->parentWidget()) {
        if (auto* scaffold = qobject_cast<AppPageScaffold*>(w)) return scaffold;
    }
    return nullptr;
}

void AppPageScaffold::paintEvent(QPaintEvent*)
{
    const auto gradientColors = appColorsOf(this).backgroundGradient;
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0.0, gradientColors[0]);
    gradient.setColorAt(0.5, gradientColors[1]);
    gradient.setColorAt(1.0, gradientColors[2]);
    painter.fillRect(rect(), gradient);
}

void AppPageScaffold::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_drawerOverlay != nullptr) m_drawerOverlay->setGeometry(rect());
}

DrawerMenuButton::DrawerMenuButton(QWidget* parent)
    : QToolButton(parent)
{
    setIcon(toQIcon(Icons::menu, QColor::fromRgb(app::BrandColor::Maroon)));
    setIconSize(QSize(24, 24));
    setToolTip(QStringLiteral("Menu"));
    setAccessibleName(QStringLiteral("Menu"));
    connect(this, &QToolButton::clicked, this, [this] {
        for (AppPageScaffold* s = AppPageScaffold::of(this); s != nullptr;
             s = AppPageScaffold::of(s)) {
            if (s->hasDrawer()) {
                s->openDrawer();
                return;
            }
        }
    });
    refresh();
}

void DrawerMenuButton::refresh()
{
    // The nearest scaffold with a drawer: a tab's own scaffold has none.
    m_offered = false;
    for (AppPageScaffold* s = AppPageScaffold::of(this); s != nullptr; s = AppPageScaffold::of(s)) {
        // Listens to the scaffolds passed on the way as well, since a nearer one may gain a drawer
        // later. refresh runs often, and UniqueConnection keeps it from adding the same connection
        // again.
        connect(s, &AppPageScaffold::drawerChanged, this, &DrawerMenuButton::refresh,
            Qt::UniqueConnection);
        if (s->hasDrawer()) {
            m_offered = true;
            break;
        }
    }
    // Without a drawer the button shrinks to nothing instead of hiding, so it still receives the
    // Show events that trigger refresh. Disabling it also takes it out of the Tab order.
    if (m_offered) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setFixedSize(40, 40);
    } else {
        setFixedSize(0, 0);
    }
    setEnabled(m_offered);
}

bool DrawerMenuButton::event(QEvent* event)
{
    // ParentChange reports only a new direct parent; Show catches an ancestor that was put into a
    // scaffold later.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) refresh();
    return QToolButton::event(event);
}

} // namespace velari::screens

#include "moc_page_scaffold.cpp"
