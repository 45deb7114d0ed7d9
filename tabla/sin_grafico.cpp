// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The tool built without Qt Svg: it computes every table but draws no plot.

#include "tabla/grafico.h"

#include <stdexcept>

namespace tabla {

const bool DibujaGraficos = false;

QByteArray GraficoSvg(const Corrida&)
{
    throw std::runtime_error("esta compilación no dibuja gráficos: falta Qt Svg");
}

} // namespace tabla
