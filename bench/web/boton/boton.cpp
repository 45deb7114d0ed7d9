// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// One window of the intro window's client size holding one button, shown as
// Quorvis shows its windows: the least a Qt Widgets page can start with.
#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication aplicacion(argc, argv);
    QWidget ventana;
    ventana.setFixedSize(773, 537);
    QPushButton boton(QStringLiteral("Salir"), &ventana);
    boton.setGeometry(80, 432, 233, 65);
    ventana.showNormal();
    return QApplication::exec();
}
