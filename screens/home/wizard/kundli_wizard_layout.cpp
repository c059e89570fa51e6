/*
 * Builds the widgets of the three-step birth data page and connects them to the wizard state.
 * buildUi makes the frame (app bar, step header, page stack, error slot, buttons), has one method
 * per step fill the stack, then puts the starting values on show and ends at step 0. The handlers
 * write input into shared members such as birthDate, birthTime and utcOffsetMinutes, and the rows
 * and fields are then updated to match. The widget pointers used throughout are set here, so
 * buildUi has to run before any method that touches them. Widgets are created without a parent and
 * get one from the layout or container they are put in.
 */
#include "screens/home/wizard/kundli_wizard_state.h"

#include "app/clock/clock.h"
#include "app/controller/app_controller.h"
#include "app/executor/engine_executor.h"
#include "app/format/formatting.h"
#include "app/format/qt_text.h"
#include "app/places/place_clock.h"
#include "app/places/places.h"
#include "app/settings/app_settings.h"
#include "app/theme/app_colors.h"
#include "app/theme/text_styles.h"
#include "screens/home/wizard/wizard_form.h"
#include "screens/home/wizard/wizard_inputs.h"
#include "screens/home/wizard/wizard_step_header.h"
#include "screens/kit/actions/choice_dialog.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/blocks/page_scaffold.h"
#include "screens/kit/blocks/scrollable_body.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/controls/progress.h"
#include "screens/kit/controls/snackbar.h"
#include "screens/kit/inputs/city_search_field.h"
#include "screens/kit/inputs/date_time_pickers.h"
#include "screens/kit/layout/responsive.h"
#include "screens/kit/navigation/back_shortcuts.h"
#include "screens/kit/navigation/router.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/icons.h"

#include <QEasingCurve>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

#include <chrono>
#include <cmath>

namespace velari::screens {

namespace {

    const QString DefaultPlacesCaption = QStringLiteral("Search cities worldwide — fully offline.");

    // Recolours through the palette: it changes WindowText, the role a QLabel draws its text with,
    // on a copy of the label's own palette, so the other roles keep their values.
    QLabel* stepTitle(const QString& text)
    {
        auto* label = makeLabel(text, app::headingTextStyle(20));
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor::fromRgb(app::BrandColor::Saffron));
        label->setPalette(palette);
        return label;
    }

    QLabel* caption(const QString& text)
    {
        auto* label = makeLabel(text, secondaryTextStyle(13));
        // Without wrapping, a long caption would set the card's minimum width to its full line.
        label->setWordWrap(true);
        return label;
    }

    // A step page: one card in a scrolling body.
    ScrollableBody* stepPage(AppCard* card)
    {
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(0, 4, 4, 4);
        column->addWidget(card);
        // The stretch takes the spare height, so a short card stays at the top at its natural
        // height.
        column->addStretch(1);
        return new ScrollableBody(content);
    }

    // The title goes in first, so whatever a step adds to the body afterwards lands below it, 14
    // pixels apart.
    AppCard* stepCard(const QString& title)
    {
        auto* card = new AppCard(QMargins(20, 20, 20, 20));
        card->body()->setSpacing(14);
        card->body()->addWidget(stepTitle(title));
        return card;
    }

    // Hands the three edits back through the pointer references, so the caller's members are set
    // once this returns. The prefix keeps the two rows' field names apart: "lat" gives latDeg,
    // latMin and latSec.
    QWidget* dmsRow(const QString& title, QLineEdit*& deg, QLineEdit*& min, QLineEdit*& sec,
        const DmsText& initial, const QString& prefix)
    {
        auto* box = new QWidget;
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(6);
        column->addWidget(makeLabel(
            title, app::bodyTextStyle(QColor::fromRgb(app::BrandColor::Ink), 14, QFont::Medium)));
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        row->addWidget(makeLineField(QStringLiteral("°"), {}, prefix + "Deg", &deg), 1);
        row->addWidget(makeLineField(QStringLiteral("'"), {}, prefix + "Min", &min), 1);
        row->addWidget(makeLineField(QStringLiteral("\""), {}, prefix + "Sec", &sec), 1);
        // The texts can be set only now, because the makeLineField calls above are what fill these
        // pointers.
        deg->setText(initial.degrees);
        min->setText(initial.minutes);
        sec->setText(initial.seconds);
        // The hints only choose the on-screen keyboard and do not stop other characters from being
        // typed, so the values still need checking when read. Seconds get the hint for formatted
        // numbers, which allows a decimal point.
        for (auto* edit : { deg, min })
            edit->setInputMethodHints(Qt::ImhDigitsOnly);
        sec->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        column->addLayout(row);
        return box;
    }

} // namespace

// Call once, with the editing value and the birth date and time already in place: the title and
// the starting texts are read from them here.
void KundliWizardState::buildUi()
{
    const bool isEdit = editing.has_value();
    auto* pageLayout = new QVBoxLayout(&page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    scaffold = new AppPageScaffold;
    pageLayout->addWidget(scaffold);

    // The wizard is always pushed over the shell, so it has an app bar with
    // a back button.
    auto* appBar = new QWidget;
    appBar->setObjectName(QStringLiteral("wizardAppBar"));
    auto* barRow = new QHBoxLayout(appBar);
    barRow->setContentsMargins(8, 8, 16, 4);
    auto* back = new QToolButton;
    back->setObjectName(QStringLiteral("wizardBackButton"));
    back->setIcon(toQIcon(Icons::arrowBack, QColor::fromRgb(app::BrandColor::Maroon)));
    back->setIconSize(QSize(24, 24));
    back->setToolTip(QStringLiteral("Back"));
    // The page is the context object of this and the other connections, so Qt drops them when the
    // page is destroyed and no handler runs after that.
    QObject::connect(back, &QToolButton::clicked, &page, [this] { leavePage(); });
    addBackShortcuts(&page, back);
    barRow->addWidget(back);
    auto* title
        = makeLabel(isEdit ? QStringLiteral("Edit Kundli") : QStringLiteral("Create Kundli"),
            app::headingTextStyle(22));
    title->setObjectName(QStringLiteral("wizardTitle"));
    barRow->addWidget(title, 1);
    scaffold->setAppBar(appBar);

    body = new QWidget;
    auto* centre = new QHBoxLayout(body);
    centre->setContentsMargins(pagePadding(1400.0));
    contentColumn = new QWidget;
    // The column alone has a stretch factor, so it takes all the width up to this maximum. Beyond
    // it the two zero stretches share the rest equally, which keeps the column centred on wide
    // windows.
    contentColumn->setMaximumWidth(WizardContentMaxWidth);
    contentColumn->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    centre->addStretch(0);
    centre->addWidget(contentColumn, 1);
    centre->addStretch(0);
    auto* column = new QVBoxLayout(contentColumn);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    header = new WizardStepHeader(0);
    header->setObjectName(QStringLiteral("wizardStepHeader"));
    column->addWidget(header);
    pages = new QStackedWidget;
    column->addWidget(pages, 1);
    // The order matters: the stack index equals the step number, so name is 0, time is 1 and place
    // is 2.
    pages->addWidget(buildNameStep());
    pages->addWidget(buildTimeStep());
    pages->addWidget(buildPlaceStep());

    errorSlot = new QWidget;
    auto* errorColumn = new QVBoxLayout(errorSlot);
    errorColumn->setContentsMargins(0, 0, 0, 0);
    // A hidden widget takes no room in the layout, so the buttons sit right under the page until
    // there is an error to show.
    errorSlot->hide();
    column->addWidget(errorSlot);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    backButton = new QPushButton(QStringLiteral("Back"));
    backButton->setObjectName(QStringLiteral("backButton"));
    backButton->setProperty("variant", "outlined");
    primaryButton = new QPushButton;
    primaryButton->setObjectName(QStringLiteral("primaryButton"));
    for (auto* button : { backButton, primaryButton })
        button->setMinimumHeight(48);
    // The widths are shared 1 to 2: with 612 pixels, less the 12 of spacing, Back gets 200 and the
    // primary button 400. If one of them is hidden, the other takes the whole row.
    buttons->addWidget(backButton, 1);
    buttons->addWidget(primaryButton, 2);
    column->addLayout(buttons);
    QObject::connect(primaryButton, &QPushButton::clicked, &page, [this] { goToNextStep(); });
    QObject::connect(backButton, &QPushButton::clicked, &page, [this] { goToPreviousStep(); });
    // Escape and the other Back keys go back one step as the Back button
    // does; on the first step they leave as the app bar's back does.
    addBackStep(contentColumn, [this] { return backOneStep(); });

    scaffold->setBody(body);
    // From here on the calls fill widgets made by the step methods, so they must stay after the
    // pages are built. The date row only displays text; birthDate holds the value.
    dateRow->setValue(birthDateText(birthDate));
    refreshTimeText();
    // Needed once by hand, because the switches send toggled only on a change and not for their
    // starting state.
    refreshPlaceMode();
    showStep(0);
}

// Step 0: name and notes.
QWidget* KundliWizardState::buildNameStep()
{
    auto* card = stepCard(QStringLiteral("Step 1 · Name"));
    card->body()->addWidget(makeLineField(QStringLiteral("Full Name"),
        QStringLiteral("Enter name for this kundli"), QStringLiteral("nameEdit"), &nameEdit));
    // Enter in the name moves on, as "Continue" does.
    QObject::connect(nameEdit, &QLineEdit::returnPressed, &page, [this] {
        // The check keeps a Return that arrives after the wizard has left the name step from
        // moving it on a second time.
        if (step == 0) goToNextStep();
    });
    // QLineEdit applies the limit to typed, pasted and set text alike and cuts off what is too
    // long. The cast is there because it takes an int.
    nameEdit->setMaxLength(static_cast<int>(app::ProfileFieldRanges::maxNameLength));
    notesEdit = new QPlainTextEdit;
    notesEdit->setObjectName(QStringLiteral("notesEdit"));
    notesEdit->setPlaceholderText(QStringLiteral("Client context, consultation notes…"));
    // Tab moves on to the next control instead of putting a tab character into the notes.
    notesEdit->setTabChangesFocus(true);
    // Three text lines plus 16 pixels for the frame and margins: a line spacing of 20 gives 76.
    // The font is measured once, so a later font change does not resize the box.
    notesEdit->setFixedHeight(notesEdit->fontMetrics().lineSpacing() * 3 + 16);
    card->body()->addWidget(new FormField(QStringLiteral("Notes (optional)"), notesEdit));
    card->body()->addWidget(
        caption(QStringLiteral("Name labels saved charts. Notes are private to this device.")));
    return stepPage(card);
}

// Step 1: date and time to the second.
QWidget* KundliWizardState::buildTimeStep()
{
    auto* card = stepCard(QStringLiteral("Step 2 · Birth Date & Time"));
    card->body()->addWidget(caption(QStringLiteral("Enter local clock time at the birth place.")));
    dateRow = new PickerRow(QStringLiteral("Date of Birth"), Icons::calendarToday.glyph);
    dateRow->setObjectName(QStringLiteral("dateRow"));
    card->body()->addWidget(dateRow);
    card->body()->addWidget(makeDivider(Qt::Horizontal));
    timeRow = new PickerRow(QStringLiteral("Time of Birth"), Icons::schedule.glyph);
    timeRow->setObjectName(QStringLiteral("timeRow"));
    card->body()->addWidget(timeRow);
    // secondsField is the whole field and carries the error text, while secondsEdit is the line
    // edit inside it that holds the digits.
    secondsField = makeLineField(QStringLiteral("Seconds"),
        QStringLiteral("0–59 (use exact birth certificate time)"), QStringLiteral("secondsEdit"),
        &secondsEdit);
    // setText does not send textEdited, so the time text is not refreshed by this; buildUi does
    // that once all the pages exist.
    secondsEdit->setText(QStringLiteral("0"));
    secondsEdit->setInputMethodHints(Qt::ImhDigitsOnly);
    card->body()->addWidget(secondsField);

    // The limit is worked out at each click, so a newly chosen place or a passed midnight counts.
    // At 20:00 UTC on 1 May it is already 01:45 on 2 May at +5:45, so 2 May can be picked there.
    QObject::connect(dateRow, &PickerRow::clicked, &page, [this] {
        // The last date is today at the chosen place (the UTC date before one is chosen).
        const engine::CivilDate today
            = app::PlaceClock(services.zones, selectedPlace, false).today(services.clock.now());
        // No date comes back when nothing was picked, and then both birthDate and the row keep
        // what they had.
        if (const auto date = showAppDatePicker(
                &page, PickerFirstDate, birthDate, QDate(today.year, today.month, today.day))) {
            birthDate = *date;
            dateRow->setValue(birthDateText(birthDate));
        }
    });
    QObject::connect(timeRow, &PickerRow::clicked, &page, [this] {
        // Read at each click, so a changed clock setting applies the next time the picker opens.
        const bool use24HourTime = controller.settings().use24HourTime;
        if (const auto time = showAppTimePicker(&page, birthTime, use24HourTime)) {
            birthTime = *time;
            refreshTimeText();
        }
    });
    // textEdited comes only from the user's typing, so a seconds text set by code neither clears
    // an error nor refreshes the time.
    QObject::connect(secondsEdit, &QLineEdit::textEdited, &page, [this] {
        secondsField->setErrorText(std::nullopt);
        refreshTimeText();
    });
    return stepPage(card);
}

// Step 2: the birth place and its offset.
QWidget* KundliWizardState::buildPlaceStep()
{
    // Builds the city search and the manual coordinates side by side in one card; the offset field
    // below belongs to both. The switches are connected at the end, when every area their handlers
    // work on exists.
    auto* card = stepCard(QStringLiteral("Step 3 · Birth Place"));
    manualSwitch = new ToggleSwitch(QStringLiteral("Enter coordinates manually"));
    manualSwitch->setObjectName(QStringLiteral("manualSwitch"));
    card->body()->addWidget(manualSwitch);

    placeArea = new QWidget;
    auto* placeColumn = new QVBoxLayout(placeArea);
    placeColumn->setContentsMargins(0, 0, 0, 0);
    placeStack = new QStackedWidget;
    auto* progress = new LinearProgress;
    progress->setObjectName(QStringLiteral("placesProgress"));
    auto* progressBox = new QWidget;
    auto* progressColumn = new QVBoxLayout(progressBox);
    progressColumn->setContentsMargins(0, 8, 0, 8);
    progressColumn->addWidget(progress);
    progressColumn->addStretch(1);
    // The progress box is added first, so it is index 0 and the page a new stack shows; the search
    // box is index 1.
    placeStack->addWidget(progressBox);
    auto* searchBox = new QWidget;
    searchColumn = new QVBoxLayout(searchBox);
    searchColumn->setContentsMargins(0, 0, 0, 0);
    searchColumn->setSpacing(6);
    placesCaption = caption(DefaultPlacesCaption);
    placesCaption->setObjectName(QStringLiteral("placesCaption"));
    placesCaption->setContentsMargins(12, 0, 12, 0); // in line with the fields' own lines
    searchColumn->addWidget(placesCaption);
    placeStack->addWidget(searchBox);
    placeColumn->addWidget(placeStack);
    card->body()->addWidget(placeArea);

    manualArea = new QWidget;
    auto* manualColumn = new QVBoxLayout(manualArea);
    manualColumn->setContentsMargins(0, 0, 0, 0);
    manualColumn->setSpacing(12);
    dmsSwitch = new ToggleSwitch(QStringLiteral("Enter as degrees / minutes / seconds"));
    dmsSwitch->setObjectName(QStringLiteral("dmsSwitch"));
    manualColumn->addWidget(dmsSwitch);
    decimalArea = new QWidget;
    auto* decimalRow = new QHBoxLayout(decimalArea);
    decimalRow->setContentsMargins(0, 0, 0, 0);
    decimalRow->setSpacing(12);
    decimalRow->addWidget(makeLineField(QStringLiteral("Latitude"), {},
                              QStringLiteral("latitudeEdit"), &latitudeEdit),
        1);
    decimalRow->addWidget(makeLineField(QStringLiteral("Longitude"), {},
                              QStringLiteral("longitudeEdit"), &longitudeEdit),
        1);
    // These starting values do not run decimalCoordinatesEdited, which answers only to typing.
    latitudeEdit->setText(QStringLiteral("27.7172"));
    longitudeEdit->setText(QStringLiteral("85.3240"));
    for (auto* edit : { latitudeEdit, longitudeEdit }) {
        edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        QObject::connect(
            edit, &QLineEdit::textEdited, &page, [this] { decimalCoordinatesEdited(); });
    }
    manualColumn->addWidget(decimalArea);
    dmsArea = new QWidget;
    auto* dmsColumn = new QVBoxLayout(dmsArea);
    dmsColumn->setContentsMargins(0, 0, 0, 0);
    dmsColumn->setSpacing(12);
    // The starting values are whole minutes: 22° 21' 0" is 22 + 21/60 = 22.35 degrees, and 82° 41'
    // 0" is about 82.683.
    dmsColumn->addWidget(dmsRow(QStringLiteral("Latitude (North)"), latDeg, latMin, latSec,
        { "22", "21", "0" }, QStringLiteral("lat")));
    dmsColumn->addWidget(dmsRow(QStringLiteral("Longitude (East)"), lonDeg, lonMin, lonSec,
        { "82", "41", "0" }, QStringLiteral("lon")));
    manualColumn->addWidget(dmsArea);
    card->body()->addWidget(manualArea);

    offsetField = makeLineField(QStringLiteral("Timezone offset (hours:minutes)"),
        QStringLiteral("5:30 for IST, 5:45 for Nepal"), QStringLiteral("offsetEdit"), &offsetEdit);
    card->body()->addWidget(offsetField);
    // This call runs before the offset question and its buttons are created, so setOffset has to
    // manage without them here.
    setOffset(DefaultOffsetMinutes, true);
    QObject::connect(offsetEdit, &QLineEdit::textEdited, &page, [this](const QString& text) {
        // A typed offset is the user's: no estimate replaces it.
        offsetKept = true;
        // The earlier reading and the question about a repeated hour belong to the offset just
        // replaced, so both go, even if the new text cannot be read yet.
        offsetReading.reset();
        offsetQuestion->hide();
        // Text that cannot be read, such as an empty field, leaves utcOffsetMinutes at its last
        // good value and any error standing. A readable one is stored in minutes: 5:45 becomes 5 ×
        // 60 + 45 = 345.
        if (const auto minutes = parseUtcOffset(text)) {
            utcOffsetMinutes = *minutes;
            offsetField->setErrorText(std::nullopt);
            showOffsetReading(utcOffsetMinutes, false);
        }
    });

    // A birth time the clocks showed twice (the night they went back): which one.
    offsetQuestion = new QWidget;
    offsetQuestion->setObjectName(QStringLiteral("offsetQuestion"));
    auto* question = new QVBoxLayout(offsetQuestion);
    question->setContentsMargins(0, 0, 0, 0);
    question->setSpacing(8);
    offsetQuestionText = new QLabel;
    offsetQuestionText->setObjectName(QStringLiteral("offsetQuestionText"));
    offsetQuestionText->setWordWrap(true);
    question->addWidget(offsetQuestionText);
    auto* answers = new QHBoxLayout;
    answers->setSpacing(8);
    firstOffsetButton = new QPushButton;
    firstOffsetButton->setObjectName(QStringLiteral("firstOffsetButton"));
    laterOffsetButton = new QPushButton;
    laterOffsetButton->setObjectName(QStringLiteral("laterOffsetButton"));
    for (auto* button : { firstOffsetButton, laterOffsetButton }) {
        // The two buttons are in no exclusive group, so a click toggles only the one clicked and
        // Qt does not uncheck the other by itself.
        button->setCheckable(true);
        button->setProperty("variant", "outlined");
        button->setCursor(Qt::PointingHandCursor);
        answers->addWidget(button);
    }
    answers->addStretch(1);
    question->addLayout(answers);
    card->body()->addWidget(offsetQuestion);
    offsetQuestion->hide();
    // True picks the first of the two passes, false the later one. If clocks go back from 3:00 at
    // +2:00 to 2:00 at +1:00, then 2:30 comes first at +2:00 and again an hour later at +1:00.
    QObject::connect(
        firstOffsetButton, &QPushButton::clicked, &page, [this] { chooseRepeatedOffset(true); });
    QObject::connect(
        laterOffsetButton, &QPushButton::clicked, &page, [this] { chooseRepeatedOffset(false); });
    // toggled is also sent when code changes the switch, so the handler runs then as well, which
    // clicked would not do.
    QObject::connect(
        manualSwitch, &QAbstractButton::toggled, &page, [this](bool on) { manualSwitched(on); });
    QObject::connect(dmsSwitch, &QAbstractButton::toggled, &page, [this] { refreshPlaceMode(); });
    return stepPage(card);
}

} // namespace velari::screens
