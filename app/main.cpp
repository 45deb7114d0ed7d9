// The program's start: the intro window, then the event loop until the
// program ends.
#include "aplicacion.h"
#include "form2.h"
#include "pantalla.h"
#include "ventanas.h"

#include <exception>

int main(int argc, char* argv[])
{
    pantalla::Vigilar();
    // The program takes no arguments, and Qt gets none either: options such as
    // -style or -qwindowtitle would change its windows. The platform plugin is
    // still chosen by QT_QPA_PLATFORM.
    char nombre[] = "quorvis";
    int argcQt = 1;
    char* argvQt[] = {argc > 0 ? argv[0] : nombre, nullptr};
    Aplicacion aplicacion(argcQt, argvQt);
    pantalla::MarcarAbierta();
    int estado = Aplicacion::EstadoDeError;
    try {
        ventanas::ObtenerForm2().show();
        estado = aplicacion.exec();
    } catch (const std::exception& error) {
        aplicacion.InformarError(QString::fromLocal8Bit(error.what()));
    }
    ventanas::DestruirTodas();
    pantalla::MarcarTerminada();
    return estado;
}
