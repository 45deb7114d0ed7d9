// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/form2.h"

#include "ui/diseno.h"
#include "ui/recursos.h"
#include "ui/twips.h"

#include "sim/medidas.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMoveEvent>
#include <QPushButton>

namespace ui {

namespace {

constexpr const char* Arial = "Arial Unicode MS";
constexpr Qt::Alignment Centrado = Qt::AlignHCenter | Qt::AlignTop;
const QColor Azul(0, 0, 255);

// clang-format off
const Control Diseno[] = {
//   name        kind             caption       left   top  width height font   pt     tab
    {"Command2", Clase::Boton,    "Continuar",  6840, 6480, 3495,  975, Arial, 15.75,  1},
    {"Command1", Clase::Boton,    "Salir",      1200, 6480, 3495,  975, Arial, 15.75,  0},
    {"Label3",   Clase::Etiqueta, "Osterlin",   2880, 5400, 5895,  615, Arial, 18,    -1, Centrado},
    {"Label1",   Clase::Etiqueta, "Velmora",    2280, 1800, 7095, 1815, Arial, 21.75, -1, Centrado},
    {"Label2",   Clase::Etiqueta, "\"Quorvis\"", 720, 4080, 9735,  855, Arial, 21.75, -1, Centrado, nullptr, Azul},
};
// clang-format on

// The logo, stretched to its box without keeping the picture's proportions.
constexpr double Image1Left = 4800;
constexpr double Image1Top = 120;
constexpr double Image1Width = 1560;
constexpr double Image1Height = 1440;

} // namespace

Form2::Form2() : Ventana(sim::medidas::AnchoCliente, sim::medidas::AltoCliente)
{
    setObjectName(QStringLiteral("Form2"));
    // What a screen reader says of the window beyond its caption.
    setAccessibleDescription(QStringLiteral("Presentación"));
    SetMovible(false);
    AplicarDiseno(Diseno, this);

    auto* image1 = new QLabel(this);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setGeometry(twips::ARect(Image1Left, Image1Top, Image1Width, Image1Height));
    image1->setScaledContents(true);
    image1->setPixmap(ImagenLogo());
    image1->setAccessibleName(QStringLiteral("Logotipo"));

    auto* salir = ControlDe<QPushButton>(this, "Command1");
    auto* continuar = ControlDe<QPushButton>(this, "Command2");
    connect(salir, &QPushButton::clicked, this, &Form2::Command1_Click);
    connect(continuar, &QPushButton::clicked, this, &Form2::Command2_Click);
    salir->setFocus();
}

void Form2::Command1_Click()
{
    // Ends at once: no window is asked to close, so no handler runs on the way out.
    QCoreApplication::exit(0);
}

void Form2::Command2_Click()
{
    hide();
    emit Form1Pedida();
}

void Form2::AntesDeMostrarse()
{
    if (YaColocada()) {
        move(PosicionInicial());
    }
}

void Form2::AlCambiarEscala()
{
    ReaplicarDiseno(Diseno, this);
    ControlDe<QLabel>(this, "Image1")
        ->setGeometry(twips::ARect(Image1Left, Image1Top, Image1Width, Image1Height));
}

void Form2::moveEvent(QMoveEvent* event)
{
    Ventana::moveEvent(event);
    // Where the window system lets a move through, put the window back once;
    // if the system insists, give way rather than fight it.
    if (devolviendo_) {
        devolviendo_ = false;
        return;
    }
    if (YaColocada() && isVisible() && event->spontaneous() && pos() != PosicionInicial()) {
        devolviendo_ = true;
        move(PosicionInicial());
    }
}

} // namespace ui
