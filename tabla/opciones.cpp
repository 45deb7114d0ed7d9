// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tabla/opciones.h"

#include "tabla/citado.h"
#include "tabla/grafico.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>

namespace tabla {

namespace {

// Turns the command line into an Opciones or into one message for the user, and builds the help
// text. LeerOpciones walks the arguments in order, finds each name in the Descripciones table,
// takes its value and hands both to Aplicar, which lets the public readers check the numbers. The
// first error ends the reading and is returned in place of the options. Rules that need the whole
// line, such as the missing coefficient, wait for Completas after the last argument. There is no
// shared mutable state, so every call starts afresh.
enum class Clave { Coeficiente, Pasos, PasosMax, Svg, Ayuda, Version };

struct Descripcion {
    Clave clave;
    std::string_view larga;
    std::string_view corta; // empty: none
    bool conValor;
};

// A new option needs its row here, its Clave, a case in Aplicar and its lines in TextoDeAyuda.
// conValor decides whether LeerOpciones takes a value for it or refuses one.
constexpr std::array Descripciones{
    Descripcion{Clave::Coeficiente, "--coeficiente", "-c", true},
    Descripcion{Clave::Pasos, "--pasos", "", false},
    Descripcion{Clave::PasosMax, "--pasos-max", "", true},
    Descripcion{Clave::Svg, "--svg", "", true},
    Descripcion{Clave::Ayuda, "--help", "-h", false},
    Descripcion{Clave::Version, "--version", "", false},
};

// Returns null for an unknown name. Otherwise the pointer goes into the constant table, so it
// stays valid for the whole program.
const Descripcion* Buscar(std::string_view nombre)
{
    // An absent short name is stored as empty text, so without the empty() test an empty argument
    // would match --pasos.
    const auto it = std::find_if(Descripciones.begin(), Descripciones.end(), [&](const auto& d) {
        return nombre == d.larga || (!d.corta.empty() && nombre == d.corta);
    });
    return it == Descripciones.end() ? nullptr : &*it;
}

ErrorDeLectura Error(std::string_view antes, std::string_view texto, std::string_view despues)
{
    std::string mensaje(antes);
    mensaje += Citado(texto);
    mensaje += despues;
    return {mensaje};
}

// True of empty text as well, so callers that need at least one digit test for that themselves.
bool SoloCifras(std::string_view texto)
{
    return std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Digit by digit, saturating at tope so that no length of text overflows;
// cifras holds only the digits 0 to 9.
int ValorSaturado(std::string_view cifras, int tope)
{
    int valor = 0;
    for (const char c : cifras) {
        // Clipping after each digit keeps valor at tope or below before the next multiplication.
        // With tope 2, "15" goes 1, then min(15, 2) = 2. The largest tope used here, 1000001,
        // leaves ten times itself plus 9 well within a 32-bit int.
        valor = std::min(valor * 10 + (c - '0'), tope);
    }
    return valor;
}

// Stores one option already known to be met for the first time; nullopt means success. On an error
// the field keeps its earlier value.
std::optional<ErrorDeLectura> Aplicar(Clave clave, std::string_view valor, Opciones& opciones)
{
    switch (clave) {
    case Clave::Coeficiente: {
        const Leido<int> barra = LeerCoeficiente(valor);
        if (const auto* error = std::get_if<ErrorDeLectura>(&barra)) {
            return *error;
        }
        opciones.barra = std::get<int>(barra);
        return std::nullopt;
    }
    case Clave::PasosMax: {
        const Leido<int> pasos = LeerPasosMax(valor);
        if (const auto* error = std::get_if<ErrorDeLectura>(&pasos)) {
            return *error;
        }
        opciones.pasosMax = std::get<int>(pasos);
        return std::nullopt;
    }
    case Clave::Svg:
        if (valor.empty()) {
            return ErrorDeLectura{"falta el nombre del archivo de --svg"};
        }
        // Copies the characters, so the Opciones returned does not depend on the argument views.
        opciones.svg = valor;
        return std::nullopt;
    case Clave::Pasos:
        opciones.pasos = true;
        return std::nullopt;
    // LeerOpciones returns before calling Aplicar for these two; they are listed so that the
    // switch names every Clave.
    case Clave::Ayuda:
    case Clave::Version:
        break;
    }
    return std::nullopt;
}

std::optional<ErrorDeLectura> Completas(const Opciones& opciones, const std::set<Clave>& vistas)
{
    // barra is 0 by default and 0 is also a valid coefficient, so only vistas can tell whether the
    // user gave one.
    if (!vistas.contains(Clave::Coeficiente)) {
        return ErrorDeLectura{"falta el coeficiente: indíquelo con --coeficiente E, de 0 a 1,10"};
    }
    if (opciones.pasos && opciones.svg == "-") {
        return ErrorDeLectura{
            "--pasos y --svg - no se pueden usar juntos: los dos escriben en la salida estándar"};
    }
    return std::nullopt;
}

} // namespace

Leido<Opciones> LeerOpciones(std::span<const std::string_view> argumentos)
{
    Opciones opciones;
    std::set<Clave> vistas;
    bool finDeOpciones = false; // after "--" nothing is an option
    for (size_t i = 0; i < argumentos.size(); ++i) {
        const std::string_view argumento = argumentos[i];
        if (!finDeOpciones && argumento == "--") {
            finDeOpciones = true;
            continue;
        }
        // No option takes positional arguments, so whatever follows "--" is refused, even a second
        // "--".
        if (finDeOpciones) {
            return Error("argumento inesperado: ", argumento, "");
        }
        // Only long names split at '=', and at the first one: "--svg=a=b" gives the value "a=b",
        // while "-c=0.57" is looked up whole and is unknown. With npos, substr below keeps the
        // whole argument.
        const size_t igual = argumento.starts_with("--") ? argumento.find('=') : argumento.npos;
        const Descripcion* d = Buscar(argumento.substr(0, igual));
        if (d == nullptr) {
            // A lone "-" counts as an unexpected argument, not as an option.
            const bool esOpcion = argumento.size() > 1 && argumento.starts_with('-');
            return Error(esOpcion ? "opción desconocida: " : "argumento inesperado: ", argumento,
                         "");
        }
        std::string_view valor;
        if (igual != argumento.npos) {
            if (!d->conValor) {
                return ErrorDeLectura{"la opción " + std::string(d->larga) + " no lleva valor"};
            }
            valor = argumento.substr(igual + 1);
        } else if (d->conValor) {
            if (i + 1 == argumentos.size()) {
                return ErrorDeLectura{"falta el valor de la opción " + std::string(argumento)};
            }
            // The next argument is taken whatever it looks like, so "-c -1" reaches
            // LeerCoeficiente as "-1" and "--svg -" works. The increment keeps the loop from
            // reading it again as an option.
            valor = argumentos[++i];
        }
        // Returning here skips Completas, so --help needs no coefficient. Errors in earlier
        // arguments have already been returned, and later arguments are not looked at.
        if (d->clave == Clave::Ayuda || d->clave == Clave::Version) {
            opciones.accion = d->clave == Clave::Ayuda ? Accion::Ayuda : Accion::Version;
            return opciones;
        }
        // The set holds the Clave and not the spelling, so "-c 0.5 --coeficiente 0.6" is also a
        // repetition.
        if (!vistas.insert(d->clave).second) {
            return ErrorDeLectura{"la opción " + std::string(d->larga) +
                                  " se indicó más de una vez"};
        }
        if (auto error = Aplicar(d->clave, valor, opciones)) {
            return *error;
        }
    }
    if (auto error = Completas(opciones, vistas)) {
        return *error;
    }
    return opciones;
}

// Works on the digits as integers, with no floating point, so no rounding can shift n. "0,57"
// splits into "0" and "57" and gives 0 * 100 + 57 = 57.
Leido<int> LeerCoeficiente(std::string_view texto)
{
    std::string_view resto = texto;
    const bool negativo = resto.starts_with('-');
    if (negativo) {
        resto.remove_prefix(1);
    }
    const size_t separador = resto.find_first_of(".,");
    const bool conSeparador = separador != resto.npos;
    const std::string_view entera = resto.substr(0, separador);
    const std::string_view decimales = conSeparador ? resto.substr(separador + 1) : "";
    // One side of the separator may be missing, but only the left: ".5" passes, while "1.", "."
    // and empty text are refused. A second separator, as in "1.2.3", lands in decimales and fails
    // SoloCifras.
    if (!SoloCifras(entera) || !SoloCifras(decimales) || (entera.empty() && decimales.empty()) ||
        (conSeparador && decimales.empty())) {
        return Error("el coeficiente ", texto, " no es un número; escríbalo como 0.57 o 0,57");
    }
    // Counts digits, not value: "0.570" is refused too.
    if (decimales.size() > 2) {
        return Error("el coeficiente ", texto,
                     " no es múltiplo de 0,01: admite como mucho dos decimales");
    }
    // Units saturate at 2: every larger whole part is out of range alike.
    std::string centesimas(decimales);
    // Pads on the right, so that "5" means 50 hundredths and a missing fraction means "00".
    centesimas.resize(2, '0');
    const int barra = ValorSaturado(entera, 2) * 100 + ValorSaturado(centesimas, 99);
    // "1.1" gives 110 and passes, "1.11" gives 111 and does not. The sign matters only for a
    // nonzero value, so "-0" reads as 0.
    if (barra > BarraMaxima || (negativo && barra != 0)) {
        return Error("el coeficiente ", texto, " está fuera del intervalo de 0 a 1,10");
    }
    return barra;
}

Leido<int> LeerPasosMax(std::string_view texto)
{
    const auto rechazo = [&] {
        return Error("--pasos-max necesita un número entero de 1 a 1000000; ", texto, " no lo es");
    };
    if (texto.empty() || !SoloCifras(texto)) {
        return rechazo();
    }
    // Saturating one above the limit keeps 1000000 distinct from anything larger: "10000000" stops
    // at 1000001 and is refused. Leading zeros do no harm: "007" is 7.
    const int pasos = ValorSaturado(texto, PasosMaxLimite + 1);
    if (pasos < 1 || pasos > PasosMaxLimite) {
        return rechazo();
    }
    return pasos;
}

std::string TextoDeAyuda()
{
    std::string texto = R"(Uso: quorvis-tabla --coeficiente E [opciones]

Corre el rebote de la pelota que se suelta desde 20 m, con los mismos números
que muestra la ventana de Quorvis, y escribe en la salida estándar una tabla
CSV con una fila por rebote:
  rebote,paso,tiempo_s,altura_maxima_m,rapidez_llegada_m_s,rapidez_rebote_m_s
En la salida de errores escribe un resumen: el tiempo teórico, el paso en el
que termina la corrida, el último tiempo mostrado y el número de rebotes.

Opciones:
  -c, --coeficiente E  coeficiente de restitución, de 0 a 1,10 en pasos de
                       0,01, con punto o con coma (0.57 o 0,57)
      --pasos          una fila por paso de 0,01 s en lugar de una por rebote:
                         paso,tiempo_s,altura_m,top_twips,rebote
      --pasos-max N    corta la corrida tras N pasos si no termina antes
                       (de 1 a 1000000; por omisión 100000); con e = 1 la
                       pelota no deja nunca de rebotar
)";
    // The --svg paragraph has to go in here, between the options before it and --help, which is
    // why the text is built in pieces.
    if (DibujaGraficos) {
        texto += R"(      --svg ARCHIVO    dibuja además la altura frente al tiempo en un archivo
                       SVG (A4 apaisado); con «-» el SVG sale por la salida
                       estándar en lugar de la tabla
)";
    }
    texto += R"(  -h, --help           muestra esta ayuda
      --version        muestra la versión

Las opciones con valor admiten también la forma --opcion=valor; «--» termina
las opciones.
)";
    // Without plots the exit states have no file, device or drawing to mention, so this shorter
    // ending replaces the one below.
    if (!DibujaGraficos) {
        return texto + R"(Estado de salida: 0 si todo fue bien; 2 si los argumentos no son válidos;
1 si falló la salida estándar o no hubo memoria suficiente.
)";
    }
    return texto + R"(Un archivo del gráfico que ya existe se sustituye al final, entero, por uno
nuevo con sus permisos: el nuevo es de quien ejecuta la herramienta, y otros
nombres del anterior (enlaces duros) siguen mostrando lo que tenía. Un
dispositivo o una tubería (como /dev/null) se escribe tal cual; la salida
estándar, la de errores y la entrada estándar no se aceptan como --svg.
Estado de salida: 0 si todo fue bien; 2 si los argumentos no son válidos o
el archivo del gráfico no se pudo escribir; 1 si falló la salida estándar,
el dispositivo o la tubería del gráfico, o el dibujo, o si no hubo memoria
suficiente.
)";
}

} // namespace tabla
