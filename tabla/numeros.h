// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace tabla {

// The shortest decimal that reads back as the same double: fixed notation with
// a point, never an exponent or grouping, whatever the locale (0.1, 20, 1e-7 as
// 0.0000001).
std::string TextoDecimal(double valor);

// The same for a float: the shortest decimal that reads back as the same float.
std::string TextoDecimal(float valor);

} // namespace tabla
