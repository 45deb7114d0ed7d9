// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/web.h"

#include <QCoreApplication>
#include <QString>

#ifdef Q_OS_WASM
#include <QApplication>
#include <QWidget>

#include <emscripten/val.h>

#include <string>

namespace ui {

namespace {

QString errorGuardado;

// The page's function for the end, set on the module by the page's script.
void AvisarALaPagina(const QString& texto)
{
    const emscripten::val fin = emscripten::val::module_property("quorvisFin");
    if (fin.typeOf().as<std::string>() == "function") {
        fin(emscripten::val(texto.toStdString()));
    }
}

} // namespace

namespace web {

void PrepararFin(QCoreApplication& aplicacion)
{
    QObject::connect(&aplicacion, &QCoreApplication::aboutToQuit, &aplicacion, [] {
        // Hidden, not closed: no window's handler runs on the way out.
        for (QWidget* ventana : QApplication::topLevelWidgets()) {
            ventana->hide();
        }
        AvisarALaPagina(errorGuardado);
    });
}

bool GuardarError(const QString& texto)
{
    if (errorGuardado.isEmpty()) {
        errorGuardado = texto;
    }
    return true;
}

bool SoloFuenteCompilada()
{
    return true;
}

} // namespace web

} // namespace ui

#else

namespace ui {

namespace web {

void PrepararFin(QCoreApplication&) {}

bool GuardarError(const QString&)
{
    return false;
}

bool SoloFuenteCompilada()
{
    return false;
}

} // namespace web

} // namespace ui

#endif
