// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPixmap>

namespace ui {

// The pictures compiled into the program. Each throws ErrorDeOperacion when
// its picture does not decode.
QPixmap ImagenPelota();
QPixmap ImagenIcono();
QIcon IconoVentana();
QPixmap ImagenLogo();
// Maps the layouts' font families to installed ones where they are missing.
// Call before creating any window; calling again does nothing.
void PrepararFuentes();

} // namespace ui
