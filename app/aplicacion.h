// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>

namespace app {

// The program's application object and its one boundary for unhandled
// errors: an exception that leaves an event handler is reported in Spanish on
// standard error and, where windows can be seen, in a message box, and the
// program ends with status 1. Exceptions never travel through Qt's event
// loop. Before Qt starts, it turns off flushes through shared memory, which
// the animation's small repaints do not need, unless the user set that
// themselves, and takes a scale factor below 1, which Qt cannot draw, as 1,
// saying so on standard error. It loads Qt's Spanish translation for Qt's own
// menus and dialogs. On Linux it keeps Qt's accessibility bridge on
// wherever the desktop has an accessibility bus, so that a screen reader
// started after the program reads it too.
class Aplicacion : public QApplication {
    Q_OBJECT

  public:
    static constexpr int EstadoDeError = 1;

    Aplicacion(int& argc, char** argv);

    bool notify(QObject* receptor, QEvent* evento) override;

    // Reports an unhandled error and asks the event loop to end with
    // EstadoDeError. Reports only the first; later ones are the same failure's.
    void InformarError(const QString& detalle);

  private:
    bool fallando_ = false;
};

} // namespace app
