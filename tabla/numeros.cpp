// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tabla/numeros.h"

#include <array>
#include <charconv>
#include <stdexcept>

namespace tabla {

namespace {

// Fixed notation of the smallest subnormal double takes 327 characters with
// its sign; 400 hold every double and float.
template <typename T> std::string TextoFijo(T valor)
{
    std::array<char, 400> texto{};
    const auto [fin, error] =
        std::to_chars(texto.data(), texto.data() + texto.size(), valor, std::chars_format::fixed);
    if (error != std::errc{}) {
        throw std::logic_error("to_chars no pudo escribir un número");
    }
    return std::string(texto.data(), fin);
}

} // namespace

std::string TextoDecimal(double valor)
{
    return TextoFijo(valor);
}

std::string TextoDecimal(float valor)
{
    return TextoFijo(valor);
}

} // namespace tabla
