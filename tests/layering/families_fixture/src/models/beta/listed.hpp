#pragma once
#include "models/common/shared.hpp"
