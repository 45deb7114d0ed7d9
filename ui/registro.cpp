// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/registro.h"

#include "ui/errores.h"
#include "ui/form1.h"
#include "ui/form2.h"

#include <memory>

namespace ui {

namespace {

std::unique_ptr<Form1> form1;
std::unique_ptr<Form2> form2;

} // namespace

namespace registro {

Form1& ObtenerForm1()
{
    if (!form1) {
        form1 = std::make_unique<Form1>();
        // A window's button switches to the other window through the registry,
        // in its own handler: the connections are direct.
        QObject::connect(form1.get(), &Form1::Form2Pedida, [] { MostrarModal(ObtenerForm2()); });
        QObject::connect(form1.get(), &Form1::Descargada, &DescargarForm1);
    }
    return *form1;
}

Form2& ObtenerForm2()
{
    if (!form2) {
        form2 = std::make_unique<Form2>();
        QObject::connect(form2.get(), &Form2::Form1Pedida, [] { MostrarModal(ObtenerForm1()); });
    }
    return *form2;
}

Form1* Form1Existente()
{
    return form1.get();
}

Form2* Form2Existente()
{
    return form2.get();
}

void MostrarModal(QWidget& ventana)
{
    if (ventana.windowModality() != Qt::ApplicationModal) {
        ventana.setWindowModality(Qt::ApplicationModal);
    }
    // Normal, not show(): where the platform shows windows full screen by
    // default (a browser page), show() would change the window's size.
    ventana.showNormal();
    Comprobar(ventana.isVisible(), "no se pudo mostrar la ventana");
}

void DescargarForm1()
{
    if (form1) {
        form1.release()->deleteLater();
    }
}

void DestruirTodas()
{
    form1.reset();
    form2.reset();
}

} // namespace registro

} // namespace ui
