// The application object and the dialog rules of the window tests, made once before the first test.
#include "support/window_test_support.hpp"
