// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/inicio.h"

#include "ui/accesibles.h"
#include "ui/anuncios.h"
#include "ui/form2.h"
#include "ui/recursos.h"
#include "ui/registro.h"
#include "ui/web.h"

namespace ui::inicio {

void Preparar(QCoreApplication& aplicacion)
{
    web::PrepararFin(aplicacion);
    PrepararFuentes();
    InstalarAccesibleDeVentana();
    AnuncioMesurado::Instalar();
    web::PrepararAccesible();
    web::PrepararCiclo();
}

QWidget& MostrarPrimeraVentana()
{
    // Normal: a browser page would show it full screen, at another size.
    Form2& form2 = registro::ObtenerForm2();
    form2.showNormal();
    return form2;
}

void Terminar()
{
    registro::DestruirTodas();
}

} // namespace ui::inicio
