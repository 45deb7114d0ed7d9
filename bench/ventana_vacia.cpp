// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The yardsticks of the start-up and memory benchmarks: the least a Qt 6
// Widgets program can be, one empty window of the intro window's client size,
// and the same window showing one label, which is what drawing any text costs
// (the font configuration, the font and shaping code, the glyphs).
//
//   ventana_vacia [--etiqueta]
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char* argv[])
{
    QApplication aplicacion(argc, argv);
    QWidget ventana;
    ventana.setWindowTitle(QStringLiteral("Ventana vacía"));
    ventana.setFixedSize(773, 537);
    if (argc > 1 && std::strcmp(argv[1], "--etiqueta") == 0) {
        auto* etiqueta = new QLabel(QStringLiteral("Quorvis"), &ventana);
        etiqueta->move(40, 40);
    }
    ventana.show();
    return aplicacion.exec();
}
