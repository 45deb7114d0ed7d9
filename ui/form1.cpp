// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/form1.h"

#include "ui/anuncios.h"
#include "ui/barra.h"
#include "ui/cuadroimagen.h"
#include "ui/diseno.h"
#include "ui/linea.h"
#include "ui/recursos.h"
#include "ui/temporizador.h"
#include "ui/textos.h"
#include "ui/twips.h"
#include "ui/web.h"

#include "sim/medidas.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

#include <cmath>
#include <utility>

namespace ui {

namespace {

constexpr const char* Arial = "Arial Unicode MS";
constexpr const char* ArialVertical = "@Arial Unicode MS";
constexpr Qt::Alignment Centrado = Qt::AlignHCenter | Qt::AlignTop;
constexpr Qt::Alignment Izquierda = Qt::AlignLeft | Qt::AlignTop;

// clang-format off
const Control Diseno[] = {
//   name        kind            caption                        left   top  width height font          pt     tab
    {"Command3", Clase::Boton,   "Detener Movimiento",          3600, 6000, 2175,  735, ArialVertical, 12,    16},
    {"Text6",    Clase::Texto,   "",                            3960, 4320, 1815,  375, Arial,          9.75, 13, Izquierda, "Label5"},
    {"Text5",    Clase::Texto,   "",                            3960, 5040, 1815,  375, Arial,          9.75, 12, Izquierda, "Label6"},
    {"Text4",    Clase::Texto,   "",                            3960, 3600, 1815,  375, Arial,          9.75,  9, Izquierda, "Label4"},
    {"Text3",    Clase::Texto,   "",                            3960, 2760, 1815,  375, Arial,          9.75,  8, Izquierda, "Label3"},
    {"Text2",    Clase::Texto,   "",                            3960, 2040, 1815,  375, Arial,          9.75,  7, Izquierda, "Label2"},
    {"HScroll1", Clase::Barra,   "",                             840, 1440, 1935,  375, nullptr,        0,     4, Izquierda, "Label1"},
    {"Text1",    Clase::Texto,   "",                            3960, 1440, 1815,  375, Arial,          9.75,  3, Izquierda, "Label1"},
    {"Command1", Clase::Boton,   "Iniciar Movimiento",           600, 6000, 2055,  735, ArialVertical, 12,     2},
    {"Command2", Clase::Boton,   "Regresar",                    1560, 7080, 3255,  735, Arial,         14.25,  1},
    {"Label6",   Clase::Etiqueta, "Tiempo Teórico",              360, 5040, 2655,  615, Arial,         14.25, 15, Izquierda},
    {"Label5",   Clase::Etiqueta, "Rapidez de Rebote",           360, 4320, 3255,  495, Arial,         14.25, 14, Izquierda},
    {"Label4",   Clase::Etiqueta, "Rapidez de Llegada",          360, 3480, 3255,  495, Arial,         14.25, 11, Izquierda},
    {"Label3",   Clase::Etiqueta, "Altura Máxima",               360, 2760, 2295,  495, Arial,         14.25, 10, Izquierda},
    {"Label2",   Clase::Etiqueta, "Tiempo Total",                360, 2040, 2295,  495, Arial,         14.25,  6, Izquierda},
    {"Label1",   Clase::Etiqueta, "Coeficiente de Restitución",  960,  720, 3975,  495, Arial,         14.25,  5, Centrado},
};
// clang-format on

// The ball picture box: its left never changes, its top is the run's.
constexpr double PelotaLeft = 8160;
constexpr float PelotaTop = 1713;

// The floor mark.
constexpr QPointF Line1Desde{6480, 7375};
constexpr QPointF Line1Hasta{10320, 7375};
constexpr int Line1BorderWidth = 5; // pixels

// Where Load draws its dashed line, as fractions of W and H.
constexpr double LineaDesdeW = 0.5;
constexpr double LineaHastaW = 0.8;
constexpr double LineaNivelH = 0.8;

constexpr int IntervaloTimer1 = 1; // ms; Timer1 fires every Temporizador::Periodo

} // namespace

Form1::Form1() : Ventana(sim::medidas::AnchoCliente, sim::medidas::AltoCliente)
{
    setObjectName(QStringLiteral("Form1"));
    // The floor mark is a control of the layout, so a child widget; the dashed
    // line is drawn by Load on the window's own surface, so the window paints it.
    line1_ = new Linea(Line1Desde, Line1Hasta, Line1BorderWidth, this);
    AplicarDiseno(Diseno, this);

    command1_ = ControlDe<QPushButton>(this, "Command1");
    command2_ = ControlDe<QPushButton>(this, "Command2");
    command3_ = ControlDe<QPushButton>(this, "Command3");
    text1_ = ControlDe<QLineEdit>(this, "Text1");
    text2_ = ControlDe<QLineEdit>(this, "Text2");
    text3_ = ControlDe<QLineEdit>(this, "Text3");
    text4_ = ControlDe<QLineEdit>(this, "Text4");
    text5_ = ControlDe<QLineEdit>(this, "Text5");
    text6_ = ControlDe<QLineEdit>(this, "Text6");
    for (QLineEdit* lectura : {text1_, text2_, text3_, text4_, text5_, text6_}) {
        new AnuncioMesurado(lectura);
        // Digits, separators and "Tiempo Infinito" need no shaping: a step draws faster.
        QFont fuente = lectura->font();
        fuente.setStyleStrategy(
            QFont::StyleStrategy(fuente.styleStrategy() | QFont::PreferNoShaping));
        lectura->setFont(fuente);
    }
    hscroll1_ = ControlDe<QScrollBar>(this, "HScroll1");
    hscroll1_->setRange(0, 110);
    hscroll1_->setSingleStep(1);
    hscroll1_->setPageStep(2);
    // What a screen reader says beyond the screen: the coefficient rather
    // than the bar's position, the read-outs' units, what the window is.
    ControlDe<Barra>(this, "HScroll1")->SetMedida(&sim::CoeficienteDeBarra);
    for (auto [lectura, unidad] : {std::pair{text2_, "segundos"},
                                   {text3_, "metros"},
                                   {text4_, "metros por segundo"},
                                   {text5_, "segundos"},
                                   {text6_, "metros por segundo"}}) {
        lectura->setAccessibleDescription(QString::fromUtf8(unidad));
    }
    setAccessibleDescription(QStringLiteral("Simulación del rebote"));
    aviso_ = new Aviso(this);
    // A dragged thumb changes the value when it is released, not while it moves.
    hscroll1_->setTracking(false);

    pelota_ = new CuadroImagen(ImagenPelota(), PelotaLeft, PelotaTop, this);
    pelota_->setObjectName(QStringLiteral("Pelota"));
    // The ball paints what it covers, so a step repaints only the strip it leaves.
    pelota_->SetFondo([this](QPainter& pintor, const QRect& zona) {
        PintarLineaPunteada(pintor, zona);
        line1_->PintarEnPadre(pintor, zona);
    });
    pelota_->setAccessibleName(QStringLiteral("Pelota"));
    pelota_->setCursor(QCursor(ImagenIcono()));
    timer1_ = new Temporizador(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    // In a page the run steps at the display's frames, every step that is due
    // at each: the window is painted once a frame, not at every step.
    timer1_->SetCuadros(web::Cuadros());

    connect(hscroll1_, &QScrollBar::valueChanged, this, &Form1::HScroll1_Change);
    connect(command1_, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(command2_, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(command3_, &QPushButton::clicked, this, &Form1::Command3_Click);
    connect(timer1_, &Temporizador::Timer, this, &Form1::Timer1_Timer);
}

void Form1::AntesDeMostrarse()
{
    if (!cargada_) {
        cargada_ = true;
        Form1_Load();
    }
}

void Form1::Form1_Load()
{
    text1_->setText(TextoNumero(sim::CoeficienteDeBarra(hscroll1_->value())));
    text3_->setText(TextoLectura(sim::AlturaDeSalida));
    UbicarLineaPunteada();
    update();
    command3_->setEnabled(false);
}

void Form1::UbicarLineaPunteada()
{
    const float w = W();
    const float h = H();
    const auto desdeX = static_cast<float>(LineaDesdeW * w);
    const auto hastaX = static_cast<float>(LineaHastaW * w);
    const auto nivel = static_cast<float>(LineaNivelH * h);
    lineaPunteada_ =
        QLineF(twips::APointF(QPointF(desdeX, nivel)), twips::APointF(QPointF(hastaX, nivel)));
}

void Form1::AlCambiarEscala()
{
    ReaplicarDiseno(Diseno, this);
    line1_->Reubicar();
    pelota_->Reubicar();
    if (cargada_) {
        UbicarLineaPunteada();
    }
    update();
}

void Form1::Form1_Unload(int& /*cancel*/)
{
    timer1_->SetEnabled(false);
}

void Form1::HScroll1_Change()
{
    text1_->setText(TextoNumero(sim::CoeficienteDeBarra(hscroll1_->value())));
}

void Form1::Command1_Click()
{
    const bool conFoco = focusWidget() == command1_;
    timer1_->SetEnabled(true);
    timer1_->SetInterval(IntervaloTimer1);
    const sim::ResultadoInicio inicio = sim::IniciarMovimiento(estado_, hscroll1_->value(), H());
    barraDeCorrida_ = hscroll1_->value();
    pasosDados_ = 0;
    pelota_->SetTop(inicio.TopInicial);
    text4_->clear();
    text6_->clear();
    text5_->setText(inicio.TiempoInfinito ? QStringLiteral("Tiempo Infinito")
                                          : TextoLectura(estado_.TiempoTeorico));
    hscroll1_->setEnabled(false);
    command1_->setEnabled(false);
    command3_->setEnabled(true);
    PasarFoco(conFoco, command3_);
    text3_->setText(TextoLectura(sim::AlturaDeSalida));
}

void Form1::Command2_Click()
{
    DetenerMovimiento();
    hide();
    emit Form2Pedida();
}

void Form1::Command3_Click()
{
    DetenerMovimiento();
}

void Form1::Timer1_Timer()
{
    // A late event takes every step that is due, each the same step of
    // 0.01 s with its own end rules, so the run goes exactly as with punctual
    // events; the screen shows where the last of them left it.
    if (DarPasos(timer1_->PeriodosVencidos())) {
        AnunciarFin();
    }
}

void Form1::Reanudar(int barraDeCorrida, int pasos, bool sigue)
{
    hscroll1_->setValue(barraDeCorrida);
    Command1_Click();
    // The same steps as the run took, all at once: the same state, exactly.
    DarPasos(pasos);
    if (!sigue && timer1_->Dispara()) {
        DetenerMovimiento();
    }
}

bool Form1::DarPasos(int pasos)
{
    const float h = H();
    float top = pelota_->Top();
    sim::ResultadoPaso movida; // the last step that moved the ball
    bool rebote = false;
    bool detener = false;
    for (int i = 0; i < pasos && !detener; ++i) {
        const sim::ResultadoPaso paso = sim::AvanzarPaso(estado_, top, h);
        if (paso.Movida) {
            movida = paso;
            top = paso.TopPelota; // what the ball would report, had it been placed
        }
        rebote = rebote || paso.Rebote;
        detener = paso.Detener;
        ++pasosDados_;
    }
    if (movida.Movida) {
        text2_->setText(TextoLectura(movida.TiempoMostrado));
        pelota_->SetTop(movida.TopPelota);
    }
    if (rebote) {
        // Only an impact writes these three, so they are the last impact's.
        text3_->setText(TextoLectura(estado_.AlturaMaxima));
        text4_->setText(TextoLectura(std::fabs(estado_.VelocidadLlegada)));
        text6_->setText(TextoLectura(std::fabs(estado_.VelocidadInicial)));
    }
    if (detener) {
        DetenerMovimiento();
    }
    return detener;
}

void Form1::AnunciarFin()
{
    aviso_->Anunciar(
        QStringLiteral("Movimiento terminado: tiempo total %1 segundos").arg(text2_->text()));
}

void Form1::DetenerMovimiento()
{
    const bool conFoco = focusWidget() == command3_;
    hscroll1_->setEnabled(true);
    command1_->setEnabled(true);
    command3_->setEnabled(false);
    timer1_->SetEnabled(false);
    PasarFoco(conFoco, command1_);
}

void Form1::PasarFoco(bool conFoco, QWidget* boton)
{
    // A button that becomes disabled hands its focus to the next control in
    // the tab order; the button that takes over its role should have it.
    if (conFoco) {
        boton->setFocus(Qt::OtherFocusReason);
    }
}

void Form1::paintEvent(QPaintEvent* event)
{
    if (CruzaLaLineaPunteada(event->rect())) {
        QPainter pintor(this);
        PintarLineaPunteada(pintor, event->rect());
    }
}

bool Form1::CruzaLaLineaPunteada(const QRect& zona) const
{
    const QRectF alrededor =
        QRectF(lineaPunteada_.p1(), lineaPunteada_.p2()).adjusted(-1, -1, 1, 1);
    return !lineaPunteada_.isNull() && zona.intersects(alrededor.toAlignedRect());
}

void Form1::PintarLineaPunteada(QPainter& pintor, const QRect& zona) const
{
    // Most repaints are the moving ball's; only those across the line draw it.
    if (!CruzaLaLineaPunteada(zona)) {
        return;
    }
    pintor.setPen(QPen(Qt::black, 0, Qt::DashLine));
    pintor.drawLine(lineaPunteada_);
}

void Form1::closeEvent(QCloseEvent* event)
{
    // The handler leaves the cancel flag as it is: the unload always goes ahead.
    int cancel = 0;
    Form1_Unload(cancel);
    event->accept();
    emit Descargada();
}

} // namespace ui
