#pragma once
// The checkout the tests were built from: fixtures and resources are read from there. The path is
// compiled into one object of the test helpers only, so every other test object is the same
// whatever folder the checkout lies in (and a compiler cache shares it between checkouts).

namespace testsupport {

// The top folder of the checkout, without a trailing separator.
const char* SourceDir();

} // namespace testsupport

#define QUORVANE_SOURCE_DIR (::testsupport::SourceDir())
