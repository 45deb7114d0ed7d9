// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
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
// the tests make theirs on main's stack, as they never run in a browser
// page (see Ejecutar).
class Programa {
  public:
    // argv[0] names the program; it takes no arguments, and Qt is given none.
    Programa(int argc, char* argv[]);
    ~Programa();
    Programa(const Programa&) = delete;
    Programa& operator=(const Programa&) = delete;

    // Shows the intro window and runs until the program ends; gives the
    // process's exit status. In a browser page the event loop never returns:
    // it leaves by a JavaScript exception and keeps running on the frames it
    // left, its own object among them. Any frame on the way out that has
    // something to clean up (an object to destroy, a try block, a function
    // declared not to throw) gives the stack back to itself there, and the
    // loop's object is then overwritten by the next call: the program's end
    // would read it as garbage. So no caller of this function, nor this
    // function around the loop, holds any such thing.
    int Ejecutar();

  private:
    char nombre_[8] = "quorvis";
    int argcQt_ = 1;
    char* argvQt_[2];
    std::unique_ptr<Aplicacion> aplicacion_;
};

} // namespace app
