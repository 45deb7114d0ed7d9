#pragma once

#include <string>

namespace tabla {

// Why a system call failed, in Spanish, for a message: the common errno
// codes in the tool's own words, any other as the C library describes it in
// the user's language, with its number.
std::string RazonDelSistema(int codigo);

} // namespace tabla
