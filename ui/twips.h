#pragma once

// Layout units. 15 twips make one device-independent pixel (1/96 inch); Qt
// scales device-independent pixels to the screen, so nothing else in the
// program converts.

#include <QPoint>
#include <QRect>
#include <QSize>

#include <cmath>

namespace ui {

namespace twips {

inline constexpr double PorPixel = 15;

// A length in twips as whole device-independent pixels, rounded to nearest.
inline int APixeles(double t)
{
    return static_cast<int>(std::lround(t / PorPixel));
}

// A length in device-independent pixels as twips.
inline double DePixeles(int px)
{
    return px * PorPixel;
}

inline QRect ARect(double left, double top, double width, double height)
{
    return {APixeles(left), APixeles(top), APixeles(width), APixeles(height)};
}

inline QSize ASize(double width, double height)
{
    return {APixeles(width), APixeles(height)};
}

inline QPoint APunto(double x, double y)
{
    return {APixeles(x), APixeles(y)};
}

} // namespace twips

} // namespace ui
