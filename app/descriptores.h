// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace app {

// Opens /dev/null on each of the standard descriptors 0, 1 and 2 that is
// closed. A program started with one of them closed (">&-", some ways of
// starting programs after su or ssh) would otherwise hand that number to the
// first file it opens, such as the connection to the display, and every line
// written to standard error would go into that file. Call first thing, before
// anything opens a file. Does nothing on Windows, whose programs have no such
// descriptors of their own.
void AbrirDescriptoresCerrados();

} // namespace app
