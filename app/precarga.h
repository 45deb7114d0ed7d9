// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reading the system's font configuration takes the start several
// milliseconds. A PrecargaDeFuentes reads it on a thread of its own while the
// toolkit connects to the display, so that the first text finds it ready.
// Where the program is built without fontconfig it does nothing.

#include <thread>

namespace app {

class PrecargaDeFuentes {
  public:
    PrecargaDeFuentes();
    ~PrecargaDeFuentes();
    PrecargaDeFuentes(const PrecargaDeFuentes&) = delete;
    PrecargaDeFuentes& operator=(const PrecargaDeFuentes&) = delete;

    // Returns once the configuration is read; call before any text is drawn
    // or measured, so that the toolkit does not read it a second time.
    void Esperar();

  private:
    std::thread hilo_;
};

} // namespace app
