// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Layouts as data: each window lists its controls in a table in twips, and
// AplicarDiseno builds the controls from it.

#include "ui/errores.h"

#include <QColor>
#include <QWidget>

#include <span>

namespace ui {

enum class Clase { Boton, Texto, Barra, Etiqueta };

struct Control {
    const char* nombre;
    Clase clase;
    const char* texto;            // caption or initial content
    int left, top, width, height; // twips, in the client area
    const char* fuente;           // family as the layout writes it; bold italic
    double puntos;                // font size in points; 0: the toolkit's own
    int tab;                      // tab order; -1: never takes the focus
    Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignTop; // labels only
    const char* nombradoPor = nullptr; // the label that names it for a screen reader
    QColor color = {};                 // text colour; invalid: the standard one
};

// Creates every control of the table on the window, sets their tab order, and
// names each text box and scroll bar by its label and each button by its
// caption for screen readers.
void AplicarDiseno(std::span<const Control> controles, QWidget* ventana);

// Gives every control of the table its place, size and font size again, at
// the scale the windows are now drawn at; the rest of each font, and all
// else of each control, stays as it is.
void ReaplicarDiseno(std::span<const Control> controles, QWidget* ventana);

// The control of the given name on the window; throws ErrorDeOperacion when it
// is missing or of another class.
template <class T> T* ControlDe(QWidget* ventana, const char* nombre)
{
    T* control = ventana->findChild<T*>(QString::fromLatin1(nombre), Qt::FindDirectChildrenOnly);
    Comprobar(control != nullptr, "falta un control de la ventana");
    return control;
}

} // namespace ui
