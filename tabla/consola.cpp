#include "consola.h"

#ifdef _WIN32
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace tabla {

#ifdef _WIN32
namespace {

UINT paginaOriginal = 0;

void RestaurarPagina()
{
    SetConsoleOutputCP(paginaOriginal);
}

} // namespace

void PrepararConsola()
{
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // The console keeps its code page after the tool ends: give back the
    // user's own.
    paginaOriginal = GetConsoleOutputCP();
    if (paginaOriginal != 0 && paginaOriginal != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) {
        std::atexit(RestaurarPagina);
    }
}
#else
void PrepararConsola() {}
#endif

} // namespace tabla
