#include "screens/kit/theme/text_label.h"

#include <QLabel>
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

} // namespace

// QLabel's own answers are the reference: at every width a layout may ask,
// for wrapped and unwrapped text, English and Devanagari, under style sheets.
TEST(TextLabel, MeasuresAsQLabelDoesAtEveryWidth)
{
    for (const LabelCase& c : labelCases()) {
        SCOPED_TRACE(c.name);
        QWidget parent;
        parent.setStyleSheet(QString::fromLatin1(c.sheet));
        QLabel* reference = made<QLabel>(c, parent);
        TextLabel* label = made<TextLabel>(c, parent);
        parent.ensurePolished();
        EXPECT_EQ(label->sizeHint(), reference->sizeHint());
        EXPECT_EQ(label->minimumSizeHint(), reference->minimumSizeHint());
        EXPECT_EQ(label->hasHeightForWidth(), reference->hasHeightForWidth());
        // Twice over, so that kept answers are checked too.
        for (int pass = 0; pass < 2; ++pass)
            for (int width = 0; width <= 700; ++width)
                ASSERT_EQ(label->heightForWidth(width), reference->heightForWidth(width))
                    << "at " << width;
    }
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
        expectSame();
    }
}
