#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>

namespace tabla {

// Why the plot's file was not written, for the user.
struct FalloDeDestino {
    std::string mensaje; // in Spanish
    // The write to a device or a pipe failed, which the tool reports like a
    // failed standard output; otherwise the user must change the path.
    bool deFlujo = false;
};

// Where --svg puts the plot, written so that nothing the user points at is
// destroyed:
// - a new or existing regular file is written whole to a temporary file in
//   its folder, which then takes its place: a failure leaves no partial file
//   and an existing file as it was. The replacement keeps the old file's
//   owner and permission bits (without setuid and setgid). A file with other
//   hard links, or one whose owner or folder does not allow a replacement, is
//   written in place instead.
// - an existing device, pipe or socket is written as a stream and keeps its
//   kind; a disk (block device) and a symbolic link that leads nowhere are
//   refused.
// - the file that standard output or standard error already is, or their
//   terminal, is refused: the table or the summary would be lost.
// The name is used byte for byte as given.
class Destino {
  public:
    explicit Destino(const std::string& ruta);
    ~Destino(); // removes a temporary file that did not take its place
    Destino(const Destino&) = delete;
    Destino& operator=(const Destino&) = delete;

    // Checks the target and opens what will be written, before anything is.
    std::optional<FalloDeDestino> Abrir();

    // Writes datos and, for a regular file, puts it in place.
    std::optional<FalloDeDestino> Escribir(std::span<const char> datos);

  private:
    struct Implementacion;
    std::unique_ptr<Implementacion> impl_;
};

} // namespace tabla
