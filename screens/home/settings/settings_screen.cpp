/*
 * Builds the settings page as a column of cards and keeps its controls in step with the
 * controller. A choice made in a control is written to the controller through apply; the
 * controller's changed signal then runs refresh, which replays the stored refreshers to copy the
 * current values back into the controls. The fixed cards are built once, while the slots are
 * filled later and the saved list is rebuilt as profiles change. buildUi has to run before the
 * first refresh, which uses the buttons and the saved card it creates.
 */
#include "screens/home/settings/settings_screen.h"

#include "app/controller/app_controller.h"
#include "app/format/qt_text.h"
#include "app/places/places.h"
#include "engine/common/text_util.h"
#include "screens/home/kundli_list/kundli_flows.h"
#include "screens/home/kundli_list/kundli_list_row.h"
#include "screens/home/settings/settings_controls.h"
#include "screens/home/settings/settings_flows.h"
#include "screens/home/settings/settings_options.h"
#include "screens/kit/blocks/place_dropdown.h"
#include "screens/kit/blocks/scrollable_body.h"
#include "screens/kit/blocks/section_card.h"
#include "screens/kit/blocks/section_header.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/controls/segmented_button.h"
#include "screens/kit/controls/snackbar.h"
#include "screens/kit/layout/max_width_box.h"
#include "screens/kit/layout/responsive.h"
#include "screens/kit/layout/window_width_watcher.h"
#include "screens/kit/navigation/router.h"
#include "screens/kit/state/saved_kundlis_state.h"
#include "screens/kit/state/stored_write.h"
#include "screens/kit/theme/apply_theme.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace velari::screens {

namespace {

    constexpr char16_t SettingsGlyph = 0xE8B8;
    constexpr char16_t PaletteGlyph = 0xE40A;
    constexpr char16_t PdfGlyph = 0xE415;
    constexpr char16_t ScheduleGlyph = 0xE8B5;
    constexpr char16_t LocationGlyph = 0xE0C8;
    constexpr char16_t CalculateGlyph = 0xEA5F;
    constexpr char16_t StorageGlyph = 0xE1DB;
    constexpr char16_t QuizGlyph = 0xF04C;
    constexpr char16_t FolderGlyph = 0xE2C7;
    constexpr Icon RestoreIcon { 0xE8B3 };
    constexpr Icon UploadIcon { 0xE2C6 };
    constexpr Icon ListIcon { 0xE896 };
    // With 3 saved profiles all of them get a row; from 4 on, the first three do and a "View all"
    // button follows.
    constexpr int SavedRowsShown = 3;
    // Passed to the router's selectTab, so it has to match the position of the Kundli tab there.
    constexpr int KundliTabIndex = 2;

    // A null variant means the filled button, whose icon is white; a named variant is set as a
    // property and gets a saffron icon.
    QPushButton* makeButton(
        const QString& text, std::optional<Icon> icon, const char* variant, QWidget* parent)
    {
        // A lone "&" would mark a shortcut letter instead of showing.
        auto* button = new QPushButton(
            QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")), parent);
        const bool filled = variant == nullptr;
        if (!filled) button->setProperty("variant", variant);
        if (icon)
            button->setIcon(
                toQIcon(*icon, filled ? QColor(Qt::white) : QColor(app::BrandColor::Saffron)));
        button->setCursor(Qt::PointingHandCursor);
        return button;
    }

    // Puts the gap inside the returned box, so it adds to the spacing the card already leaves
    // between its children.
    QWidget* spaced(QWidget* child, int below)
    {
        auto* box = new QWidget;
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, below);
        column->addWidget(child);
        return box;
    }

    // The stretch after the child takes up the spare width, so a button keeps its own size at the
    // left instead of growing across the card.
    QWidget* leftAligned(QWidget* child, int below = 8)
    {
        auto* box = new QWidget;
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, below);
        row->addWidget(child);
        row->addStretch(1);
        return box;
    }

} // namespace

SettingsScreen::SettingsScreen(const ScreenServices& services, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , m_controller(services.controller)
    , m_router(services.router)
{
    buildUi();
    // The signal reports later changes alone, so the direct call after it gives the controls their
    // first values.
    connect(&m_controller, &app::AppController::changed, this, &SettingsScreen::refresh);
    refresh();
    // The city list is read after the page is first shown, so opening the
    // tab never waits for it.
    QTimer::singleShot(0, this, &SettingsScreen::loadSettingsCities);
}

// Cards and slots appear on the page in the order they are added here, so moving a call moves its
// card.
void SettingsScreen::buildUi()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget;
    m_column = new QVBoxLayout(content);
    // Each card's shadow margin already stands for the space below it.
    m_column->setSpacing(2);
    outer->addWidget(new ScrollableBody(new MaxWidthBox(content), this));
    // Called once directly below as well, so the page has its padding from the start and does not
    // wait for the window to change width.
    auto updatePadding = [this] { m_column->setContentsMargins(pagePadding(windowWidthOf(this))); };
    new WindowWidthWatcher(this, updatePadding);
    updatePadding();

    m_column->addWidget(new SectionHeader({ QStringLiteral("Settings"),
        QStringLiteral("Preferences, location, and saved charts"), Icon { SettingsGlyph },
        // The menu button shows only while the shell gives the page a drawer,
        // which it does below 900.
        QColor(app::BrandColor::Saffron), nullptr, QString(), true }));
    m_column->addSpacing(10);

    // A slot holds a place in the column for a section that arrives later. It starts hidden, so
    // while empty it takes no room, and the section lands in the right position whenever it is
    // set.
    auto makeSlot = [this] {
        auto* slot = new QWidget;
        auto* column = new QVBoxLayout(slot);
        column->setContentsMargins(0, 0, 0, 0);
        slot->hide();
        m_column->addWidget(slot);
        return slot;
    };
    m_aboutSlot = makeSlot();
    m_helpSlot = makeSlot();
    buildChartDisplayCard();
    buildReportsCard();
    buildDateTimeCard();
    m_remindersSlot = makeSlot();
    m_locationSlot = makeSlot();
    buildCalculationCard();
    buildDataCard();
    buildPrashnaCard();
    buildSavedKundlisCard();
    m_column->addSpacing(32);
    // Takes the height left over in a tall window, so the cards stay together at the top.
    m_column->addStretch(1);
}

// Replaces what the slot holds and takes ownership of the section; null empties and hides the
// slot. Pass a new widget each time: the one already in the slot is marked for deletion even if it
// is handed in again.
void SettingsScreen::fillSlot(QWidget* slot, QWidget* section)
{
    QLayout* layout = slot->layout();
    // Taking an item out of the layout leaves its widget alive, so the two are disposed of
    // separately. The widget is detached at once, so that cards() no longer finds it, but deleted
    // later, so that a handler of its own that led here can finish.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            old->hide();
            old->setParent(nullptr);
            old->deleteLater();
        }
        delete item;
    }
    if (section != nullptr) layout->addWidget(section);
    slot->setVisible(section != nullptr);
}

void SettingsScreen::setAboutSection(QWidget* section)
{
    fillSlot(m_aboutSlot, section);
}
void SettingsScreen::setHelpSection(QWidget* section)
{
    fillSlot(m_helpSlot, section);
}
void SettingsScreen::setRemindersSection(QWidget* section)
{
    fillSlot(m_remindersSlot, section);
}

// Lists the cards in page order, from top to bottom, leaving out those that are hidden.
std::vector<SectionCard*> SettingsScreen::cards() const
{
    std::vector<SectionCard*> cards;
    for (int i = 0; i < m_column->count(); ++i) {
        // Spacings and the final stretch are layout items without a widget, hence the null check.
        // isHidden is used because isVisible would be false for the whole page until its window is
        // shown.
        QWidget* widget = m_column->itemAt(i)->widget();
        if (widget == nullptr || widget->isHidden()) continue;
        // Any other widget is treated as a slot and searched one level deep, so a card wrapped in
        // a further widget inside a section is not found.
        if (auto* card = qobject_cast<SectionCard*>(widget))
            cards.push_back(card);
        else
            for (auto* inner : widget->findChildren<SectionCard*>(Qt::FindDirectChildrenOnly))
                cards.push_back(inner);
    }
    return cards;
}

// Finds a shown card by its exact title, or null. "Default location", for one, gives null until a
// city list has been set.
SectionCard* SettingsScreen::card(const QString& title) const
{
    for (SectionCard* card : cards())
        if (card->titleLabel()->text() == title) return card;
    return nullptr;
}

SectionCard* SettingsScreen::addCard(
    const QString& title, const QString& subtitle, char16_t icon, const QString& helpKey)
{
    // An empty subtitle is passed on as none, so a caller that wants to change the subtitle later
    // must start with some text.
    SectionCardFields fields { title,
        subtitle.isEmpty() ? std::nullopt : std::optional<QString>(subtitle), Icon { icon },
        QColor(app::BrandColor::Saffron), {}, helpKey, &m_router };
    auto* card = new SectionCard(fields);
    card->children()->setSpacing(6);
    m_column->addWidget(card);
    return card;
}

// The common path for changes made in the page's own controls. Callers pass lambdas that capture
// their locals by reference, so the change has to run before this returns; it must not be kept for
// later. The refresh handed along puts the controls back to what the controller holds.
void SettingsScreen::apply(const std::function<void()>& change)
{
    runStoredWrite(this, m_services.engine, change, [this] { refresh(); });
}

// Runs after each change the controller reports, whichever part of the program made it, so it must
// cope with values that have not changed.
void SettingsScreen::refresh()
{
    for (const auto& refresher : m_refreshers)
        refresher();
    // Kept apart from the list above because the location card can be rebuilt, which replaces its
    // refresher, while the refreshers in the list stay for the life of the page.
    if (m_locationRefresher) m_locationRefresher();
    // Export and import act on the whole list: they wait for it to arrive.
    const bool loaded = m_controller.profilesLoaded();
    // Until the list has arrived this is not the real count, so the button text leaves the number
    // out.
    const std::size_t count = m_controller.profiles().size();
    m_exportButton->setText(
        loaded ? exportAllButtonText(count) : QStringLiteral("Export all kundlis"));
    // An empty list leaves nothing to export, whereas importing into an empty list is fine, so the
    // import button waits for loading alone.
    m_exportButton->setEnabled(loaded && count > 0);
    m_importButton->setEnabled(loaded);
    const QString waiting = loaded ? QString() : savedKundlisLoadingMessage();
    // Once the list is loaded the text is empty, which removes the tooltip.
    m_exportButton->setToolTip(waiting);
    m_importButton->setToolTip(waiting);
    rebuildSavedKundlis();
}

// ---- the cards ----------------------------------------------------------------

SwitchTile* SettingsScreen::addDisplaySwitch(
    SectionCard* card, const QString& title, const QString& subtitle, bool app::AppSettings::*field)
{
    // The member pointer says which setting the switch reads and writes, so one function serves
    // all the on/off display settings.
    auto* tile = new SwitchTile(title, subtitle, [this, field](bool on) {
        apply([&] {
            // The settings are copied when the switch is used, not when the page is built. The
            // whole set is written back, so an older copy would undo changes made since through
            // other controls.
            app::AppSettings next = m_controller.settings();
            next.*field = on;
            m_controller.setDisplaySettings(next);
        });
    });
    // The refresher keeps a plain pointer to the tile and is never removed from the list, so this
    // suits cards that live as long as the page and not those that get rebuilt.
    m_refreshers.push_back(
        [this, tile, field] { tile->setChecked(m_controller.settings().*field); });
    card->addChild(tile);
    return tile;
}

// Value is deduced from the member pointer, so the type of the field alone decides which options
// and labels the dropdown lists.
template <class Value>
void SettingsScreen::addDisplayDropdown(
    SectionCard* card, const QString& label, Value app::AppSettings::*field)
{
    auto* dropdown
        = new SettingDropdown<Value>(label, enumOptions<Value>(), [this, field](Value value) {
              apply([&] {
                  app::AppSettings next = m_controller.settings();
                  next.*field = value;
                  m_controller.setDisplaySettings(next);
              });
          });
    m_refreshers.push_back(
        [this, dropdown, field] { dropdown->show(m_controller.settings().*field); });
    card->addChild(dropdown);
}

// Works like addDisplayDropdown but on the chart preferences. The options come from the caller
// because the ayanamsa menu has its own order and a heading, which enumOptions cannot give.
template <class Value>
void SettingsScreen::addPreferenceDropdown(SectionCard* card, const QString& label,
    std::vector<SettingOption<Value>> options, Value app::ChartPreferences::*field)
{
    auto* dropdown = new SettingDropdown<Value>(label, options, [this, field](Value value) {
        apply([&] {
            // Read afresh for the same reason as in addDisplaySwitch: the other preferences are
            // written back along with this one.
            app::ChartPreferences next = m_controller.chartPreferences();
            next.*field = value;
            m_controller.setChartPreferences(next);
        });
    });
    m_refreshers.push_back(
        [this, dropdown, field] { dropdown->show(m_controller.chartPreferences().*field); });
    card->addChild(dropdown);
}

void SettingsScreen::buildChartDisplayCard()
{
    using S = app::AppSettings;
    SectionCard* card = addCard(QStringLiteral("Chart display"),
        QStringLiteral("Wheel style and default kundli views"), PaletteGlyph,
        QStringLiteral("chart-style"));
    card->addChild(makeSettingsCaption(
        QStringLiteral("North Indian uses diamond houses; South Indian uses fixed sign grid.")));
    // The order of the segments is their meaning: index 0 is North both in the handler and in the
    // refresher below, so reordering them means changing both.
    auto* style
        = new SegmentedButton({ Segment { QStringLiteral("North"), std::nullopt, QString() },
            Segment { QStringLiteral("South"), std::nullopt, QString() } });
    // The chart style has its own setter on the controller and is not a field of AppSettings, so
    // the display helpers cannot be used for it.
    connect(style, &SegmentedButton::selectionChanged, this, [this](int index) {
        apply([&] {
            m_controller.setChartStyle(
                index == 0 ? app::ChartStyle::northIndian : app::ChartStyle::southIndian);
        });
    });
    m_refreshers.push_back([this, style] {
        style->setSelectedIndex(m_controller.chartStyle() == app::ChartStyle::northIndian ? 0 : 1);
    });
    card->addChild(leftAligned(style));
    addDisplayDropdown(card, QStringLiteral("Default house view"), &S::defaultHouseView);
    addDisplayDropdown(card, QStringLiteral("Open kundli on tab"), &S::defaultChartTab);
    addDisplayDropdown(card, QStringLiteral("Interpretation language"), &S::interpretationLanguage);
    addDisplayDropdown(card, QStringLiteral("Ask Velari Guru reply detail"), &S::guruReplyDetail);
    addDisplaySwitch(card, QStringLiteral("Compact planet table"),
        QStringLiteral("Default to table view instead of cards"), &S::compactPlanetTable);
    addDisplaySwitch(card, QStringLiteral("Load transits on chart open"),
        QStringLiteral("Fetch gochar wheel when opening Charts tab"), &S::loadTransitsOnChartOpen);
    addDisplayDropdown(card, QStringLiteral("Chart label size"), &S::chartFontSize);
    card->addChild(
        makeSettingsCaption(QStringLiteral("Rashi numbers and planet glyphs on kundli wheels")));
}

void SettingsScreen::buildReportsCard()
{
    using S = app::AppSettings;
    SectionCard* card = addCard(QStringLiteral("PDF reports"),
        QStringLiteral("Default export depth from chart screen"), PdfGlyph);
    // Built by hand because the setting is stored as a name in text, not as an enumeration value,
    // so addDisplayDropdown would not fit.
    auto* preset
        = new SettingDropdown<engine::KundliReportPreset>(QStringLiteral("Default report preset"),
            enumOptions<engine::KundliReportPreset>(), [this](engine::KundliReportPreset value) {
                apply([&] {
                    app::AppSettings next = m_controller.settings();
                    // Stores the value's name, the form that shownReportPreset turns back into a
                    // value.
                    next.reportPreset = std::string(app::enumName(value));
                    m_controller.setDisplaySettings(next);
                });
            });
    // With nothing stored, the default preset is shown and the placeholder is empty. With a stored
    // "custom" that names no preset, nothing is selected and "custom" stands in the placeholder.
    // The placeholder is set on each run, so an old name does not linger once a preset is chosen.
    m_refreshers.push_back([this, preset] {
        const std::optional<std::string>& stored = m_controller.settings().reportPreset;
        const auto shown = shownReportPreset(stored);
        preset->show(shown);
        // A stored name that no preset has is shown as it is, not as a preset.
        preset->combo()->setPlaceholderText(
            shown ? QString() : QString::fromStdString(stored.value_or(std::string())));
    });
    card->addChild(preset);
    addDisplaySwitch(card, QStringLiteral("Include D9 chart image"),
        QStringLiteral("Embed Navamsha wheel in Standard and Full"), &S::reportIncludeD9Image);
    addDisplaySwitch(
        card, QStringLiteral("Remember export choices"), QString(), &S::rememberReportPreset);
}

void SettingsScreen::buildDateTimeCard()
{
    SectionCard* card = addCard(QStringLiteral("Date & time"), QString(), ScheduleGlyph);
    // Index 1 stands for the 24-hour clock in both the handler and the refresher, so the order of
    // the segments matters here too.
    auto* clock
        = new SegmentedButton({ Segment { QStringLiteral("12-hour"), std::nullopt, QString() },
            Segment { QStringLiteral("24-hour"), std::nullopt, QString() } });
    connect(clock, &SegmentedButton::selectionChanged, this, [this](int index) {
        apply([&] {
            app::AppSettings next = m_controller.settings();
            next.use24HourTime = index == 1;
            m_controller.setDisplaySettings(next);
        });
    });
    m_refreshers.push_back(
        [this, clock] { clock->setSelectedIndex(m_controller.settings().use24HourTime ? 1 : 0); });
    card->addChild(leftAligned(clock));
    card->addChild(makeSettingsCaption(
        QStringLiteral("Applies to birth times, exports, and profile cards across the app.")));
}

// Runs from the timer set in the constructor, on the interface thread. The timer is tied to this
// page, so it does not fire if the page is gone by then.
void SettingsScreen::loadSettingsCities()
{
    std::vector<app::Place> cities;
    try {
        cities = app::loadCities();
    } catch (const std::exception&) {
        // Without the city list the card stays hidden, as before it loads.
        return;
    }
    setCities(std::move(cities));
}

// May be called again with another list: the location card is built anew each time, and an empty
// list takes it off the page.
void SettingsScreen::setCities(std::vector<app::Place> cities)
{
    m_cities = std::move(cities);
    buildLocationCard();
}

void SettingsScreen::buildLocationCard()
{
    // The old refresher points into the card that fillSlot is about to discard, so it is dropped
    // first. With an empty list it stays null, and refresh skips it.
    m_locationRefresher = nullptr;
    if (m_cities.empty()) {
        fillSlot(m_locationSlot, nullptr);
        return;
    }
    SectionCardFields fields { QStringLiteral("Default location"),
        QStringLiteral("Used for Panchang and daily updates"), Icon { LocationGlyph },
        QColor(app::BrandColor::Saffron), {}, QString() };
    auto* card = new SectionCard(fields);
    // The dropdown sits in a holder of its own, so it can be replaced while the card around it
    // stays.
    auto* holder = new QWidget;
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    card->addChild(holder);
    fillSlot(m_locationSlot, card);

    // The list is rebuilt whenever the stored city changes, so that a stored
    // city missing from the list can be shown as stored.
    auto rebuild = [this, holder, holderLayout] {
        const std::optional<std::string>& stored = m_controller.defaultCity();
        std::vector<DropdownEntry<std::string>> entries;
        // A stored city that is not in the list is put in front of it: with "X" stored and a list
        // of A and B, the entries are X, A, B.
        const bool listed = app::findPlaceByName(m_cities, stored).has_value();
        if (stored && !listed) entries.push_back({ *stored, QString::fromStdString(*stored) });
        for (const app::Place& place : m_cities)
            entries.push_back({ place.name, QString::fromStdString(place.name) });
        // With no city stored, the first of the list is shown. This is display only: nothing is
        // written until the user picks a city. front() is valid because an empty list returned
        // earlier.
        const std::string shown = stored ? *stored : m_cities.front().name;
        // The dropdown being removed may be the very one whose choice led here through apply and
        // refresh, so it is deleted later and not on the spot.
        while (QLayoutItem* item = holderLayout->takeAt(0)) {
            if (QWidget* old = item->widget()) {
                old->hide();
                old->setParent(nullptr);
                old->deleteLater();
            }
            delete item;
        }
        auto* dropdown = new PlaceDropdown<std::string>(
            QStringLiteral("City"), std::move(entries), shown,
            [this](const std::string& name) { apply([&] { m_controller.setDefaultCity(name); }); },
            holder);
        dropdown->setObjectName(QStringLiteral("defaultCityDropdown"));
        holderLayout->addWidget(dropdown);
    };
    // The outer optional is empty until the first run, and the inner one is empty when no city is
    // stored. Keeping them apart makes the first run build the dropdown even without a stored
    // city. The value is shared because the lambda is copied into m_locationRefresher: the direct
    // call below and later refreshes must see the same memory.
    auto lastShown = std::make_shared<std::optional<std::optional<std::string>>>();
    auto refresher = [this, rebuild, lastShown] {
        // Refresh runs for unrelated changes too; without this check each of them would throw away
        // the dropdown and build a new one.
        if (*lastShown && **lastShown == m_controller.defaultCity()) return;
        *lastShown = m_controller.defaultCity();
        rebuild();
    };
    m_locationRefresher = refresher;
    refresher();
}

void SettingsScreen::buildCalculationCard()
{
    using P = app::ChartPreferences;
    SectionCard* card = addCard(QStringLiteral("Calculation settings"),
        QStringLiteral("Affects new chart and panchang calculations"), CalculateGlyph,
        QStringLiteral("ayanamsa"));
    card->addChild(makeSettingsCaption(QStringLiteral(
        "Changing these settings recalculates charts when you open or refresh a kundli.")));
    // The one dropdown here with a list of its own; its heading entry carries no value.
    addPreferenceDropdown(card, QStringLiteral("Ayanamsa"), ayanamsaOptions(), &P::siderealMode);
    addPreferenceDropdown(
        card, QStringLiteral("Rahu/Ketu Node"), enumOptions<engine::NodeType>(), &P::nodeType);
    addPreferenceDropdown(
        card, QStringLiteral("House System"), enumOptions<engine::VedicHouseMode>(), &P::houseMode);
    // Written out in full because addDisplaySwitch works on AppSettings, while this flag belongs
    // to the chart preferences.
    auto* outer = new SwitchTile(QStringLiteral("Include outer planets"),
        QStringLiteral("Uranus, Neptune, Pluto"), [this](bool on) {
            apply([&] {
                app::ChartPreferences next = m_controller.chartPreferences();
                next.includeOuterPlanets = on;
                m_controller.setChartPreferences(next);
            });
        });
    m_refreshers.push_back(
        [this, outer] { outer->setChecked(m_controller.chartPreferences().includeOuterPlanets); });
    card->addChild(outer);
    QPushButton* reset = makeButton(
        QStringLiteral("Reset calculation defaults"), RestoreIcon, "outlined", nullptr);
    connect(reset, &QPushButton::clicked, this,
        [this] { restoreCalculationDefaultsFlow(this, m_services); });
    card->addChild(leftAligned(reset, 0));
}

void SettingsScreen::buildDataCard()
{
    using S = app::AppSettings;
    SectionCard* card = addCard(QStringLiteral("Data & export"),
        QStringLiteral("Profiles, safety, and clipboard exports"), StorageGlyph);
    addDisplayDropdown(card, QStringLiteral("Sort saved kundlis"), &S::profileSort);
    addDisplaySwitch(card, QStringLiteral("Confirm before delete"),
        QStringLiteral("Ask before removing a saved kundli"), &S::confirmBeforeDelete);
    addDisplaySwitch(card, QStringLiteral("Include Velari footer in copies"),
        QStringLiteral("Append branding when copying match/chart text"), &S::includeExportFooter);
    QLabel* note
        = makeLabel(QStringLiteral("Back up or move saved kundlis as JSON. Import supports "
                                   "Velari bundles and single-profile files."),
            secondaryTextStyle());
    note->setWordWrap(true);
    card->addChild(spaced(note, 4));

    m_exportButton = makeButton(exportAllButtonText(0), Icons::fileDownload, nullptr, nullptr);
    connect(m_exportButton, &QPushButton::clicked, this,
        [this] { exportAllKundlisFlow(this, m_services); });
    QPushButton* import
        = makeButton(QStringLiteral("Import kundlis from JSON"), UploadIcon, "outlined", nullptr);
    m_importButton = import;
    connect(import, &QPushButton::clicked, this, [this] { importKundlisFlow(this, m_services); });
    QPushButton* reset = makeButton(
        QStringLiteral("Reset display & workflow defaults"), RestoreIcon, "outlined", nullptr);
    connect(reset, &QPushButton::clicked, this,
        [this] { restoreDisplayDefaultsFlow(this, m_services); });
    card->addChild(leftAligned(m_exportButton, 4));
    card->addChild(leftAligned(import, 4));
    card->addChild(leftAligned(reset, 0));
}

void SettingsScreen::buildPrashnaCard()
{
    SectionCard* card = addCard(QStringLiteral("Prashna (Horary)"),
        QStringLiteral("Cast a chart for your question now"), QuizGlyph);
    QPushButton* open
        = makeButton(QStringLiteral("Open Prashna"), Icon { QuizGlyph }, nullptr, nullptr);
    // This card opens a tool and shows no stored value, so it adds no refresher.
    connect(open, &QPushButton::clicked, this,
        [this] { m_router.openTool(QString::fromLatin1(tool_id::prashna)); });
    card->addChild(leftAligned(open, 0));
}

void SettingsScreen::buildSavedKundlisCard()
{
    // Builds just the frame; rebuildSavedKundlis fills the body. The subtitle must not be empty
    // here, because addCard would then pass none and the later updates write to the subtitle
    // label.
    m_savedCard = addCard(QStringLiteral("Saved kundlis"), chartsOnDeviceText(0), FolderGlyph);
    m_savedBody = new QWidget;
    auto* column = new QVBoxLayout(m_savedBody);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    m_savedCard->addChild(m_savedBody);
}

// Null whenever the pending widget is not on the page, which includes the time after the list has
// arrived.
QWidget* SettingsScreen::savedKundlisLoadingState() const
{
    return m_savedPending != nullptr ? m_savedPending->shown() : nullptr;
}

// Shows one of three bodies: the pending state while the list is loading, an empty state for no
// profiles, or the first rows with buttons leading to the Kundli tab. Apart from a pending state
// that is already up, the body is cleared and built again on each refresh.
void SettingsScreen::rebuildSavedKundlis()
{
    const bool loaded = m_controller.profilesLoaded();
    // Updated before the early return below, so the subtitle keeps following the read while the
    // pending widget stays in place.
    if (!loaded) m_savedCard->subtitleLabel()->setText(savedChartsPendingText(m_controller));
    // The loading state follows the read itself (its spinner runs on, or it
    // turns into the failed read with "Retry") until the list arrives.
    if (!loaded && m_savedPending) return;
    // A local copy, so the work below does not depend on the controller's list staying unchanged.
    const std::vector<app::KundliProfile> profiles = m_controller.sortedProfiles();
    const std::size_t n = profiles.size();
    if (loaded) m_savedCard->subtitleLabel()->setText(chartsOnDeviceText(n));

    QLayout* column = m_savedBody->layout();
    // A row may be the one whose menu started this change: delete it later.
    while (QLayoutItem* item = column->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // These point at widgets now marked for deletion, so they are cleared before anything can use
    // them. The null pending pointer also lets a later load show a new pending state.
    m_savedRows.clear();
    m_savedPending = nullptr;
    if (!loaded) {
        // The count and the rows wait for the whole list.
        m_savedPending = new SavedKundlisPending(m_controller);
        column->addWidget(m_savedPending);
        return;
    }
    auto toKundliTab = [this] { m_router.selectTab(KundliTabIndex); };
    if (n == 0) {
        QPushButton* open
            = makeButton(QStringLiteral("Open Kundli tab"), std::nullopt, "outlined", nullptr);
        connect(open, &QPushButton::clicked, this, toKundliTab);
        column->addWidget(new EmptyState(Icon { FolderGlyph }, QStringLiteral("No saved kundlis"),
            QStringLiteral("Charts you save will appear in the Kundli tab."), open));
        return;
    }
    QLabel* note
        = makeLabel(QStringLiteral("Search, edit, and manage all charts in the Kundli tab."),
            secondaryTextStyle());
    note->setWordWrap(true);
    column->addWidget(note);
    QPushButton* manage = makeButton(QStringLiteral("Manage ")
            + app::toQString(engine::countedNoun(static_cast<long long>(n), "kundli", "kundlis")),
        ListIcon, nullptr, nullptr);
    manage->setObjectName(QStringLiteral("manageKundlisButton"));
    connect(manage, &QPushButton::clicked, this, toKundliTab);
    column->addWidget(leftAligned(manage, 0));
    // Takes the first profiles in the user's sort order, and stops early when there are fewer than
    // the limit.
    for (std::size_t i = 0; i < n && i < SavedRowsShown; ++i) {
        // Each row's callbacks hold their own copy of the profile, since they run long after the
        // local list is gone.
        const app::KundliProfile profile = profiles[i];
        // The clock format is handed over when the row is made. A change of that setting reaches
        // the rows because refresh builds them again.
        auto* row = new KundliListRow(
            m_services, profile, m_controller.settings().use24HourTime,
            [this, profile] { openChartScreen(m_router, profile); },
            [this, profile](
                const QString& id) { kundliRowMenuAction(this, m_services, profile, id); });
        m_savedRows.push_back(row);
        column->addWidget(row);
    }
    // Strictly more than the limit: with exactly three profiles all of them are already on the
    // card, so no "View all" is needed.
    if (n > SavedRowsShown) {
        QPushButton* all = makeButton(QStringLiteral("View all ")
                + app::toQString(
                    engine::countedNoun(static_cast<long long>(n), "kundli", "kundlis")),
            std::nullopt, "text", nullptr);
        all->setObjectName(QStringLiteral("viewAllKundlisButton"));
        connect(all, &QPushButton::clicked, this, toKundliTab);
        column->addWidget(leftAligned(all, 0));
    }
}

} // namespace velari::screens

#include "moc_settings_screen.cpp"
