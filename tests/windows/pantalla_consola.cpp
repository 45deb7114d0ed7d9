// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a program in this console and writes what the console then shows,
// as a person would read it off the screen:
//   pantalla_consola.exe SALIDA PROGRAMA [ARGUMENTO]...
// SALIDA gets, in UTF-8, the line "estado N" with the program's exit status,
// then each row of the screen buffer up to the cursor, without its trailing
// blanks. The program's streams are this console: nothing is redirected.

#include <windows.h>

#include <cstdio>
#include <shellapi.h>
#include <string>

namespace {

std::string Utf8(const std::wstring& texto)
{
    const int largo = WideCharToMultiByte(CP_UTF8, 0, texto.data(), static_cast<int>(texto.size()),
                                          nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(largo), '\0');
    WideCharToMultiByte(CP_UTF8, 0, texto.data(), static_cast<int>(texto.size()), bytes.data(),
                        largo, nullptr, nullptr);
    return bytes;
}

} // namespace

int main()
{
    int cuantos = 0;
    wchar_t** argumentos = CommandLineToArgvW(GetCommandLineW(), &cuantos);
    if (cuantos < 3) {
        std::fprintf(stderr, "uso: pantalla_consola SALIDA PROGRAMA [ARGUMENTO]...\n");
        return 2;
    }
    const HANDLE pantalla = GetStdHandle(STD_OUTPUT_HANDLE);
    // Wide and tall enough that no line wraps and none scrolls away.
    if (!SetConsoleScreenBufferSize(pantalla, COORD{200, 2000})) {
        std::fprintf(stderr, "not a console: %lu\n", GetLastError());
        return 2;
    }
    std::wstring orden;
    for (int i = 2; i < cuantos; ++i) {
        orden += std::wstring(i > 2 ? L" \"" : L"\"") + argumentos[i] + L"\"";
    }
    STARTUPINFOW inicio{};
    inicio.cb = sizeof inicio;
    PROCESS_INFORMATION proceso{};
    if (!CreateProcessW(nullptr, orden.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &inicio, &proceso)) {
        std::fprintf(stderr, "CreateProcessW: %lu\n", GetLastError());
        return 2;
    }
    WaitForSingleObject(proceso.hProcess, INFINITE);
    DWORD estado = 0;
    GetExitCodeProcess(proceso.hProcess, &estado);

    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(pantalla, &info);
    std::string texto = "estado " + std::to_string(estado) + "\n";
    for (SHORT fila = 0; fila < info.dwCursorPosition.Y; ++fila) {
        std::wstring linea(static_cast<size_t>(info.dwSize.X), L' ');
        DWORD leidos = 0;
        ReadConsoleOutputCharacterW(pantalla, linea.data(), info.dwSize.X, COORD{0, fila}, &leidos);
        linea.resize(leidos);
        linea.erase(linea.find_last_not_of(L' ') + 1);
        texto += Utf8(linea) + "\n";
    }
    FILE* salida = _wfopen(argumentos[1], L"wb");
    if (salida == nullptr) {
        return 2;
    }
    std::fwrite(texto.data(), 1, texto.size(), salida);
    std::fclose(salida);
    return 0;
}
