// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tabla/citado.h"

#include <cstdint>

namespace tabla {

namespace {

// The length of the well-formed UTF-8 sequence at the start of texto, 0 when
// it does not start with one (a stray, overlong or surrogate encoding).
size_t LargoUtf8(std::string_view texto)
{
    const auto byte = [&](size_t i) { return static_cast<std::uint8_t>(texto[i]); };
    const std::uint8_t primero = byte(0);
    if (primero < 0x80) {
        return 1;
    }
    size_t largo = 0;
    char32_t punto = 0;
    // The lead bytes c0, c1 and f5 to ff fall through to 0: the first two could only begin
    // overlong forms, the rest lie beyond U+10FFFF or begin nothing.
    if (primero >= 0xc2 && primero <= 0xdf) {
        largo = 2;
        punto = primero & 0x1f;
    } else if (primero >= 0xe0 && primero <= 0xef) {
        largo = 3;
        punto = primero & 0x0f;
    } else if (primero >= 0xf0 && primero <= 0xf4) {
        largo = 4;
        punto = primero & 0x07;
    } else {
        return 0;
    }
    // Must come before the loop, which reads largo bytes: a sequence cut off by the end of texto
    // counts as malformed.
    if (texto.size() < largo) {
        return 0;
    }
    for (size_t i = 1; i < largo; ++i) {
        if ((byte(i) & 0xc0) != 0x80) {
            return 0;
        }
        // Each continuation byte adds six bits: e2 82 ac gives 0x2, then 0x82, then 0x20ac.
        punto = (punto << 6) | (byte(i) & 0x3f);
    }
    // Overlong forms pass the loop and show only in the value: e0 80 af decodes to 0x2f, which one
    // byte can hold.
    const bool corto = (largo == 3 && punto < 0x800) || (largo == 4 && punto < 0x10000);
    const bool sustituto = punto >= 0xd800 && punto <= 0xdfff;
    if (corto || sustituto || punto > 0x10ffff) {
        return 0;
    }
    return largo;
}

// Expects one whole character that LargoUtf8 accepted, so caracter is never empty.
bool EsControl(std::string_view caracter)
{
    const auto primero = static_cast<std::uint8_t>(caracter[0]);
    if (caracter.size() == 1) {
        return primero < 0x20 || primero == 0x7f;
    }
    // U+0080 to U+009F, which some terminals obey like the escape byte.
    return caracter.size() == 2 && primero == 0xc2 && static_cast<std::uint8_t>(caracter[1]) < 0xa0;
}

void AnadirEscapado(std::string& destino, std::string_view bytes)
{
    constexpr char Cifras[] = "0123456789abcdef";
    for (const char c : bytes) {
        // Unsigned, so that b >> 4 stays within 0 to 15 as an index into Cifras.
        const auto b = static_cast<std::uint8_t>(c);
        destino += "\\x";
        destino += Cifras[b >> 4];
        destino += Cifras[b & 0x0f];
    }
}

} // namespace

std::string Citado(std::string_view texto)
{
    std::string citado = "«";
    while (!texto.empty()) {
        const size_t largo = LargoUtf8(texto);
        // A malformed start gives up a single byte and decoding resumes at the next, so "\xe2A"
        // keeps its A. At least one byte goes each round, which ends the loop.
        const std::string_view caracter = texto.substr(0, largo == 0 ? 1 : largo);
        if (largo == 0 || EsControl(caracter)) {
            AnadirEscapado(citado, caracter);
        } else {
            citado += caracter;
        }
        texto.remove_prefix(caracter.size());
    }
    citado += "»";
    return citado;
}

} // namespace tabla
