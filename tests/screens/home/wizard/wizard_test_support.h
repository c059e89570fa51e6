#pragma once

#include "app/executor/engine_executor.h"

#include "tests/support/event_loop.h"
#include "tests/support/qstring_printing.h"

#include <QApplication>
#include <QString>

#include <functional>

namespace velari::screens::testing {

using velari::test::waitUntil;

using velari::test::settle;

} // namespace velari::screens::testing
