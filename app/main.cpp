// The program's start: the intro window, then the event loop until the
// program ends.
#include "ui/aplicacion.h"
#include "ui/form2.h"
#include "ui/pantalla.h"
#include "ui/precarga.h"
#include "ui/ventanas.h"

#include <exception>

int main(int argc, char* argv[])
{
    ui::pantalla::Vigilar();
    // The program takes no arguments, and Qt gets none either: options such as
    // -style or -qwindowtitle would change its windows. The platform plugin is
    // still chosen by QT_QPA_PLATFORM.
    char nombre[] = "quorvis";
    int argcQt = 1;
    char* argvQt[] = {argc > 0 ? argv[0] : nombre, nullptr};
    ui::PrecargaDeFuentes precarga;
    ui::Aplicacion aplicacion(argcQt, argvQt);
    precarga.Esperar();
    ui::pantalla::MarcarAbierta();
    int estado = ui::Aplicacion::EstadoDeError;
    try {
        ui::ventanas::ObtenerForm2().showNormal();
        estado = aplicacion.exec();
    } catch (const std::exception& error) {
        aplicacion.InformarError(QString::fromLocal8Bit(error.what()));
    }
    ui::ventanas::DestruirTodas();
    ui::pantalla::MarcarTerminada();
    return estado;
}
