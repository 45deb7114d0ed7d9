// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "asignaciones.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Replacing the global allocation functions counts every allocation of the
// process. Kept in its own file so that no caller inlines them.
namespace {
std::atomic<long> Cuenta{0};
}

long Asignaciones()
{
    return Cuenta.load(std::memory_order_relaxed);
}

void* operator new(std::size_t n)
{
    Cuenta.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n == 0 ? 1 : n)) {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
