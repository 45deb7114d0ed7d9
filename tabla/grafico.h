// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

namespace tabla {

struct Corrida;

// The run as an SVG picture on an A4 landscape page: the height the steps
// placed against the time they showed, one ellipse per impact and nothing
// else drawn as an ellipse, and for e < 1 the theoretical time as a labelled
// dashed vertical line. Texts are in Spanish with the system locale's decimal
// point. Needs a QGuiApplication, which lays out the texts.
QByteArray GraficoSvg(const Corrida& corrida);

// Whether this build draws plots: without Qt Svg, GraficoSvg throws.
extern const bool DibujaGraficos;

} // namespace tabla
