// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The simulation window's measures in twips, read both by the window that
// shows the bounce and by the table tool that runs the bounce as that window
// does, so that a change to the layout cannot make them disagree. Both windows
// of the program have this client size.

namespace sim::medidas {

inline constexpr double AnchoCliente = 11595;
inline constexpr double AltoCliente = 8055;

// The window reads its size back in whole pixels of 15 twips; sizes that are
// whole pixels read back exactly as written here.
static_assert(static_cast<long>(AnchoCliente) % 15 == 0 &&
              static_cast<long>(AltoCliente) % 15 == 0);

// The fixed frame around the client area, the same on every system: 45
// twips at the sides and the bottom, 435 at the top (title bar included).
inline constexpr double MarcoIzquierdo = 45;
inline constexpr double MarcoDerecho = 45;
inline constexpr double MarcoSuperior = 435;
inline constexpr double MarcoInferior = 45;

// The window's outer height, H in the bounce's placement rule: 8535.
inline constexpr float H = static_cast<float>(MarcoSuperior + AltoCliente + MarcoInferior);

} // namespace sim::medidas
