/*
 * Writes a file through QSaveFile in two calls, Abrir and then Escribir, each giving nothing on
 * success or a Spanish message that names the path.
 */
#include "archivo.h"

#include <QFile>

#include <cerrno>
#include <cstring>

namespace tabla {

ArchivoCompleto::ArchivoCompleto(const std::string& ruta)
    : ruta_(ruta), archivo_(QFile::decodeName(ruta.c_str()))
{
}

std::optional<std::string> ArchivoCompleto::Abrir()
{
    if (!archivo_.open(QIODevice::WriteOnly)) {
        return "no se pudo crear el archivo «" + ruta_ + "» (" +
               archivo_.errorString().toStdString() + ")";
    }
    return std::nullopt;
}

std::optional<std::string> ArchivoCompleto::Escribir(const QByteArray& datos)
{
    // Qt reports a failed write as "Unknown error"; errno still holds the reason.
    errno = 0;
    // flush hands the buffered bytes to the system here, so that a full disk shows while errno
    // still tells why; a short write skips it.
    if (archivo_.write(datos) != datos.size() || !archivo_.flush()) {
        return "no se pudo escribir el archivo «" + ruta_ + "» entero (" + std::strerror(errno) +
               "); queda como estaba";
    }
    if (!archivo_.commit()) {
        return "no se pudo poner en su sitio el archivo «" + ruta_ + "» (" +
               archivo_.errorString().toStdString() + "); queda como estaba";
    }
    return std::nullopt;
}

} // namespace tabla
