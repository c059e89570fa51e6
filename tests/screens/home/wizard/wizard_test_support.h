#pragma once

#include "app/executor/engine_executor.h"

#include "tests/support/event_loop.h"

#include <QApplication>
#include <QString>

#include <functional>
#include <ostream>

namespace velari::screens::testing {

using velari::test::waitUntil;

using velari::test::settle;

} // namespace velari::screens::testing

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
