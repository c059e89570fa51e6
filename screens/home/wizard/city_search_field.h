#pragma once

// The field moved to the widget kit so the tool screens can share it.
#include "screens/kit/inputs/city_search_field.h"
