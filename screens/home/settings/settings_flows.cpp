#include "screens/home/settings/settings_flows.h"

#include "app/bundle/bundle_export.h"
#include "app/bundle/kundli_bundle.h"
#include "app/bundle/kundli_import.h"
#include "app/clock/clock.h"
#include "app/controller/app_controller.h"
#include "app/errors/user_message.h"
#include "app/executor/engine_executor.h"
#include "app/format/qt_text.h"
#include "app/jyotish_service.h"
#include "screens/home/settings/settings_options.h"
#include "screens/kit/actions/choice_dialog.h"
#include "screens/kit/controls/snackbar.h"
#include "screens/kit/share/file_folder.h"

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>

namespace velari::screens {

namespace {

    // The text a failure of these flows shows. A file over the size limit
    // explains itself; everything else goes through the one mapping.
    QString flowFailureText(const std::exception_ptr& error, const app::JyotishService& engine)
    {
        try {
            std::rethrow_exception(error);
        } catch (const app::BundleTooLargeError& tooLarge) {
            return QString::fromUtf8(tooLarge.what());
        } catch (...) {
            // An exception_ptr may hold any type: all but an oversized file take the one mapping.
            return app::toQString(app::userMessageForError(error, engine));
        }
    }

    // The summary with every item that failed and why, in a scrolling list.
    void showImportDetails(QWidget* context, const app::ImportSummary& summary)
    {
        ChoiceDialog* dialog = askChoice(context, QStringLiteral("Import finished"),
            app::toQString(summary.text), { { QStringLiteral("OK"), ChoiceLook::filled, 0 } }, {});
        auto* list = new QListWidget(dialog);
        list->setObjectName(QStringLiteral("importDetails"));
        list->setSelectionMode(QAbstractItemView::NoSelection);
        list->setWordWrap(true);
        list->setUniformItemSizes(false);
        for (const std::string& line : summary.details)
            list->addItem(app::toQString(line));
        list->setMaximumHeight(240);
        // Room for a few whole lines at once; more scroll.
        const int lines = std::min(static_cast<int>(summary.details.size()), 6);
        list->setMinimumSize(420, (lines * 2 + 1) * list->fontMetrics().lineSpacing() / 2 + 12);
        list->setSpacing(2);
        if (auto* column = qobject_cast<QVBoxLayout*>(dialog->layout()))
            column->insertWidget(2, list);
        dialog->setMinimumWidth(480);
        dialog->adjustSize();
    }

    // The file's contents are shared, never copied: a file of a million
    // kundlis would hold the window while they were.
    using SharedContents = std::shared_ptr<app::BundleContents>;

    // A file read, with how many of its kundlis are saved already (counted
    // on the lane, against the saved list as the read began).
    struct ReadBundle {
        app::BundleContents contents;
        int existing = 0;
    };

    void runImport(QPointer<QWidget> context, const ScreenServices& services,
        const SharedContents& contents, app::ImportConflictPolicy policy)
    {
        // The write runs on the file lane under a modal window, so the window
        // keeps painting and nothing else is changed meanwhile.
        auto* saving = new ImportProgressDialog(context);
        saving->showSaving();
        QPointer<ImportProgressDialog> savingAlive(saving);
        const auto close = [savingAlive] {
            if (savingAlive) savingAlive->finish();
        };
        const auto done = [context, itemErrors = contents->itemErrors, notices = contents->notices,
                              close](const app::ImportResult& written) {
            close();
            // Items of the file that could not be read are reported, not
            // dropped without a word.
            app::ImportResult result = written;
            app::addUnreadableItems(result, itemErrors);
            result.notices.insert(result.notices.end(), notices.begin(), notices.end());
            if (!context) return;
            const app::ImportSummary summary = app::importSummary(result);
            showSnackbar(context, app::toQString(summary.text));
            if (!summary.details.empty()) showImportDetails(context, summary);
        };
        const auto failed = [context, services, close](const std::exception_ptr& error) {
            close();
            if (context) showSnackbar(context, flowFailureText(error, services.engine));
        };
        try {
            // The profiles go to the lane, which lets go of them there.
            services.controller.importProfilesOn(
                services.fileLane, std::move(contents->profiles), policy, done, failed);
        } catch (...) {
            // A dialog's callback: any failure goes to the flow's own error handler.
            failed(std::current_exception());
            return;
        }
        saving->show();
    }

    // "Export all" written on the file lane, however many kundlis: the window
    // keeps painting, a bar shows the share written, and Cancel leaves the
    // chosen file as it was.
    void writeAllOnFileLane(
        QPointer<QWidget> alive, const ScreenServices& services, const std::filesystem::path& file)
    {
        // Shared with the controller, not copied; a change meanwhile copies
        // its own list, so the file holds the kundlis as they were at the click.
        std::shared_ptr<const std::vector<app::KundliProfile>> profiles
            = services.controller.sharedProfiles();
        auto* progress = new ImportProgressDialog(alive);
        progress->showExporting();
        const app::LongWork work = services.fileLane.runLong(
            progress,
            [profiles, file, now = services.clock.now()](
                std::stop_token stop, const app::ProgressSink& sink) {
                const app::BundleWriteControl control { stop, [&sink](double f) { sink(f, {}); } };
                app::writeAllProfiles(*profiles, file, now, &control);
                return profiles->size();
            },
            [progress](double fraction, const std::string&) { progress->setFraction(fraction); },
            [alive, progress, file](std::size_t written) {
                progress->finish();
                const QString count = app::toQString(app::groupedCount(written));
                showSnackbar(alive,
                    QStringLiteral("Exported ") + count
                        + (written == 1 ? QStringLiteral(" kundli to ")
                                        : QStringLiteral(" kundlis to "))
                        + QString::fromStdU16String(file.u16string()));
            },
            [alive, services, progress](const std::exception_ptr& error) {
                progress->finish();
                if (alive) showSnackbar(alive, flowFailureText(error, services.engine));
            });
        QObject::connect(
            progress->cancelButton(), &QPushButton::clicked, progress, [progress, work] {
                work.cancel();
                progress->finish();
            });
        progress->show();
    }

    // What follows a file read: the import with its conflict question.
    void continueImport(QPointer<QWidget> alive, const ScreenServices& services,
        const SharedContents& contents, int existing)
    {
        if (contents->profiles.empty()) {
            showSnackbar(alive, QString::fromLatin1(app::NoValidKundlisText));
            return;
        }
        if (!services.controller.profilesLoaded()) {
            showSnackbar(alive, app::toQString(app::profilesStillLoadingText()));
            return;
        }
        if (existing == 0) {
            runImport(alive, services, contents, app::ImportConflictPolicy::importAsNew);
            return;
        }
        importConflictDialog(alive, existing,
            [alive, services, contents](std::optional<app::ImportConflictPolicy> policy) {
                if (!policy || !alive) return;
                runImport(alive, services, contents, *policy);
            });
    }

    // A file that could not be read at all: each entry named when none read.
    void reportUnreadFile(
        QPointer<QWidget> alive, const ScreenServices& services, const std::exception_ptr& error)
    {
        try {
            std::rethrow_exception(error);
        } catch (const app::NoReadableEntriesError& none) {
            app::ImportResult result;
            app::addUnreadableItems(result, none.itemErrors());
            const app::ImportSummary summary = app::importSummary(result);
            showSnackbar(alive, app::toQString(summary.text));
            showImportDetails(alive, summary);
        } catch (...) {
            // An exception_ptr may hold any type: every other failure takes the one mapping.
            showSnackbar(alive, flowFailureText(std::current_exception(), services.engine));
        }
    }

} // namespace

ImportProgressDialog::ImportProgressDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("importProgress"));
    setWindowTitle(QStringLiteral("Importing kundlis"));
    setModal(true);
    auto* column = new QVBoxLayout(this);
    m_label = new QLabel(QStringLiteral("Reading the file\u2026"));
    m_label->setObjectName(QStringLiteral("importProgressLabel"));
    column->addWidget(m_label);
    m_bar = new QProgressBar;
    m_bar->setObjectName(QStringLiteral("importProgressBar"));
    m_bar->setRange(0, 1000);
    m_bar->setTextVisible(false);
    m_bar->setMinimumWidth(320);
    column->addWidget(m_bar);
    m_cancel = new QPushButton(QStringLiteral("Cancel"));
    m_cancel->setObjectName(QStringLiteral("importCancel"));
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(m_cancel);
    column->addLayout(row);
}

void ImportProgressDialog::setFraction(double fraction)
{
    m_bar->setValue(static_cast<int>(std::clamp(fraction, 0.0, 1.0) * 1000));
}

void ImportProgressDialog::showSaving()
{
    m_label->setText(QStringLiteral("Saving the kundlis\u2026"));
    m_bar->setRange(0, 0);
    m_cancel->setEnabled(false);
}

void ImportProgressDialog::showExporting()
{
    setObjectName(QStringLiteral("exportProgress"));
    setWindowTitle(QStringLiteral("Exporting kundlis"));
    m_label->setText(QStringLiteral("Writing the file\u2026"));
}

void ImportProgressDialog::finish()
{
    hide();
    deleteLater();
}

ChoiceDialog* importConflictDialog(QWidget* context, int count,
    std::function<void(std::optional<app::ImportConflictPolicy>)> onAnswer)
{
    using Policy = app::ImportConflictPolicy;
    return askChoice(context, QStringLiteral("Duplicate kundlis found"), importConflictBody(count),
        { { QStringLiteral("Cancel"), ChoiceLook::text, std::nullopt },
            // Skipping changes nothing in the store: it is the default.
            { QStringLiteral("Skip duplicates"), ChoiceLook::filled, static_cast<int>(Policy::skip),
                true },
            { QStringLiteral("Replace"), ChoiceLook::text, static_cast<int>(Policy::replace) },
            { QStringLiteral("Import as new"), ChoiceLook::text,
                static_cast<int>(Policy::importAsNew) } },
        [onAnswer](std::optional<int> answer) {
            if (!onAnswer) return;
            if (answer)
                onAnswer(static_cast<Policy>(*answer));
            else
                onAnswer(std::nullopt);
        });
}

void restoreDisplayDefaultsFlow(QWidget* context, const ScreenServices& services)
{
    QPointer<QWidget> alive(context);
    askConfirmation(context, QStringLiteral("Reset display settings?"),
        QStringLiteral(
            "Restore chart display, date format, sort order, and export options to defaults."),
        QStringLiteral("Reset"), false, [alive, services](bool confirmed) {
            if (!confirmed || !alive) return;
            try {
                services.controller.resetDisplaySettings();
            } catch (...) {
                // A dialog's callback: nothing may escape into Qt's event loop.
                showSnackbar(alive, flowFailureText(std::current_exception(), services.engine));
                return;
            }
            if (alive) showSnackbar(alive, QString::fromLatin1(DisplayRestoredText));
        });
}

void restoreCalculationDefaultsFlow(QWidget* context, const ScreenServices& services)
{
    QPointer<QWidget> alive(context);
    askConfirmation(context, QStringLiteral("Reset calculation settings?"),
        QStringLiteral("Restore Lahiri ayanamsa, mean nodes, whole-sign houses, and outer planet "
                       "defaults."),
        QStringLiteral("Reset"), false, [alive, services](bool confirmed) {
            if (!confirmed || !alive) return;
            try {
                services.controller.resetChartPreferences();
            } catch (...) {
                // A dialog's callback: nothing may escape into Qt's event loop.
                showSnackbar(alive, flowFailureText(std::current_exception(), services.engine));
                return;
            }
            if (alive) showSnackbar(alive, QString::fromLatin1(CalculationRestoredText));
        });
}

namespace {

    // Room for the folder tree, the file list with its columns and a long
    // file name: Qt's own dialog opens far smaller.
    void giveRoom(QFileDialog* dialog, const QWidget* context)
    {
        const QSize wanted(840, 560);
        const QWidget* window = context != nullptr ? context->window() : nullptr;
        const QSize most = window != nullptr ? window->size() * 0.9 : wanted;
        dialog->resize(std::max(dialog->sizeHint().width(), std::min(wanted.width(), most.width())),
            std::max(dialog->sizeHint().height(), std::min(wanted.height(), most.height())));
    }

} // namespace

ExportFilePicker platformExportFilePicker()
{
    return [](QWidget* context, const QString& suggestedPath,
               std::function<void(std::optional<std::filesystem::path>)> onPicked) {
        auto* dialog = new QFileDialog(
            context != nullptr ? context->window() : nullptr, QStringLiteral("Export all kundlis"));
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->setNameFilter(QStringLiteral("Kundli bundles (*.json)"));
        dialog->setDefaultSuffix(QStringLiteral("json"));
        dialog->selectFile(suggestedPath);
        giveRoom(dialog, context);
        auto answered = std::make_shared<bool>(false);
        QObject::connect(
            dialog, &QFileDialog::fileSelected, dialog, [onPicked, answered](const QString& file) {
                *answered = true;
                rememberFolderOf(file);
                onPicked(std::filesystem::path(file.toStdU16String()));
            });
        QObject::connect(dialog, &QDialog::finished, dialog, [onPicked, answered](int) {
            if (!*answered) onPicked(std::nullopt);
        });
        dialog->open();
    };
}

void exportAllKundlisFlow(
    QWidget* context, const ScreenServices& services, const ExportFilePicker& picker)
{
    // Never a partial list: before the saved kundlis arrive it says so.
    if (!services.controller.profilesLoaded()) {
        showSnackbar(context, app::toQString(app::profilesStillLoadingText()));
        return;
    }
    if (services.controller.profiles().empty()) {
        showSnackbar(context, QStringLiteral("No kundlis to export"));
        return;
    }
    QPointer<QWidget> alive(context);
    const QString suggested
        = QDir(startFolderForFiles())
              .filePath(app::toQString(app::exportAllFileName(services.clock.now())));
    picker(context, suggested, [alive, services](std::optional<std::filesystem::path> file) {
        if (!file || !alive) return;
        if (!services.controller.profilesLoaded()) {
            showSnackbar(alive, app::toQString(app::profilesStillLoadingText()));
            return;
        }
        writeAllOnFileLane(alive, services, *file);
    });
}

ImportFilePicker platformImportFilePicker()
{
    return
        [](QWidget* context, std::function<void(std::optional<std::filesystem::path>)> onPicked) {
            auto* dialog = new QFileDialog(context != nullptr ? context->window() : nullptr,
                QStringLiteral("Import kundlis from JSON"));
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            dialog->setFileMode(QFileDialog::ExistingFile);
            dialog->setAcceptMode(QFileDialog::AcceptOpen);
            dialog->setNameFilter(QStringLiteral("Kundli bundles (*.json)"));
            dialog->setDirectory(startFolderForFiles());
            giveRoom(dialog, context);
            auto answered = std::make_shared<bool>(false);
            QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                [onPicked, answered](const QString& file) {
                    *answered = true;
                    rememberFolderOf(file);
                    onPicked(std::filesystem::path(file.toStdU16String()));
                });
            QObject::connect(dialog, &QDialog::finished, dialog, [onPicked, answered](int) {
                if (!*answered) onPicked(std::nullopt);
            });
            dialog->open();
        };
}

void importKundlisFlow(
    QWidget* context, const ScreenServices& services, const ImportFilePicker& picker)
{
    // Nothing read could be saved: said before a file is picked and read.
    if (services.controller.savingOff()) {
        showSnackbar(context, QString::fromUtf8(app::SavingOffText));
        return;
    }
    // The conflict policy needs every saved id: before the saved kundlis
    // arrive it says so instead.
    if (!services.controller.profilesLoaded()) {
        showSnackbar(context, app::toQString(app::profilesStillLoadingText()));
        return;
    }
    QPointer<QWidget> alive(context);
    picker(context, [alive, services](std::optional<std::filesystem::path> file) {
        if (!file || !alive) return;
        // Read and checked on the file lane, however long the file: the
        // window keeps painting, a bar shows how far the read is, and Cancel
        // drops it with nothing changed.
        auto* progress = new ImportProgressDialog(alive);
        const app::LongWork work = services.fileLane.runLong(
            progress,
            [file = *file, saved = services.controller.sharedProfiles()](
                std::stop_token stop, const app::ProgressSink& sink) {
                const app::BundleReadControl control { stop, [&sink](double f) { sink(f, {}); } };
                ReadBundle read { app::readKundliBundleFile(
                    file, app::MaxBundleFileBytes, &control) };
                read.existing = app::countExistingProfiles(read.contents.profiles, *saved);
                return read;
            },
            [progress](double fraction, const std::string&) { progress->setFraction(fraction); },
            [alive, services, progress](ReadBundle& read) {
                progress->finish();
                if (alive)
                    continueImport(alive, services,
                        std::make_shared<app::BundleContents>(std::move(read.contents)),
                        read.existing);
            },
            [alive, services, progress](const std::exception_ptr& error) {
                progress->finish();
                if (alive) reportUnreadFile(alive, services, error);
            });
        QObject::connect(
            progress->cancelButton(), &QPushButton::clicked, progress, [progress, work] {
                work.cancel();
                progress->finish();
            });
        progress->show();
    });
}

} // namespace velari::screens

#include "moc_settings_flows.cpp"
