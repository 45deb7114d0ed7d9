// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tabla/grafico.h"

#include "tabla/corrida.h"
#include "tabla/numeros.h"

#include <QBuffer>
#include <QFont>
#include <QLocale>
#include <QPainter>
#include <QPolygonF>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace tabla {

const bool DibujaGraficos = true;

namespace {

// The page is A4 landscape; at 254 dpi one unit is a tenth of a millimetre,
// and font point sizes come out true when the page is printed.
constexpr int AnchoPagina = 2970;
constexpr int AltoPagina = 2100;
constexpr int Resolucion = 254;
const QRectF Area(QPointF(300, 330), QPointF(2860, 1820)); // the plot inside the axes

constexpr double PuntosTitulo = 16;
constexpr double PuntosSubtitulo = 12;
constexpr double PuntosEje = 13;
constexpr double PuntosMarcas = 11;
constexpr double RadioRebote = 10;

const QColor ColorCurva(0x1f, 0x4e, 0x9a);
const QColor ColorRebote(0xc0, 0x1c, 0x28);
const QColor ColorTeorico(0x26, 0x6b, 0x2e);
const QColor ColorRejilla(0xd8, 0xd8, 0xd8);
const QColor ColorSuelo(0x70, 0x70, 0x70);

// One axis: its range, the distance between ticks and the decimals they show.
struct Escala {
    double minimo;
    double maximo;
    double paso;
    int decimales;

    double Fraccion(double valor) const { return (valor - minimo) / (maximo - minimo); }
};

// A tick distance of 1, 2 or 5 times a power of ten that gives at most
// marcasMax ticks over rango.
double PasoRedondo(double rango, int marcasMax)
{
    const double bruto = rango / marcasMax;
    const double potencia = std::pow(10.0, std::floor(std::log10(bruto)));
    for (const double multiplo : {1.0, 2.0, 5.0}) {
        if (multiplo * potencia >= bruto) {
            return multiplo * potencia;
        }
    }
    return 10 * potencia;
}

// The axis ends at the next tick at or above maximo and starts margen of its
// length below minimo, so that the floor stands clear of the frame.
Escala EscalaDe(double minimo, double maximo, int marcasMax, double margen)
{
    const double paso = PasoRedondo(maximo - minimo, marcasMax);
    const double tope = std::ceil(maximo / paso - 1e-9) * paso;
    const int decimales = std::max(0, -static_cast<int>(std::floor(std::log10(paso) + 1e-9)));
    return {minimo - margen * (tope - minimo), tope, paso, decimales};
}

std::vector<double> Marcas(const Escala& e)
{
    std::vector<double> marcas;
    const auto primera = static_cast<long>(std::ceil(e.minimo / e.paso - 1e-9));
    const auto ultima = static_cast<long>(std::floor(e.maximo / e.paso + 1e-9));
    for (long k = primera; k <= ultima; ++k) {
        marcas.push_back(static_cast<double>(k) * e.paso);
    }
    return marcas;
}

struct Ejes {
    Escala tiempo;
    Escala altura;

    QPointF Punto(double t, double h) const
    {
        return {Area.left() + tiempo.Fraccion(t) * Area.width(),
                Area.bottom() - altura.Fraccion(h) * Area.height()};
    }
};

Ejes EjesDe(const Corrida& corrida)
{
    double fin = corrida.pasos.empty() ? 0 : corrida.pasos.back().tiempo;
    if (!corrida.tiempoInfinito) {
        fin = std::max(fin, corrida.tiempoTeorico);
    }
    double bajo = 0;
    double alto = 0;
    for (const PasoMovido& p : corrida.pasos) {
        bajo = std::min(bajo, p.altura);
        alto = std::max(alto, p.altura);
    }
    // The sampled heights at the impacts dip a little below the floor.
    return {EscalaDe(0, fin > 0 ? fin : 1, 12, 0), EscalaDe(bajo, alto > 0 ? alto : 1, 8, 0.025)};
}

QFont Fuente(double puntos, bool negrita = false)
{
    // Arial by name, so a viewer anywhere finds it; fontconfig lays it out
    // here with Liberation Sans, which has the same metrics.
    QFont fuente(QStringLiteral("Arial"));
    fuente.setPointSizeF(puntos);
    fuente.setBold(negrita);
    return fuente;
}

// The system locale's decimal point, without group separators, and the
// digits 0 to 9, as the table and the program's read-outs have them: ticks
// and times read 1000 and 401,84 in Spain, 401٫84 in Egypt.
QString ConSeparador(QString texto)
{
    const QLocale regional = QLocale::system();
    texto.replace(QLatin1Char('.'), regional.decimalPoint());
    if (texto.startsWith(QLatin1Char('-'))) {
        texto.replace(0, 1, regional.negativeSign());
    }
    return texto;
}

QString Numero(double valor, int decimales)
{
    return ConSeparador(QString::number(valor, 'f', decimales));
}

// The coefficient as the shortest decimal, with the locale's decimal point.
QString TextoCoeficiente(double coeficiente)
{
    return ConSeparador(QString::fromStdString(TextoDecimal(coeficiente)));
}

void DibujarRejilla(QPainter& p, const Ejes& ejes)
{
    p.setPen(QPen(ColorRejilla, 2));
    for (const double t : Marcas(ejes.tiempo)) {
        p.drawLine(ejes.Punto(t, ejes.altura.minimo), ejes.Punto(t, ejes.altura.maximo));
    }
    for (const double h : Marcas(ejes.altura)) {
        p.drawLine(ejes.Punto(0, h), ejes.Punto(ejes.tiempo.maximo, h));
    }
}

void DibujarEjes(QPainter& p, const Ejes& ejes)
{
    p.setPen(QPen(Qt::black, 3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(Area);
    constexpr double Largo = 18;
    constexpr double Hueco = 14;
    p.setFont(Fuente(PuntosMarcas));
    for (const double t : Marcas(ejes.tiempo)) {
        const QPointF abajo(ejes.Punto(t, 0).x(), Area.bottom());
        p.drawLine(abajo, abajo + QPointF(0, Largo));
        const QRectF caja(abajo.x() - 150, abajo.y() + Largo + Hueco, 300, 60);
        p.drawText(caja, Qt::AlignHCenter | Qt::AlignTop, Numero(t, ejes.tiempo.decimales));
    }
    for (const double h : Marcas(ejes.altura)) {
        const QPointF izquierda(Area.left(), ejes.Punto(0, h).y());
        p.drawLine(izquierda, izquierda - QPointF(Largo, 0));
        const QRectF caja(izquierda.x() - Largo - Hueco - 300, izquierda.y() - 40, 300, 80);
        p.drawText(caja, Qt::AlignRight | Qt::AlignVCenter, Numero(h, ejes.altura.decimales));
    }
    p.setFont(Fuente(PuntosEje));
    p.drawText(QRectF(Area.left(), Area.bottom() + 110, Area.width(), 80), Qt::AlignCenter,
               QStringLiteral("Tiempo (s)"));
    p.save();
    p.translate(Area.left() - 160, Area.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-Area.height() / 2, -40, Area.height(), 80), Qt::AlignCenter,
               QStringLiteral("Altura (m)"));
    p.restore();
}

void DibujarSuelo(QPainter& p, const Ejes& ejes)
{
    p.setPen(QPen(ColorSuelo, 4));
    p.drawLine(ejes.Punto(0, 0), ejes.Punto(ejes.tiempo.maximo, 0));
}

// Of the points in one column of device pixels (a tenth of a millimetre) only
// the first, the lowest, the highest and the last, in their order, change
// what the line covers: the curve keeps its look exactly, and a run of any
// length gives at most four points per column.
QPolygonF PorColumnas(const QPolygonF& curva)
{
    QPolygonF reducida;
    for (qsizetype i = 0; i < curva.size();) {
        const double columna = std::floor(curva[i].x());
        qsizetype fin = i;
        qsizetype bajo = i;
        qsizetype alto = i;
        for (; fin < curva.size() && std::floor(curva[fin].x()) == columna; ++fin) {
            bajo = curva[fin].y() > curva[bajo].y() ? fin : bajo;
            alto = curva[fin].y() < curva[alto].y() ? fin : alto;
        }
        for (const qsizetype k : {i, std::min(bajo, alto), std::max(bajo, alto), fin - 1}) {
            if (reducida.isEmpty() || reducida.back() != curva[k]) {
                reducida << curva[k];
            }
        }
        i = fin;
    }
    return reducida;
}

void DibujarCurva(QPainter& p, const Ejes& ejes, const Corrida& corrida)
{
    QPolygonF curva;
    curva.reserve(static_cast<qsizetype>(corrida.pasos.size()));
    for (const PasoMovido& paso : corrida.pasos) {
        curva << ejes.Punto(paso.tiempo, paso.altura);
    }
    curva = PorColumnas(curva);
    QPen pluma(ColorCurva, 4);
    pluma.setJoinStyle(Qt::RoundJoin);
    p.setPen(pluma);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(curva);
}

void DibujarRebotes(QPainter& p, const Ejes& ejes, const Corrida& corrida)
{
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(ColorRebote);
    for (const ImpactoMostrado& i : corrida.impactos) {
        p.drawEllipse(ejes.Punto(i.tiempo, i.altura), RadioRebote, RadioRebote);
    }
}

void DibujarTiempoTeorico(QPainter& p, const Ejes& ejes, const Corrida& corrida)
{
    if (corrida.tiempoInfinito) {
        return;
    }
    const double t = corrida.tiempoTeorico;
    QPen pluma(ColorTeorico, 4, Qt::DashLine);
    p.setPen(pluma);
    p.drawLine(ejes.Punto(t, ejes.altura.minimo), ejes.Punto(t, ejes.altura.maximo));
    p.setFont(Fuente(PuntosMarcas));
    const QString texto = QStringLiteral("tiempo teórico: %1 s").arg(Numero(t, 2));
    const double x = ejes.Punto(t, 0).x();
    const QRectF caja(x - 1000 - 20, Area.top() + 20, 1000, 60);
    p.drawText(caja, Qt::AlignRight | Qt::AlignTop, texto);
}

QString Subtitulo(const Corrida& corrida)
{
    const auto rebotes = corrida.impactos.size();
    QString texto = QStringLiteral("Se suelta desde 20 m. ");
    if (rebotes == 0) {
        texto += QStringLiteral("Sin rebotes en los pasos simulados");
    } else if (rebotes == 1) {
        texto += QStringLiteral("El punto marca el único rebote");
    } else {
        texto += QStringLiteral("Los puntos marcan los %1 rebotes").arg(rebotes);
    }
    if (corrida.pasoFinal == 0) {
        texto += (corrida.pasosMax == 1 ? QStringLiteral("; la corrida no termina en %1 paso")
                                        : QStringLiteral("; la corrida no termina en %1 pasos"))
                     .arg(corrida.pasosMax);
    }
    return texto + QLatin1Char('.');
}

void DibujarTitulos(QPainter& p, const Corrida& corrida)
{
    p.setPen(Qt::black);
    p.setFont(Fuente(PuntosTitulo, true));
    p.drawText(QRectF(Area.left(), 90, Area.width(), 90), Qt::AlignCenter,
               QStringLiteral("Altura de la pelota frente al tiempo, e = %1")
                   .arg(TextoCoeficiente(corrida.coeficiente)));
    p.setFont(Fuente(PuntosSubtitulo));
    p.drawText(QRectF(Area.left(), 190, Area.width(), 70), Qt::AlignCenter, Subtitulo(corrida));
}

} // namespace

QByteArray GraficoSvg(const Corrida& corrida)
{
    QBuffer buffer;
    QSvgGenerator generador;
    generador.setOutputDevice(&buffer);
    generador.setSize(QSize(AnchoPagina, AltoPagina));
    generador.setViewBox(QRect(0, 0, AnchoPagina, AltoPagina));
    generador.setResolution(Resolucion);
    generador.setTitle(
        QStringLiteral("Quorvis: rebotes con e = %1").arg(TextoCoeficiente(corrida.coeficiente)));
    generador.setDescription(QStringLiteral("Altura (m) frente al tiempo (s) de la pelota"));

    const Ejes ejes = EjesDe(corrida);
    QPainter p;
    if (!p.begin(&generador)) {
        throw std::runtime_error("no se pudo empezar a dibujar el gráfico");
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(0, 0, AnchoPagina, AltoPagina), Qt::white);
    DibujarRejilla(p, ejes);
    DibujarEjes(p, ejes);
    DibujarSuelo(p, ejes);
    DibujarTiempoTeorico(p, ejes, corrida);
    DibujarCurva(p, ejes, corrida);
    DibujarRebotes(p, ejes, corrida);
    DibujarTitulos(p, corrida);
    p.end();
    return buffer.data();
}

} // namespace tabla
