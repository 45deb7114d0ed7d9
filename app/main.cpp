// The program's start: the intro window, then the event loop until the
// program ends.
#include "aplicacion.h"
#include "form2.h"
#include "ventanas.h"

#include <exception>

int main(int argc, char* argv[])
{
    Aplicacion aplicacion(argc, argv);
    int estado = Aplicacion::EstadoDeError;
    try {
        ventanas::ObtenerForm2().show();
        estado = aplicacion.exec();
    } catch (const std::exception& error) {
        aplicacion.InformarError(QString::fromLocal8Bit(error.what()));
    }
    ventanas::DestruirTodas();
    return estado;
}
