#include "screens/home/wizard/kundli_wizard_page.h"

#include "app/bundle/kundli_bundle.h"
#include "screens/kit/actions/choice_dialog.h"

#include "app/controller/app_controller.h"
#include "app/errors/user_message.h"
#include "app/format/formatting.h"
#include "app/jyotish_service.h"
#include "app/places/places.h"
#include "app/storage/storage_repository.h"
#include "engine/chart/vedic_chart.h"
#include "engine/jyotish.h"
#include "screens/home/wizard/wizard_form.h"
#include "screens/home/wizard/wizard_inputs.h"
#include "screens/home/wizard/wizard_step_header.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/controls/snackbar.h"
#include "screens/kit/inputs/city_search_field.h"
#include "screens/kit/inputs/date_time_pickers.h"
#include "tests/app/full_disk.h"
#include "tests/app/sample_profiles.h"
#include "tests/screens/home/wizard/wizard_test_support.h"
#include "tests/screens/kit/widget_test_environment.h"
#include "tests/support/fake_router.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateTime>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "tests/support/screen_services.h"
#include "tests/support/test_paths.h"
#include "tests/support/test_place_zones.h"

#include <gtest/gtest.h>

using namespace velari;
using namespace velari::screens;
using velari::screens::testing::settle;
using velari::screens::testing::waitUntil;
namespace fs = std::filesystem;

namespace {

// The real library and data files of the build.
app::JyotishService& realEngine()
{
    static app::JyotishService service = [] {
        app::EphemerisFolders folders;
        folders.executableDir = velari::test::programDir();
        folders.documentsDir
            = []() -> fs::path { throw std::runtime_error("no documents folder"); };
        return app::JyotishService(std::make_unique<engine::Jyotish>(), folders);
    }();
    return service;
}

// An engine whose start fails: no data files anywhere.
app::JyotishService& brokenEngine()
{
    static app::JyotishService service = [] {
        app::EphemerisFolders folders;
        folders.executableDir = "/nonexistent/velari/bin";
        folders.documentsDir
            = []() -> fs::path { throw std::runtime_error("no documents folder"); };
        folders.assetDir = "/nonexistent/velari/assets";
        return app::JyotishService(std::make_unique<engine::Jyotish>(), folders);
    }();
    return service;
}

// Shows pushed pages in one window and records pops without deleting, so a
// test can look at a page after it has closed itself; records the routes.
class RecordingNavigator : public velari::screens::testing::FakeRouter {
public:
    // Without a chart screen unless a test offers one: a saved kundli then
    // closes the wizard with "Kundli saved".
    explicit RecordingNavigator(QWidget& window)
        : m_window(window)
    {
        chartAvailable = false;
    }
    void pushPage(QWidget* page) override
    {
        m_pages.push_back(page);
        m_window.layout()->addWidget(page);
    }
    void popPage(QWidget* page) override
    {
        ++pops;
        page->hide();
    }
    [[nodiscard]] QWidget* topPage() const override
    {
        return m_pages.empty() ? nullptr : m_pages.back();
    }
    [[nodiscard]] int depth() const override { return static_cast<int>(m_pages.size()); }

    int pops = 0;

private:
    QWidget& m_window;
    std::vector<QWidget*> m_pages;
};

const QString SelectPlace = "Please select a birth place.";
const QString BadCoordinates = "Enter valid coordinates (decimal or DMS).";
const QString BadOffset = "Use hours:minutes format (e.g. 5:30).";

// Answers the next modal dialog from inside its own event loop.
void answerNextDialog(std::function<void(QDialog&)> answer);

class KundliWizardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app::setPlaceAssetsDir(velari::test::testAssetsDir());
        const fs::path dir = m_folder.path().toStdString();
        auto storage = std::make_unique<app::StorageRepository>([dir] { return dir; });
        storage->initStorage();
        controller = std::make_unique<app::AppController>(std::move(storage));
        controller->loadAppState();
        new QVBoxLayout(&window);
        window.layout()->setContentsMargins(0, 0, 0, 0);
    }

    void TearDown() override
    {
        delete wizard;
        settle();
    }

    KundliWizardPage* open(std::optional<app::KundliProfile> editing = std::nullopt,
        app::JyotishService& engine = realEngine())
    {
        wizard = new KundliWizardPage(servicesWith(engine), std::move(editing));
        QObject::connect(wizard, &KundliWizardPage::profileEdited,
            [this](const app::KundliProfile& p) { edited.push_back(p); });
        QObject::connect(wizard, &KundliWizardPage::closed, [this] { ++closedCount; });
        navigator.pushPage(wizard);
        velari::screens::testing::showAtWidth(&window, 1400, 900);
        EXPECT_TRUE(waitUntil([this] { return city() != nullptr || manual()->isChecked(); }));
        settle();
        return wizard;
    }

    template <class T> T* child(const char* name) const
    {
        return wizard->findChild<T*>(QString::fromLatin1(name));
    }
    QLineEdit* edit(const char* name) const { return child<QLineEdit>(name); }
    QPushButton* primary() const { return child<QPushButton>("primaryButton"); }
    ToggleSwitch* manual() const { return child<ToggleSwitch>("manualSwitch"); }
    CitySearchField* city() const { return child<CitySearchField>("cityField"); }
    FormField* fieldOf(const char* editName) const
    {
        for (QWidget* w = edit(editName); w; w = w->parentWidget())
            if (auto* f = qobject_cast<FormField*>(w)) return f;
        return nullptr;
    }
    QString errorText() const
    {
        auto* card = child<ErrorCard>("wizardError");
        return card && !card->isHidden() ? card->message() : QString();
    }
    void setText(const char* name, const QString& text)
    {
        QLineEdit* line = edit(name);
        line->selectAll();
        if (text.isEmpty())
            QTest::keyClick(line, Qt::Key_Delete);
        else
            QTest::keyClicks(line, text);
    }
    void toPlaceStep()
    {
        primary()->click();
        primary()->click();
        ASSERT_EQ(wizard->step(), 2);
    }
    // Goes to the place step with this birth date and time, and picks the
    // first suggestion for the query.
    void toPlaceStepAt(const QDate& date, const QTime& time, const QString& query)
    {
        primary()->click();
        answerNextDialog([date](QDialog& d) {
            d.findChild<QCalendarWidget*>("appDatePickerCalendar")->setSelectedDate(date);
        });
        emit child<PickerRow>("dateRow")->clicked();
        answerNextDialog([time](QDialog& d) {
            d.findChild<QLineEdit*>("appTimePickerEdit")->setText(time.toString("HH:mm"));
        });
        emit child<PickerRow>("timeRow")->clicked();
        primary()->click();
        ASSERT_EQ(wizard->step(), 2);
        QLineEdit* search = city()->lineEdit();
        search->selectAll();
        QTest::keyClicks(search, query);
        ASSERT_TRUE(waitUntil([&] { return !city()->options().empty(); }));
        settle();
        QTest::keyClick(search, Qt::Key_Return);
    }
    // Presses the primary button on the place step and waits for the submit.
    void generate()
    {
        primary()->click();
        ASSERT_TRUE(waitUntil([this] { return child<LoadingCard>("wizardLoading") == nullptr; }));
        settle();
    }
    [[nodiscard]] std::vector<app::KundliProfile> stored() const
    {
        return controller->storage().loadProfiles();
    }

    // The services of each wizard the test opens, kept while the wizards live.
    const velari::test::TestScreenServices& servicesWith(app::JyotishService& engine)
    {
        return *m_services.emplace_back(
            std::make_unique<velari::test::TestScreenServices>(*controller, engine, navigator));
    }

    QTemporaryDir m_folder;
    std::unique_ptr<app::AppController> controller;
    QWidget window;
    RecordingNavigator navigator { window };
    std::vector<std::unique_ptr<velari::test::TestScreenServices>> m_services;
    KundliWizardPage* wizard = nullptr;
    std::vector<app::KundliProfile> edited;
    int closedCount = 0;
};

// Answers the next modal dialog from inside its own event loop.
void answerNextDialog(std::function<void(QDialog&)> answer)
{
    QTimer::singleShot(0, [answer = std::move(answer)] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answer(*dialog);
        dialog->accept();
    });
}

const QRegularExpression UuidV4(
    "^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");

} // namespace

TEST_F(KundliWizardTest, MainRoadComputesThenSavesOnceAndASecondGenerateUpdatesTheSameKundli)
{
    open();
    EXPECT_EQ(child<QLabel>("wizardTitle")->text(), "Create Kundli");
    EXPECT_EQ(primary()->text(), "Continue");
    EXPECT_EQ(child<WizardStepHeader>("wizardStepHeader")->accessibleName(), "Step 1 of 3: Name");

    QTest::keyClicks(edit("nameEdit"), "  Asha Rao ");
    QTest::keyClicks(child<QPlainTextEdit>("notesEdit"), "First consultation ");
    primary()->click();
    ASSERT_EQ(wizard->step(), 1);
    EXPECT_EQ(
        child<WizardStepHeader>("wizardStepHeader")->accessibleName(), "Step 2 of 3: Date & time");

    answerNextDialog([](QDialog& d) {
        auto* calendar = d.findChild<QCalendarWidget*>("appDatePickerCalendar");
        ASSERT_NE(calendar, nullptr);
        EXPECT_EQ(calendar->minimumDate(), QDate(1800, 1, 1));
        // Today at the first city, New Delhi, whatever the computer's zone.
        EXPECT_EQ(calendar->maximumDate(),
            QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone("Asia/Kolkata")).date());
        EXPECT_EQ(calendar->selectedDate(), QDate(2000, 1, 1));
        calendar->setSelectedDate(QDate(1990, 5, 17));
    });
    emit child<PickerRow>("dateRow")->clicked();
    EXPECT_EQ(child<PickerRow>("dateRow")->value(), "17 May 1990");
    answerNextDialog([](QDialog& d) {
        auto* time = d.findChild<QLineEdit*>("appTimePickerEdit");
        ASSERT_NE(time, nullptr);
        EXPECT_EQ(parseTypedTime(time->text()).time, QTime(12, 0));
        time->setText("06:03");
    });
    emit child<PickerRow>("timeRow")->clicked();
    setText("secondsEdit", "4");
    EXPECT_EQ(child<PickerRow>("timeRow")->value(), "06:03:04 AM");
    primary()->click();
    ASSERT_EQ(wizard->step(), 2);
    EXPECT_EQ(primary()->text(), "Generate Kundli");

    // Choose Mumbai from the suggestions: its own offset replaces the first city's.
    QLineEdit* search = city()->lineEdit();
    search->selectAll();
    QTest::keyClicks(search, "Mumbai");
    ASSERT_TRUE(waitUntil([&] { return !city()->options().empty(); }));
    settle();
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(search->text(), "Mumbai, Maharashtra, India");
    EXPECT_EQ(edit("offsetEdit")->text(), "5:30");

    generate();
    EXPECT_EQ(errorText(), "");
    auto profiles = stored();
    ASSERT_EQ(profiles.size(), 1u);
    const app::KundliProfile first = profiles.front();
    EXPECT_EQ(first.name, "Asha Rao");
    EXPECT_EQ(first.notes, "First consultation");
    EXPECT_EQ(first.birthDateTime, (engine::CivilDateTime { 1990, 5, 17, 6, 3, 4, 0 }));
    EXPECT_EQ(first.placeLabel, "Mumbai, Maharashtra, India");
    EXPECT_DOUBLE_EQ(first.latitude, 19.07283); // as listed in assets/cities.json
    EXPECT_DOUBLE_EQ(first.longitude, 72.88261);
    EXPECT_EQ(first.utcOffsetMinutes, 330);
    EXPECT_TRUE(UuidV4.match(QString::fromStdString(first.id)).hasMatch()) << first.id;
    EXPECT_EQ(controller->profiles().size(), 1u);
    EXPECT_EQ(navigator.pops, 1);
    EXPECT_EQ(closedCount, 1);
    EXPECT_TRUE(edited.empty());
    auto* snackbar = SnackbarHost::of(&window);
    EXPECT_TRUE(snackbar->isShowing());
    EXPECT_EQ(snackbar->message(), "Kundli saved");

    // Back on the filled wizard, a second "Generate Kundli" updates the same kundli.
    wizard->show();
    child<QPushButton>("backButton")->click();
    setText("secondsEdit", "5");
    primary()->click();
    generate();
    profiles = stored();
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles.front().id, first.id);
    EXPECT_EQ(profiles.front().createdAt, first.createdAt);
    EXPECT_EQ(profiles.front().birthDateTime.second, 5);
}

TEST_F(KundliWizardTest, AnUntouchedNewKundliIsMyKundliAtTheFirstListedCity)
{
    open();
    EXPECT_EQ(city()->lineEdit()->text(), "New Delhi, Delhi, India");
    EXPECT_EQ(child<QLabel>("placesCaption")->text(),
        "Search 171,000+ cities worldwide — fully offline.");
    setText("nameEdit", "   ");
    toPlaceStep();
    EXPECT_EQ(edit("offsetEdit")->text(), "5:30");
    EXPECT_EQ(fieldOf("offsetEdit")->supportingText(),
        "Auto-estimated (UTC+5:30, Kolkata standard time). Adjust if needed.");
    generate();
    const auto profiles = stored();
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles.front().name, "My Kundli");
    EXPECT_EQ(profiles.front().placeLabel, "New Delhi, Delhi, India");
    EXPECT_EQ(profiles.front().utcOffsetMinutes, 330);
    EXPECT_EQ(profiles.front().birthDateTime, (engine::CivilDateTime { 2000, 1, 1, 12, 0, 0, 0 }));
}

// A store opened read-only on a full disk: Generate says saving is off at
// once, before the chart is cast, and nothing is stored.
TEST_F(KundliWizardTest, GenerateSaysSavingIsOffBeforeCastingWhileTheDiskIsFull)
{
    controller->saveProfile(app::testing::sampleProfile("kept", "Kept"));
    controller.reset();
    const fs::path dir = m_folder.path().toStdString();
    auto storage = std::make_unique<app::StorageRepository>([dir] { return dir; });
    {
        // Saving stays off once opened so, after the space is back too.
        app::testing::FullDisk disk;
        ASSERT_TRUE(disk.full());
        storage->initStorage();
    }
    controller = std::make_unique<app::AppController>(std::move(storage));
    controller->loadAppState();
    ASSERT_TRUE(controller->savingOff());
    open();
    toPlaceStep();
    primary()->click();
    EXPECT_EQ(errorText(), app::SavingOffText);
    EXPECT_EQ(child<LoadingCard>("wizardLoading"), nullptr);
    EXPECT_EQ(app::testing::idsOf(stored()), std::vector<std::string> { "kept" });
}

TEST_F(KundliWizardTest, ASavedKundliReplacesTheWizardWithItsChartScreen)
{
    navigator.chartAvailable = true;
    std::optional<engine::VedicChart> createdChart;
    navigator.onChartCreated = [&](const engine::VedicChart& chart) { createdChart = chart; };
    open();
    toPlaceStep();
    generate();

    const auto route = navigator.lastRoute();
    ASSERT_TRUE(route && createdChart);
    EXPECT_EQ(route->name, "createdChart");
    const auto profiles = stored();
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(route->profile->id, profiles.front().id);
    EXPECT_EQ(createdChart->dateTime,
        app::birthMomentUtc(velari::test::testPlaceZones(), profiles.front()));
    // The chart screen takes the wizard's place: "back" leaves both.
    EXPECT_EQ(navigator.replacedPage, wizard);
    EXPECT_EQ(navigator.pops, 0);
    EXPECT_EQ(closedCount, 1);
}

TEST_F(KundliWizardTest, TheSecondsStepRefusesAnythingButZeroToFiftyNine)
{
    open();
    primary()->click();
    for (const char* bad : { "60", "-1", "1.5", "" }) {
        SCOPED_TRACE(bad);
        setText("secondsEdit", bad);
        primary()->click();
        EXPECT_EQ(wizard->step(), 1);
        EXPECT_EQ(fieldOf("secondsEdit")->errorText(), "Enter seconds between 0 and 59.");
        // Any edit clears the error.
        QTest::keyClick(edit("secondsEdit"), Qt::Key_End);
        QTest::keyClicks(edit("secondsEdit"), "x");
        EXPECT_EQ(fieldOf("secondsEdit")->errorText(), "");
    }
    setText("secondsEdit", "07");
    primary()->click();
    EXPECT_EQ(wizard->step(), 2);
    child<QPushButton>("backButton")->click();
    EXPECT_EQ(wizard->step(), 1);
    EXPECT_TRUE(stored().empty());
}

TEST_F(KundliWizardTest, ManualDecimalEntryStoresASouthernPlaceWithItsEstimatedOffset)
{
    open();
    toPlaceStep();
    manual()->click();
    setText("latitudeEdit", "-33.8688");
    setText("longitudeEdit", "151.2093");
    // On the default birth date, 1 January 2000, Sydney kept Australian
    // Eastern Daylight Time, UTC+11:00.
    EXPECT_EQ(edit("offsetEdit")->text(), "11:00");
    generate();
    const auto profiles = stored();
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles.front().placeLabel, "-33.8688, 151.2093");
    EXPECT_DOUBLE_EQ(profiles.front().latitude, -33.8688);
    EXPECT_DOUBLE_EQ(profiles.front().longitude, 151.2093);
    EXPECT_EQ(profiles.front().altitude, 0.0);
    EXPECT_EQ(profiles.front().utcOffsetMinutes, 660);
}

// The offset is the birth place's zone's at the birth's date: New York keeps
// summer time (UTC-4) in July and standard time (UTC-5) in January.
TEST_F(KundliWizardTest, TheOffsetIsThePlacesZoneAtTheBirthDate)
{
    open();
    toPlaceStepAt(QDate(2000, 7, 13), QTime(12, 0), "New York");
    EXPECT_EQ(city()->lineEdit()->text(), "New York City, New York, United States");
    EXPECT_EQ(edit("offsetEdit")->text(), "-4:00");
    EXPECT_EQ(fieldOf("offsetEdit")->supportingText(),
        "Auto-estimated (UTC\u22124, New York summer time). Adjust if needed.");
    EXPECT_TRUE(child<QWidget>("offsetQuestion")->isHidden());
    if (const QString dir = qEnvironmentVariable("VELARI_SCREENSHOT_DIR"); !dir.isEmpty())
        velari::test::settle(), window.grab().save(dir + QStringLiteral("/wizard_zone_line.png"));
    // Back to the date: January is on standard time.
    primary()->setFocus();
    child<QPushButton>("backButton")->click();
    answerNextDialog([](QDialog& d) {
        d.findChild<QCalendarWidget*>("appDatePickerCalendar")->setSelectedDate(QDate(2000, 1, 13));
    });
    emit child<PickerRow>("dateRow")->clicked();
    primary()->click();
    EXPECT_EQ(edit("offsetEdit")->text(), "-5:00");
    EXPECT_EQ(fieldOf("offsetEdit")->supportingText(),
        "Auto-estimated (UTC\u22125, New York standard time). Adjust if needed.");
    generate();
    const auto profiles = stored();
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles.front().utcOffsetMinutes, -300);
}

// A London birth in July typed at UTC+00:00 (the clock the user read) is
// cast at UTC+00:00, not at the zone's British Summer Time (UTC+01:00), and
// the typed offset is not called an estimate.
TEST_F(KundliWizardTest, ATypedZeroOffsetIsTheUsersAndCastsAtUtc)
{
    navigator.chartAvailable = true;
    std::optional<engine::VedicChart> createdChart;
    navigator.onChartCreated = [&](const engine::VedicChart& chart) { createdChart = chart; };
    open();
    toPlaceStepAt(QDate(2000, 7, 13), QTime(12, 0), "London, England");
    EXPECT_EQ(edit("offsetEdit")->text(), "1:00");
    setText("offsetEdit", "0:00");
    EXPECT_EQ(fieldOf("offsetEdit")->supportingText(), "UTC+0");
    generate();
    ASSERT_TRUE(createdChart);
    EXPECT_EQ(createdChart->dateTime, engine::instantFromCivilUtc({ 2000, 7, 13, 12, 0, 0, 0 }));
    EXPECT_EQ(createdChart->utcOffsetMinutes, 0);
}

// 1:30 AM on 29 October 2000 happened twice in New York: the wizard asks.
TEST_F(KundliWizardTest, ATimeTheClocksShowedTwiceIsAskedAbout)
{
    open();
    toPlaceStepAt(QDate(2000, 10, 29), QTime(1, 30), "New York");
    auto* question = child<QWidget>("offsetQuestion");
    ASSERT_FALSE(question->isHidden());
    EXPECT_EQ(child<QLabel>("offsetQuestionText")->text(),
        "01:30:00 AM occurred twice in New York on 29 Oct 2000, when the clocks went back. "
        "Which one was meant?");
    EXPECT_EQ(child<QPushButton>("firstOffsetButton")->text(), "First, UTC\u22124 (summer time)");
    EXPECT_EQ(
        child<QPushButton>("laterOffsetButton")->text(), "Second, UTC\u22125 (standard time)");
    if (const QString dir = qEnvironmentVariable("VELARI_SCREENSHOT_DIR"); !dir.isEmpty())
        velari::test::settle(),
            window.grab().save(dir + QStringLiteral("/wizard_twice_question.png"));
    // Not chosen yet: nothing is saved.
    primary()->click();
    EXPECT_EQ(fieldOf("offsetEdit")->errorText(),
        "01:30:00 AM occurred twice in New York. Choose which one was meant.");
    EXPECT_TRUE(stored().empty());
    child<QPushButton>("laterOffsetButton")->click();
    EXPECT_EQ(edit("offsetEdit")->text(), "-5:00");
    generate();
    const auto profiles = stored();
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles.front().utcOffsetMinutes, -300);
}

// 2:30 AM on 2 April 2000 never happened in New York: it is refused.
TEST_F(KundliWizardTest, ATimeTheClocksSkippedIsRefusedWithItsReason)
{
    open();
    toPlaceStepAt(QDate(2000, 4, 2), QTime(2, 30), "New York");
    primary()->click();
    EXPECT_EQ(fieldOf("offsetEdit")->errorText(),
        "02:30:00 AM did not occur in New York on 02 Apr 2000: the clocks went forward from "
        "UTC\u22125 to UTC\u22124. Check the birth time.");
    EXPECT_TRUE(stored().empty());
    // A typed offset is the user's own and is kept.
    setText("offsetEdit", "-5:00");
    generate();
    const auto profiles = stored();
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles.front().utcOffsetMinutes, -300);
}

// Births from 1800 can be entered: before standard time Calcutta kept its
// local mean time, +5:53:28.
TEST_F(KundliWizardTest, AHistoricalBirthIsCastOnTheLocalMeanTime)
{
    open();
    toPlaceStepAt(QDate(1850, 6, 1), QTime(12, 0), "Kolkata");
    EXPECT_EQ(edit("offsetEdit")->text(), "5:53");
    generate();
    EXPECT_EQ(errorText(), "");
    const auto profiles = stored();
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles.front().birthDateTime.year, 1850);
    EXPECT_EQ(profiles.front().utcOffsetMinutes, 353);
}

// The form names the field and its range, the one every kundli keeps: the
// poles themselves still give a chart, and a kundli saved there imports back.
TEST_F(KundliWizardTest, ALatitudePastTheChartsRangeIsNamedWithItsRange)
{
    open();
    toPlaceStep();
    manual()->click();
    for (const char* latitude : { "90.5", "91", "-90.01" }) {
        SCOPED_TRACE(latitude);
        setText("latitudeEdit", latitude);
        setText("longitudeEdit", "10");
        primary()->click();
        EXPECT_EQ(errorText(), "Latitude must be between \u221290 and 90.");
    }
    setText("latitudeEdit", "10");
    setText("longitudeEdit", "181");
    primary()->click();
    EXPECT_EQ(errorText(), "Longitude must be between \u2212180 and 180.");
    EXPECT_TRUE(stored().empty());
    setText("latitudeEdit", "90");
    setText("longitudeEdit", "10");
    generate();
    EXPECT_EQ(errorText(), "");
    ASSERT_EQ(stored().size(), 1u);
    const app::KundliProfile saved = stored().front();
    EXPECT_EQ(saved.latitude, 90.0);
    EXPECT_EQ(app::readKundliBundle(app::encodeKundliBundle({ saved }, {})),
        std::vector<app::KundliProfile> { saved });
}

// Notes longer than a kundli holds are refused on their step, with the
// lengths; nothing is saved.
TEST_F(KundliWizardTest, NotesLongerThanAKundliHoldsAreRefusedOnTheirStep)
{
    open();
    setText("nameEdit", "Long");
    child<QPlainTextEdit>("notesEdit")->setPlainText(QString(100001, u'n'));
    primary()->click();
    EXPECT_EQ(errorText(), "Notes are 100,001 characters long; a kundli holds at most 100,000.");
    EXPECT_EQ(wizard->step(), 0);
    child<QPlainTextEdit>("notesEdit")->setPlainText(QString(100000, u'n'));
    primary()->click();
    EXPECT_EQ(errorText(), "");
    EXPECT_EQ(wizard->step(), 1);
}

TEST_F(KundliWizardTest, DmsEntryKeepsTheHemisphereAndRefusesBadParts)
{
    open();
    toPlaceStep();
    manual()->click();
    child<ToggleSwitch>("dmsSwitch")->click();
    EXPECT_TRUE(edit("latDeg")->isVisible());
    EXPECT_FALSE(edit("latitudeEdit")->isVisible());
    // 22° 21' 0" N, 82° 41' 0" E, typed over the place the search offered.
    const std::pair<const char*, const char*> typed[] = { { "latDeg", "22" }, { "latMin", "21" },
        { "latSec", "0" }, { "lonDeg", "82" }, { "lonMin", "41" }, { "lonSec", "0" } };
    for (const auto& [field, text] : typed)
        setText(field, text);

    struct Bad {
        const char* field;
        const char* text;
        QString expected;
    };
    // Values past a field's range name it and its range.
    const QString latitudeRange = "Latitude must be between \u221290 and 90.";
    const QString longitudeRange = "Longitude must be between \u2212180 and 180.";
    for (const Bad& bad : { Bad { "latDeg", "91", latitudeRange },
             Bad { "latMin", "60", BadCoordinates }, Bad { "lonSec", "60", BadCoordinates },
             Bad { "lonDeg", "181", longitudeRange }, Bad { "latMin", "", BadCoordinates } }) {
        SCOPED_TRACE(std::string(bad.field) + "=" + bad.text);
        const QString before = edit(bad.field)->text();
        setText(bad.field, bad.text);
        primary()->click();
        settle();
        EXPECT_EQ(errorText(), bad.expected);
        // The retry of the place step runs the submit again, with the same answer.
        auto* card = child<ErrorCard>("wizardError");
        ASSERT_NE(card->retryButton(), nullptr);
        card->retryButton()->click();
        settle();
        EXPECT_EQ(errorText(), bad.expected);
        setText(bad.field, before);
    }
    EXPECT_TRUE(stored().empty());

    setText("latDeg", "-22");
    generate();
    const auto profiles = stored();
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_DOUBLE_EQ(profiles.front().latitude, -22.35);
    EXPECT_NEAR(profiles.front().longitude, 82.0 + 41.0 / 60.0, 1e-9);
    EXPECT_EQ(profiles.front().placeLabel, "-22.3500, 82.6833");
}

TEST_F(KundliWizardTest, BadOffsetsAndAMissingPlaceStoreNothing)
{
    open();
    toPlaceStep();
    // A wrong form says the form; a value past the range names the range.
    const QString range = "Timezone offset must be between \u221214:00 and +14:00.";
    const std::pair<const char*, QString> cases[] = { { "5.5", BadOffset },
        { "UTC+5:30", BadOffset }, { "", BadOffset }, { "15:00", range }, { "-14:30", range },
        { "5:75", "The minutes of the offset must be between 0 and 59." } };
    for (const auto& [bad, expected] : cases) {
        SCOPED_TRACE(bad);
        setText("offsetEdit", bad);
        primary()->click();
        EXPECT_EQ(fieldOf("offsetEdit")->errorText(), expected);
        EXPECT_EQ(errorText(), "");
    }
    setText("offsetEdit", "-3:00");
    EXPECT_EQ(fieldOf("offsetEdit")->errorText(), "");

    // Clearing the place field leaves no place (and the offset as it was).
    city()->lineEdit()->actions().back()->trigger();
    EXPECT_EQ(city()->lineEdit()->text(), "");
    primary()->click();
    settle();
    EXPECT_EQ(errorText(), SelectPlace) << stored().size() << " " << wizard->step();
    EXPECT_EQ(edit("offsetEdit")->text(), "-3:00");
    // Typing without choosing a suggestion chooses nothing.
    QTest::keyClicks(city()->lineEdit(), "Pune");
    settle();
    primary()->click();
    EXPECT_EQ(errorText(), SelectPlace);
    EXPECT_TRUE(stored().empty());
}

// Text typed after a pick clears the pick: Generate asks for a place rather
// than saving the one picked before under the new text.
TEST_F(KundliWizardTest, TypingAfterAPickClearsThePick)
{
    open();
    setText("nameEdit", "Asha");
    toPlaceStep();
    QLineEdit* search = city()->lineEdit();
    search->selectAll();
    QTest::keyClicks(search, "London");
    ASSERT_TRUE(waitUntil([&] { return !city()->options().empty(); }));
    settle();
    city()->chooseOption(0);
    EXPECT_EQ(search->text(), "London, England, United Kingdom");
    search->end(false);
    QTest::keyClicks(search, "New Delhi");
    settle();
    primary()->click();
    settle();
    EXPECT_EQ(errorText(), SelectPlace);
    EXPECT_TRUE(stored().empty());
}

TEST_F(KundliWizardTest, AnEngineThatCannotStartShowsItsErrorAndStoresNothing)
{
    open(std::nullopt, brokenEngine());
    setText("nameEdit", "Ravi");
    toPlaceStep();
    generate();
    EXPECT_TRUE(errorText().startsWith("Jyotish init failed: ")) << errorText().toStdString();
    EXPECT_FALSE(errorText().contains("JyotishException"));
    EXPECT_TRUE(stored().empty());
    EXPECT_TRUE(controller->profiles().empty());
    EXPECT_EQ(navigator.pops, 0);
    // Every field is kept and the user may try again.
    EXPECT_EQ(edit("nameEdit")->text(), "Ravi");
    EXPECT_TRUE(primary()->isEnabled());
    EXPECT_NE(child<ErrorCard>("wizardError")->retryButton(), nullptr);
    // Going back from the place step hides the retry but keeps the message.
    child<QPushButton>("backButton")->click();
    EXPECT_EQ(child<ErrorCard>("wizardError")->retryButton(), nullptr);
    // Closed from outside, the page still tells its opener, once.
    EXPECT_EQ(closedCount, 0);
    delete wizard;
    wizard = nullptr;
    EXPECT_EQ(closedCount, 1);
}

TEST_F(KundliWizardTest, EditingAnUnlistedPlaceOpensManualEntryAndKeepsIdAndCreationTime)
{
    app::KundliProfile profile;
    profile.id = "0b6f1c7e-3f8a-4c55-9d2e-7a1b2c3d4e5f";
    profile.name = "Meera";
    profile.birthDateTime = { 1985, 11, 2, 21, 45, 30, 0 };
    profile.latitude = -12.345678; // the open Indian Ocean: no listed place nearby
    profile.longitude = 78.123456;
    profile.altitude = 12.5;
    profile.placeLabel = "Research vessel";
    profile.utcOffsetMinutes = std::nullopt; // none given: the estimate is shown
    profile.createdAt = engine::Instant(std::chrono::milliseconds(1'600'000'000'000));
    profile.notes = "Sea birth";
    controller->saveProfile(profile);

    wizard = new KundliWizardPage(servicesWith(realEngine()), profile);
    QObject::connect(wizard, &KundliWizardPage::profileEdited,
        [this](const app::KundliProfile& p) { edited.push_back(p); });
    navigator.pushPage(wizard);
    // Before the fill is done, "Save Changes" cannot be pressed.
    primary()->click();
    primary()->click();
    ASSERT_EQ(wizard->step(), 2);
    EXPECT_EQ(primary()->text(), "Save Changes");
    EXPECT_FALSE(primary()->isEnabled());
    ASSERT_TRUE(waitUntil([this] { return primary()->isEnabled(); }));

    EXPECT_EQ(child<QLabel>("wizardTitle")->text(), "Edit Kundli");
    EXPECT_TRUE(manual()->isChecked());
    EXPECT_EQ(edit("latitudeEdit")->text(), "-12.345678");
    EXPECT_EQ(edit("longitudeEdit")->text(), "78.123456");
    EXPECT_EQ(edit("nameEdit")->text(), "Meera");
    EXPECT_EQ(edit("secondsEdit")->text(), "30");
    EXPECT_EQ(child<PickerRow>("dateRow")->value(), "02 Nov 1985");
    EXPECT_EQ(edit("offsetEdit")->text().toStdString(),
        app::formatOffsetHours(velari::test::testPlaceZones()
                                   .clockNear(-12.345678, 78.123456)
                                   .utcOffsetMinutesOn({ 1985, 11, 2, 12, 0, 0, 0 })));
    EXPECT_EQ(edit("latDeg")->text(), "-12");

    setText("nameEdit", "Meera K");
    generate();
    const auto profiles = stored();
    ASSERT_EQ(profiles.size(), 1u);
    const auto& saved = profiles.front();
    EXPECT_EQ(saved.id, profile.id);
    EXPECT_EQ(saved.createdAt, profile.createdAt);
    EXPECT_EQ(saved.name, "Meera K");
    // Unchanged coordinates keep the stored label and altitude.
    EXPECT_EQ(saved.placeLabel, "Research vessel");
    EXPECT_EQ(saved.altitude, 12.5);
    EXPECT_EQ(saved.latitude, profile.latitude);
    ASSERT_EQ(edited.size(), 1u);
    EXPECT_EQ(edited.front(), saved);
    EXPECT_EQ(navigator.pops, 1);
}

TEST_F(KundliWizardTest, EditingNearAListedCityShowsItButKeepsTheStoredPlaceUntilAnotherIsChosen)
{
    // 0.01° from Mumbai's listed coordinates, entered by hand.
    app::KundliProfile profile;
    profile.id = "5d1c2b3a-4e5f-4a6b-8c7d-9e0f1a2b3c4d";
    profile.name = "Kiran";
    profile.birthDateTime = { 2001, 3, 4, 5, 6, 7, 0 };
    profile.latitude = 19.08283;
    profile.longitude = 72.89261;
    profile.altitude = 14;
    profile.placeLabel = "19.0828, 72.8926";
    profile.utcOffsetMinutes = 330;
    profile.createdAt = engine::Instant(std::chrono::milliseconds(1'700'000'000'000));
    controller->saveProfile(profile);

    open(profile);
    EXPECT_FALSE(manual()->isChecked());
    EXPECT_EQ(city()->lineEdit()->text(), "Mumbai, Maharashtra, India");
    toPlaceStep();
    generate();
    auto saved = stored();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved.front().placeLabel, profile.placeLabel);
    EXPECT_EQ(saved.front().latitude, profile.latitude);
    EXPECT_EQ(saved.front().altitude, profile.altitude);

    // Choosing another place replaces the stored one.
    delete wizard;
    open(saved.front());
    toPlaceStep();
    QLineEdit* search = city()->lineEdit();
    search->selectAll();
    QTest::keyClicks(search, "Kathmandu");
    ASSERT_TRUE(waitUntil([&] { return !city()->options().empty(); }));
    settle();
    const app::Place chosen = city()->options().front();
    city()->chooseOption(0);
    EXPECT_EQ(search->text().toStdString(), chosen.name);
    EXPECT_EQ(edit("offsetEdit")->text(), "5:45");
    generate();
    saved = stored();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved.front().id, profile.id);
    EXPECT_EQ(saved.front().placeLabel, chosen.name);
    EXPECT_EQ(saved.front().latitude, chosen.latitude);
    EXPECT_EQ(saved.front().altitude, chosen.altitude);
    EXPECT_EQ(saved.front().utcOffsetMinutes, 345);
}

// Manual entry starts from the place the search shows, whichever it is.
TEST_F(KundliWizardTest, SwitchingToManualCoordinatesStartsFromTheChosenPlace)
{
    open();
    setText("nameEdit", "Asha");
    toPlaceStep();
    QLineEdit* search = city()->lineEdit();
    search->selectAll();
    QTest::keyClicks(search, "Mumbai");
    ASSERT_TRUE(waitUntil([&] { return !city()->options().empty(); }));
    settle();
    QTest::keyClick(search, Qt::Key_Return);
    ASSERT_EQ(search->text(), "Mumbai, Maharashtra, India");
    const app::Place mumbai = city()->options().front();

    manual()->click();
    EXPECT_EQ(edit("latitudeEdit")->text(), decimalCoordinateText(mumbai.latitude));
    EXPECT_EQ(edit("longitudeEdit")->text(), decimalCoordinateText(mumbai.longitude));
    EXPECT_EQ(edit("latDeg")->text(), dmsTextOf(mumbai.latitude).degrees);
}

namespace {

// Opens the day picker on 29 Feb 2000 and lets act drive it; the result.
std::optional<QDate> pickDate(std::function<void(QCalendarWidget&)> act)
{
    QWidget parent;
    parent.show();
    QTimer::singleShot(0, [act = std::move(act)] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(*dialog->findChild<QCalendarWidget*>("appDatePickerCalendar"));
        // Enter closed it, or it would still wait for a day.
        QTimer::singleShot(0, [dialog = QPointer<QDialog>(dialog)] {
            if (dialog && dialog->isVisible()) dialog->reject();
        });
    });
    return showAppDatePicker(&parent, PickerFirstDate, QDate(2000, 2, 29), QDate(2026, 1, 1));
}

} // namespace

TEST(AppDatePicker, ATypedYearOrAChosenMonthIsWhatEnterConfirms)
{
    const auto typedYear = pickDate([](QCalendarWidget& calendar) {
        calendar.findChild<QToolButton*>("qt_calendar_yearbutton")->click();
        auto* year = calendar.findChild<QSpinBox*>("qt_calendar_yearedit");
        ASSERT_NE(year, nullptr);
        year->selectAll();
        QTest::keyClicks(year, "1987");
        QTest::keyClick(year, Qt::Key_Return);
    });
    EXPECT_EQ(typedYear, QDate(1987, 2, 28)); // the day kept where the month has it

    const auto chosenMonth = pickDate([](QCalendarWidget& calendar) {
        QMenu* months = calendar.findChild<QToolButton*>("qt_calendar_monthbutton")->menu();
        ASSERT_NE(months, nullptr);
        months->actions().at(6)->trigger(); // July
        QTest::keyClick(calendar.findChild<QAbstractItemView*>(), Qt::Key_Return);
    });
    EXPECT_EQ(chosenMonth, QDate(2000, 7, 29));
}

// From the keyboard alone: each step starts at its first field, the city
// search comes before "Generate Kundli" in the Tab order, and Tab and
// Shift+Tab on the place step follow the order on screen.
TEST_F(KundliWizardTest, TheKeyboardStartsAtEachStepsFirstFieldAndTabFollowsTheScreen)
{
    QApplication::setActiveWindow(&window);
    open();
    settle();
    EXPECT_EQ(QApplication::focusWidget(), edit("nameEdit"));
    setText("nameEdit", "Asha");
    primary()->click();
    settle();
    EXPECT_EQ(QApplication::focusWidget(), child<PickerRow>("dateRow"));
    primary()->click();
    settle();
    QLineEdit* search = city()->lineEdit();
    EXPECT_EQ(QApplication::focusWidget(), search);
    bool searchBeforeGenerate = false;
    for (QWidget* w = search->nextInFocusChain(); w != search; w = w->nextInFocusChain()) {
        if (w == primary()) {
            searchBeforeGenerate = true;
            break;
        }
        if (w == edit("nameEdit")) break; // wrapped round: the search came last
    }
    EXPECT_TRUE(searchBeforeGenerate);

    // The switch stands above the search, the offset below it.
    QTest::keyClick(search, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), edit("offsetEdit"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), search);
    QTest::keyClick(search, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), manual());
}

// The keys reach the page through the window's shortcut map, as a user's do:
// Enter in the name moves on, Escape goes back one step as the Back button
// does, and on the first step it asks before typed text is discarded.
TEST_F(KundliWizardTest, EscapeGoesBackOneStepAndAsksBeforeDiscardingWhatWasTyped)
{
    QApplication::setActiveWindow(&window);
    open();
    settle();
    const auto press = [](Qt::Key key) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key);
        settle();
    };
    const auto discardDialog
        = [this] { return window.findChild<ChoiceDialog*>("wizardDiscardDialog"); };
    ASSERT_EQ(QApplication::focusWidget(), edit("nameEdit"));
    QTest::keyClicks(edit("nameEdit"), "Asha Rao");
    press(Qt::Key_Return);
    EXPECT_EQ(wizard->step(), 1);
    primary()->click();
    settle();
    ASSERT_EQ(wizard->step(), 2);

    press(Qt::Key_Escape);
    EXPECT_EQ(wizard->step(), 1);
    press(Qt::Key_Escape);
    EXPECT_EQ(wizard->step(), 0);
    EXPECT_EQ(edit("nameEdit")->text(), "Asha Rao");
    EXPECT_EQ(closedCount, 0);

    // The first step with a typed name: a question, and Cancel keeps it all.
    press(Qt::Key_Escape);
    ChoiceDialog* question = discardDialog();
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->isVisible());
    EXPECT_EQ(question->titleLabel()->text(), "Discard this kundli?");
    question->button("Cancel")->click();
    settle();
    EXPECT_EQ(closedCount, 0);
    EXPECT_EQ(navigator.pops, 0);
    EXPECT_EQ(edit("nameEdit")->text(), "Asha Rao");

    QApplication::setActiveWindow(&window); // back from the dialog's own window
    edit("nameEdit")->setFocus();
    press(Qt::Key_Escape);
    question = discardDialog();
    ASSERT_NE(question, nullptr);
    question->button("Discard")->click();
    settle();
    EXPECT_EQ(closedCount, 1);
    EXPECT_EQ(navigator.pops, 1);
}

TEST_F(KundliWizardTest, EscapeOnAnUntouchedFirstStepLeavesAtOnce)
{
    QApplication::setActiveWindow(&window);
    open();
    settle();
    ASSERT_EQ(QApplication::focusWidget(), edit("nameEdit"));
    QTest::keyClick(edit("nameEdit"), Qt::Key_Escape);
    settle();
    EXPECT_EQ(window.findChild<ChoiceDialog*>("wizardDiscardDialog"), nullptr);
    EXPECT_EQ(closedCount, 1);
}
