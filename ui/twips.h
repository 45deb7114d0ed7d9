// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Layout units. 15 twips make one layout pixel, which is one
// device-independent pixel (1/96 inch) wherever the windows fit their screen;
// Qt scales device-independent pixels to the screen. On a screen too small for
// the windows at the display's scale, the program draws them smaller: one
// layout pixel is then Escala() device-independent pixels, for positions,
// sizes, fonts and pictures alike. Nothing else in the program converts.

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

#include <cmath>

namespace ui {

namespace twips {

inline constexpr double PorPixel = 15;

// The largest scale factor asked of Qt (QT_SCALE_FACTOR) that the program
// passes on: ten times the layout is more than any screen needs.
inline constexpr int FactorMayor = 10;

namespace detalle {
inline double escala = 0; // 0: not chosen yet, drawn as 1
} // namespace detalle

// Device-independent pixels per layout pixel: 1, or less where the windows
// would not fit their screen. Never more than 1.
inline double Escala()
{
    return detalle::escala > 0 ? detalle::escala : 1;
}

// Whether the scale has been chosen; the windows choose it before the first
// of them takes its size, so that both are drawn alike. In a browser page
// they choose it again as the page's viewport changes, and lay themselves
// out anew at it.
inline bool EscalaElegida()
{
    return detalle::escala > 0;
}

// Chooses the scale; a value that is not between 0 and 1 is taken as 1.
inline void ElegirEscala(double escala)
{
    detalle::escala = escala > 0 && escala < 1 ? escala : 1;
}

// A length in twips as device-independent pixels, unrounded.
inline double APixelesF(double t)
{
    return t / PorPixel * Escala();
}

// A length in twips as whole device-independent pixels, rounded to nearest.
inline int APixeles(double t)
{
    return static_cast<int>(std::lround(APixelesF(t)));
}

// A point in twips as device-independent pixels, unrounded.
inline QPointF APointF(QPointF t)
{
    return {APixelesF(t.x()), APixelesF(t.y())};
}

// A length in layout pixels (a line's width, a picture's size) as
// device-independent pixels.
inline double DePixelesDelDiseno(double px)
{
    return px * Escala();
}

// A font size of the layout, in points, as the size to draw it at.
inline double Puntos(double puntos)
{
    return puntos * Escala();
}

inline QRect ARect(double left, double top, double width, double height)
{
    return {APixeles(left), APixeles(top), APixeles(width), APixeles(height)};
}

inline QSize ASize(double width, double height)
{
    return {APixeles(width), APixeles(height)};
}

inline QPoint APoint(double x, double y)
{
    return {APixeles(x), APixeles(y)};
}

} // namespace twips

} // namespace ui
