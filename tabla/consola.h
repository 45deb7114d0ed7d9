// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace tabla {

// Makes the standard streams carry the tool's bytes as they are on every
// system. On POSIX, a closed descriptor 0, 1 or 2 gets /dev/null, so that no
// file the tool opens takes its place, and a file-size limit makes a write
// fail (EFBIG) instead of ending the tool. On Windows, nothing turns "\n"
// into "\r\n" in a file or pipe, and text to a console goes to it whole, as
// UTF-16, so that every character shows as it is. Call it first in main.
void PrepararConsola();

// The arguments after the program's name: on Windows read from the wide
// command line and given in UTF-8, elsewhere as the system gave them.
std::vector<std::string> Argumentos(int argc, char* argv[]);

// Which of the tool's own standard streams the existing file at ruta is, in
// any spelling: the same file or pipe, or the same terminal (a device that is
// no terminal keeps nothing to lose, and is none). Not checked on Windows.
enum class FlujoPropio { Ninguno, Entrada, Salida, Errores };
FlujoPropio FlujoDe(const std::string& ruta);

} // namespace tabla
