#pragma once
// All program-wide settings that the core reads, through the header of each group. A unit includes the
// header of the group it reads (core/settings/bar_count.hpp, astro_settings.hpp, aspect_settings.hpp,
// event_options.hpp, text_settings.hpp, price_settings.hpp, view_settings.hpp), so that a change to one
// group rebuilds only its readers. The options windows own the settings and set them (the trader
// options, the system options window, the orbs and aspects settings, the main window's menu); until a
// window sets them they hold their defaults.
#include "core/settings/aspect_settings.hpp"
#include "core/settings/astro_settings.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/event_options.hpp"
#include "core/settings/price_settings.hpp"
#include "core/settings/settings_records.hpp"
#include "core/settings/view_settings.hpp"
