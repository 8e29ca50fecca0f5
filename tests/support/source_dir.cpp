/*
 * Hands out QUORVANE_CHECKOUT_DIR, a string fixed when this file is compiled.
 */
#include "support/source_dir.hpp"

namespace testsupport {

const char* SourceDir()
{
    return QUORVANE_CHECKOUT_DIR;
}

} // namespace testsupport
