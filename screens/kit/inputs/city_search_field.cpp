/*
 * A text field that looks up places while the user types and hands the chosen one to a callback.
 * Typing starts a search on the file lane; its reply fills m_options and the list, and a click or
 * Enter ends in chooseOption, which sets the text, closes the list and calls the callback last.
 * The key handling sits in an event filter on the line edit, because the list never takes the
 * focus. m_searching and m_enterPending link the two sides: an Enter pressed during a search is
 * remembered and answered by the reply.
 */
#include "screens/kit/inputs/city_search_field.h"

#include "app/executor/engine_executor.h"
#include "app/format/qt_text.h"
#include "app/places/places.h"
#include "app/theme/app_colors.h"
#include "screens/kit/blocks/decorated_field.h"
#include "screens/kit/controls/progress.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/icons.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace velari::screens {

namespace {

    constexpr int DropDownMaxHeight = 280;
    // Used both by the delegate's size hint and by placeDropDown's height sum; the two must agree,
    // or the frame would cut off rows or leave a gap.
    constexpr int RowHeight = 52;
    // Holds the row's index into m_options, which chooseOption expects, so a click needs no search
    // by name.
    constexpr int PlaceIndexRole = Qt::UserRole + 1;
    constexpr int CoordinatesRole = Qt::UserRole + 2;

    // One suggestion: the name over its coordinates, smaller and secondary.
    class PlaceRowDelegate : public QStyledItemDelegate {
    public:
        using QStyledItemDelegate::QStyledItemDelegate;

        void paint(QPainter* painter, const QStyleOptionViewItem& option,
            const QModelIndex& index) const override
        {
            // The view paints its rows with one painter, so the fonts, pens and render hint set
            // here must not leak into the next row.
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            const QRect r = option.rect;
            // A row that is both selected and hovered gets the stronger selected tint, 0.22 rather
            // than 0.10.
            if (option.state & (QStyle::State_Selected | QStyle::State_MouseOver)) {
                const double alpha = (option.state & QStyle::State_Selected) ? 0.22 : 0.10;
                painter->fillRect(r, app::withOpacity(app::BrandColor::LightSaffron, alpha));
            }
            QFont nameFont = option.font;
            nameFont.setPixelSize(14);
            QFont coordinateFont = option.font;
            coordinateFont.setPixelSize(12);
            // Both lines share this rectangle, the name aligned to its top and the coordinates to
            // its bottom. A 52 px row leaves 38 px for the 14 px and 12 px fonts.
            const QRect text = r.adjusted(16, 7, -16, -7);
            painter->setFont(nameFont);
            painter->setPen(QColor::fromRgb(app::BrandColor::Ink));
            // Measured with the 14 px name font that draws it; the metrics of option.font could
            // cut the name at the wrong width.
            const QString name = QFontMetrics(nameFont).elidedText(
                index.data(Qt::DisplayRole).toString(), Qt::ElideRight, text.width());
            painter->drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, name);
            painter->setFont(coordinateFont);
            painter->setPen(QColor::fromRgb(app::BrandColor::Slate));
            painter->drawText(text, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine,
                index.data(CoordinatesRole).toString());
            painter->restore();
        }

        QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
        {
            return { option.rect.width(), RowHeight };
        }
    };

    constexpr Icon SearchIcon { 0xE8B6 }; // "search" of the Material Icons font

} // namespace

QString placeCoordinatesText(const app::Place& place)
{
    return QString::number(place.latitude, 'f', 2) + QStringLiteral("°, ")
        + QString::number(place.longitude, 'f', 2) + QStringLiteral("°");
}

CitySearchField::CitySearchField(app::EngineExecutor& fileLane,
    std::optional<app::Place> initialPlace, OnSelected onSelected, const QString& label,
    QWidget* parent)
    : QWidget(parent)
    , m_onSelected(std::move(onSelected))
    , m_searcher([](const std::string& query) { return app::searchPlaces(query); })
    , m_edit(new QLineEdit)
    , m_request(fileLane)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_edit->setObjectName(QStringLiteral("citySearchEdit"));
    m_edit->setPlaceholderText(QStringLiteral("Type city name (e.g. London, Mumbai)"));
    m_edit->addAction(
        toQIcon(SearchIcon, QColor::fromRgb(app::BrandColor::Slate)), QLineEdit::LeadingPosition);
    m_clearAction
        = m_edit->addAction(toQIcon(Icons::close, QColor::fromRgb(app::BrandColor::Slate)),
            QLineEdit::TrailingPosition);
    m_clearAction->setToolTip(QStringLiteral("Clear"));
    // The initial place only fills in the text; the callback is not called for it, so the caller
    // has to know this place already.
    if (initialPlace) m_edit->setText(app::toQString(initialPlace->name));
    // Puts the cursor at the start so that a name longer than the field shows its beginning, not
    // its end.
    m_edit->setCursorPosition(0);
    // Set by hand because textChanged is connected only further down and so misses the initial
    // text.
    m_clearAction->setVisible(!m_edit->text().isEmpty());
    column->addWidget(new DecoratedField(label, m_edit));

    // The suggestions open in the form, right below the field and as wide as
    // it: the fields below move down instead of being hidden under them.
    m_dropDown = new QFrame(this);
    m_dropDown->setObjectName(QStringLiteral("cityDropDown"));
    m_dropDown->setStyleSheet(QStringLiteral(
        "QFrame#cityDropDown { background: white; border: 1px solid %1; border-radius: 12px; }")
                                  .arg(QColor::fromRgb(app::BrandColor::Sand).name()));
    auto* dropColumn = new QVBoxLayout(m_dropDown);
    dropColumn->setContentsMargins(1, 6, 1, 6);
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("cityOptions"));
    m_list->setItemDelegate(new PlaceRowDelegate(m_list));
    m_list->setFocusPolicy(Qt::NoFocus); // typing stays in the field
    m_list->setMouseTracking(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setStyleSheet(QStringLiteral("QListWidget { background: transparent; border: none; }"));
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_waitingRow = new QWidget;
    m_waitingRow->setObjectName(QStringLiteral("cityWaitingRow"));
    auto* waiting = new QHBoxLayout(m_waitingRow);
    waiting->setContentsMargins(14, 8, 14, 8);
    waiting->addWidget(new CircularProgress(18, m_waitingRow));
    auto* waitingText = new QLabel(QStringLiteral("Loading places…"), m_waitingRow);
    QPalette waitingPalette = waitingText->palette();
    waitingPalette.setColor(QPalette::WindowText, QColor::fromRgb(app::BrandColor::Slate));
    waitingText->setPalette(waitingPalette);
    waiting->addWidget(waitingText, 1);
    m_waitingRow->hide();
    dropColumn->addWidget(m_waitingRow);
    dropColumn->addWidget(m_list);
    m_dropDown->hide();
    column->addWidget(m_dropDown);

    connect(m_edit, &QLineEdit::textChanged, this,
        [this](const QString& text) { m_clearAction->setVisible(!text.isEmpty()); });
    // textEdited fires only for the user's typing, unlike textChanged, so the setText in
    // chooseOption and the clear in clearField start no search.
    connect(m_edit, &QLineEdit::textEdited, this, &CitySearchField::search);
    connect(m_clearAction, &QAction::triggered, this, &CitySearchField::clearField);
    connect(m_list, &QListWidget::itemClicked, this,
        [this](QListWidgetItem* item) { chooseOption(item->data(PlaceIndexRole).toInt()); });
    // The filter sees keys before the line edit does, which lets the arrows, Enter and Escape
    // steer the list while the edit keeps the focus.
    m_edit->installEventFilter(this);
}

CitySearchField::~CitySearchField()
{
    // The reply handlers capture this, so a pending request must not outlive the field.
    m_request.cancel();
}

bool CitySearchField::isDropDownShown() const
{
    return m_dropDown->isVisible();
}

int CitySearchField::highlightedIndex() const
{
    return m_list->currentRow();
}

bool CitySearchField::isWaitingForPlaces() const
{
    // Asks for the row's own hidden flag, not isVisible, which would also be false whenever the
    // closed drop-down around the row hides it.
    return !m_waitingRow->isHidden();
}

void CitySearchField::search(const QString& text)
{
    const std::string query = text.toStdString();
    // The job works on copies of the searcher and the query, so it touches no member of the widget
    // while it runs on the file lane.
    auto searcher = m_searcher;
    // Two letters reach the large list; until it is loaded the reply waits.
    setWaitingForPlaces(text.trimmed().size() >= 2 && !app::placeLibrary().isPlacesDatasetLoaded());
    m_searching = true;
    m_request.run(
        this, [searcher, query] { return searcher(query); },
        [this](const std::vector<app::Place>& places) {
            // The waiting row goes before showOptions runs, because placeDropDown adds that row's
            // height while it is shown. A pending Enter is looked at last, since chooseOption
            // reads the options just stored, and it is reset even when there are none, so it
            // cannot act on a later search.
            m_searching = false;
            setWaitingForPlaces(false);
            showOptions(places);
            // Enter pressed before the suggestions came takes the first of them.
            if (std::exchange(m_enterPending, false) && !m_options.empty()) chooseOption(0);
        },
        // A list that cannot be read offers nothing; the field stays usable.
        [this](const std::exception_ptr&) {
            m_searching = false;
            // Forgets the Enter as well; otherwise it would choose the first result of a later
            // search unasked.
            m_enterPending = false;
            setWaitingForPlaces(false);
            showOptions({});
        });
}

void CitySearchField::setWaitingForPlaces(bool waiting)
{
    // Leaves early when nothing changes, so further typing during the wait does not lay out the
    // drop-down again. Switching the wait off does not resize the frame; the reply handlers do
    // that through showOptions.
    if (waiting == isWaitingForPlaces()) return;
    m_waitingRow->setVisible(waiting);
    if (waiting && isVisible()) placeDropDown();
}

void CitySearchField::showOptions(std::vector<app::Place> places)
{
    // Stored before the rows are built, because each row keeps its index into this vector; the
    // list and m_options must be replaced together.
    m_options = std::move(places);
    m_list->clear();
    for (std::size_t i = 0; i < m_options.size(); ++i) {
        auto* item = new QListWidgetItem(app::toQString(m_options[i].name));
        item->setData(PlaceIndexRole, static_cast<int>(i));
        item->setData(CoordinatesRole, placeCoordinatesText(m_options[i]));
        item->setToolTip(app::toQString(m_options[i].name));
        m_list->addItem(item);
    }
    // A reply that arrives while the field is hidden still stores its options but opens nothing.
    // optionsChanged is sent in either case.
    if (m_options.empty() || !isVisible()) {
        hideDropDown();
    } else {
        m_list->setCurrentRow(0); // Enter takes the first suggestion, as autocomplete does
        placeDropDown();
    }
    emit optionsChanged();
}

void CitySearchField::placeDropDown()
{
    const int rows = static_cast<int>(m_options.size());
    const int waitingHeight = isWaitingForPlaces() ? m_waitingRow->sizeHint().height() : 0;
    // The 12 covers the layout's 6 px margins above and below, the 2 the 1 px borders. Five rows
    // need 5 * 52 + 14 = 274 px and fit; six would need 326, so the frame stops at 280 and the
    // list scrolls.
    m_dropDown->setFixedHeight(
        std::min(DropDownMaxHeight, rows * RowHeight + waitingHeight + 12 + 2));
    m_dropDown->show();
}

void CitySearchField::hideDropDown()
{
    m_dropDown->hide();
}

void CitySearchField::chooseOption(int index)
{
    // Also catches the -1 that currentRow gives when no row is highlighted, so callers may pass it
    // unchecked.
    if (index < 0 || index >= static_cast<int>(m_options.size())) return;
    // A copy, so the place handed to the callback stays valid even if m_options is replaced
    // meanwhile.
    const app::Place place = m_options[static_cast<std::size_t>(index)];
    m_request.cancel(); // a search still on its way must not reopen the list
    m_searching = false;
    m_enterPending = false;
    m_edit->setText(app::toQString(place.name));
    m_edit->setCursorPosition(0);
    hideDropDown();
    // Called last, when the text, flags and drop-down are already settled, so the callback sees
    // the field in its final state.
    if (m_onSelected) m_onSelected(place);
}

void CitySearchField::clearField()
{
    m_request.cancel();
    m_edit->clear();
    hideDropDown();
    // An empty optional reports the clearing; what it means is up to the receiver. The
    // birth-details card, for one, keeps its place.
    if (m_onSelected) m_onSelected(std::nullopt);
}

bool CitySearchField::eventFilter(QObject* watched, QEvent* event)
{
    // Escape closes the suggestions first; only then may it leave the page.
    if (watched == m_edit && event->type() == QEvent::ShortcutOverride && isDropDownShown()
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Accepting the override tells Qt not to treat Escape as a shortcut; it then comes back as
        // an ordinary key press, which the switch below uses to close the list.
        event->accept();
        return true;
    }
    if (watched == m_edit && event->type() == QEvent::KeyPress && isDropDownShown()) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int rows = m_list->count();
        switch (key->key()) {
        case Qt::Key_Down:
            // Stops at the last row instead of wrapping round. With only the waiting row shown,
            // rows is 0 and min(-1, 0) keeps the list without a highlight.
            m_list->setCurrentRow(std::min(rows - 1, m_list->currentRow() + 1));
            return true;
        case Qt::Key_Up:
            m_list->setCurrentRow(std::max(0, m_list->currentRow() - 1));
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // While the list only says it is waiting, Enter takes the first
            // suggestion when it comes.
            if (m_list->currentRow() < 0 && m_searching)
                m_enterPending = true;
            else
                chooseOption(m_list->currentRow());
            return true;
        case Qt::Key_Escape:
            hideDropDown();
            return true;
        default:
            break;
        }
    }
    // Reached for Enter only while the drop-down is closed, as the switch above consumes the key
    // when it is open. Blank text is left to the line edit's own handling.
    if (watched == m_edit && event->type() == QEvent::KeyPress
        && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return
            || static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter)
        && !m_edit->text().trimmed().isEmpty()) {
        // Enter on a typed name picks the first match, as with the list open:
        // at once when the suggestions are there, else when they come.
        if (m_searching) {
            m_enterPending = true;
            return true;
        }
        if (!m_options.empty() && m_edit->text() != app::toQString(m_options.front().name)) {
            chooseOption(0);
            return true;
        }
    }
    if (watched == m_edit && event->type() == QEvent::FocusOut) {
        // A click on a row keeps the field focused (the list takes no focus),
        // so losing focus means the user went elsewhere.
        hideDropDown();
    }
    return QWidget::eventFilter(watched, event);
}

void CitySearchField::hideEvent(QHideEvent* event)
{
    // An explicit hide is remembered by Qt; without it the drop-down would come back with old
    // suggestions when the field is shown again.
    hideDropDown();
    QWidget::hideEvent(event);
}

} // namespace velari::screens

#include "moc_city_search_field.cpp"
