// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start: prepared, then the intro window and the event loop
// until the program ends.
#include "app/programa.h"

int main(int argc, char* argv[])
{
    // Deleted by hand rather than by a destructor of this frame, for the
    // reason given with Programa::Ejecutar.
    auto* programa = new app::Programa(argc, argv);
    const int estado = programa->Ejecutar();
    delete programa;
    return estado;
}
