// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/textos.h"

namespace ui {

QString TextoLectura(double valor, const QLocale& region)
{
    // Qt's own grouping is unusable here (Spanish locales leave four-digit
    // numbers ungrouped), so format in the C locale and group by hand.
    const QString c = QString::number(valor, 'f', 2);
    const bool negativo = c.startsWith(u'-');
    const qsizetype punto = c.indexOf(u'.');
    const QString enteros = c.mid(negativo ? 1 : 0, punto - (negativo ? 1 : 0));

    QString texto;
    for (qsizetype i = 0; i < enteros.size(); ++i) {
        if (i > 0 && (enteros.size() - i) % 3 == 0) {
            texto += region.groupSeparator();
        }
        texto += enteros[i];
    }
    texto += region.decimalPoint() + c.mid(punto + 1);
    return negativo ? region.negativeSign() + texto : texto;
}

QString TextoNumero(double valor, const QLocale& region)
{
    // In the read-outs' digits, 0 to 9 in every region, with the region's
    // separators: a region with digits of its own (Arabic-Indic) would
    // otherwise show two digit systems side by side.
    QString texto = QString::number(valor, 'f', QLocale::FloatingPointShortest);
    texto.replace(u'.', region.decimalPoint());
    if (texto.startsWith(u'-')) {
        texto.replace(0, 1, region.negativeSign());
    }
    return texto;
}

} // namespace ui
