#include "razon.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

namespace tabla {

namespace {

constexpr std::array Razones{
    std::pair{EACCES, "permiso denegado"},
    std::pair{EPERM, "operación no permitida"},
    std::pair{ENOENT, "no existe el archivo o la carpeta"},
    std::pair{ENOTDIR, "una parte de la ruta no es una carpeta"},
    std::pair{EISDIR, "es una carpeta"},
    std::pair{ENAMETOOLONG, "el nombre es demasiado largo"},
    std::pair{ENOSPC, "no queda espacio en el dispositivo"},
    std::pair{EROFS, "el sistema de archivos es de solo lectura"},
    std::pair{EFBIG, "el archivo supera el tamaño máximo permitido"},
    std::pair{EIO, "error de entrada/salida"},
    std::pair{ELOOP, "demasiados enlaces simbólicos"},
    std::pair{ENXIO, "no hay ningún dispositivo ni lector al otro lado"},
    std::pair{EPIPE, "nadie lee al otro lado"},
    std::pair{EBUSY, "el dispositivo está ocupado"},
    std::pair{EINVAL, "no admite esta escritura"},
    std::pair{EMFILE, "hay demasiados archivos abiertos"},
    std::pair{ENFILE, "hay demasiados archivos abiertos en el sistema"},
    std::pair{EEXIST, "ya existe"},
#ifdef EDQUOT
    std::pair{EDQUOT, "se superó la cuota de disco"},
#endif
#ifdef ETXTBSY
    std::pair{ETXTBSY, "el archivo está en uso"},
#endif
};

} // namespace

std::string RazonDelSistema(int codigo)
{
    for (const auto& [numero, texto] : Razones) {
        if (numero == codigo) {
            return texto;
        }
    }
    // In the user's language where the C library has it (main sets LC_MESSAGES).
    return "error n.º " + std::to_string(codigo) + ": " + std::strerror(codigo);
}

} // namespace tabla
