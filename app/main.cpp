// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start: prepared, then the intro window and the event loop
// until the program ends.
#include "app/programa.h"

int main(int argc, char* argv[])
{
    app::Programa programa(argc, argv);
    return programa.Ejecutar();
}
