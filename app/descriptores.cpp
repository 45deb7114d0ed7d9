// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/descriptores.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace app {

void AbrirDescriptoresCerrados()
{
#ifndef _WIN32
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        // The lower descriptors are open by now, so this is the lowest free
        // one, the closed one itself; moved there should it not be.
        const int nulo = open("/dev/null", O_RDWR);
        if (nulo > descriptor) {
            dup2(nulo, descriptor);
            close(nulo);
        }
    }
#endif
}

} // namespace app
