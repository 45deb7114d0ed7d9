// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tabla/razon.h"

#include <QFileDevice>

#include <array>
#include <cerrno>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#endif

namespace tabla {

namespace {

// Puts a failed system or file call into Spanish words for a message. RazonDelSistema looks an
// errno code up in this table and falls back to its number; RazonDelFallo finds the code behind a
// file's failure and passes it on. Where that code comes from depends on the platform: errno
// itself on POSIX, the error text kept by Qt on Windows. Codes that some systems lack are guarded
// by #ifdef, so the table's length varies.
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
    std::pair{EBADF, "el descriptor de archivo no es válido"},
    std::pair{ENOMEM, "no queda memoria suficiente"},
#ifdef EDQUOT
    std::pair{EDQUOT, "se superó la cuota de disco"},
#endif
#ifdef ETXTBSY
    std::pair{ETXTBSY, "el archivo está en uso"},
#endif
};

} // namespace

// A linear search is enough for a short table read only after a failure. The result is never
// empty: a code with no row gives its number in a sentence.
std::string RazonDelSistema(int codigo)
{
    for (const auto& [numero, texto] : Razones) {
        if (numero == codigo) {
            return texto;
        }
    }
    return "error n.º " + std::to_string(codigo) + " del sistema";
}

#ifdef _WIN32
// Qt keeps the reason's text, not its code, and looks more up after the
// failure (GetLastError is then another's): the text names the code.
std::string RazonDelFallo(const QFileDevice& archivo)
{
    // Several Windows codes may share one errno value, as both disk-full codes do with ENOSPC;
    // each value used here has a row in Razones.
    constexpr std::array Equivalentes{
        std::pair<DWORD, int>{ERROR_ACCESS_DENIED, EACCES},
        std::pair<DWORD, int>{ERROR_FILE_NOT_FOUND, ENOENT},
        std::pair<DWORD, int>{ERROR_PATH_NOT_FOUND, ENOENT},
        std::pair<DWORD, int>{ERROR_DIRECTORY, ENOTDIR},
        std::pair<DWORD, int>{ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
        std::pair<DWORD, int>{ERROR_DISK_FULL, ENOSPC},
        std::pair<DWORD, int>{ERROR_HANDLE_DISK_FULL, ENOSPC},
        std::pair<DWORD, int>{ERROR_WRITE_PROTECT, EROFS},
        std::pair<DWORD, int>{ERROR_SHARING_VIOLATION, EBUSY},
        std::pair<DWORD, int>{ERROR_LOCK_VIOLATION, EBUSY},
        std::pair<DWORD, int>{ERROR_NOT_ENOUGH_MEMORY, ENOMEM},
    };
    const QString texto = archivo.errorString();
    for (const auto& [codigo, numero] : Equivalentes) {
        // Both texts come from the same system in the same language, so comparing them recovers
        // the code whatever the locale.
        if (texto == qt_error_string(static_cast<int>(codigo))) {
            return RazonDelSistema(numero);
        }
    }
    // Handled apart because Razones has no wording for an invalid name.
    if (texto == qt_error_string(ERROR_INVALID_NAME)) {
        return "el nombre no es válido";
    }
    return texto.toStdString();
}
#else
std::string RazonDelFallo(const QFileDevice&)
{
    // The file is not consulted: errno belongs to the thread, and any library call made in between
    // may overwrite it.
    return RazonDelSistema(errno);
}
#endif

} // namespace tabla
