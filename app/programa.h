// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

namespace app {

class Aplicacion;

// The program as a process. Made, it is prepared: the standard descriptors
// open, the display watched, the application object on its display, and the
// faces and accessibility set-up that every window relies on. A start-up
// error ends the process there, with one Spanish line on standard error and
// status 1, and a message box where windows can be seen. The windows are
// taken down, before the display, when it is destroyed. One per process;
// the tests make theirs as the program does.
class Programa {
  public:
    // argv[0] names the program; it takes no arguments, and Qt is given none.
    Programa(int argc, char* argv[]);
    ~Programa();
    Programa(const Programa&) = delete;
    Programa& operator=(const Programa&) = delete;

    // Shows the intro window and runs until the program ends; gives the
    // process's exit status. Declared not to throw: no error leaves the
    // event loop (Aplicacion::notify is its boundary), and a caller then
    // keeps no landing pad around it. In a browser page the event loop never
    // returns but leaves by a JavaScript exception, and a landing pad on the
    // way would give back the stack where the loop's own object lives while
    // Qt still lists it: the program's end would then read freed memory.
    [[gnu::nothrow]] int Ejecutar();

  private:
    char nombre_[8] = "quorvis";
    int argcQt_ = 1;
    char* argvQt_[2];
    std::unique_ptr<Aplicacion> aplicacion_;
};

} // namespace app
