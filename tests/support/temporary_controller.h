#pragma once

#include "app/controller/app_controller.h"
#include "app/storage/storage_repository.h"

#include <QString>

#include <chrono>
#include <filesystem>
#include <memory>

namespace velari::test {

// A controller over a fresh store in folder, with its state loaded: what a
// screen test needs in place of the application's own.
[[nodiscard]] inline std::unique_ptr<app::AppController> temporaryController(
    const QString& folder, std::chrono::milliseconds storeTimeout = std::chrono::milliseconds(200))
{
    const std::filesystem::path path(folder.toStdString());
    auto storage = std::make_unique<app::StorageRepository>([path] { return path; }, storeTimeout);
    storage->initStorage();
    auto controller = std::make_unique<app::AppController>(
        std::move(storage), [](engine::InterpretationLocale) {});
    controller->loadAppState();
    return controller;
}

} // namespace velari::test
