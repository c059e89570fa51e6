#include "screens/kit/theme/text_label.h"

#include "screens/kit/theme/label_text_item.h"
#include "screens/kit/theme/shaped_text.h"

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace velari::screens;

namespace {

struct LabelCase {
    const char* name;
    QString text;
    bool wordWrap;
    Qt::Alignment alignment;
    int margin;
    QMargins contents;
    const char* sheet; // the parent's, as cards style their labels
    bool selectable = false; // laid out by QLabel's text document
};

const std::vector<LabelCase>& labelCases()
{
    static const std::vector<LabelCase> cases {
        { "english title", QStringLiteral("Inauspicious & Abhijit"), true,
            Qt::AlignLeft | Qt::AlignVCenter, 0, {}, "" },
        { "long english",
            QStringLiteral("Choghadiya bands · live now marker, and a longer tail "
                           "that has to wrap over several lines"),
            true, Qt::AlignLeft | Qt::AlignVCenter, 0, {}, "QLabel { font-size: 15px; }" },
        { "right aligned value", QStringLiteral("06:22 AM – 07:52 AM"), true,
            Qt::AlignRight | Qt::AlignTop, 0, {}, "QLabel { font-weight: 600; }" },
        { "devanagari", QString::fromUtf8("शुक्ल पक्ष द्वितीया · पूर्वाषाढ़ा नक्षत्र चरण 2"), true,
            Qt::AlignLeft | Qt::AlignVCenter, 0, {}, "" },
        { "devanagari unwrapped", QString::fromUtf8("अमृत (दिन चौघड़िया)"), false,
            Qt::AlignLeft | Qt::AlignVCenter, 0, {}, "QLabel { font-size: 12px; }" },
        { "slot title", QStringLiteral("Shubh (Day Choghadiya)"), false,
            Qt::AlignLeft | Qt::AlignVCenter, 0, {}, "QLabel { font-size: 11px; }" },
        { "two lines", QStringLiteral("Sun\nMoon sign: Dhanu"), false, Qt::AlignCenter, 3,
            QMargins(2, 1, 4, 5), "" },
        { "margins wrapped", QStringLiteral("Planetary hours for the day"), true,
            Qt::AlignLeft | Qt::AlignVCenter, 2, QMargins(6, 0, 6, 2), "" },
        { "a single word", QStringLiteral("Vishkambha"), true, Qt::AlignLeft | Qt::AlignVCenter, 0,
            {}, "" },
        { "padded pill", QStringLiteral("Amrit Siddhi"), false, Qt::AlignLeft | Qt::AlignVCenter, 0,
            {}, "QLabel { padding: 1px 8px; border-radius: 8px; font-size: 11px; }" },
        { "padded hint", QStringLiteral("Click Find to list upcoming auspicious slots for Pune."),
            true, Qt::AlignLeft | Qt::AlignVCenter, 0, {},
            "QLabel { padding: 2px 6px; color: #5C5C6F; }" },
        { "selectable value", QStringLiteral("Udveg (Day Choghadiya) at 09:42 AM"), true,
            Qt::AlignRight | Qt::AlignTop, 0, {}, "QLabel { font-size: 13px; }", true },
        { "selectable devanagari", QString::fromUtf8("राहुकाल सक्रिय · 01:34 PM – 02:52 PM"), true,
            Qt::AlignRight | Qt::AlignTop, 0, QMargins(0, 5, 0, 5), "", true },
    };
    return cases;
}

template <class Label> Label* made(const LabelCase& c, QWidget& parent)
{
    auto* label = new Label(&parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(c.text);
    label->setWordWrap(c.wordWrap);
    label->setAlignment(c.alignment);
    label->setMargin(c.margin);
    label->setContentsMargins(c.contents);
    if (c.selectable) label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// A white picture of the given size with paint's drawing on it.
QImage painted(QSize size, const std::function<void(QPainter&)>& paint)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter);
    return image;
}

// Each case made twice under its sheet, as a QLabel and as a TextLabel.
void forEachLabelCase(const std::function<void(QLabel& reference, TextLabel& label)>& check)
{
    for (const LabelCase& c : labelCases()) {
        SCOPED_TRACE(c.name);
        QWidget parent;
        parent.setStyleSheet(QString::fromLatin1(c.sheet));
        QLabel* reference = made<QLabel>(c, parent);
        TextLabel* label = made<TextLabel>(c, parent);
        parent.ensurePolished();
        check(*reference, *label);
    }
}

} // namespace

// QLabel's own answers are the reference: at every width a layout may ask,
// for wrapped and unwrapped text, English and Devanagari, under style sheets.
TEST(TextLabel, MeasuresAsQLabelDoesAtEveryWidth)
{
    forEachLabelCase([](QLabel& reference, TextLabel& label) {
        EXPECT_EQ(label.sizeHint(), reference.sizeHint());
        EXPECT_EQ(label.minimumSizeHint(), reference.minimumSizeHint());
        EXPECT_EQ(label.hasHeightForWidth(), reference.hasHeightForWidth());
        // Twice over, so that kept answers are checked too.
        for (int pass = 0; pass < 2; ++pass)
            for (int width = 0; width <= 700; ++width)
                ASSERT_EQ(label.heightForWidth(width), reference.heightForWidth(width))
                    << "at " << width;
    });
}

// What was measured goes with the text, the font, the wrapping or the margins.
TEST(TextLabel, ChangesOfTextOrLooksAreMeasuredAfresh)
{
    QWidget parent;
    auto* reference = new QLabel(&parent);
    auto* label = new TextLabel(&parent);
    for (QLabel* each : { reference, static_cast<QLabel*>(label) }) {
        each->setTextFormat(Qt::PlainText);
        each->setText(QStringLiteral("Rahukaal"));
    }
    const auto expectSame = [&] {
        EXPECT_EQ(label->sizeHint(), reference->sizeHint());
        EXPECT_EQ(label->minimumSizeHint(), reference->minimumSizeHint());
        for (const int width : { 20, 60, 90, 140, 400 })
            EXPECT_EQ(label->heightForWidth(width), reference->heightForWidth(width)) << width;
    };
    expectSame();
    const std::vector<std::function<void(QLabel*)>> changes {
        [](QLabel* l) { l->setText(QStringLiteral("Gulika Kaal begins after the Rahukaal")); },
        [](QLabel* l) { l->setWordWrap(true); },
        [](QLabel* l) {
            QFont font = l->font();
            font.setPixelSize(22);
            l->setFont(font);
        },
        [](QLabel* l) { l->setMargin(4); },
        [](QLabel* l) { l->setContentsMargins(3, 3, 9, 1); },
        [](QLabel* l) { l->setMinimumWidth(120); },
        [](QLabel* l) { l->setStyleSheet(QStringLiteral("font-size: 9px;")); },
        [](QLabel* l) { l->setText(QString()); },
        [](QLabel* l) { l->setText(QString::fromUtf8("गुलिक काल")); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        changes[i](reference);
        changes[i](label);
        // QLabel keeps the size hints it made before a change of its minimum
        // size; TextLabel answers as a QLabel asked afresh, which resetting
        // the indent makes of the reference.
        reference->setIndent(reference->indent());
        expectSame();
    }
}

// The same label's pixels, painted by QLabel and by TextLabel at a few
// widths around the ones its layouts give it.
TEST(TextLabel, PaintsAsQLabelDoes)
{
    forEachLabelCase([](QLabel& reference, TextLabel& label) {
        const QSize hint = reference.sizeHint();
        for (const int width : { hint.width(), hint.width() / 2, hint.width() + 37, 90 }) {
            SCOPED_TRACE(width);
            // Short of its height too: the text is clipped then.
            for (const int height :
                { reference.heightForWidth(width), hint.height(), hint.height() / 2 + 1 }) {
                if (width <= 0 || height <= 0) continue;
                reference.resize(width, height);
                label.resize(width, height);
                ASSERT_EQ(label.grab().toImage(), reference.grab().toImage())
                    << width << " x " << height;
            }
        }
    });
}

// The layout kept for a text gives what the font's own measuring and drawing
// give, for any rectangle and alignment, wrapped or not.
TEST(ShapedText, LaysOutAndDrawsAsDrawTextDoes)
{
    QFont serif(QStringLiteral("Noto Serif"));
    serif.setPixelSize(17);
    QFont small;
    small.setPixelSize(11);
    QFont heavy;
    heavy.setPixelSize(15);
    heavy.setWeight(QFont::DemiBold);
    QFont italic(QStringLiteral("Noto Serif"));
    italic.setPixelSize(26);
    italic.setItalic(true);
    const std::vector<QString> texts { QStringLiteral("Tithi"),
        QStringLiteral("Rahu Kaal 01:34 PM \u2013 02:52 PM, then Gulika Kaal"),
        QStringLiteral("trailing spaces   "), QStringLiteral("  leading and\nsecond line"),
        QString::fromUtf8("शुक्ल पक्ष a mixed line"),
        QStringLiteral("averyveryverylongwordthatcannotbreak and more"),
        QStringLiteral("Margashirsha"), QStringLiteral("12:37"), QString::fromUtf8("मार्गशीर्ष") };
    const std::vector<int> alignments { Qt::AlignLeft | Qt::AlignTop,
        Qt::AlignRight | Qt::AlignVCenter, Qt::AlignHCenter | Qt::AlignBottom, Qt::AlignCenter };
    for (const QFont& font : { serif, small, heavy, italic })
        for (const QString& text : texts) {
            SCOPED_TRACE(text.toStdString());
            ShapedText shaped(text, font, nullptr);
            const QFontMetrics metrics(font);
            for (const int alignment : alignments)
                for (const int wrap : { 0, static_cast<int>(Qt::TextWordWrap) })
                    for (const QRect rect : { QRect(0, 0, 2000, 2000), QRect(3, 2, 120, 60),
                             QRect(0, 0, 37, 2000), QRect(5, 0, 0, 18), QRect(0, 0, -9, 40) }) {
                        const int flags = alignment | wrap;
                        ASSERT_EQ(shaped.boundingRect(rect, flags),
                            metrics.boundingRect(rect, flags, text))
                            << flags << " in " << rect.width();
                    }
            // Every width a wrapping label may be given, around the one that
            // holds the text unbroken above all.
            for (int width = 0; width <= 520; ++width) {
                const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
                const QRect rect(0, 0, width, 2000);
                ASSERT_EQ(shaped.boundingRect(rect, flags), metrics.boundingRect(rect, flags, text))
                    << "at " << width;
            }
            for (const int alignment : alignments)
                for (const int wrap : { 0, static_cast<int>(Qt::TextWordWrap) })
                    for (const QRectF rect : { QRectF(4, 3, 150, 70), QRectF(0, 0, 60, 20),
                             QRectF(7.5, 2, 120.5, 30) }) {
                        const int flags = alignment | wrap;
                        const QImage expected = painted({ 160, 80 }, [&](QPainter& painter) {
                            painter.setFont(font);
                            painter.drawText(rect, flags, text);
                        });
                        const QImage got = painted({ 160, 80 },
                            [&](QPainter& painter) { shaped.draw(painter, rect, flags); });
                        ASSERT_EQ(got, expected) << flags << " in " << rect.width();
                    }
        }
}

// Selectable on demand: measured and painted as plain text until pressed,
// then QLabel's own selection, with the measures kept.
TEST(TextLabel, SelectableByMouseOnDemandSelectsWithoutMoving)
{
    QWidget parent;
    auto* plain = new QLabel(&parent);
    auto* label = new TextLabel(&parent);
    for (QLabel* each : { plain, static_cast<QLabel*>(label) }) {
        each->setTextFormat(Qt::PlainText);
        each->setText(QStringLiteral("Shukla Dwitiya till 11:42 PM, then Tritiya"));
        each->setWordWrap(true);
        each->setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
    label->setSelectableByMouse();
    const QSize hint = plain->sizeHint();
    EXPECT_EQ(label->sizeHint(), hint);
    EXPECT_EQ(label->minimumSizeHint(), plain->minimumSizeHint());
    const int height = plain->heightForWidth(140);
    EXPECT_EQ(label->heightForWidth(140), height);
    plain->resize(140, height);
    label->resize(140, height);
    EXPECT_EQ(label->grab().toImage(), plain->grab().toImage());
    EXPECT_EQ(label->cursor().shape(), Qt::IBeamCursor);
    EXPECT_FALSE(label->textInteractionFlags() & Qt::TextSelectableByMouse);

    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    const QPoint from(label->width() - 2, 6);
    QTest::mousePress(label, Qt::LeftButton, {}, from);
    QTest::mouseMove(label, QPoint(4, height - 4));
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(4, height - 4));
    EXPECT_TRUE(label->hasSelectedText());
    EXPECT_EQ(label->sizeHint(), hint);
    EXPECT_EQ(label->heightForWidth(140), height);
}

// A widget's kept text follows its text and the painter's font, and text the
// shaped layout does not take (a tab) is drawn as drawText draws it.
TEST(ShapedText, KeptTextFollowsItsTextAndFont)
{
    QFont regular;
    regular.setPixelSize(13);
    QFont bold = regular;
    bold.setWeight(QFont::Bold);
    const std::vector<std::pair<QString, QFont>> paints { { QStringLiteral("Today"), regular },
        { QStringLiteral("Today"), regular }, { QStringLiteral("Festivals"), regular },
        { QStringLiteral("Festivals"), bold }, { QString::fromUtf8("व्रत"), bold },
        { QStringLiteral("Tab\tstop"), bold }, { QStringLiteral("Transits"), regular } };
    KeptShapedText kept;
    const QRectF rect(6.5, 0, 90, 32);
    const int flags = Qt::AlignVCenter | Qt::AlignLeft;
    for (const auto& [text, font] : paints) {
        SCOPED_TRACE(text.toStdString());
        const QImage expected = painted({ 100, 32 }, [&](QPainter& painter) {
            painter.setFont(font);
            painter.drawText(rect, flags, text);
        });
        const QImage got = painted({ 100, 32 }, [&](QPainter& painter) {
            painter.setFont(font);
            kept.draw(painter, rect, flags, text);
        });
        EXPECT_EQ(got, expected);
    }
}

// One layout serves every width in turn: its lines are laid out again for
// each, so a measure after a drawing at another width (and a drawing after
// measures at many) still gives what drawText and the font's measuring give.
TEST(ShapedText, MeasuresAndDrawingsInAnyOrderAnswerAsDrawTextDoes)
{
    struct Step {
        bool draw;
        QRectF rect;
        int flags;
    };
    const int wrapLeft = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    const int wrapRight = Qt::AlignRight | Qt::AlignVCenter | Qt::TextWordWrap;
    const std::vector<Step> steps {
        { false, QRectF(0, 0, 2000, 2000), wrapLeft }, // the unbroken line
        { true, QRectF(2, 1, 70, 78), wrapLeft }, // broken into lines
        { false, QRectF(0, 0, 0, 2000), wrapLeft }, // the longest word
        { true, QRectF(0, 0, 155, 30), wrapRight }, // clipped short of its lines
        { false, QRectF(0, 0, 70, 2000), wrapLeft }, // kept from the first drawing
        { true, QRectF(4, 0, 155, 78), wrapRight }, // the clipped width unclipped
        { false, QRectF(0, 0, 41, 2000), wrapRight },
        { true, QRectF(0, 0, 158, 20), Qt::AlignLeft | Qt::AlignVCenter }, // unwrapped
        { true, QRectF(3, 3, 41, 75), wrapLeft },
        { false, QRectF(0, 0, 155, 2000), wrapLeft },
    };
    QFont font;
    font.setPixelSize(13);
    for (const QString& text :
        { QStringLiteral("Click Find to list upcoming auspicious slots for New Delhi."),
            QString::fromUtf8("शुभ मुहूर्त खोजने के लिए खोजें दबाएँ · 09:42 AM – 10:59 AM") }) {
        SCOPED_TRACE(text.toStdString());
        ShapedText shaped(text, font, nullptr);
        const QFontMetrics metrics(font);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE(i);
            const Step& step = steps[i];
            if (!step.draw) {
                const QRect rect = step.rect.toRect();
                EXPECT_EQ(shaped.boundingRect(rect, step.flags),
                    metrics.boundingRect(rect, step.flags, text));
                continue;
            }
            const QImage expected = painted({ 160, 80 }, [&](QPainter& painter) {
                painter.setFont(font);
                painter.drawText(step.rect, step.flags, text);
            });
            const QImage got = painted({ 160, 80 },
                [&](QPainter& painter) { shaped.draw(painter, step.rect, step.flags); });
            EXPECT_EQ(got, expected);
        }
    }
}

// A text as a layout item measures as a label of the text in its font does
// (size hints, minimum, height at a width) and paints as the label does in
// the place a layout gives both. (An empty text takes no width, where a
// label keeps a few pixels.)
TEST(LabelTextItem, MeasuresAndPaintsAsATextLabelDoes)
{
    QWidget owner;
    QFont bold = owner.font();
    bold.setWeight(QFont::DemiBold);
    QFont small = owner.font();
    small.setPixelSize(11);
    struct Case {
        QString text;
        QFont font;
        bool wrap;
    };
    const std::vector<Case> cases {
        { QStringLiteral("Auspicious"), small, false },
        { QStringLiteral("Purva Bhadrapada P3"), bold, true },
        { QStringLiteral("Krishna Chaturdashi until the small hours of the next morning"), bold,
            true },
        { QStringLiteral("शुक्ल अष्टमी"), small, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QWidget host;
        velari::screens::TextLabel label(c.text, &host);
        label.setTextFormat(Qt::PlainText);
        label.setFont(c.font);
        label.setWordWrap(c.wrap);
        host.show(); // a layout leaves hidden widgets and windows out
        QWidgetItem labelItem(&label);
        velari::screens::LabelTextItem item(owner, c.wrap);
        item.setText(c.text, c.font);
        EXPECT_EQ(item.sizeHint(), labelItem.sizeHint());
        EXPECT_EQ(item.minimumSize(), labelItem.minimumSize());
        EXPECT_EQ(item.hasHeightForWidth(), labelItem.hasHeightForWidth());
        for (const int width : { 40, 150, 300 }) {
            if (c.wrap) {
                EXPECT_EQ(item.heightForWidth(width), labelItem.heightForWidth(width));
            }
            const QSize size(width, 2 * label.sizeHint().height());
            label.resize(size);
            item.setGeometry(QRect(QPoint(0, 0), size));
            QImage drawn(size, QImage::Format_ARGB32_Premultiplied);
            drawn.fill(Qt::white);
            {
                QPainter painter(&drawn);
                item.draw(painter, 0xFF1A1A2E);
            }
            QPalette palette = label.palette();
            palette.setColor(QPalette::WindowText, QColor(0xFF1A1A2E));
            label.setPalette(palette);
            QImage painted(size, QImage::Format_ARGB32_Premultiplied);
            painted.fill(Qt::white);
            label.render(&painted, QPoint(), QRegion(), QWidget::DrawChildren);
            EXPECT_EQ(drawn, painted) << width;
        }
    }
}
