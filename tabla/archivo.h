#pragma once

#include <QSaveFile>

#include <optional>
#include <string>

namespace tabla {

// A file written whole or not at all: the data goes to a temporary file that
// takes the file's place only once complete, so a failure leaves no partial
// file and an existing file as it was.
class ArchivoCompleto {
  public:
    explicit ArchivoCompleto(const std::string& ruta);

    // Creates the temporary file; a Spanish message when it cannot be, e.g.
    // when the folder does not exist or ruta is a folder.
    std::optional<std::string> Abrir();

    // Writes datos and puts the file in place; a Spanish message when that failed.
    std::optional<std::string> Escribir(const QByteArray& datos);

  private:
    std::string ruta_;
    QSaveFile archivo_;
};

} // namespace tabla
