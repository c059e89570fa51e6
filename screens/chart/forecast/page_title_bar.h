#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace velari::screens {

// The app bar of a page pushed over the shell: a back arrow and the title.
[[nodiscard]] QWidget* makePageTitleBar(const QString& title, std::function<void()> onBack);

} // namespace velari::screens
