// The chart screen's report export and chart image share, offscreen: the
// screen's chart comes from the real engine; the PDF maker, the save dialog
// and the replace question are the test's own, so each step runs when the
// test says.

#include "screens/chart/kundli_pdf_flow.h"

#include "app/controller/app_controller.h"
#include "app/jyotish_service.h"
#include "engine/ephemeris/jyotish_exception.h"
#include "screens/chart/chart_card.h"
#include "screens/chart/chart_image_share.h"
#include "screens/chart/chart_result_screen.h"
#include "screens/chart/chart_views_panel.h"
#include "screens/chart/charts_tab_page.h"
#include "screens/chart/report_options_sheet.h"
#include "screens/drawing/chart_layout.h"
#include "screens/drawing/chart_paint_style.h"
#include "screens/drawing/chart_picture.h"
#include "screens/kit/blocks/section_header.h"
#include "screens/kit/controls/bottom_sheet.h"
#include "screens/kit/controls/progress.h"
#include "screens/kit/controls/snackbar.h"
#include "screens/kit/share/file_folder.h"
#include "screens/kit/share/share_dialog.h"
#include "tests/screens/chart/chart_result_test_support.h"
#include "tests/support/fake_router.h"
#include "tests/support/screen_services.h"
#include "tests/support/temp_path.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtMath>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <memory>
#include <stdexcept>

namespace velari::screens {
namespace {

    using engine::KundliReportPreset;
    using testing::india;
    using testing::settle;

    // The flow's outside world, answered by the test.
    struct World {
        // Counts the times the sheet is asked for, answered or not, which shows whether a second
        // export got through.
        int optionsAsked = 0;
        // The flow's unanswered question. It waits until the test calls this, and an empty
        // function means nothing is being asked.
        std::function<void(std::optional<ExportOptions>)> pendingOptions;
        QString proposed;
        KundliPdfFlowHooks::Answer pendingSave;
        QStringList replaceAsked;
        std::function<void(bool)> pendingReplace;
        // A copy of each job handed to the PDF maker, in order, kept for checks after the run.
        std::vector<reports::KundliPdfJob> jobs;
        // 64 copies of a 21-byte line, 1344 bytes in all: never empty, so a saved report can be
        // told from a missing file.
        QByteArray pdf = QByteArray("%PDF-1.4 test report\n").repeated(64);
        bool failPdf = false;

        // The functions capture this, so the World must stay at its address while a screen holds
        // them. Assigning World {} to the fixture's member keeps that address: it clears the
        // answers and leaves the hooks working.
        KundliPdfFlowHooks hooks()
        {
            KundliPdfFlowHooks h;
            h.options = [this](QWidget*, const app::AppSettings&,
                            std::function<void(std::optional<ExportOptions>)> answer) {
                ++optionsAsked;
                pendingOptions = std::move(answer);
            };
            h.save = [this](QWidget*, const QString& path, KundliPdfFlowHooks::Answer answer) {
                proposed = path;
                pendingSave = std::move(answer);
            };
            h.confirmReplace = [this](QWidget*, const QString& name, std::function<void(bool)> a) {
                replaceAsked << name;
                pendingReplace = std::move(a);
            };
            // Runs on the engine lane: only copies, no widgets.
            h.makePdf = [this](const reports::KundliPdfJob& job, std::stop_token,
                            const std::function<void(double)>& progress) {
                jobs.push_back(job);
                progress(0.4);
                // Thrown after the first progress step, so the failure arrives with the work
                // already under way.
                if (failPdf)
                    throw engine::CalculationException("the yearly forecast did not converge");
                progress(0.9);
                return pdf;
            };
            return h;
        }

        // Answers the open question once. The slot is emptied before the call, so a new question
        // asked from inside it is not wiped out afterwards, and a second answer to the same
        // question fails the ASSERT.
        void choose(ExportOptions options)
        {
            auto answer = std::exchange(pendingOptions, {});
            ASSERT_TRUE(answer);
            answer(options);
        }
        // No path stands for a dialog closed without a choice.
        void save(std::optional<QString> path)
        {
            auto answer = std::exchange(pendingSave, {});
            ASSERT_TRUE(answer);
            answer(std::move(path));
        }
    };

    class KundliPdfFlowTest : public ::testing::Test {
    protected:
        void SetUp() override { m_controller = velari::test::temporaryController(m_dir.path()); }
        void TearDown() override { settle(); }

        // Opens a screen on the sample kundli, waits until its chart is cast, and only then swaps
        // in the test's hooks. An export must therefore start after this returns. Widths of 1000
        // and 560 give the wide and the narrow layout in the tests below.
        std::unique_ptr<ChartResultScreen> open(int initialTab = 0, int width = 1000)
        {
            // Each screen gets its own services. The vector holds pointers, so adding another does
            // not move those that earlier screens refer to.
            auto& services
                = *m_services.emplace_back(std::make_unique<velari::test::TestScreenServices>(
                    *m_controller, velari::test::sharedTestAssetsService(), m_router));
            // 14 November 2023 at 22:13:20 UTC. A fixed moment keeps whatever depends on today the
            // same from run to run.
            services.setNow(engine::instantFromMillis(1'700'000'000'000));
            auto screen
                = std::make_unique<ChartResultScreen>(services, india(), std::nullopt, initialTab);
            screen->resize(width, 900);
            screen->show();
            settle();
            EXPECT_TRUE(screen->chart().has_value());
            screen->reportFlow()->hooks() = m_world.hooks();
            // Collects the status texts in the order shown. Screens opened in one test add to the
            // same list, so tests that open several clear it in between.
            QObject::connect(screen->reportFlow(), &KundliPdfFlow::statusShown,
                [this](const QString& text) { m_messages << text; });
            return screen;
        }

        // From the chosen options to the save dialog.
        void runToSaveDialog(ChartResultScreen& screen, ExportOptions options)
        {
            // After the choice, settling lets the PDF be made on the engine lane and its result
            // come back, so on return the flow is still busy and waits for a path.
            screen.exportKundliReport();
            m_world.choose(options);
            settle();
            ASSERT_TRUE(static_cast<bool>(m_world.pendingSave));
        }

        // The reports go to a folder of their own, apart from the controller's store, so listing
        // it shows only what the exports left.
        QString target(const QString& name) const { return QDir(m_out.path()).filePath(name); }

        // Members are destroyed in reverse order: the services go before the router and controller
        // they were given, and the folders last.
        QTemporaryDir m_dir;
        QTemporaryDir m_out;
        std::unique_ptr<app::AppController> m_controller;
        velari::screens::testing::FakeRouter m_router;
        // Kept while the test's screens live.
        std::vector<std::unique_ptr<velari::test::TestScreenServices>> m_services;
        World m_world;
        QStringList m_messages;
    };

    // A file that cannot be opened also gives an empty array, so the tests compare against
    // contents that are not empty.
    QByteArray fileBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The look the chart screen draws with.
    ChartLook lookOf(const ChartResultScreen& screen, const app::AppController& controller)
    {
        return chartLookOf(&screen, controller);
    }

    // A drawn chart at the asked size: ratio times the picture's logical
    // size, with the chart's own background over much of it and the maroon
    // of its frame and lines, not a blank or a white page.
    void expectChartPicture(
        const std::optional<QImage>& pixels, const ChartPicture& picture, double ratio)
    {
        ASSERT_TRUE(pixels.has_value());
        // One 32-bit format lets the loop below read each line as an array of pixels.
        const QImage image = pixels->convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(image.isNull());
        const QSize logical = chartPictureSize(picture);
        // Sizes are rounded up: a logical width of 301 at ratio 1.5 is 451.5 and must give 452
        // pixels.
        EXPECT_EQ(
            image.size(), QSize(qCeil(logical.width() * ratio), qCeil(logical.height() * ratio)));
        qint64 background = 0;
        qint64 maroon = 0;
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                // This format leaves the top byte without meaning, so it is set to opaque before
                // the comparison with the chart's colours.
                const QRgb pixel = line[x] | 0xFF000000u;
                // Adds 1 for an exact match and 0 otherwise, so blended pixels along the edges of
                // lines count for neither colour.
                background += pixel == ChartColor::Background;
                maroon += pixel == ChartColor::Maroon;
            }
        }
        const double area = static_cast<double>(image.width()) * image.height();
        EXPECT_GT(background / area, 0.3) << "the chart's background";
        // The bound is the outline of a square one pixel thick: a side of 300 at ratio 3 gives 300
        // x 3 x 4 = 3600 pixels.
        EXPECT_GT(maroon, static_cast<qint64>(picture.side * ratio * 4)) << "its frame and lines";
    }

    // The same pixels, whatever their format.
    bool samePixels(const QImage& pixels, const QImage& drawn)
    {
        return pixels.convertToFormat(QImage::Format_RGB32)
            == drawn.convertToFormat(QImage::Format_RGB32);
    }

    // The first scroll area round widget.
    QScrollArea* scrollAreaOf(QWidget* widget)
    {
        for (QWidget* w = widget->parentWidget(); w != nullptr; w = w->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(w)) return area;
        return nullptr;
    }

    TEST(ReportFileName, KeepsAsciiWordsJoinsBlanksAndCutsLongNames)
    {
        struct Case {
            QString name;
            KundliReportPreset preset;
            QString expected;
        };
        // In the second name the dots and brackets are dropped and the blanks become single
        // underscores. The Hindi name leaves no ASCII word, so it gets the same fallback as an
        // empty one. The hundred letters are cut to 80 before the suffix is added.
        const Case cases[] = {
            { "Asha Rao", KundliReportPreset::full, "Asha_Rao_full_report.pdf" },
            { "Dr. A. Kumar (II)", KundliReportPreset::standard,
                "Dr_A_Kumar_II_standard_report.pdf" },
            { "", KundliReportPreset::summary, "kundli_summary_report.pdf" },
            { "आशा राव", KundliReportPreset::standard, "kundli_standard_report.pdf" },
            { "  Ravi \t Verma-Jr_2  ", KundliReportPreset::full,
                "Ravi_Verma-Jr_2_full_report.pdf" },
            // 79 letters, a blank, then more: the cut leaves a blank at the end,
            // trimmed before the suffix.
            { QString(79, 'a') + " bcd", KundliReportPreset::summary,
                QString(79, 'a') + "_summary_report.pdf" },
            { QString(100, 'x'), KundliReportPreset::full, QString(80, 'x') + "_full_report.pdf" },
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name.toStdString());
            EXPECT_EQ(reportFileName(c.name, c.preset), c.expected);
        }
    }

    TEST(ReportFileName, APathGetsPdfUnlessItEndsSoInAnyCase)
    {
        EXPECT_EQ(withPdfSuffix("/x/report.pdf"), "/x/report.pdf");
        EXPECT_EQ(withPdfSuffix("/x/report.PDF"), "/x/report.PDF");
        EXPECT_EQ(withPdfSuffix("/x/report.Pdf"), "/x/report.Pdf");
        EXPECT_EQ(withPdfSuffix("/x/report"), "/x/report.pdf");
        // Another ending is kept and added to, not replaced.
        EXPECT_EQ(withPdfSuffix("/x/report.txt"), "/x/report.txt.pdf");
    }

    TEST(ReportOptionsSheet, OpensOnTheStoredChoicesAndStandardForNoneOrAnUnknownName)
    {
        struct Case {
            std::optional<std::string> stored;
            KundliReportPreset expected;
        };
        // "Full" with a capital counts as unknown: stored names must match exactly, and the sheet
        // falls back to Standard.
        const Case cases[] = { { std::nullopt, KundliReportPreset::standard },
            { "premium", KundliReportPreset::standard }, { "Full", KundliReportPreset::standard },
            { "full", KundliReportPreset::full }, { "summary", KundliReportPreset::summary } };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.stored.value_or("(none)"));
            app::AppSettings settings;
            settings.reportPreset = c.stored;
            // Both switches are stored as off, the opposite of what default settings give, so a
            // sheet that ignored the stored values would fail.
            settings.reportIncludeD9Image = false;
            settings.rememberReportPreset = false;
            ReportOptionsSheet sheet(settings);
            EXPECT_TRUE(sheet.presetButton(c.expected)->isChecked());
            EXPECT_EQ(sheet.options(), (ExportOptions { c.expected, false, false }));
        }
    }

    TEST(ReportOptionsSheet, ShowsItsTextsAndASummaryDisablesTheD9SwitchKeepingItsValue)
    {
        ReportOptionsSheet sheet { app::AppSettings {} };
        auto* header = sheet.findChild<SectionHeader*>();
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->titleLabel()->text(), "Export report");
        EXPECT_EQ(header->subtitleLabel()->text(), "Choose depth and chart images");
        EXPECT_EQ(sheet.presetButton(KundliReportPreset::summary)->text(), "Summary Report");
        EXPECT_EQ(sheet.presetButton(KundliReportPreset::standard)->text(), "Standard Report");
        EXPECT_EQ(sheet.presetButton(KundliReportPreset::full)->text(), "Full Report");
        for (const char* line :
            { "Client handout - essential highlights", "Balanced consultation report",
                "Complete dossier · all systems", "When Navamsha wheel is on screen" })
            EXPECT_TRUE(testing::showsLabel(&sheet, line)) << line;
        EXPECT_EQ(sheet.d9Switch()->text(), "Include D9 chart image");
        EXPECT_EQ(sheet.rememberSwitch()->text(), "Remember my choice");
        EXPECT_EQ(sheet.exportButton()->text(), "Export PDF");
        EXPECT_TRUE(sheet.d9Switch()->isChecked());
        EXPECT_TRUE(sheet.rememberSwitch()->isChecked());

        // A summary has no D9 chart, so the switch is disabled. It keeps its tick, and turning
        // back to another preset brings the earlier choice back.
        sheet.presetButton(KundliReportPreset::summary)->click();
        EXPECT_FALSE(sheet.d9Switch()->isEnabled());
        EXPECT_TRUE(sheet.d9Switch()->isChecked());
        std::optional<ExportOptions> chosen;
        QObject::connect(&sheet, &ReportOptionsSheet::exportChosen,
            [&](const ExportOptions& options) { chosen = options; });
        sheet.exportButton()->click();
        // The second value is the D9 switch: still true in the answer although it is disabled.
        EXPECT_EQ(chosen, (ExportOptions { KundliReportPreset::summary, true, true }));
        sheet.presetButton(KundliReportPreset::full)->click();
        EXPECT_TRUE(sheet.d9Switch()->isEnabled());
    }

    TEST_F(KundliPdfFlowTest, TheSheetAnswersItsChoiceOrNoneAndGoesWithTheScreen)
    {
        std::vector<std::optional<ExportOptions>> answers;
        const auto record = [&](std::optional<ExportOptions> o) { answers.push_back(o); };
        auto screen = open();
        // Objects passed to deleteLater go only when their deletion event is handled, which an
        // ordinary run of posted events may leave waiting. Sending those events by hand makes the
        // checks for a vanished sheet reliable.
        const auto flushDeletes
            = [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); };

        showReportOptions(screen.get(), m_controller->settings(), record);
        auto* sheet = screen->findChild<ReportOptionsSheet*>();
        ASSERT_NE(sheet, nullptr);
        sheet->presetButton(KundliReportPreset::full)->click();
        sheet->exportButton()->click();
        settle();
        flushDeletes();
        // One answer for each sheet: closing after the choice must not report a second, empty one.
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0], (ExportOptions { KundliReportPreset::full, true, true }));
        EXPECT_EQ(screen->findChild<ReportOptionsSheet*>(), nullptr);

        showReportOptions(screen.get(), m_controller->settings(), record);
        // Dismissing must still answer, with no value, or the caller would wait for ever.
        screen->findChild<BottomSheet*>()->dismiss();
        settle();
        flushDeletes();
        ASSERT_EQ(answers.size(), 2u);
        EXPECT_FALSE(answers[1].has_value());

        // Over a window that stays, the sheet of a closed screen closes too.
        QWidget window;
        window.resize(900, 800);
        auto* inner = new QWidget(&window);
        window.show();
        showReportOptions(inner, m_controller->settings(), record);
        ASSERT_NE(window.findChild<BottomSheet*>(), nullptr);
        // Deletes the widget the sheet was opened for while its window lives on. The sheet must
        // notice this and answer with no value, as for a dismissal.
        delete inner;
        settle();
        flushDeletes();
        EXPECT_EQ(window.findChild<ReportOptionsSheet*>(), nullptr);
        ASSERT_EQ(answers.size(), 3u);
        EXPECT_FALSE(answers[2].has_value());
    }

    TEST_F(KundliPdfFlowTest, ADismissedSheetEndsSilentlyAndStoresNothing)
    {
        auto screen = open();
        const app::AppSettings before = m_controller->settings();
        screen->exportKundliReport();
        EXPECT_EQ(m_world.optionsAsked, 1);
        // Taken out of the slot and called by hand, because choose() takes only real options.
        auto answer = std::exchange(m_world.pendingOptions, {});
        answer(std::nullopt);
        EXPECT_FALSE(screen->reportFlow()->isBusy());
        EXPECT_TRUE(m_messages.isEmpty());
        // All settings are compared, so no stored field may change on a cancelled export.
        EXPECT_EQ(m_controller->settings(), before);
        EXPECT_TRUE(m_world.jobs.empty());
    }

    TEST_F(KundliPdfFlowTest, RememberMyChoiceStoresThePresetAndD9WithoutRedrawingTheChart)
    {
        auto screen = open();
        // The widget the chart is drawn in. Finding the same pointer after the settings change
        // shows the chart was not built anew.
        QWidget* drawn = screen->chartsTab()->d1Capture();
        screen->exportKundliReport();
        m_world.choose({ KundliReportPreset::summary, true, true });
        // Runs the events already queued, so a rebuild caused by the stored settings would happen
        // before the pointers are compared.
        QCoreApplication::processEvents();
        const app::AppSettings& stored = m_controller->settings();
        EXPECT_EQ(stored.reportPreset, std::optional<std::string>("summary"));
        EXPECT_TRUE(stored.reportIncludeD9Image); // kept although a summary ignores it
        EXPECT_TRUE(stored.rememberReportPreset);
        EXPECT_EQ(screen->chartsTab()->d1Capture(), drawn);
        settle();
        // Ends the first export. While it waited for a path the flow would be busy and the next
        // call would ask nothing.
        m_world.save(std::nullopt);
        EXPECT_EQ(m_messages.back(), "Export cancelled");
        EXPECT_EQ(m_controller->settings().reportPreset, std::optional<std::string>("summary"));

        // Off: the choice is not stored, and the sheet opens on the stored values.
        screen->exportKundliReport();
        // Each value differs from the stored one, so anything written by mistake would show.
        m_world.choose({ KundliReportPreset::full, false, false });
        EXPECT_EQ(m_controller->settings().reportPreset, std::optional<std::string>("summary"));
        EXPECT_TRUE(m_controller->settings().reportIncludeD9Image);
        EXPECT_TRUE(m_controller->settings().rememberReportPreset);
        ReportOptionsSheet next(m_controller->settings());
        EXPECT_TRUE(next.presetButton(KundliReportPreset::summary)->isChecked());
    }

    TEST_F(KundliPdfFlowTest, AnExportFromTheChartsTabShowsEachStepAndSavesTheReport)
    {
        auto screen = open();
        runToSaveDialog(*screen, { KundliReportPreset::standard, true, false });
        EXPECT_TRUE(screen->reportFlow()->isBusy());
        EXPECT_FALSE(screen->exportButton()->isEnabled());
        // The name combines the profile's name and the preset; only the end is checked, as the
        // folder depends on the machine.
        EXPECT_TRUE(m_world.proposed.endsWith("/India_standard_report.pdf"));

        ASSERT_EQ(m_world.jobs.size(), 1u);
        const reports::KundliPdfJob& job = m_world.jobs[0];
        EXPECT_EQ(job.data.preset, KundliReportPreset::standard);
        EXPECT_EQ(
            job.data.chartCaption, "D1 · Rashi Chart (Lagna Kundali) · North Indian · Whole Sign");
        EXPECT_EQ(job.subtitle, "15 Aug 1947, 12:00 AM · New Delhi");
        // The job must carry what the screen shows, not preferences read again from the settings.
        EXPECT_EQ(job.kundli.preferences, screen->shownPreferences());
        EXPECT_EQ(job.kundli.profile.id, screen->profile().id);
        EXPECT_EQ(job.kundli.chart.houses, screen->chart()->houses);
        // Both charts at print resolution, the D1 as the D1 card draws it.
        const ChartLook look = lookOf(*screen, *m_controller);
        const ChartPicture d1 = reportD1Picture(*screen->chart(), look);
        expectChartPicture(job.d1Picture, d1, PrintPixelRatio);
        expectChartPicture(job.d9Picture, reportD9Picture(*screen->chart(), look), PrintPixelRatio);
        // With Chalit off and no Chalit houses, the card's own picture must match the report's
        // pixel for pixel, not just in size and colours.
        EXPECT_TRUE(samePixels(*job.d1Picture,
            chartPictureImage(
                shownD1Picture(*screen->chart(), false, std::nullopt, look), PrintPixelRatio)));

        const QString path = target("India report.pdf");
        // Answering starts the write on another lane, so the file is read only after settling.
        m_world.save(path);
        settle();
        EXPECT_EQ(fileBytes(path), m_world.pdf);
        // The whole list is compared, so a missing, repeated or misplaced step fails the test.
        EXPECT_EQ(m_messages,
            (QStringList { "Preparing…", "Gathering report data…", "Building PDF…",
                "Choose save location…", "Saving PDF…", "Report saved: " + path }));
        EXPECT_EQ(SnackbarHost::of(screen.get())->message(), "Report saved: " + path);
        // Success must release the flow again, or the button would stay disabled and no later
        // export could start.
        EXPECT_FALSE(screen->reportFlow()->isBusy());
        EXPECT_TRUE(screen->exportButton()->isEnabled());
        EXPECT_FALSE(screen->exportProgress()->isRunning());
    }

    // A chart cast on Bhava Chalit houses reports with a Chalit picture even
    // while the card shows whole signs: the report's tables read the chart's
    // own houses, and its caption says which.
    TEST_F(KundliPdfFlowTest, AChalitChartsPictureIsDrawnOnItsOwnHouses)
    {
        app::ChartPreferences chalit = app::DefaultChartPreferences;
        chalit.houseMode = engine::VedicHouseMode::chalit;
        // Stored before the screen opens, because the chart is cast during opening.
        m_controller->setChartPreferences(chalit);
        auto screen = open();
        ASSERT_EQ(screen->chart()->houseMode, engine::VedicHouseMode::chalit);
        // The card opens on the chart's Chalit houses; turned to whole signs, it
        // no longer matches the report's picture, which keeps the chart's houses.
        EXPECT_TRUE(screen->chartsTab()->d1DrawsChalit());
        screen->chartsTab()->chipButton("D1 Whole Sign")->click();
        settle();
        // Stops the test unless the card and the chart now disagree about the houses, which is the
        // situation it is about.
        ASSERT_FALSE(screen->chartsTab()->d1DrawsChalit()) << "the card shows whole signs";
        runToSaveDialog(*screen, { KundliReportPreset::standard, false, false });
        ASSERT_EQ(m_world.jobs.size(), 1u);
        const reports::KundliPdfJob& job = m_world.jobs[0];
        EXPECT_EQ(job.data.chartCaption,
            "D1 · Rashi Chart (Lagna Kundali) · North Indian · Bhava Chalit");
        const ChartLook look = lookOf(*screen, *m_controller);
        expectChartPicture(job.d1Picture, reportD1Picture(*screen->chart(), look), PrintPixelRatio);
        // What the card draws at this moment, on whole signs; the report's picture must differ
        // from it.
        const ChartPicture shown
            = shownD1Picture(*screen->chart(), screen->showChalit(), screen->chalitHouses(), look);
        EXPECT_FALSE(samePixels(*job.d1Picture, chartPictureImage(shown, PrintPixelRatio)))
            << "not the card's whole-sign picture";
        // If both layouts placed the bodies alike, the two pictures would be equal and the
        // comparison above could not tell them apart.
        ASSERT_NE(chartHousesLayout(*screen->chart()), chartLayoutFromChart(*screen->chart()))
            << "a body stands in another house under Bhava Chalit";
        // Takes the card's picture and swaps only its layout for the chart's own houses. An exact
        // match with the report then shows that the houses are the sole difference.
        ChartPicture ownHouses = shown;
        ownHouses.layout = std::make_shared<const ChartLayout>(chartHousesLayout(*screen->chart()));
        EXPECT_TRUE(samePixels(*job.d1Picture, chartPictureImage(ownHouses, PrintPixelRatio)))
            << "the chart's own houses";
        // Cancels the save so that the flow has ended before the screen is destroyed.
        m_world.save(std::nullopt);
        settle();
    }

    // The pictures are painted, not taken from the screen: the user's tab
    // stays, the Charts tab is not brought up, and the D9 chart comes only
    // when asked for.
    TEST_F(KundliPdfFlowTest, FromAnotherTabTheTabStaysAndTheChartsComeAtPrintSize)
    {
        struct Case {
            ExportOptions options;
            bool d9;
        };
        // The last case asks for the D9 chart with a summary: the switch is on, yet the job must
        // carry no D9 picture.
        const Case cases[] = { { { KundliReportPreset::full, true, false }, true },
            { { KundliReportPreset::full, false, false }, false },
            { { KundliReportPreset::summary, true, false }, false } };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(engine::enumName(c.options.preset)) + " "
                + std::to_string(c.options.includeD9Image));
            // The screen of the last pass is already gone, so clearing the World in place cannot
            // take an answer from a live flow.
            m_world = World {};
            auto screen = open(static_cast<int>(ChartResultTab::dasha));
            ASSERT_EQ(screen->currentTab(), ChartResultTab::dasha);
            screen->exportKundliReport();
            m_world.choose(c.options);
            // Checked straight after the choice and again once the PDF is made, so a switch of
            // tabs at either point is noticed.
            EXPECT_EQ(screen->currentTab(), ChartResultTab::dasha);
            settle();
            EXPECT_EQ(screen->currentTab(), ChartResultTab::dasha);
            ASSERT_EQ(m_world.jobs.size(), 1u);
            const ChartLook look = lookOf(*screen, *m_controller);
            expectChartPicture(m_world.jobs[0].d1Picture, reportD1Picture(*screen->chart(), look),
                PrintPixelRatio);
            EXPECT_EQ(m_world.jobs[0].d9Picture.has_value(), c.d9);
            if (c.d9)
                expectChartPicture(m_world.jobs[0].d9Picture,
                    reportD9Picture(*screen->chart(), look), PrintPixelRatio);
            m_world.save(std::nullopt);
            EXPECT_EQ(m_messages.back(), "Export cancelled");
            EXPECT_EQ(screen->currentTab(), ChartResultTab::dasha);
            // The next case adds to the same list, and its last message must be its own.
            m_messages.clear();
        }
    }

    // In one column the D9 card lies below the fold; the export draws it
    // without scrolling the user's view.
    TEST_F(KundliPdfFlowTest, TheChartsTabKeepsItsScrollPosition)
    {
        auto screen = open(0, 560);
        QScrollArea* area = scrollAreaOf(screen->chartsTab()->d9Capture());
        ASSERT_NE(area, nullptr);
        const QWidget* d9 = screen->chartsTab()->d9Capture();
        // The card's rectangle is moved into the viewport's coordinates. A card only partly in
        // view also counts as out of view here.
        ASSERT_FALSE(area->viewport()->rect().contains(
            QRect(d9->mapTo(area->viewport(), QPoint(0, 0)), d9->size())))
            << "the D9 chart starts out of view";
        area->verticalScrollBar()->setValue(7);
        // Read back after setting, since the bar limits values to its range. A start away from the
        // top lets a jump to the top show as a change.
        const int before = area->verticalScrollBar()->value();
        runToSaveDialog(*screen, { KundliReportPreset::standard, true, false });
        EXPECT_EQ(area->verticalScrollBar()->value(), before);
        ASSERT_EQ(m_world.jobs.size(), 1u);
        expectChartPicture(m_world.jobs[0].d9Picture,
            reportD9Picture(*screen->chart(), lookOf(*screen, *m_controller)), PrintPixelRatio);
        m_world.save(std::nullopt);
    }

    // The real report from the Dasha tab: its pages carry the two chart
    // pictures at print size, embedded whole.
    TEST_F(KundliPdfFlowTest, AReportMadeFromTheDashaTabHoldsTheChartPictures)
    {
        auto screen = open(static_cast<int>(ChartResultTab::dasha));
        const KundliPdfFlowHooks platform
            = platformKundliPdfHooks(velari::test::sharedTestAssetsService());
        // Only the PDF maker is the real one; the options and the save dialog are still answered
        // by the test.
        screen->reportFlow()->hooks().makePdf = platform.makePdf;
        runToSaveDialog(*screen, { KundliReportPreset::standard, true, false });
        const QString path = target("from dasha.pdf");
        m_world.save(path);
        settle();
        EXPECT_EQ(m_messages.back(), "Report saved: " + path);
        EXPECT_EQ(screen->currentTab(), ChartResultTab::dasha);
        const QByteArray pdf = fileBytes(path);
        // The search below is useful only on a real PDF, so anything else stops here.
        ASSERT_TRUE(pdf.startsWith("%PDF-"));
        const ChartLook look = lookOf(*screen, *m_controller);
        for (const ChartPicture& picture :
            { reportD1Picture(*screen->chart(), look), reportD9Picture(*screen->chart(), look) }) {
            const QSize logical = chartPictureSize(picture);
            // Looks for an image of the expected pixel size. The part that accepts anything but a
            // closing bracket keeps type, width and height within one image's dictionary, so a
            // width from one image cannot pair with another's type.
            const QRegularExpression image(
                QStringLiteral("/Subtype\\s*/Image[^>]*/Width\\s+%1\\s*/Height\\s+%2")
                    .arg(qCeil(logical.width() * PrintPixelRatio))
                    .arg(qCeil(logical.height() * PrintPixelRatio)));
            // Latin-1 turns each byte into one character, so the binary parts of the file pass
            // through without upsetting the search.
            EXPECT_TRUE(image.match(QString::fromLatin1(pdf)).hasMatch())
                << "an image of " << logical.width() * 3 << " x " << logical.height() * 3;
        }
    }

    TEST_F(KundliPdfFlowTest, WhileAnExportRunsASecondOneDoesNothing)
    {
        auto screen = open();
        screen->exportKundliReport();
        m_world.choose({ KundliReportPreset::standard, false, false });
        EXPECT_TRUE(screen->reportFlow()->isBusy());
        // Tries the direct call and the button. The button is disabled and its click does nothing;
        // the call has to be turned away by the flow itself.
        screen->exportKundliReport();
        screen->exportButton()->click();
        EXPECT_EQ(m_world.optionsAsked, 1);
        const auto actions = screen->tabActions(ChartResultTab::charts);
        // Stops if the menu order changed, since the next line would then look at another action.
        ASSERT_EQ(actions[2].label, "Export report…");
        EXPECT_FALSE(actions[2].enabled);
        settle();
        m_world.save(std::nullopt);
        EXPECT_FALSE(screen->reportFlow()->isBusy());
        // Once the first export has ended, the same call must ask again: the count goes from 1 to
        // 2.
        screen->exportKundliReport();
        EXPECT_EQ(m_world.optionsAsked, 2);
    }

    TEST_F(KundliPdfFlowTest, PathsAreUsedAsChosenOrGetPdfAppended)
    {
        auto screen = open();
        // The pairs give the chosen name and the file that must exist: "c" becomes c.pdf, while
        // b.PDF stays as typed.
        const struct {
            QString chosen;
            QString written;
        } cases[] = { { "a.pdf", "a.pdf" }, { "b.PDF", "b.PDF" }, { "c", "c.pdf" } };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.chosen.toStdString());
            runToSaveDialog(*screen, { KundliReportPreset::summary, false, false });
            m_world.save(target(c.chosen));
            settle();
            EXPECT_EQ(fileBytes(target(c.written)), m_world.pdf);
            EXPECT_EQ(m_messages.back(), "Report saved: " + target(c.written));
            // None of these names exists beforehand, so adding the suffix must not raise the
            // question.
            EXPECT_TRUE(m_world.replaceAsked.isEmpty());
        }
        // The name without its suffix must not have been written as well.
        EXPECT_FALSE(QFile::exists(target("c")));
    }

    TEST_F(KundliPdfFlowTest, AnAppendedNameOfAnExistingFileIsAskedAboutFirst)
    {
        auto screen = open();
        QFile old(target("kept.pdf"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old report");
        old.close();

        runToSaveDialog(*screen, { KundliReportPreset::summary, false, false });
        // A dialog that was given "kept" cannot have asked about kept.pdf, so the flow has to ask
        // before it replaces that file.
        m_world.save(target("kept"));
        ASSERT_EQ(m_world.replaceAsked, QStringList { "kept.pdf" });
        // Empties the slot and answers no in one step, as choose() and save() do for their
        // questions.
        std::exchange(m_world.pendingReplace, {})(false);
        settle();
        EXPECT_EQ(m_messages.back(), "Export cancelled");
        EXPECT_EQ(fileBytes(target("kept.pdf")), QByteArray("old report"));
        EXPECT_FALSE(screen->reportFlow()->isBusy());

        runToSaveDialog(*screen, { KundliReportPreset::summary, false, false });
        m_world.save(target("kept"));
        // The same path again, answered yes: now the old contents must give way to the report.
        std::exchange(m_world.pendingReplace, {})(true);
        settle();
        EXPECT_EQ(fileBytes(target("kept.pdf")), m_world.pdf);
        EXPECT_EQ(m_messages.back(), "Report saved: " + target("kept.pdf"));
    }

    TEST_F(KundliPdfFlowTest, AnEngineFailureSaysTheUsersTextAndAsksForNoFile)
    {
        auto screen = open();
        m_world.failPdf = true;
        screen->exportKundliReport();
        m_world.choose({ KundliReportPreset::full, true, false });
        settle();
        // The PDF is made before a path is asked for, so a failure there must not open the save
        // dialog.
        EXPECT_FALSE(static_cast<bool>(m_world.pendingSave));
        // The expected text is made from an exception with another message. Equality shows that
        // the user gets the wording for this kind of error and not the engine's own sentence.
        const std::string expected
            = app::userMessageForError(std::make_exception_ptr(engine::CalculationException("x")),
                velari::test::sharedTestAssetsService());
        EXPECT_EQ(m_messages.back().toStdString(), "Export failed: " + expected);
        EXPECT_FALSE(screen->reportFlow()->isBusy());
        EXPECT_FALSE(screen->exportProgress()->isRunning());
    }

    TEST_F(KundliPdfFlowTest, AFailingWriteKeepsTheOldFileAndSaysWhy)
    {
        auto screen = open();
        QFile old(target("old.pdf"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the report saved last week");
        old.close();
        // 256 KB is four times the limit set below, so the write is certain to fail on the way.
        m_world.pdf = QByteArray(256 * 1024, 'p');
        runToSaveDialog(*screen, { KundliReportPreset::standard, false, false });

        // Files beyond 64 KB cannot be written (as root too) while the limit holds.
        rlimit before {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
        // Going over the file size limit raises this signal, whose default action ends the
        // process. When it is ignored, the write returns an error that the flow can report.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = before;
        // Only the soft limit is lowered; the hard one stays, so the old value can be put back
        // without special rights.
        small.rlim_cur = 64 * 1024;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        m_world.save(target("old.pdf"));
        // The write must finish while the limit holds. Lifting the limit earlier could let the
        // whole file through and the test would prove nothing.
        app::EngineExecutor::files().waitForIdle();
        // Limit and signal handler are restored before anything else runs, as they apply to the
        // whole process and not just to this test.
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldHandler);
        settle();

        EXPECT_EQ(fileBytes(target("old.pdf")), QByteArray("the report saved last week"));
        ASSERT_TRUE(m_messages.back().startsWith("Export failed: "))
            << m_messages.back().toStdString();
        // Something must follow the prefix, so an empty reason fails.
        EXPECT_GT(m_messages.back().size(), QString("Export failed: ").size());
        EXPECT_FALSE(m_messages.back().contains("Exception"));
        EXPECT_TRUE(
            m_messages.back().startsWith("Export failed: Could not write " + target("old.pdf")));
        EXPECT_FALSE(screen->reportFlow()->isBusy());
        // The listing must hold the old report alone: a half-written or temporary file left behind
        // would show up here.
        EXPECT_EQ(QDir(m_out.path()).entryList(QDir::Files), QStringList { "old.pdf" });
    }

    // Where the screen is closed: 0 with the sheet open, 1 while the PDF is
    // made, 2 in the save dialog, 3 at the replace question, 4 while the file
    // is written.
    TEST_F(KundliPdfFlowTest, ClosingTheScreenAtAnyStepEndsTheFlowAndWritesNothing)
    {
        QFile existing(target("closed.pdf"));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("before");
        existing.close();
        for (int step = 0; step <= 4; ++step) {
            SCOPED_TRACE(step);
            // Old answers and messages are dropped before the next screen opens, so each step
            // starts from nothing pending.
            m_world = World {};
            m_messages.clear();
            auto screen = open();
            SnackbarHost* snackbar = SnackbarHost::of(screen.get());
            screen->exportKundliReport();
            // At step 1 the choice is made but nothing is settled, so the screen closes before the
            // finished PDF has been handed back to it.
            if (step >= 1) m_world.choose({ KundliReportPreset::standard, true, false });
            if (step >= 2) settle();
            if (step >= 3) {
                // The name lacks its suffix and closed.pdf exists, which is what brings up the
                // replace question.
                m_world.save(target("closed"));
                ASSERT_TRUE(static_cast<bool>(m_world.pendingReplace));
            }
            if (step >= 4) std::exchange(m_world.pendingReplace, {})(true);
            // Counted just before closing: any message after this would come from a flow that
            // should have ended.
            const int shown = m_messages.size();
            screen.reset();
            // What was waiting answers now, into a screen that is gone.
            if (m_world.pendingOptions) m_world.choose({ KundliReportPreset::full, true, false });
            // Answers kept from the closed screen must do nothing when called, neither touching
            // the destroyed flow nor starting a write.
            if (m_world.pendingSave) m_world.save(target("closed.pdf"));
            if (m_world.pendingReplace) std::exchange(m_world.pendingReplace, {})(true);
            settle();
            EXPECT_EQ(m_messages.size(), shown);
            // At step 4 the replacement was confirmed before the screen closed, so the file's
            // contents are not checked there.
            if (step < 4) {
                EXPECT_EQ(fileBytes(target("closed.pdf")), QByteArray("before"));
            }
            Q_UNUSED(snackbar);
        }
    }

    // The D1 chart as its card draws it, at twice its size or more, and the
    // same picture from every tab.
    TEST_F(KundliPdfFlowTest, TheChartImageIsSharedAtTwiceItsSizeFromEveryTab)
    {
        // Gives the test a temporary folder of its own, so the list of files holds only what
        // sharing wrote.
        velari::test::TemporaryTempPath temp;
        auto screen = open();
        const ChartPicture shown = shownD1Picture(*screen->chart(), screen->showChalit(),
            screen->chalitHouses(), lookOf(*screen, *m_controller));
        // The fixed sharing ratio is the lower bound; a screen with a higher pixel ratio raises
        // it.
        const double ratio = std::max(SharePixelRatio, screen->devicePixelRatioF());
        // Shares once from the given tab and returns the PNG's bytes. It uses EXPECT throughout
        // because ASSERT works only in functions that return nothing, and leaves early by hand
        // when there is not exactly one dialog.
        const auto shareFrom = [&](ChartResultTab tab) {
            screen->selectTab(tab);
            settle();
            EXPECT_EQ(screen->currentTab(), tab);
            screen->shareChartImage();
            EXPECT_EQ(screen->currentTab(), tab);
            // The name is the same each time, so a later share replaces the earlier file and the
            // folder holds one.
            EXPECT_EQ(temp.files(), QStringList { "India - D1 chart.png" });
            auto dialogs = screen->window()->findChildren<ShareDialog*>();
            EXPECT_EQ(dialogs.size(), 1);
            if (dialogs.size() != 1) return QByteArray();
            EXPECT_EQ(dialogs[0]->request().subject, "India Kundli");
            EXPECT_EQ(dialogs[0]->request().message, "Generated with Velari");
            EXPECT_EQ(dialogs[0]->request().filePath, temp.filePath("India - D1 chart.png"));
            const QByteArray png = fileBytes(dialogs[0]->request().filePath);
            // Removed at once, so the next round finds only its own dialog.
            delete dialogs[0];
            settle();
            return png;
        };
        const QByteArray fromCharts = shareFrom(ChartResultTab::charts);
        const QImage shared = QImage::fromData(fromCharts, "PNG");
        expectChartPicture(shared, shown, ratio);
        // PNG loses nothing, so the picture read back must equal the painted one exactly.
        EXPECT_TRUE(samePixels(shared, chartPictureImage(shown, ratio)));
        for (const ChartResultTab tab : { ChartResultTab::planets, ChartResultTab::dasha }) {
            SCOPED_TRACE(static_cast<int>(tab));
            // Compared byte for byte: the files must be identical, not merely look alike.
            EXPECT_EQ(shareFrom(tab), fromCharts);
        }
        EXPECT_FALSE(screen->reportFlow()->isBusy());
        // The report flow's messages must stay empty, as sharing the image does not go through it.
        EXPECT_TRUE(m_messages.isEmpty());
        EXPECT_FALSE(SnackbarHost::of(screen.get())->isShowing());

        // The D1 card's menu and the app bar's button share the same way.
        screen->selectTab(ChartResultTab::charts);
        ChartCard* d1 = screen->chartsTab()->lagnaPanel()->lagnaCard();
        // The entries are read from the card itself, so the share entry is tested as the menu
        // would offer it.
        const auto items = d1->actions();
        // Copy its planets, share its image, then the divider and the copy of all.
        ASSERT_EQ(items.size(), 4u);
        EXPECT_EQ(items[1].label, "Share chart image");
        // Calls the entry's action directly, without opening the menu.
        items[1].onSelected();
        settle();
        EXPECT_EQ(temp.files(), QStringList { "India - D1 chart.png" });
        EXPECT_EQ(screen->shareImageButton()->toolTip(), "Share chart image");
        EXPECT_TRUE(screen->shareImageButton()->isEnabled());
        // One fewer than on the D1 card.
        EXPECT_EQ(screen->chartsTab()->cardsPanel()->navamshaCard()->actions().size(), 3u);
        // Closed here, so none is left open when the screen is destroyed.
        for (ShareDialog* dialog : screen->window()->findChildren<ShareDialog*>())
            dialog->close();
    }

    TEST_F(KundliPdfFlowTest, AFailedImageShareSaysWhy)
    {
        velari::test::TemporaryTempPath temp;
        auto screen = open();
        // Done after opening, so only the share meets the unwritable folder.
        temp.makeUnwritable();
        screen->shareChartImage();
        // Read without settling: the failure is reported before the call returns.
        EXPECT_EQ(SnackbarHost::of(screen.get())->message(),
            "Share failed: Unable to get temporary directory");
    }

    TEST_F(KundliPdfFlowTest, NarrowWindowsMoveTheReportAndImageActionsIntoTheMenu)
    {
        // 560 pixels is too narrow for the two buttons, so both actions must appear in the menu
        // instead.
        auto screen = open(0, 560);
        EXPECT_FALSE(screen->exportButton()->isVisible());
        EXPECT_FALSE(screen->shareImageButton()->isVisible());
        const auto items = screen->overflowMenuItems();
        ASSERT_GE(items.size(), 3u);
        EXPECT_EQ(items[0].label, "Copy all calculations");
        EXPECT_EQ(items[1].label, "Export report…");
        EXPECT_EQ(items[2].label, "Share chart image");
        EXPECT_TRUE(items[1].enabled);
        // The entry must start the same export as the button, which the count of sheets shows.
        items[1].onSelected();
        EXPECT_EQ(m_world.optionsAsked, 1);

        // A second screen, open beside the first; where the buttons are visible, the menu must not
        // repeat them.
        auto wide = open(0, 1000);
        EXPECT_TRUE(wide->exportButton()->isVisible());
        for (const ActionMenuItem& item : wide->overflowMenuItems())
            EXPECT_TRUE(item.label != "Export report…" && item.label != "Share chart image");
    }

    TEST_F(KundliPdfFlowTest, TheSaveDialogProposesTheNameInTheLastFolderAndGoesWithTheScreen)
    {
        auto screen = open();
        const KundliPdfFlowHooks platform
            = platformKundliPdfHooks(velari::test::sharedTestAssetsService());
        std::vector<std::optional<QString>> answers;
        // Calls the real dialog hook directly, without a flow, so only the dialog's own behaviour
        // is tested.
        platform.save(screen.get(), target("India_full_report.pdf"),
            [&](std::optional<QString> path) { answers.push_back(path); });
        auto* dialog = screen->findChild<QFileDialog*>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Save Kundli report");
        EXPECT_EQ(dialog->nameFilters(), QStringList { "PDF (*.pdf)" });
        EXPECT_EQ(dialog->defaultSuffix(), "pdf");
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(QDir(dialog->directory()).absolutePath(), QDir(m_out.path()).absolutePath());
        // Typed without a suffix, to see the dialog add it.
        dialog->selectFile(QStringLiteral("chosen"));
        // QFileDialog makes accept() protected while QDialog has it public. The call is virtual,
        // so the file dialog's own version still runs, suffix and all.
        static_cast<QDialog*>(dialog)->accept(); // the dialog's own Save
        settle();
        ASSERT_EQ(answers.size(), 1u);
        // The suffix comes from the dialog, which asked about that very name.
        EXPECT_EQ(answers[0], std::optional<QString>(target("chosen.pdf")));
        // A successful choice must store its folder, so the next file dialog opens there.
        EXPECT_EQ(QDir(startFolderForFiles()).absolutePath(), QDir(m_out.path()).absolutePath());

        platform.save(screen.get(), target("India_full_report.pdf"),
            [&](std::optional<QString> path) { answers.push_back(path); });
        // A guarded pointer turns null when its dialog is deleted, so it can be tested after the
        // screen is gone.
        QPointer<QFileDialog> open = screen->findChild<QFileDialog*>();
        ASSERT_FALSE(open.isNull());
        screen.reset();
        EXPECT_TRUE(open.isNull());
        settle();
        // Starts after the first, real answer. Closing the screen may or may not produce another
        // one, but if it does, it must carry no path.
        for (std::size_t i = 1; i < answers.size(); ++i)
            EXPECT_FALSE(answers[i].has_value());
        // The remembered folder outlives the screen and lies in a directory about to be removed,
        // so it is cleared for the tests that follow.
        forgetFileFolder();
    }

    TEST_F(KundliPdfFlowTest, TheReplaceQuestionNamesTheFileAndNoIsTheDefault)
    {
        auto screen = open();
        const KundliPdfFlowHooks platform
            = platformKundliPdfHooks(velari::test::sharedTestAssetsService());
        // Empty until the question is answered, which tells "no" apart from no answer at all.
        std::optional<bool> answer;
        platform.confirmReplace(screen.get(), "kept.pdf", [&](bool yes) { answer = yes; });
        auto* box = screen->findChild<QMessageBox*>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), "kept.pdf already exists. Replace it?");
        // Pressing Enter without reading must keep the existing file.
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
        box->button(QMessageBox::No)->click();
        settle();
        EXPECT_EQ(answer, std::optional<bool>(false));
    }

} // namespace
} // namespace velari::screens
