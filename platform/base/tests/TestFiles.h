// Whole files read and written the plain way, for the platform base tests
// that check what the library put on disk (or must read back).
#pragma once

#include "testsupport/TestSupport.h"

namespace basetest {

using testsupport::readFile;
using testsupport::writeFile;

} // namespace basetest
