// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace tabla {

constexpr int BarraMaxima = 110;           // the scroll value of e = 1.10
constexpr int PasosMaxPorDefecto = 100000; // cut for a run that does not end by itself
constexpr int PasosMaxLimite = 1000000;    // 10 000 s of simulated time

enum class Accion { Tabla, Ayuda, Version };

// What the command line asks for.
struct Opciones {
    Accion accion = Accion::Tabla;
    int barra = 0;                     // scroll value n, 0 to 110: the coefficient is n / 100
    int pasosMax = PasosMaxPorDefecto; // steps after which a run that has not ended is cut
    bool pasos = false;                // one row per moving step instead of one per impact
    std::string svg;                   // the plot's file, "-" for standard output, empty for none
};

// Why a command line was refused: a message in Spanish for the user.
struct ErrorDeLectura {
    std::string mensaje;
};

template <typename T> using Leido = std::variant<T, ErrorDeLectura>;

// Reads the arguments after the program's name. --help and --version end the
// reading as soon as they are met.
Leido<Opciones> LeerOpciones(std::span<const std::string_view> argumentos);

// Reads a coefficient written with a point or a comma and at most two decimals
// ("0.57", "0,57", "1", ".5") as the scroll value n, 0 to 110, exactly.
Leido<int> LeerCoeficiente(std::string_view texto);

// Reads a whole number of steps from 1 to PasosMaxLimite.
Leido<int> LeerPasosMax(std::string_view texto);

// The text of --help.
std::string TextoDeAyuda();

} // namespace tabla
