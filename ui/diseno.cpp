// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/diseno.h"

#include "ui/barra.h"
#include "ui/boton.h"
#include "ui/estilo.h"
#include "ui/textos.h"
#include "ui/twips.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <vector>

namespace ui {

namespace {

QWidget* Crear(const Control& c, QWidget* ventana)
{
    const QString texto = QString::fromUtf8(c.texto);
    switch (c.clase) {
    case Clase::Boton:
        return new Boton(texto, ventana);
    case Clase::Texto: {
        auto* caja = new QLineEdit(texto, ventana);
        // The window writes its boxes and never reads them: read-only, they
        // always show what it wrote, and can still be selected and copied.
        caja->setReadOnly(true);
        caja->setStyle(EstiloLecturas::Instancia());
        return caja;
    }
    case Clase::Barra:
        return new Barra(ventana);
    case Clase::Etiqueta: {
        auto* etiqueta = new QLabel(texto, ventana);
        etiqueta->setWordWrap(true);
        etiqueta->setAlignment(c.alineacion);
        etiqueta->setFocusPolicy(Qt::NoFocus);
        return etiqueta;
    }
    }
    return nullptr;
}

bool DibujaTodo(const QFont& fuente, const QString& texto)
{
    const QFontMetrics medidas(fuente);
    const auto puntos = texto.toUcs4();
    // Marks of direction such as the one before an Arabic minus are drawn as
    // nothing, by any face.
    return std::all_of(puntos.begin(), puntos.end(), [&](char32_t p) {
        return QChar::category(p) == QChar::Other_Format || medidas.inFontUcs4(p);
    });
}

// A read-out's digits and separators are the user's region's. The toolkit
// looks for a missing character only in faces of the same style, and some
// (the Arabic decimal separator) exist only in upright faces: there the
// read-outs are drawn upright rather than with empty boxes.
void DibujableConSeparadores(QFont& fuente)
{
    // Every character a read-out can show in this region: all ten digits,
    // the sign, the group and decimal separators.
    const QString caracteres = TextoLectura(-9876543210.5) + TextoNumero(-0.123456789);
    if (DibujaTodo(fuente, caracteres)) {
        return;
    }
    QFont recta = fuente;
    recta.setItalic(false);
    if (DibujaTodo(recta, caracteres)) {
        fuente = recta;
    }
}

void AplicarFuente(const Control& c, QWidget* w)
{
    if (c.fuente == nullptr) {
        return;
    }
    QFont fuente(QString::fromUtf8(c.fuente));
    fuente.setPointSizeF(twips::Puntos(c.puntos));
    fuente.setBold(true);
    fuente.setItalic(true);
    // DejaVu Sans, the last stand-in, is a fifth wider than the layout's font:
    // narrowed, the captions fit their boxes as laid out.
    if (QFontInfo(fuente).family() == QLatin1String("DejaVu Sans")) {
        fuente.setStretch(QFont::SemiCondensed);
    }
    if (c.clase == Clase::Texto) {
        DibujableConSeparadores(fuente);
    }
    w->setFont(fuente);
}

void AplicarColor(const Control& c, QWidget* w)
{
    if (!c.color.isValid()) {
        return;
    }
    QPalette paleta = w->palette();
    paleta.setColor(QPalette::WindowText, c.color);
    w->setPalette(paleta);
}

} // namespace

void AplicarDiseno(std::span<const Control> controles, QWidget* ventana)
{
    std::vector<std::pair<int, QWidget*>> orden;
    for (const Control& c : controles) {
        QWidget* w = Crear(c, ventana);
        Comprobar(w != nullptr, "no se pudo crear un control de la ventana");
        w->setObjectName(QString::fromLatin1(c.nombre));
        w->setGeometry(twips::ARect(c.left, c.top, c.width, c.height));
        AplicarFuente(c, w);
        AplicarColor(c, w);
        if (c.tab >= 0 && w->focusPolicy() != Qt::NoFocus) {
            orden.emplace_back(c.tab, w);
            // Kept for the page's accessible copy, which lists the controls in this order.
            w->setProperty("ordenDeTab", c.tab);
        }
    }
    for (const Control& c : controles) {
        if (c.nombradoPor != nullptr) {
            const auto* etiqueta = ControlDe<QLabel>(ventana, c.nombradoPor);
            ControlDe<QWidget>(ventana, c.nombre)->setAccessibleName(etiqueta->text());
        } else if (c.clase == Clase::Boton) {
            ControlDe<QWidget>(ventana, c.nombre)->setAccessibleName(QString::fromUtf8(c.texto));
        }
    }
    std::sort(orden.begin(), orden.end());
    for (size_t i = 1; i < orden.size(); ++i) {
        QWidget::setTabOrder(orden[i - 1].second, orden[i].second);
    }
}

void ReaplicarDiseno(std::span<const Control> controles, QWidget* ventana)
{
    for (const Control& c : controles) {
        auto* w = ControlDe<QWidget>(ventana, c.nombre);
        w->setGeometry(twips::ARect(c.left, c.top, c.width, c.height));
        if (c.fuente != nullptr) {
            QFont fuente = w->font();
            fuente.setPointSizeF(twips::Puntos(c.puntos));
            w->setFont(fuente);
        }
    }
}

} // namespace ui
