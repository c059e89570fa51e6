#pragma once

// The shell is the top layer and speaks the foundation's types throughout
// (profiles, the controller, settings, the engine service), so its namespace
// sees them unqualified.
namespace velari::app {
}

namespace velari::shell {
using namespace velari::app;
}
