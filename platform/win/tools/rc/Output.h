// The compiler's outputs: one C++ source per script, which registers the
// module's resources and strings while the module is loaded, and a
// Make-style dependency file for the build.
#pragma once

#include "Script.h"

#include <ostream>
#include <string>
#include <vector>

namespace rc {

void writeSource(const CompiledScript& script, const std::string& scriptPath, std::ostream& out);
void writeDepfile(const std::string& target, const std::vector<std::string>& dependencies, std::ostream& out);

} // namespace rc
