// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tabla/destino.h"

#include "tabla/citado.h"
#include "tabla/consola.h"
#include "tabla/razon.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <filesystem>

namespace tabla {

namespace {

namespace fs = std::filesystem;

// Decides how a plot reaches its path from the kind of file found there. Comprobar,
// AvisoDeReemplazo and Escribir each ask for that status afresh and keep nothing between calls, so
// the caller's order matters: check, ask for the notice, write. Regular and new files go through a
// temporary file, other existing kinds through EscribirFlujo. Failures come back as values, and an
// empty optional means success.
fs::file_status Estado(const std::string& ruta, bool seguirEnlaces)
{
    const fs::path camino(std::u8string(ruta.begin(), ruta.end()));
    std::error_code error;
    return seguirEnlaces ? fs::status(camino, error) : fs::symlink_status(camino, error);
}

FalloDeDestino Fallo(const std::string& antes, const std::string& ruta, const std::string& despues)
{
    return {antes + Citado(ruta) + despues};
}

std::optional<FalloDeDestino> EscribirFlujo(const std::string& ruta, std::span<const char> datos)
{
    QFile flujo(QString::fromStdString(ruta));
    // Unbuffered makes write itself meet the device's error; a buffered write could succeed and
    // fail only when the file closes, unseen.
    if (!flujo.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return Fallo("no se pudo abrir ", ruta, " para escribir (" + RazonDelFallo(flujo) + ")");
    }
    const auto largo = static_cast<qint64>(datos.size());
    if (flujo.write(datos.data(), largo) != largo) {
        FalloDeDestino fallo =
            Fallo("no se pudo escribir el gráfico en ", ruta, " (" + RazonDelFallo(flujo) + ")");
        // Set only for a failed write, not a failed open: on Linux /dev/full opens but refuses the
        // data, and main then returns 1 instead of 2.
        fallo.deFlujo = true;
        return fallo;
    }
    return std::nullopt;
}

} // namespace

std::optional<FalloDeDestino> Destino::Comprobar() const
{
    const QByteArray bytes = QByteArray::fromStdString(ruta_);
    // The round trip exposes invalid bytes: 0xFF decodes to U+FFFD, which encodes back as three
    // other bytes. Qt would otherwise open a different name from the one given.
    if (QString::fromUtf8(bytes).toUtf8() != bytes) {
        return Fallo("el gráfico no se escribe en ", ruta_, ": el nombre no es UTF-8");
    }
    const fs::file_status estado = Estado(ruta_, true);
    // Following links, a missing name and a dangling link look the same; the second query, on the
    // link itself, tells them apart.
    if (estado.type() == fs::file_type::not_found) {
        // A new file would take the link's place; where it should lead is unknown.
        if (fs::is_symlink(Estado(ruta_, false))) {
            return Fallo("el gráfico no se escribe en ", ruta_,
                         ": es un enlace simbólico a algo que no existe");
        }
        return std::nullopt;
    }
    // Comes before the tests by kind, since standard output redirected to this same regular file
    // would pass them.
    switch (FlujoDe(ruta_)) {
    case FlujoPropio::Salida:
        return Fallo("el gráfico no puede ir a ", ruta_,
                     ": es la salida estándar, donde va la tabla");
    case FlujoPropio::Errores:
        return Fallo("el gráfico no puede ir a ", ruta_,
                     ": es la salida de errores, donde va el resumen");
    case FlujoPropio::Entrada:
        return Fallo("el gráfico no puede ir a ", ruta_,
                     ": es la entrada estándar, y nadie leería el gráfico");
    case FlujoPropio::Ninguno:
        break;
    }
    if (fs::is_directory(estado)) {
        return Fallo("no se pudo crear el archivo ", ruta_, " (" + RazonDelSistema(EISDIR) + ")");
    }
    // Character devices and pipes pass this test and are later written as streams.
    if (fs::is_block_file(estado)) {
        return Fallo("el gráfico no se escribe en ", ruta_,
                     ": es un disco, y se perdería lo que guarda");
    }
    // Overwriting needs the right to write the file itself, whatever the
    // folder allows, as for any program that overwrites a file.
    if (fs::is_regular_file(estado) && !QFileInfo(QString::fromStdString(ruta_)).isWritable()) {
        return Fallo("no se puede escribir en el archivo ", ruta_,
                     " (" + RazonDelSistema(EACCES) + "); queda como estaba");
    }
    return std::nullopt;
}

// Must run before Escribir: afterwards a newly created file is regular too and would be announced
// as replaced.
std::string Destino::AvisoDeReemplazo() const
{
    if (!fs::is_regular_file(Estado(ruta_, true))) {
        return {};
    }
    if (!fs::is_symlink(Estado(ruta_, false))) {
        return "Se reemplazó " + Citado(ruta_) + ".";
    }
    // Resolves the whole chain: for a link a to b, itself a link to c, the notice names c.
    const QString objetivo = QFileInfo(QString::fromStdString(ruta_)).canonicalFilePath();
    return "Se reemplazó " + Citado(objetivo.toStdString()) + ", al que lleva el enlace " +
           Citado(ruta_) + ".";
}

std::optional<FalloDeDestino> Destino::Escribir(std::span<const char> datos) const
{
    const fs::file_status estado = Estado(ruta_, true);
    const bool existia = fs::exists(estado);
    if (existia && !fs::is_regular_file(estado)) {
        return EscribirFlujo(ruta_, datos);
    }
    // Settled from the status taken before writing, so that the message tells what a failure
    // leaves behind.
    const std::string queda = existia ? "; queda como estaba" : "; no se ha creado";
    QSaveFile archivo(QString::fromStdString(ruta_));
    if (!archivo.open(QIODevice::WriteOnly)) {
        const std::string razon = " (" + RazonDelFallo(archivo) + ")";
        return existia
                   ? Fallo("no se pudo crear el archivo temporal junto a ", ruta_, razon + queda)
                   : Fallo("no se pudo crear el archivo ", ruta_, razon);
    }
    const auto largo = static_cast<qint64>(datos.size());
    // A short write skips commit, and QSaveFile then discards the temporary file on destruction.
    // The target changes only when commit succeeds, so its result must be checked too.
    if (archivo.write(datos.data(), largo) != largo || !archivo.commit()) {
        return Fallo("no se pudo escribir el archivo ", ruta_,
                     " entero (" + RazonDelFallo(archivo) + ")" + queda);
    }
    return std::nullopt;
}

} // namespace tabla
