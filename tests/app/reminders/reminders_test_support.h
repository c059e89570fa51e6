/*
 * Gives the reminder tests a real store in a temporary folder, a tray that only records, and a
 * service whose time is whatever the test last put in clock.
 */
#pragma once

#include "app/reminders/notification_service.h"
#include "app/storage/storage_repository.h"
#include "tests/app/temp_folder.h"

#include <QDateTime>
#include <QTimeZone>

#include <memory>
#include <vector>

namespace velari::app::testing {

// A tray that records what it shows.
struct FakeTray : NotificationPresenter {
    bool available = true;
    bool pending = false;
    std::vector<std::pair<QString, QString>> shown;
    [[nodiscard]] bool isAvailable() const override { return available; }
    void show(const QString& title, const QString& body) override
    {
        shown.emplace_back(title, body);
    }
    void setPending(bool value) override { pending = value; }
};

// A store in a temporary folder, a fake tray and a clock the test moves.
struct ReminderFixture {
    // Declared before storage, so the folder outlives the store that writes into it.
    TempFolder folder;
    std::unique_ptr<StorageRepository> storage;
    FakeTray tray;
    QTimeZone zone;
    QDateTime clock;

    explicit ReminderFixture(const QByteArray& zoneId = "Asia/Kolkata")
        : zone(zoneId)
    {
        storage = std::make_unique<StorageRepository>([this] { return folder.path(); });
        storage->initStorage();
    }
    [[nodiscard]] QDateTime at(int y, int m, int d, int h, int min = 0) const
    {
        return QDateTime(QDate(y, m, d), QTime(h, min), zone);
    }
    [[nodiscard]] std::unique_ptr<NotificationService> service()
    {
        // The service keeps a pointer to the tray and a clock function that captures this: the
        // fixture must outlive it and stay where it is. Moving clock later changes the time the
        // service sees.
        auto made = std::make_unique<NotificationService>(*storage, &tray,
            Clock([this] { return engine::instantFromMillis(clock.toMSecsSinceEpoch()); }), zone);
        made->setEscapeMarkup(false);
        return made;
    }
};

} // namespace velari::app::testing
