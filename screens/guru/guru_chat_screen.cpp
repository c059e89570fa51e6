/*
 * Runs the chat page: a top bar with a kundli picker, a body that shows either starter prompts or
 * the message list, rows of suggestion chips, and the input row. Typed questions, chips and picked
 * dates all pass through sendFromInput to the chat controller. Changes in the chat or app
 * controller come back through refresh, which updates the whole page. Because refresh runs often,
 * the costlier parts compare a key of what they show and are rebuilt only when it differs. Reply
 * cards are real widgets laid over painted rows, so the delegate must reserve exactly the height
 * they take.
 */
#include "screens/guru/guru_chat_screen.h"

#include "app/clock/clock.h"
#include "app/controller/app_controller.h"
#include "app/theme/app_colors.h"
#include "assistant/chat_prompts.h"
#include "assistant/guru_chat_controller.h"
#include "engine/text/bilingual_text.h"
#include "screens/guru/chat_kundli_picker.h"
#include "screens/guru/chat_message_list.h"
#include "screens/guru/guru_chat_actions.h"
#include "screens/guru/guru_reply_cards.h"
#include "screens/kit/blocks/brand.h"
#include "screens/kit/blocks/page_scaffold.h"
#include "screens/kit/blocks/scrollable_body.h"
#include "screens/kit/controls/chips.h"
#include "screens/kit/controls/snackbar.h"
#include "screens/kit/layout/flow_layout.h"
#include "screens/kit/layout/horizontal_scroller.h"
#include "screens/kit/layout/max_width_box.h"
#include "screens/kit/state/saved_kundlis_state.h"
#include "screens/kit/theme/icons.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace velari::screens {

namespace {

    constexpr int MaxInputLines = 4;

    QLabel* secondaryLabel(const QString& text)
    {
        auto* label = new QLabel(text);
        label->setWordWrap(true);
        label->setStyleSheet(QStringLiteral("color: #5C5C6F;"));
        return label;
    }

    Chip* questionChip(const QString& text, bool enabled, const std::function<void(QString)>& tap)
    {
        auto* chip = new Chip(text, ChipKind::action);
        chip->setColor(QColor::fromRgb(app::BrandColor::Saffron));
        // The chip is also the context object of the connection below, so the handler goes away
        // with it.
        chip->setEnabled(enabled);
        // The chip's own text: a bar keeps its chips and only renames them.
        QObject::connect(chip, &Chip::clicked, chip, [tap, chip] { tap(chip->text()); });
        return chip;
    }

    // Used both to reserve room in the row and to place the cards, so the two heights agree.
    // heightForWidth returns -1 for a widget whose height does not depend on its width, and then
    // the size hint is used.
    int extrasHeight(const QWidget& extras, int width)
    {
        const int height = extras.heightForWidth(width);
        return height >= 0 ? height : extras.sizeHint().height();
    }

    // Lays a reply's cards and buttons over its row, below the painted text,
    // at the width of the reply's blocks.
    class ReplyExtrasHolder : public QWidget {
    public:
        ReplyExtrasHolder(
            const ChatMessageView& view, assistant::ChatMessage message, GuruReplyExtras* extras)
            : m_view(view)
            , m_message(std::move(message))
            , m_extras(extras)
        {
            setAttribute(Qt::WA_TranslucentBackground);
            // The holder becomes the owner, so the extras are destroyed with the row widget.
            extras->setParent(this);
            // Style and fonts are applied now, because the extras are measured before they are
            // first shown.
            extras->ensurePolished();
        }

    protected:
        void resizeEvent(QResizeEvent* event) override
        {
            // The delegate gives the holder the whole row, so the extras must start below the
            // painted part. For a painted height of 120 they are placed at y = 120, 4 pixels in
            // from the left. The same option is used for the width and the painted height so that
            // both match what the delegate draws.
            QWidget::resizeEvent(event);
            const QStyleOptionViewItem option = m_view.itemOption();
            const int width = ChatMessageDelegate::messageWidth(option);
            const int top = m_view.messageDelegate()->paintedHeight(option, m_message);
            m_extras->setGeometry(ExtrasSide, top, width, extrasHeight(*m_extras, width));
        }

    private:
        static constexpr int ExtrasSide = 4;
        const ChatMessageView& m_view;
        assistant::ChatMessage m_message;
        GuruReplyExtras* m_extras;
    };

    void enableChips(QWidget* within, bool enabled)
    {
        // findChildren searches the whole subtree, so chips nested in groups and scrollers are
        // reached too.
        for (Chip* chip : within->findChildren<Chip*>())
            chip->setEnabled(enabled);
    }

} // namespace

ChatInputField::ChatInputField(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setPlaceholderText(QStringLiteral("Ask Velari Guru about dasha, dosha, yogas…"));
    // Tab moves the focus on instead of typing a tab character.
    setTabChangesFocus(true);
    setAccessibleName(QStringLiteral("Question"));
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The size hint depends on the text, so the layout has to ask for it again after each edit.
    connect(this, &QPlainTextEdit::textChanged, this, [this] { updateGeometry(); });
}

QSize ChatInputField::sizeHint() const
{
    // A plain text document reports its height in lines, not pixels. One to four lines are shown
    // and longer text scrolls. With a line spacing of 16, a margin of 4 and a frame of 1, three
    // lines give 48 + 8 + 2 + 4 = 62 pixels.
    const int lines = std::clamp(static_cast<int>(document()->size().height()), 1, MaxInputLines);
    const int height = lines * fontMetrics().lineSpacing()
        + static_cast<int>(2 * document()->documentMargin()) + 2 * frameWidth() + 4;
    return { 200, height };
}

void ChatInputField::keyPressEvent(QKeyEvent* event)
{
    // Return is the main key and Enter the one on the keypad. With Shift held, the event goes on
    // to the base class, which inserts a line break; without it, the event stops here so that no
    // break is left in the text.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !(event->modifiers() & Qt::ShiftModifier)) {
        emit submitted();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

GuruChatScreen::GuruChatScreen(
    const ScreenServices& services, assistant::GuruChatController& chat, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , m_chat(chat)
    , m_topBar(new QWidget)
    , m_title(new QLabel(QStringLiteral("Ask Velari Guru")))
    , m_clear(new QToolButton)
    , m_body(new QStackedWidget)
    , m_emptyHolder(new QWidget)
    , m_view(new ChatMessageView)
    , m_bars(new QWidget)
    , m_input(new ChatInputField)
    , m_send(new QToolButton)
    , m_actions(std::make_unique<GuruChatActions>(services, chat, *this))
{
    auto* scaffold = new AppPageScaffold;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scaffold);

    auto* top = new QHBoxLayout(m_topBar);
    top->setContentsMargins(12, 8, 12, 4);
    top->addWidget(new DrawerMenuButton);
    QFont titleFont = m_title->font();
    titleFont.setPixelSize(16);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    top->addWidget(m_title, 1);
    m_clear->setToolTip(QStringLiteral("Clear chat"));
    m_clear->setAccessibleName(QStringLiteral("Clear chat"));
    m_clear->setIcon(toQIcon(Icons::deleteOutline, QColor::fromRgb(app::BrandColor::Maroon)));
    m_clear->setAutoRaise(true);
    m_clear->setCursor(Qt::PointingHandCursor);
    top->addWidget(m_clear);
    connect(m_clear, &QToolButton::clicked, this, [this] {
        m_chat.clearChat();
        m_chat.addGreetingIfEmpty();
    });
    scaffold->setAppBar(m_topBar);

    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(12, 0, 12, 10);
    column->setSpacing(6);
    // A layout constructed with a widget installs itself on it, so the pointer need not be kept;
    // it is reached through layout() later.
    new QVBoxLayout(m_emptyHolder);
    m_emptyHolder->layout()->setContentsMargins(0, 0, 0, 0);
    // The order of the two pages matters: refresh selects index 0 for the empty state and index 1
    // for the messages.
    m_body->addWidget(new ScrollableBody(m_emptyHolder));
    m_body->addWidget(m_view);
    column->addWidget(m_body, 1);
    new QVBoxLayout(m_bars);
    m_bars->layout()->setContentsMargins(0, 0, 0, 0);
    m_bars->layout()->setSpacing(4);
    column->addWidget(m_bars);

    auto* inputRow = new QHBoxLayout;
    inputRow->setSpacing(8);
    inputRow->addWidget(m_input, 1);
    m_send->setToolTip(QStringLiteral("Send"));
    m_send->setAccessibleName(QStringLiteral("Send"));
    m_send->setIcon(toQIcon(Icons::send, Qt::white));
    m_send->setIconSize(QSize(22, 22));
    m_send->setFixedSize(44, 44);
    m_send->setCursor(Qt::PointingHandCursor);
    m_send->setStyleSheet(
        QStringLiteral("QToolButton { background: #E65100; border-radius: 22px; border: none; }"
                       " QToolButton:disabled { background: rgba(230, 81, 0, 90); }"));
    inputRow->addWidget(m_send, 0, Qt::AlignBottom);
    column->addLayout(inputRow);
    scaffold->setBody(page);

    connect(m_send, &QToolButton::clicked, this, [this] { sendFromInput(); });
    connect(m_input, &ChatInputField::submitted, this, [this] { sendFromInput(); });
    // Both controllers lead to the same full refresh, since the page mixes chat state with
    // settings, language and saved kundlis.
    connect(&m_chat, &assistant::GuruChatController::changed, this, &GuruChatScreen::refresh);
    connect(&m_services.controller, &app::AppController::changed, this, &GuruChatScreen::refresh);
    // The view drops its row widgets on a reset.
    connect(m_view->messageModel(), &QAbstractItemModel::modelReset, this, [this] {
        // placeReplyExtras skips messages it finds in m_extras, so the map is emptied first to
        // have the widgets built again.
        m_extras.clear();
        placeReplyExtras();
    });
    // The delegate calls this while measuring a row. A message without placed extras reserves
    // nothing.
    m_view->messageDelegate()->setExtrasHeight(
        [this](const assistant::ChatMessage& message, int width) {
            const GuruReplyExtras* extras = replyExtras(message.id);
            return extras != nullptr ? extrasHeight(*extras, width) : 0;
        });
    // Comes last because it uses the delegate, the layouts and the connections set up above.
    refresh();
}

// Defined here because destroying m_actions needs the complete GuruChatActions type.
GuruChatScreen::~GuruChatScreen() = default;

engine::InterpretationLocale GuruChatScreen::locale() const
{
    return m_services.controller.interpretationLocale();
}

bool GuruChatScreen::hindi() const
{
    // Any locale other than en selects the Hindi prompts.
    return locale() != engine::InterpretationLocale::en;
}

QString GuruChatScreen::text(const char* en, const char* hi) const
{
    return QString::fromStdString(engine::bilingual(en, hi, locale()));
}

void GuruChatScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Back from a page a reply opened, or to this tab: the keyboard is the
    // chat's again, after the frame that shows it.
    QTimer::singleShot(0, this, [this] { takeKeyboard(); });
    // The focus request above runs on each show, the greeting set-up below only on the first.
    if (m_started) return;
    m_started = true;
    // After the first frame.
    QTimer::singleShot(0, this, [this] {
        // The greeting names the selected kundli: it waits for the saved
        // kundlis (or their failed read), and for the chat to take them.
        const app::AppController& controller = m_services.controller;
        if (controller.profilesLoaded() || controller.profilesLoadError()) {
            m_chat.addGreetingIfEmpty();
            return;
        }
        // The object exists only to carry the connection: deleting it ends the wait, and as a
        // child of the screen it cannot outlive it.
        auto* held = new QObject(this);
        connect(&m_services.controller, &app::AppController::changed, held, [this, held] {
            const app::AppController& controller = m_services.controller;
            // Other changes of the controller are ignored until the kundlis are loaded or the read
            // has failed.
            if (!controller.profilesLoaded() && !controller.profilesLoadError()) return;
            // Deleted later, not at once, because this handler is still running on behalf of held.
            held->deleteLater();
            m_chat.addGreetingIfEmpty();
        });
    });
}

std::vector<app::KundliProfile> GuruChatScreen::recentKundlis() const
{
    std::vector<app::KundliProfile> recent;
    // The result keeps the order of the recent ids, and an id without a matching profile is left
    // out.
    for (const std::string& id : m_chat.recentKundliIds()) {
        for (const app::KundliProfile& profile : m_chat.profiles()) {
            if (profile.id == id) {
                recent.push_back(profile);
                break;
            }
        }
    }
    return recent;
}

void GuruChatScreen::takeKeyboard()
{
    // Never into a hidden page, nor out of a dialog or menu on top.
    if (!isVisible() || QApplication::activeModalWidget() != nullptr
        || QApplication::activePopupWidget() != nullptr)
        return;
    const QWidget* focused = QApplication::focusWidget();
    // With no focus widget at all the field may take the focus, but one in another window keeps
    // it.
    if (focused != nullptr && focused->window() != window()) return;
    m_input->setFocus(Qt::OtherFocusReason);
}

void GuruChatScreen::sendFromInput(const std::optional<QString>& given)
{
    // One question at a time: what is typed meanwhile waits in the field.
    if (m_chat.busy()) return;
    const QString question = (given ? *given : m_input->toPlainText()).trimmed();
    // Tested before the field is cleared, so input of blanks only is left as it is.
    if (question.isEmpty()) return;
    // A chip's question leaves a half-typed one in the field.
    if (!given) m_input->clear();
    m_chat.send(question.toStdString());
    scrollChatToEnd();
}

void GuruChatScreen::askForPickedDate(const QDateTime& date, app::DatePromptKind kind)
{
    // Only the calendar day goes into the question; the time of day is dropped.
    const QDate day = date.date();
    sendFromInput(QString::fromStdString(
        assistant::pickedDateQuestion(kind, day.year(), day.month(), day.day())));
}

void GuruChatScreen::scrollChatToEnd()
{
    // Queued so that the rows changed in the current call are in place before the scroll starts.
    // The view is the context object, so the call is dropped if the view is gone, and it does
    // nothing while the empty state hides the list.
    QTimer::singleShot(0, m_view, [view = m_view] {
        if (view->isVisible()) view->scrollToEnd();
    });
}

void GuruChatScreen::announceKundliSwitch(const app::KundliProfile& profile)
{
    const auto& selected = m_chat.selectedKundli();
    // Choosing the kundli already in use changes nothing and shows no message.
    if (selected && selected->id == profile.id) return;
    m_chat.selectKundli(profile);
    showSnackbar(this,
        QString::fromStdString(engine::bilingual("Now reading chart for " + profile.name,
            "अब " + profile.name + " की कुंडली से उत्तर", locale())),
        2000);
}

void GuruChatScreen::refresh()
{
    const bool busy = m_chat.busy();
    // The answer is in and usually taller than the dots it replaced.
    const bool answered = m_wasBusy && !busy;
    m_wasBusy = busy;
    // The field stays on while a reply is composed, so that the keyboard
    // and what is typed stay with it; only sending waits.
    m_send->setEnabled(!busy);
    m_clear->setEnabled(!m_chat.messages().empty());
    // The time format and clock are set before the messages, so that rows are measured and painted
    // with the current ones.
    m_view->messageDelegate()->setUse24HourTime(m_services.controller.settings().use24HourTime);
    m_view->messageDelegate()->setClock(m_chat.chatClock());
    m_view->setMessages(m_chat.messages());
    // Must follow setMessages, because the widgets are attached to the model's rows by index.
    placeReplyExtras();
    const bool empty = m_chat.messages().empty();
    QFont titleFont = m_title->font();
    titleFont.setPixelSize(empty ? 18 : 16);
    m_title->setFont(titleFont);
    rebuildTopBar();
    if (empty) rebuildEmptyState();
    // The empty state is built before it is switched to, so the page does not appear with old
    // content.
    m_body->setCurrentIndex(empty ? 0 : 1);
    rebuildBars();
    // Rows laid out before the next paint: otherwise the answer is painted
    // at its old height first and once more when the list catches up.
    if (!empty) m_view->layoutPending();
    if (answered) {
        scrollChatToEnd();
        takeKeyboard();
    }
}

void GuruChatScreen::rebuildTopBar()
{
    app::AppController& controller = m_services.controller;
    const std::vector<app::KundliProfile> profiles = controller.sortedProfiles();
    // Rebuilt only when what it shows changes, not on every reply.
    QString key = QString::number(static_cast<int>(locale()));
    // Until the saved kundlis arrive the picker is their loading state.
    if (!controller.profilesLoaded())
        key += controller.profilesLoadError() ? QStringLiteral("!failed")
                                              : QStringLiteral("!loading");
    for (const app::KundliProfile& profile : profiles)
        key += QString::fromStdString(
            '#' + profile.id + ';' + profile.name + ';' + profile.placeLabel);
    key += QLatin1Char('|');
    if (const auto& selected = m_chat.selectedKundli()) key += QString::fromStdString(selected->id);
    for (const std::string& id : m_chat.recentKundliIds())
        key += QString::fromStdString(';' + id);
    if (key == m_topBarKey) return;
    m_topBarKey = key;
    delete m_picker;
    // Reset because the paths below may return without making a new picker.
    m_picker = nullptr;
    auto* row = static_cast<QHBoxLayout*>(m_topBar->layout());
    if (m_pickerPending) {
        // Its "Retry" may be the click that started this rebuild.
        row->removeWidget(m_pickerPending);
        m_pickerPending->hide();
        m_pickerPending->deleteLater();
        m_pickerPending = nullptr;
    }
    if (!controller.profilesLoaded()) {
        m_pickerPending = makeSavedKundlisCompactState(controller);
        // Inserting at the index of the clear button puts the widget just to its left, after the
        // title.
        row->insertWidget(row->indexOf(m_clear), m_pickerPending);
        return;
    }
    // Loaded but with nothing saved: there is nothing to choose, so the bar has no picker.
    if (profiles.empty()) return;
    m_picker = new ChatKundliPicker(profiles, m_chat.selectedKundli(), recentKundlis(), locale());
    connect(
        m_picker, &ChatKundliPicker::kundliChosen, this, [this](const app::KundliProfile& profile) {
            // The picker is rebuilt by the switch; act once its click is over.
            QTimer::singleShot(0, this, [this, profile] { announceKundliSwitch(profile); });
        });
    row->insertWidget(row->indexOf(m_clear), m_picker);
}

void GuruChatScreen::rebuildEmptyState()
{
    const auto& kundli = m_chat.selectedKundli();
    // Whether a kundli is selected is recorded apart from its name, because a kundli with an empty
    // name would otherwise look the same as none, though the intro and prompts differ.
    const QString key = QStringLiteral("%1|%2|%3")
                            .arg(kundli ? QString::fromStdString(kundli->name) : QString())
                            .arg(kundli.has_value())
                            .arg(hindi());
    if (m_empty != nullptr && key == m_emptyKey) {
        // Content is unchanged, so only the chips follow the busy state.
        enableChips(m_empty, !m_chat.busy());
        return;
    }
    m_emptyKey = key;
    delete m_empty;
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(8, 24, 8, 16);
    column->setSpacing(10);
    column->addWidget(new AppIconTile(56), 0, Qt::AlignHCenter);
    auto* title = new QLabel(QStringLiteral("Ask Velari Guru"));
    QFont font = title->font();
    font.setPixelSize(18);
    font.setBold(true);
    title->setFont(font);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    QString intro;
    if (kundli) {
        // A kundli without a name is still used; the intro then says "your chart".
        const QString name = kundli->name.empty() ? QStringLiteral("your chart")
                                                  : QString::fromStdString(kundli->name);
        intro = QStringLiteral("Offline rule-based Jyotish for ") + name
            + QStringLiteral(" — dasha, doshas, yogas, transits, remedies, and daily guidance.");
    } else {
        intro = QStringLiteral("Offline rule-based Jyotish guide. Create a kundli for "
                               "personalized chart answers, or ask general questions below.");
    }
    QLabel* introLabel = secondaryLabel(intro);
    introLabel->setAlignment(Qt::AlignCenter);
    column->addWidget(introLabel);
    const bool enabled = !m_chat.busy();
    auto tap = [this](const QString& question) { sendFromInput(question); };
    for (const auto& group : assistant::starterPromptSet(kundli.has_value(), hindi())) {
        column->addWidget(secondaryLabel(QString::fromStdString(group.title)));
        auto* chips = new QWidget;
        auto* flow = new FlowLayout(chips);
        for (const std::string& question : group.questions)
            flow->addWidget(questionChip(QString::fromStdString(question), enabled, tap));
        column->addWidget(chips);
    }
    column->addStretch(1);
    m_empty = new MaxWidthBox(content);
    m_emptyHolder->layout()->addWidget(m_empty);
}

void GuruChatScreen::rebuildBars()
{
    const bool enabled = !m_chat.busy();
    const bool empty = m_chat.messages().empty();
    std::vector<std::string> followUps = m_chat.followUps();
    // At most three follow-ups are shown. This works on a local copy, so the controller's list
    // keeps its length.
    if (followUps.size() > 3) followUps.resize(3);
    // The bars are built again only when their labels or the starter strip
    // change. A reply only renames, shows and hides their chips: building
    // a bar of chips costs a good part of a frame, and the list below
    // would be laid out again at each bar's passing height.
    const QString key = QStringLiteral("%1|%2|%3")
                            .arg(empty)
                            .arg(static_cast<int>(locale()))
                            .arg(m_chat.selectedKundli().has_value());
    if (key != m_barsKey) {
        m_barsKey = key;
        buildBars(empty);
    }
    // The order must match the labels in buildBars: partner choices, "Did you mean?", follow-ups.
    // The loop indexes both arrays by bar, so a further bar needs an entry in each.
    const std::vector<std::string>* lists[]
        = { &m_chat.partnerChoices(), &m_chat.didYouMean(), &followUps };
    for (std::size_t i = 0; i < m_suggestionBars.size(); ++i)
        fillBar(m_suggestionBars[i], *lists[i], enabled);
    if (m_starterStrip != nullptr) {
        // No follow-ups: the starter groups in one sideways row.
        m_starterStrip->setVisible(followUps.empty());
        enableChips(m_starterStrip, enabled);
    }
}

void GuruChatScreen::buildBars(bool empty)
{
    QLayout* layout = m_bars->layout();
    // takeAt hands over the layout item but does not delete its widget, so both are deleted here.
    // The chips in the old bars and the old starter strip go with their parents.
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QString labels[] = { text("Choose partner", "साथी चुनें"),
        text("Did you mean?", "क्या आप यह चाहते हैं?"), text("Suggested follow-ups", "अगले प्रश्न") };
    for (std::size_t i = 0; i < m_suggestionBars.size(); ++i) {
        SuggestionBar& bar = m_suggestionBars[i];
        bar.bar = new QWidget;
        auto* column = new QVBoxLayout(bar.bar);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(2);
        column->addWidget(secondaryLabel(labels[i]));
        bar.row = new QWidget;
        bar.chips = new QHBoxLayout(bar.row);
        bar.chips->setContentsMargins(0, 0, 0, 0);
        // The stretch stays last and keeps the chips to the left; fillBar inserts each chip at its
        // own index, before it.
        bar.chips->addStretch(1);
        // The old chips were deleted with their bar above, so the pool must be emptied before
        // fillBar uses it again.
        bar.pool.clear();
        bar.scroller = new HorizontalScroller(bar.row);
        column->addWidget(bar.scroller);
        // Starts hidden; fillBar shows the bar once it has items.
        bar.bar->setVisible(false);
        layout->addWidget(bar.bar);
    }
    // The previous strip was deleted in the loop above. Null tells rebuildBars that there is none.
    m_starterStrip = nullptr;
    // The empty state already lists the starter groups in full.
    if (empty) return;
    auto tap = [this](const QString& question) { sendFromInput(question); };
    auto* row = new QWidget;
    auto* groups = new QHBoxLayout(row);
    groups->setContentsMargins(0, 0, 0, 0);
    groups->setSpacing(16);
    for (const auto& group :
        assistant::starterPromptSet(m_chat.selectedKundli().has_value(), hindi())) {
        auto* section = new QWidget;
        auto* column = new QVBoxLayout(section);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(2);
        column->addWidget(secondaryLabel(QString::fromStdString(group.title)));
        auto* chips = new QHBoxLayout;
        for (const std::string& question : group.questions)
            chips->addWidget(questionChip(QString::fromStdString(question), true, tap));
        column->addLayout(chips);
        groups->addWidget(section);
    }
    groups->addStretch(1);
    m_starterStrip = new HorizontalScroller(row);
    m_starterStrip->setVisible(false);
    layout->addWidget(m_starterStrip);
}

void GuruChatScreen::fillBar(
    SuggestionBar& bar, const std::vector<std::string>& items, bool enabled)
{
    bar.bar->setVisible(!items.empty());
    // Done before the early return, so chips kept in a hidden bar also follow the busy state.
    for (Chip* chip : bar.pool)
        chip->setEnabled(enabled);
    if (items.empty()) return;
    bool changed = false;
    auto tap = [this](const QString& question) { sendFromInput(question); };
    // Runs over the longer of the two lists, reusing chips by position. With three chips and two
    // items the third chip is hidden; with one chip and three items two chips are added. Hidden
    // chips stay in the pool for a later reply.
    for (std::size_t i = 0; i < std::max(items.size(), bar.pool.size()); ++i) {
        if (i >= items.size()) {
            // isHidden reports the chip's own flag, whereas isVisible would also be false whenever
            // the bar or the page is not shown.
            changed = changed || !bar.pool[i]->isHidden();
            bar.pool[i]->setVisible(false);
            continue;
        }
        const QString item = QString::fromStdString(items[i]);
        if (i == bar.pool.size()) {
            bar.pool.push_back(questionChip(item, enabled, tap));
            bar.chips->insertWidget(static_cast<int>(i), bar.pool.back());
            changed = true;
        }
        Chip* chip = bar.pool[i];
        if (chip->text() != item) {
            chip->setText(item);
            chip->setAccessibleName(item);
            changed = true;
        }
        changed = changed || chip->isHidden();
        chip->setVisible(true);
    }
    // With the same chips as before, the bar keeps the place the user has scrolled to.
    if (!changed) return;
    // A new bar would start scrolled to its first chip, sized to its chips;
    // the scroller takes its height from its row only when it is resized.
    bar.row->adjustSize();
    bar.scroller->setFixedHeight(bar.scroller->sizeHint().height());
    bar.scroller->horizontalScrollBar()->setValue(0);
}

GuruReplyExtras* GuruChatScreen::replyExtras(const std::string& messageId) const
{
    // Gives null for a message that has no extras placed.
    return m_extras.value(QString::fromStdString(messageId));
}

void GuruChatScreen::placeReplyExtras()
{
    const engine::InterpretationLocale shown = locale();
    if (shown != m_extrasLocale) {
        // The buttons' labels follow the display language.
        m_extrasLocale = shown;
        ChatMessageModel* model = m_view->messageModel();
        // Clearing a row's index widget removes the old cards from the view. Together with the
        // cleared map this makes the loop below build them again in the new language.
        for (int row = 0; row < model->rowCount(); ++row)
            if (m_extras.value(QString::fromStdString(model->message(row).id)))
                m_view->setIndexWidget(model->index(row), nullptr);
        m_extras.clear();
    }
    ChatMessageModel* model = m_view->messageModel();
    bool placed = false;
    for (int row = 0; row < model->rowCount(); ++row) {
        const assistant::ChatMessage& message = model->message(row);
        const QString id = QString::fromStdString(message.id);
        // Extras are kept by message id, so a refresh builds widgets only for replies that do not
        // have them yet and leaves the others in place.
        if (!GuruReplyExtras::hasExtras(message) || m_extras.value(id)) continue;
        auto* extras = new GuruReplyExtras(message, shown, m_services.controller,
            QDateTime::fromMSecsSinceEpoch(m_services.clock.now().time_since_epoch().count()));
        // A copy: the model's message may be replaced while a tap is handled.
        const assistant::ChatMessage copy = message;
        connect(extras, &GuruReplyExtras::deepLinkClicked, this,
            [this, copy](app::GuruDeepLink link) { m_actions->openDeepLink(copy, link); });
        connect(extras, &GuruReplyExtras::calculatorClicked, this,
            [this, copy](const QString& calculator) {
                m_actions->openCalculatorLink(copy, calculator.toStdString());
            });
        connect(extras, &GuruReplyExtras::chartCardTapped, this,
            [this, copy](
                const assistant::GuruChartCard& card) { m_actions->openChartCard(copy, card); });
        connect(extras, &GuruReplyExtras::datePicked, this,
            [this](
                const QDateTime& date, app::DatePromptKind kind) { askForPickedDate(date, kind); });
        auto* holder = new ReplyExtrasHolder(*m_view, copy, extras);
        // Entered in the map before the widget is set, so that the extras-height callback finds
        // them if the view measures the row.
        m_extras.insert(id, extras);
        // The view takes ownership of the holder, and with it the extras.
        m_view->setIndexWidget(model->index(row), holder);
        placed = true;
    }
    // The new extras make their rows taller. One layout is scheduled for all of them, and refresh
    // carries it out through layoutPending.
    if (placed) m_view->relayout();
}

} // namespace velari::screens

#include "moc_guru_chat_screen.cpp"
