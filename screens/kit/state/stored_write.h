#pragma once

#include <functional>

class QWidget;

namespace velari::app {
class JyotishService;
}

namespace velari::screens {

// Writes a stored value (a setting, a preference) that a control changed.
// A failed write shows its reason, worded under engine's state, in a snackbar
// over context, and restore puts the control back to the stored value. True
// when it was written.
bool runStoredWrite(QWidget* context, const app::JyotishService& engine,
    const std::function<void()>& write, const std::function<void()>& restore = {});

} // namespace velari::screens
