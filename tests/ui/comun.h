// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the window tests share: the program prepared as it starts, finding
// controls as a person sees them and operating the scroll bar through real
// events.

#include "app/pantalla.h"
#include "app/programa.h"
#include "ui/diseno.h"
#include "ui/errores.h"
#include "ui/form1.h"
#include "ui/form2.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>

#include <cstdlib>

// The main function of a window test, in place of QTEST_MAIN: the program is
// prepared as it starts (faces, accessibility), then the test class runs. Qt
// Test ends the process with exit() once it has listed the test functions
// (-functions): the test ending, which the display watch must not take for
// the display lost.
#define QUORVIS_PRUEBA_MAIN(Clase)                                                                 \
    int main(int argc, char* argv[])                                                               \
    {                                                                                              \
        app::Programa programa(argc, argv);                                                        \
        std::atexit(app::pantalla::MarcarTerminada);                                               \
        QApplication::setAttribute(Qt::AA_Use96Dpi, true);                                         \
        Clase prueba;                                                                              \
        return QTest::qExec(&prueba, argc, argv);                                                  \
    }

// The control of the given name on the window, found as the windows find
// their own; a missing one ends the test with its name.
template <class T> T* Hallar(QWidget* ventana, const char* nombre)
{
    try {
        return ui::ControlDe<T>(ventana, nombre);
    } catch (const ui::ErrorDeOperacion&) {
        qFatal("%s has no control %s of class %s", qPrintable(ventana->objectName()), nombre,
               T::staticMetaObject.className());
    }
}

inline QString Texto(QWidget* ventana, const char* nombre)
{
    return Hallar<QLineEdit>(ventana, nombre)->text();
}

inline void Clic(QWidget* ventana, const char* nombre)
{
    QTest::mouseClick(Hallar<QWidget>(ventana, nombre), Qt::LeftButton);
}

inline QRect ParteDeBarra(const QScrollBar* barra, QStyle::SubControl parte)
{
    QStyleOptionSlider opcion;
    opcion.initFrom(barra);
    opcion.orientation = barra->orientation();
    opcion.minimum = barra->minimum();
    opcion.maximum = barra->maximum();
    opcion.sliderPosition = barra->sliderPosition();
    opcion.sliderValue = barra->value();
    opcion.singleStep = barra->singleStep();
    opcion.pageStep = barra->pageStep();
    opcion.subControls = QStyle::SC_All;
    return barra->style()->subControlRect(QStyle::CC_ScrollBar, &opcion, parte, barra);
}

// Clicks the scroll bar's right (or left) arrow the given number of times.
inline void ClicEnFlecha(QScrollBar* barra, int veces, bool derecha = true)
{
    const QRect flecha =
        ParteDeBarra(barra, derecha ? QStyle::SC_ScrollBarAddLine : QStyle::SC_ScrollBarSubLine);
    for (int i = 0; i < veces; ++i) {
        QTest::mouseClick(barra, Qt::LeftButton, {}, flecha.center());
    }
}

// Brings the scroll bar to n with the keyboard: Home, then Right n times.
inline void LlevarBarra(QScrollBar* barra, int n)
{
    barra->setFocus();
    QTest::keyClick(barra, Qt::Key_Home);
    for (int i = 0; i < n; ++i) {
        QTest::keyClick(barra, Qt::Key_Right);
    }
}

// The program's windows that a person can see.
inline int VentanasVisibles()
{
    int visibles = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && (qobject_cast<ui::Form1*>(w) || qobject_cast<ui::Form2*>(w))) {
            ++visibles;
        }
    }
    return visibles;
}
