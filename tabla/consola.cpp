// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tabla/consola.h"

#ifdef _WIN32
#include <QString>

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <iostream>
#include <streambuf>
#include <windows.h>
#else
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#endif

namespace tabla {

#ifdef _WIN32
namespace {

// A console shows UTF-16: the bytes are kept until they end on a whole
// character, and then written as one text.
class Consola : public std::streambuf {
  public:
    explicit Consola(HANDLE consola) : consola_(consola) {}

  protected:
    // Text waits in pendiente_ until a flush or until 65536 bytes have gathered; a failed write is
    // reported as 0 characters taken.
    std::streamsize xsputn(const char* bytes, std::streamsize cuantos) override
    {
        pendiente_.append(bytes, static_cast<size_t>(cuantos));
        return pendiente_.size() < 65536 || sync() == 0 ? cuantos : 0;
    }
    int_type overflow(int_type c) override
    {
        // Called with eof, overflow only flushes; not_eof turns success into a value that differs
        // from eof.
        if (traits_type::eq_int_type(c, traits_type::eof())) {
            return sync() == 0 ? traits_type::not_eof(c) : traits_type::eof();
        }
        const char byte = traits_type::to_char_type(c);
        return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
    }
    int sync() override
    {
        const size_t entero = Entero();
        const QString texto = QString::fromUtf8(pendiente_.data(), static_cast<qsizetype>(entero));
        // Taken out before writing, so text that the console refuses is not offered again at the
        // next flush. An unfinished character stays for the bytes to come.
        pendiente_.erase(0, entero);
        const auto* resto = reinterpret_cast<const wchar_t*>(texto.utf16());
        auto quedan = static_cast<DWORD>(texto.size());
        while (quedan > 0) {
            DWORD escritos = 0;
            // The console may take less than it was given, hence the loop; zero units written
            // counts as failure, or the loop would never end.
            if (!WriteConsoleW(consola_, resto, quedan, &escritos, nullptr) || escritos == 0) {
                return -1;
            }
            resto += escritos;
            quedan -= escritos;
        }
        return 0;
    }

  private:
    // How many of the kept bytes end on a whole UTF-8 character.
    size_t Entero() const
    {
        // An unfinished character has at most three bytes present, so looking back three is
        // enough. With 61 e2 82 kept, e2 is found at atras 2 and needs 3, so only 1 byte is ready;
        // once ac arrives, all 4 are.
        for (size_t atras = 1; atras <= 3 && atras <= pendiente_.size(); ++atras) {
            const auto byte = static_cast<unsigned char>(pendiente_[pendiente_.size() - atras]);
            if ((byte & 0xc0) != 0x80) {
                const size_t largo = byte >= 0xf0 ? 4 : byte >= 0xe0 ? 3 : byte >= 0xc0 ? 2 : 1;
                return pendiente_.size() - (largo > atras ? atras : 0);
            }
        }
        return pendiente_.size();
    }

    HANDLE consola_;
    std::string pendiente_;
};

void ComoTextoEnConsola(std::ostream& flujo, DWORD cual)
{
    const HANDLE manejador = GetStdHandle(cual);
    DWORD modo = 0;
    // Fails when the stream goes to a file or a pipe, which then keeps its own buffer and receives
    // the UTF-8 bytes unchanged.
    if (GetConsoleMode(manejador, &modo)) {
        // Never freed: the streams may still be flushed as the program ends.
        flujo.rdbuf(new Consola(manejador));
    }
}

} // namespace

void PrepararConsola()
{
    // Binary mode keeps the C runtime from turning each \n into \r\n in redirected output.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    ComoTextoEnConsola(std::cout, STD_OUTPUT_HANDLE);
    ComoTextoEnConsola(std::cerr, STD_ERROR_HANDLE);
}

// The parameters go unused: the command line is read again as UTF-16 and converted to UTF-8, so
// characters outside the ANSI code page survive. Index 0, the program's name, is skipped.
std::vector<std::string> Argumentos(int, char*[])
{
    int cuantos = 0;
    wchar_t** anchos = CommandLineToArgvW(GetCommandLineW(), &cuantos);
    std::vector<std::string> argumentos;
    for (int i = 1; i < cuantos; ++i) {
        argumentos.push_back(QString::fromWCharArray(anchos[i]).toStdString());
    }
    LocalFree(anchos);
    return argumentos;
}

FlujoPropio FlujoDe(const std::string&)
{
    return FlujoPropio::Ninguno;
}
#else
void PrepararConsola()
{
    // With a standard descriptor closed, the next file opened would take its number and receive
    // whatever is printed there. Going upward from 0 makes the lowest free descriptor the one
    // under test.
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        // open takes the lowest free descriptor, which is this one.
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF && open("/dev/null", O_RDWR) != fd) {
            break;
        }
    }
    // With the signal ignored, a write beyond the file size limit fails with EFBIG, which can be
    // reported, instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
}

std::vector<std::string> Argumentos(int argc, char* argv[])
{
    return {argv + 1, argv + argc};
}

namespace {

bool EsElMismo(int fd, const struct stat& st)
{
    struct stat flujo = {};
    if (fstat(fd, &flujo) != 0) {
        return false;
    }
    // Terminals are compared by device number, since different nodes can name the same one.
    // Requiring isatty keeps /dev/null from matching a stream sent there.
    if (S_ISCHR(st.st_mode)) {
        if (!isatty(fd) || !S_ISCHR(flujo.st_mode)) {
            return false;
        }
        struct stat control = {};
        // /dev/tty has a device number of its own, unlike the terminal it stands for, so when ruta
        // names it any stream on a terminal matches.
        const bool esControl = stat("/dev/tty", &control) == 0 && control.st_rdev == st.st_rdev;
        return esControl || flujo.st_rdev == st.st_rdev;
    }
    return flujo.st_dev == st.st_dev && flujo.st_ino == st.st_ino;
}

} // namespace

FlujoPropio FlujoDe(const std::string& ruta)
{
    struct stat st = {};
    // stat follows symbolic links, so a link to a stream's file is recognised too; a path that
    // does not exist yet cannot be a stream.
    if (stat(ruta.c_str(), &st) != 0) {
        return FlujoPropio::Ninguno;
    }
    // The order decides when several streams share a target: on a terminal that serves all three,
    // the answer is Salida.
    constexpr std::array Flujos{std::pair{STDOUT_FILENO, FlujoPropio::Salida},
                                std::pair{STDERR_FILENO, FlujoPropio::Errores},
                                std::pair{STDIN_FILENO, FlujoPropio::Entrada}};
    for (const auto& [fd, flujo] : Flujos) {
        if (EsElMismo(fd, st)) {
            return flujo;
        }
    }
    return FlujoPropio::Ninguno;
}
#endif

} // namespace tabla
