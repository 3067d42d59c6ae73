// Ending the program on a failure: the message on standard error, the
// round's GL objects released while the context still stands, exit code.
#pragma once

#include <string>

namespace vessel3d {

[[noreturn]] void terminar(int code, const std::string& message);

} // namespace vessel3d
