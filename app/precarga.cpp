// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/precarga.h"

#include <system_error>

#ifdef QUORVIS_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace app {

PrecargaDeFuentes::PrecargaDeFuentes()
{
#ifdef QUORVIS_FONTCONFIG
    try {
        hilo_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to spare: the toolkit reads the configuration itself.
    }
#endif
}

PrecargaDeFuentes::~PrecargaDeFuentes()
{
    Esperar();
}

void PrecargaDeFuentes::Esperar()
{
    if (hilo_.joinable()) {
        hilo_.join();
    }
}

} // namespace app
