// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's two number texts, with the separators of the user's regional
// settings and the digits 0 to 9 in every region.

#include <QLocale>
#include <QString>

namespace ui {

// The read-out pattern "#,##0.00": at least one integer digit, every three
// integer digits grouped, exactly two decimals (1000 -> "1,000.00").
QString TextoLectura(double valor, const QLocale& region = QLocale::system());

// The plain number text: the shortest decimal that reads back as the same
// double, without exponent or grouping (0.07, 0.5, 1, 1.1).
QString TextoNumero(double valor, const QLocale& region = QLocale::system());

} // namespace ui
