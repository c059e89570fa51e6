/*
 * Builds the widgets that sit below an assistant reply: cards, a date prompt, link buttons and
 * calculator buttons. GuruReplyExtras reads the message once, in its constructor, and hands the
 * cards to GuruReplyCardList, where cardWidget picks a widget by the card's type. Taps travel back
 * up as callbacks and leave GuruReplyExtras as signals, so nothing here opens a screen itself.
 * Chart cards keep a reference to the app controller and listen to it, so the controller must
 * outlive them. The small helpers return widgets without a parent, which belong to the layout's
 * widget once they are added.
 */
#include "screens/guru/guru_reply_cards.h"

#include "app/controller/app_controller.h"
#include "app/theme/app_colors.h"
#include "assistant/answers/compatibility_answer.h"
#include "engine/varga/varga_chart.h"
#include "screens/drawing/chart_layout.h"
#include "screens/drawing/chart_view.h"
#include "screens/guru/date_prompt_card.h"
#include "screens/kit/layout/flow_layout.h"
#include "screens/kit/theme/icons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <utility>

namespace velari::screens {

namespace {

    using Locale = engine::InterpretationLocale;

    // One line: both languages for bilingual, so that a button keeps one row.
    QString label(const char* en, const char* hi, Locale locale)
    {
        switch (locale) {
        case Locale::en:
            return QString::fromUtf8(en);
        case Locale::hi:
            return QString::fromUtf8(hi);
        case Locale::bilingual:
            break;
        }
        // Only bilingual gets here, giving for example "Open numerology · अंक ज्योतिष". The
        // strings are UTF-8, so they need fromUtf8 for the Hindi to survive.
        return QString::fromUtf8(en) + QStringLiteral(" · ") + QString::fromUtf8(hi);
    }

    struct LabelPair {
        const char* en;
        const char* hi;
    };

    // In GuruDeepLink order.
    constexpr std::array<LabelPair, 18> DeepLinkLabels { {
        { "Open dasha view", "दशा देखें" },
        { "Open analysis", "विश्लेषण देखें" },
        { "Open planets", "ग्रह देखें" },
        { "Open vargas", "वर्ग देखें" },
        { "Open Jaimini view", "जैमिनी देखें" },
        { "Open birth details", "जन्म विवरण देखें" },
        { "Open yearly forecast", "वार्षिक फल देखें" },
        { "Open daily forecast", "दैनिक फल देखें" },
        { "Open weekly forecast", "साप्ताहिक फल देखें" },
        { "Open Lal Kitab", "लाल किताब देखें" },
        { "Open match screen", "मिलान स्क्रीन" },
        { "Open match with partner", "साथी से मिलान" },
        { "Open marriage muhurta", "विवाह मुहूर्त" },
        { "Open Panchang", "पंचांग खोलें" },
        { "Open today's Panchang", "आज का पंचांग" },
        { "Open transit calendar", "गोचर कैलेंडर" },
        { "Open Prashna chart", "प्रश्न कुंडली" },
        { "Open calculator", "कैलकुलेटर खोलें" },
    } };

    struct CalculatorLabel {
        const char* id;
        LabelPair text;
    };

    // Searched by exact, case-sensitive id in calculatorButtonLabel. An id without an entry here
    // still gets a button, with the general calculator label.
    constexpr std::array<CalculatorLabel, 10> CalculatorLabels { {
        { "gemstone", { "Open gemstone calculator", "रत्न कैलकुलेटर" } },
        { "rudraksha", { "Open rudraksha calculator", "रुद्राक्ष कैलकुलेटर" } },
        { "yogini_dasha", { "Open Yogini calculator", "योगिनी कैलकुलेटर" } },
        { "atmakaraka", { "Open Atmakaraka calculator", "आत्मकारक कैलकुलेटर" } },
        { "ishta_devta", { "Open Ishta Devta calculator", "ईष्ट देवता कैलकुलेटर" } },
        { "numerology", { "Open numerology", "अंक ज्योतिष" } },
        { "manglik", { "Open Manglik calculator", "मांगलिक कैलकुलेटर" } },
        { "kaalsarpa", { "Open Kaalsarpa calculator", "कालसर्प कैलकुलेटर" } },
        { "pitra", { "Open Pitra calculator", "पितृ दोष कैलकुलेटर" } },
        { "sadesati", { "Open Sadesati calculator", "साढ़े साती कैलकुलेटर" } },
    } };

    // The colours are written as 0xAARRGGBB. QColor::fromRgb ignores the alpha byte, so the marks
    // are opaque whatever it holds.
    constexpr QRgb MetricGreen = 0xFF2E7D32;
    constexpr QRgb MetricOrange = 0xFFF57C00;
    constexpr int IconSide = 18;

    QString qs(const std::string& text)
    {
        return QString::fromStdString(text);
    }

    QString trimmedOrEmpty(const std::string& text)
    {
        return qs(text).trimmed();
    }

    // The framed box every card sits in.
    void frameCard(QFrame& frame)
    {
        // The style rule selects by this object name, so the border stays on the frame and is not
        // repeated on the labels inside it. Giving a card another object name later would take its
        // frame away.
        frame.setObjectName(QStringLiteral("guruReplyCard"));
        frame.setStyleSheet(QStringLiteral("#guruReplyCard { background: palette(base);"
                                           " border: 1px solid rgba(230, 81, 0, 90);"
                                           " border-radius: 10px; }"));
    }

    QLabel* wrapped(const QString& text)
    {
        auto* label = new QLabel(text);
        label->setWordWrap(true);
        // Reply text is shown literally. With QLabel's automatic format, text that looks like HTML
        // would be rendered as markup.
        label->setTextFormat(Qt::PlainText);
        return label;
    }

    // The theme's style sheet colours labels, so the colour is set the same way.
    void paintAccentBold(QLabel& label)
    {
        label.setStyleSheet(QStringLiteral("color: %1; font-weight: bold;")
                                .arg(QColor::fromRgb(app::BrandColor::SaffronText).name()));
    }

    QLabel* accentTitle(const QString& text)
    {
        QLabel* title = wrapped(text);
        paintAccentBold(*title);
        return title;
    }

    QLabel* iconLabel(Icon icon, QRgb color)
    {
        auto* mark = new QLabel;
        mark->setPixmap(toQIcon(icon, QColor::fromRgb(color)).pixmap(IconSide, IconSide));
        mark->setFixedSize(IconSide, IconSide);
        return mark;
    }

    // A box holding one row: the widgets given, the one at stretchIndex
    // filling the row.
    QFrame* rowCard(std::vector<QWidget*> widgets, std::size_t stretchIndex)
    {
        // The widgets come in without a parent; adding them to the frame's layout makes the frame
        // their owner. The stretched widget takes all spare width, so whatever follows it is
        // pushed to the right edge. A stretchIndex past the end stretches none of them.
        auto* frame = new QFrame;
        frameCard(*frame);
        auto* row = new QHBoxLayout(frame);
        row->setContentsMargins(12, 8, 12, 8);
        row->setSpacing(8);
        for (std::size_t i = 0; i < widgets.size(); ++i)
            row->addWidget(widgets[i], i == stretchIndex ? 1 : 0, Qt::AlignVCenter);
        return frame;
    }

    QLabel* semibold(const QString& text)
    {
        QLabel* label = wrapped(text);
        // A copy of the label's own font is changed, so family and size stay as they were and only
        // the weight differs.
        QFont font = label->font();
        font.setWeight(QFont::DemiBold);
        label->setFont(font);
        return label;
    }

    // A note cut after two lines with an ellipsis; the whole note is its
    // tooltip. The label does not wrap: the lines are cut here.
    class TwoLineNote : public QLabel {
    public:
        // Both the width used for the first cut, before the label has been laid out, and the upper
        // limit of the size hint.
        static constexpr int MaxWidth = 320;

        explicit TwoLineNote(const QString& text)
            : m_full(text)
        {
            setTextFormat(Qt::PlainText);
            setWordWrap(false);
            setToolTip(text);
            setStyleSheet(QStringLiteral("color: #5C5C6F;"));
            setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            setText(cut(MaxWidth));
        }

        [[nodiscard]] QSize sizeHint() const override
        {
            // Measured from the full note, not from the text on show, so that cutting the text
            // does not change the hint and set off another layout. A note 500 pixels wide asks for
            // 320 and two lines; one 100 pixels wide asks for 102 and one line.
            const QFontMetrics metrics = fontMetrics();
            const int lines = metrics.horizontalAdvance(m_full) > MaxWidth ? 2 : 1;
            return { std::min(metrics.horizontalAdvance(m_full) + 2, MaxWidth),
                lines * metrics.lineSpacing() };
        }
        // The width may shrink to 60 so that a narrow row can squeeze the note, but the height is
        // kept so that no line is clipped by the layout.
        [[nodiscard]] QSize minimumSizeHint() const override { return { 60, sizeHint().height() }; }

    protected:
        void resizeEvent(QResizeEvent* event) override
        {
            QLabel::resizeEvent(event);
            // Each cut starts again from the full note, so words that were elided come back when
            // the label gets wider.
            setText(cut(contentsRect().width()));
        }

    private:
        // The words that fit on the first line, the rest elided on the second.
        [[nodiscard]] QString cut(int width) const
        {
            const QFontMetrics metrics = fontMetrics();
            // A width of zero or less, as before a real layout, leaves the note whole instead of
            // eliding it to nothing.
            if (width <= 0 || metrics.horizontalAdvance(m_full) <= width) return m_full;
            const QStringList words = m_full.split(QLatin1Char(' '));
            QString first;
            qsizetype used = 0;
            // Fills the first line greedily and leaves in used the number of words taken. If "Mild
            // effect in" still fits but "Mild effect in this" does not, used is 3 and the second
            // line starts at "this".
            for (; used < words.size(); ++used) {
                const QString next
                    = first.isEmpty() ? words[used] : first + QLatin1Char(' ') + words[used];
                if (metrics.horizontalAdvance(next) > width) break;
                first = next;
            }
            // Not even the first word fits, so there is no sensible place to break; the note is
            // elided on a single line instead.
            if (first.isEmpty()) return metrics.elidedText(m_full, Qt::ElideRight, width);
            const QString rest = words.mid(used).join(QLatin1Char(' '));
            return first + QLatin1Char('\n') + metrics.elidedText(rest, Qt::ElideRight, width);
        }

        // The note as it was given; the label's own text holds only the current cut.
        QString m_full;
    };

    // A caption at the row's end: on one line while it is short.
    QLabel* sideCaption(const QString& text)
    {
        constexpr int MaxWidth = 360;
        QLabel* label = wrapped(text);
        // A wrapping label accepts less width than its text needs, so a row could break even a
        // short caption. Wrapping is therefore switched on only when the text is wider than the
        // 360 pixel limit.
        label->setWordWrap(label->fontMetrics().horizontalAdvance(text) > MaxWidth);
        label->setMaximumWidth(MaxWidth);
        label->setStyleSheet(QStringLiteral("color: #5C5C6F;"));
        return label;
    }

    // Calculator links are reached through their own buttons.
    bool hasLinkButton(const assistant::ChatMessage& message)
    {
        // A message whose links are all calculator links gives false, which keeps an empty button
        // row from being made. Both hasExtras and the GuruReplyExtras constructor rely on this
        // answer.
        return std::any_of(message.deepLinks.begin(), message.deepLinks.end(),
            [](app::GuruDeepLink link) { return link != app::GuruDeepLink::calculator; });
    }

    QStringList nonEmpty(std::initializer_list<QString> lines)
    {
        // Blank lines are dropped, while the kept ones are passed on untrimmed and in their order.
        QStringList kept;
        for (const QString& line : lines)
            if (!line.trimmed().isEmpty()) kept << line;
        return kept;
    }

    QWidget* cardWidget(const assistant::GuruReplyCard& card, app::AppController& controller,
        const std::function<void(const assistant::GuruChartCard&)>& onChartCard)
    {
        using namespace assistant;
        // The branch is chosen at compile time from the type the variant holds. Each one returns a
        // new widget without a parent, which the caller must add to a layout or otherwise own.
        return std::visit(
            [&](const auto& c) -> QWidget* {
                using T = std::decay_t<decltype(c)>;
                if constexpr (std::is_same_v<T, GuruChartCard>) {
                    // The card and the callback are copied into the closure, because the tap comes
                    // long after this visit and the reference to the card may be gone by then. An
                    // empty callback makes the tap do nothing.
                    return new MiniChartCard(c, controller, [onChartCard, c] {
                        if (onChartCard) onChartCard(c);
                    });
                } else if constexpr (std::is_same_v<T, GuruDatedItem>) {
                    return new TitledLinesCard(qs(c.dateText), { qs(c.description) });
                } else if constexpr (std::is_same_v<T, GuruLabelValueCard>) {
                    return new TitledLinesCard(qs(c.label), { qs(c.value) });
                } else if constexpr (std::is_same_v<T, GuruDoshaCard>) {
                    // Index 1, the name, takes the spare width, which puts the optional note at
                    // the row's end. An empty note adds no label, so the index stays valid either
                    // way.
                    std::vector<QWidget*> parts { iconLabel(Icons::warning, MetricOrange),
                        semibold(qs(c.name)) };
                    if (!c.note.empty()) parts.push_back(new TwoLineNote(qs(c.note)));
                    return rowCard(std::move(parts), 1);
                } else if constexpr (std::is_same_v<T, GuruGemstoneCard>) {
                    // Without a title the stone becomes the heading alone, which avoids a heading
                    // that starts with the separator.
                    const QString title
                        = c.title.empty() ? qs(c.stone) : qs(c.title) + " · " + qs(c.stone);
                    QStringList lines { qs(c.planet) };
                    if (!c.wearing.empty()) lines << qs(c.wearing);
                    return new TitledLinesCard(title, lines);
                } else if constexpr (std::is_same_v<T, GuruFactCard>) {
                    const QString value
                        = c.note.empty() ? qs(c.value) : qs(c.value) + " · " + qs(c.note);
                    return new TitledLinesCard(qs(c.title), { value });
                } else if constexpr (std::is_same_v<T, GuruScoreRow>) {
                    QLabel* points = wrapped(
                        qs(matchPointsText(c.points)) + "/" + QString::number(c.maxPoints));
                    paintAccentBold(*points);
                    // wrapped() turns wrapping on; it is turned off again so that the points and
                    // the maximum, joined as in "/8", cannot break over two lines.
                    points->setWordWrap(false);
                    return rowCard({ wrapped(qs(c.label)), points }, 0);
                } else if constexpr (std::is_same_v<T, GuruMetricCard>) {
                    QLabel* mark = c.highlighted ? iconLabel(Icons::check, MetricGreen)
                                                 : iconLabel(Icons::info, MetricOrange);
                    // The pixmap does not tell which state it shows, so the object name and the
                    // markColor property carry it on the label. All three follow c.highlighted and
                    // have to change together.
                    mark->setObjectName(
                        c.highlighted ? QStringLiteral("metricHigh") : QStringLiteral("metricLow"));
                    mark->setProperty(
                        "markColor", QColor::fromRgb(c.highlighted ? MetricGreen : MetricOrange));
                    return rowCard({ mark, semibold(qs(c.label) + " · " + qs(c.value)),
                                       sideCaption(qs(c.caption)) },
                        1);
                } else if constexpr (std::is_same_v<T, GuruMuhurtaCard>) {
                    return new TitledLinesCard(qs(c.dateText) + " · " + qs(c.quality),
                        nonEmpty({ qs(c.timeRange), qs(c.note) }));
                } else {
                    // The last branch accepts one type only. A new card type added to the variant
                    // stops the build here until it gets a branch of its own, instead of being
                    // drawn as a period.
                    static_assert(std::is_same_v<T, GuruPeriodCard>);
                    QStringList lines { qs(c.startText) + " → " + qs(c.endText) };
                    if (!c.note.empty()) lines << qs(c.note);
                    return new TitledLinesCard(qs(c.label) + " · " + qs(c.name), lines);
                }
            },
            card);
    }

} // namespace

QString deepLinkLabel(app::GuruDeepLink link, engine::InterpretationLocale locale)
{
    // The enum value is the index into DeepLinkLabels, so inserting or reordering a link means
    // changing the table in the same way. A value of 18 or more falls back to the last entry,
    // "Open calculator".
    const auto index = static_cast<std::size_t>(link);
    const LabelPair pair
        = index < DeepLinkLabels.size() ? DeepLinkLabels[index] : DeepLinkLabels.back();
    return label(pair.en, pair.hi, locale);
}

QString calculatorButtonLabel(const std::string& calculatorId, engine::InterpretationLocale locale)
{
    // A linear search is enough for ten entries. The comparison is between std::string and a C
    // string, so it compares characters and not pointers.
    for (const CalculatorLabel& entry : CalculatorLabels)
        if (calculatorId == entry.id) return label(entry.text.en, entry.text.hi, locale);
    return label("Open calculator", "कैलकुलेटर खोलें", locale);
}

TitledLinesCard::TitledLinesCard(const QString& title, const QStringList& lines, QWidget* parent)
    : QFrame(parent)
    , m_title(accentTitle(title))
{
    frameCard(*this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(2);
    column->addWidget(m_title);
    for (const QString& line : lines) {
        // A blank line gets neither a label nor an entry in m_lines, so callers may pass optional
        // texts as they are. The layout's widget owns the labels; m_lines only points to them.
        if (line.trimmed().isEmpty()) continue;
        QLabel* label = wrapped(line);
        m_lines.push_back(label);
        column->addWidget(label);
    }
}

QString TitledLinesCard::title() const
{
    return m_title->text();
}

QStringList TitledLinesCard::lines() const
{
    // Read back from the labels, so the result holds the lines on show and leaves out blank ones
    // given to the constructor.
    QStringList texts;
    for (const QLabel* label : m_lines)
        texts << label->text();
    return texts;
}

MiniChartCard::MiniChartCard(const assistant::GuruChartCard& card, app::AppController& controller,
    std::function<void()> onTap, QWidget* parent)
    : QFrame(parent)
    , m_card(card)
    , m_controller(controller)
    , m_onTap(std::move(onTap))
    , m_chartHolder(new QWidget)
{
    frameCard(*this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, 10);
    column->setSpacing(4);
    column->addWidget(accentTitle(qs(card.title)));
    if (!trimmedOrEmpty(card.subtitle).isEmpty()) column->addWidget(wrapped(qs(card.subtitle)));
    // Passing the holder installs the layout on it, and drawChart adds the chart through that
    // layout. It therefore has to exist before the first drawChart call below.
    new QVBoxLayout(m_chartHolder);
    m_chartHolder->layout()->setContentsMargins(0, 0, 0, 0);
    // The fixed size keeps the card from jumping while drawChart deletes one view and puts in the
    // next.
    m_chartHolder->setFixedSize(ChartSide, ChartSide);
    m_chartHolder->setCursor(Qt::PointingHandCursor);
    // The keyboard reaches the chart too: Enter or Space taps it.
    m_chartHolder->setFocusPolicy(Qt::StrongFocus);
    m_chartHolder->setAccessibleName(qs(card.title));
    // Mouse and key events for the holder go through this card's eventFilter, so no separate
    // widget class is needed for the tap.
    m_chartHolder->installEventFilter(this);
    column->addWidget(m_chartHolder, 0, Qt::AlignHCenter);
    drawChart();
    // The signal does not say what changed, so the style is compared and the view is rebuilt only
    // when it differs. With the card as context object, the connection ends when the card is
    // destroyed.
    connect(&m_controller, &app::AppController::changed, this, [this] {
        if (m_chart == nullptr || m_chart->style() != m_controller.chartStyle()) drawChart();
    });
}

// Used for the first drawing and for every style switch. Without a view yet, the layout comes from
// the divisional chart if the card names a varga, else from the chart itself.
void MiniChartCard::drawChart()
{
    // The layout is computed once; a style switch only swaps the painter.
    std::shared_ptr<const ChartLayout> layout = m_chart != nullptr ? m_chart->chartLayout()
        : m_card.varga ? std::make_shared<const ChartLayout>(
              chartLayoutFromVarga(engine::vargaChart(m_card.chart, *m_card.varga)))
                       : std::make_shared<const ChartLayout>(chartLayoutFromChart(m_card.chart));
    // The layout must be taken from the old view before this line. The shared pointer above keeps
    // it alive after the view is gone, and deleting the view also removes it from the holder's
    // layout.
    delete m_chart;
    m_chart = makeChartView(m_controller.chartStyle(), std::move(layout), ChartSide);
    m_chart->setLabelSize(m_controller.settings().chartFontSize);
    // The whole chart is one button: the card takes its clicks.
    m_chart->setOpensHouseDetail(false);
    // Mouse events pass through the view to the holder beneath, which is the widget the event
    // filter watches. Without this the view would receive them first.
    m_chart->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_chart->setAccessibleName(qs(m_card.title));
    m_chartHolder->layout()->addWidget(m_chart);
}

bool MiniChartCard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_chartHolder && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The position is relative to the holder, so a press that is dragged off the chart and
        // released outside does nothing. Only the left button taps, but a release of any button is
        // consumed here.
        if (mouse->button() == Qt::LeftButton && m_chartHolder->rect().contains(mouse->pos())
            && m_onTap)
            m_onTap();
        return true;
    }
    if (watched == m_chartHolder && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Key_Return is the main key and Key_Enter the one on the keypad. Other keys fall through
        // to the base class, so Tab still moves the focus.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && m_onTap) {
            m_onTap();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

GuruReplyCardList::GuruReplyCardList(const std::vector<assistant::GuruReplyCard>& cards,
    app::AppController& controller,
    std::function<void(const assistant::GuruChartCard&)> onChartCard, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    // Cards appear from top to bottom in the order the message holds them. The callback is handed
    // to each, but only chart cards use it.
    for (const assistant::GuruReplyCard& card : cards)
        column->addWidget(cardWidget(card, controller, onChartCard));
}

bool GuruReplyExtras::hasExtras(const assistant::ChatMessage& message)
{
    // A question from the user or a reply still pending gets no extras, whatever else the message
    // carries. The conditions below match the four blocks of the constructor; a new kind of extra
    // has to be added in both places, or it would not be announced.
    if (message.isUser || message.pending) return false;
    const bool linkButton = hasLinkButton(message);
    return !message.cards.empty() || message.datePrompt || linkButton
        || !message.calculatorIds.empty();
}

GuruReplyExtras::GuruReplyExtras(const assistant::ChatMessage& message,
    engine::InterpretationLocale locale, app::AppController& controller, const QDateTime& now,
    QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    if (!message.cards.empty()) {
        m_cards = new GuruReplyCardList(message.cards, controller,
            [this](const assistant::GuruChartCard& card) { emit chartCardTapped(card); });
        column->addWidget(m_cards);
    }
    if (message.datePrompt) {
        // Copied out of the message, because the lambda runs when the user picks a date and the
        // signal has to say which prompt was answered.
        const app::DatePromptKind kind = *message.datePrompt;
        m_datePrompt = new DatePromptCard(kind, locale, now);
        m_datePrompt->setMaximumWidth(360);
        connect(m_datePrompt, &DatePromptCard::picked, this,
            [this, kind](const QDateTime& date) { emit datePicked(date, kind); });
        // Aligned left, the prompt keeps its own width, up to 360, instead of being stretched over
        // the column.
        column->addWidget(m_datePrompt, 0, Qt::AlignLeft);
    }
    // Two steps: calling buttonRow adds a row in the given colour and returns a function that adds
    // one button to it. It must be called only when a button will follow, else an empty row would
    // take up space in the column.
    auto buttonRow = [column](QRgb ink) {
        auto* row = new QWidget;
        auto* flow = new FlowLayout(row, 4, 2);
        flow->setContentsMargins(0, 0, 0, 0);
        column->addWidget(row);
        const QColor color = QColor::fromRgb(ink);
        // Each arg call fills the lowest marker still open, so the order matters: the name goes to
        // %1, then red, green and blue to %2, %3 and %4. The hover background is the same colour
        // at alpha 28 of 255, about 11 percent.
        const QString sheet = QStringLiteral("QPushButton { color: %1; background: transparent;"
                                             " border: none; padding: 4px 8px;"
                                             " border-radius: 6px; font-weight: 600; }"
                                             " QPushButton:hover { background: rgba(%2, %3, %4, "
                                             "28); }")
                                  .arg(color.name())
                                  .arg(color.red())
                                  .arg(color.green())
                                  .arg(color.blue());
        return [flow, sheet](const QString& text) {
            auto* button = new QPushButton(text);
            button->setFlat(true);
            button->setCursor(Qt::PointingHandCursor);
            button->setStyleSheet(sheet);
            flow->addWidget(button);
            return button;
        };
    };
    const bool linkButton = hasLinkButton(message);
    if (linkButton) {
        auto add = buttonRow(app::BrandColor::SaffronText);
        for (const app::GuruDeepLink link : message.deepLinks) {
            // Calculators are reached through their own buttons.
            if (link == app::GuruDeepLink::calculator) continue;
            QPushButton* button = add(deepLinkLabel(link, locale));
            // The link is captured by value, since the loop variable is gone when the click
            // arrives.
            connect(
                button, &QPushButton::clicked, this, [this, link] { emit deepLinkClicked(link); });
            // Holds the buttons in the order shown. Skipped calculator links leave no gap, so a
            // position here can differ from the one in message.deepLinks.
            m_links.push_back(button);
        }
    }
    if (!message.calculatorIds.empty()) {
        auto add = buttonRow(app::BrandColor::Maroon);
        for (const std::string& id : message.calculatorIds) {
            // An id unknown to the label table still works as a button: it shows the general
            // label, and the click reports the id itself.
            QPushButton* button = add(calculatorButtonLabel(id, locale));
            const QString calculator = qs(id);
            connect(button, &QPushButton::clicked, this,
                [this, calculator] { emit calculatorClicked(calculator); });
            m_calculators.push_back(button);
        }
    }
}

} // namespace velari::screens

#include "moc_guru_reply_cards.cpp"
