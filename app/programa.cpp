// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/programa.h"

#include "app/aplicacion.h"
#include "app/descriptores.h"
#include "app/pantalla.h"
#include "app/precarga.h"

#include "ui/anuncios.h"
#include "ui/form2.h"
#include "ui/recursos.h"
#include "ui/ventana.h"
#include "ui/ventanas.h"
#include "ui/web.h"

#include <cstdlib>
#include <exception>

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
    pantalla::ComprobarColores();
    try {
        ui::PrepararFuentes();
        ui::InstalarAccesibleDeVentana();
        ui::AnuncioMesurado::Instalar();
        ui::web::PrepararAccesible();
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
    ui::ventanas::DestruirTodas();
    pantalla::MarcarTerminada();
}

int Programa::Ejecutar()
{
    try {
        // Normal: a browser page would show it full screen, at another size.
        ui::ventanas::ObtenerForm2().showNormal();
    } catch (const std::exception& error) {
        aplicacion_->InformarError(QString::fromLocal8Bit(error.what()));
        return Aplicacion::EstadoDeError;
    }
    // Outside the try, for the reason given with the declaration.
    return aplicacion_->exec();
}

} // namespace app
