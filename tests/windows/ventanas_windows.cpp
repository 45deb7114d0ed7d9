// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// What Windows itself counts as shown, for the tests under Wine.
//
//   ventanas_windows TITULO   prints, one a line, the X window ids of the
//                             top-level windows titled exactly TITULO that
//                             Windows counts as visible
//
// Newer Wine leaves the X window of a hidden window mapped when no window
// manager runs, so the X server alone cannot tell a shown window from a
// hidden one. Wine keeps each window's X id in a window property.

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

BOOL CALLBACK Mirar(HWND ventana, LPARAM titulo)
{
    char texto[256];
    if (IsWindowVisible(ventana) && GetWindowTextA(ventana, texto, sizeof texto) > 0 &&
        std::strcmp(texto, reinterpret_cast<const char*>(titulo)) == 0) {
        const auto x =
            reinterpret_cast<std::uintptr_t>(GetPropA(ventana, "__wine_x11_whole_window"));
        if (x != 0) {
            std::printf("%llu\n", static_cast<unsigned long long>(x));
        }
    }
    return TRUE;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "uso: ventanas_windows TITULO\n");
        return 1;
    }
    // Mirar never stops the enumeration, so FALSE means Windows could not
    // list the windows; the caller is told why, by Windows' own error code.
    SetLastError(ERROR_SUCCESS);
    if (!EnumWindows(Mirar, reinterpret_cast<LPARAM>(argv[1]))) {
        std::fprintf(stderr, "ventanas_windows: EnumWindows falló con el error %lu\n",
                     GetLastError());
        return 2;
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "ventanas_windows: la lista no se pudo escribir (error %lu)\n",
                     GetLastError());
        return 3;
    }
    return 0;
}
