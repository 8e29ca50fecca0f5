#include "models/alpha/ui/window.hpp"

#include "core/base/empty_value.hpp"
#include "models/alpha/engine.hpp"
#include "models/beta/listed.hpp"
#include "models/beta/new_header.hpp"
#include "models/common/shared.hpp"
