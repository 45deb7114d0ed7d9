#pragma once

namespace tabla {

// Makes standard output and standard error carry the tool's bytes as they
// are on every system: on Windows, no "\n" turned into "\r\n", and a console
// that shows UTF-8 as UTF-8 until the tool ends. Elsewhere it does nothing.
// Call it once, at the start of main.
void PrepararConsola();

} // namespace tabla
