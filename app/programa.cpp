// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/programa.h"

#include "app/aplicacion.h"
#include "app/descriptores.h"
#include "app/pantalla.h"
#include "app/precarga.h"

#include "ui/inicio.h"

#include <cstdlib>
#include <exception>
#include <new>

namespace app {

// Options such as -style or -qwindowtitle would change the windows, so Qt
// gets no arguments; the platform plug-in is still chosen by QT_QPA_PLATFORM.
Programa::Programa(int argc, char* argv[]) : argvQt_{argc > 0 ? argv[0] : nombre_, nullptr}
{
    AbrirDescriptoresCerrados();
    pantalla::Vigilar();
    {
        PrecargaDeFuentes precarga;
        aplicacion_ = std::make_unique<Aplicacion>(argcQt_, argvQt_);
    }
    pantalla::MarcarAbierta();
    pantalla::ComprobarPantalla();
    try {
        ui::inicio::Preparar(*aplicacion_);
    } catch (const std::bad_alloc&) {
        // Reporting it would need the memory that is missing.
        pantalla::SinMemoria();
    } catch (const std::exception& error) {
        aplicacion_->InformarError(QString::fromLocal8Bit(error.what()));
        // No window exists yet: the process ends at once rather than take
        // down a program only half prepared.
        std::_Exit(Aplicacion::EstadoDeError);
    }
    pantalla::MarcarPreparada();
}

Programa::~Programa()
{
    ui::inicio::Terminar();
    pantalla::MarcarTerminada();
}

int Programa::Ejecutar()
{
    try {
        pantalla::ComprobarVentana(ui::inicio::MostrarPrimeraVentana());
    } catch (const std::bad_alloc&) {
        pantalla::SinMemoria();
    } catch (const std::exception& error) {
        aplicacion_->InformarError(QString::fromLocal8Bit(error.what()));
        return Aplicacion::EstadoDeError;
    }
    // Outside the try, for the reason given with the declaration.
    return aplicacion_->exec();
}

} // namespace app
