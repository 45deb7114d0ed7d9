// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>

namespace ui {

// A toolkit operation that reported failure. Raised where the failure is seen;
// no handler catches it: the application's boundary reports it and ends the
// program.
class ErrorDeOperacion : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Throws ErrorDeOperacion with the Spanish description of the operation when
// ok is false.
inline void Comprobar(bool ok, const char* operacion)
{
    if (!ok) {
        throw ErrorDeOperacion(operacion);
    }
}

} // namespace ui
