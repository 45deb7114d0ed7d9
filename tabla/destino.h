// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <span>
#include <string>
#include <utility>

namespace tabla {

// Why the plot's file was not written, for the user.
struct FalloDeDestino {
    std::string mensaje; // in Spanish
    // The write to a device or a pipe failed, which the tool reports like a
    // failed standard output; otherwise the user must change the path.
    bool deFlujo = false;
};

// Where --svg puts the plot, named in UTF-8:
// - a new or existing regular file is written whole to a temporary file in
//   its folder, which then takes its place: a failure leaves no partial file
//   and an existing file as it was. The new file keeps the old one's
//   permission bits (without setuid and setgid), but it is a new file: it
//   belongs to whoever runs the tool, and the old one's other hard links keep
//   the old content. A symbolic link stays a link and its target gets the
//   plot.
// - anything else that exists (a device, a pipe, a terminal) is written as a
//   stream and keeps its kind.
class Destino {
  public:
    explicit Destino(std::string ruta) : ruta_(std::move(ruta)) {}

    // Refuses, before the plot is drawn, a target that must not get it: the
    // tool's own standard streams (consola.h), a folder, a disk (a block
    // device), a symbolic link to nothing and a name that is not UTF-8.
    std::optional<FalloDeDestino> Comprobar() const;

    // Writes the whole plot.
    std::optional<FalloDeDestino> Escribir(std::span<const char> datos) const;

    // What the tool tells the user once Escribir has replaced an existing
    // regular file ("Se reemplazó «g.svg»."), naming the file a symbolic
    // link led to; empty where the plot went to a new file or a stream. Ask
    // before writing.
    std::string AvisoDeReemplazo() const;

  private:
    std::string ruta_;
};

} // namespace tabla
