// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up time of a program with one top-level window, seen from outside:
// from just before fork/exec to the moment the X server maps its first
// top-level window, and to the first drawing into a mapped top-level window.
//
//   arranque PROGRAMA [ARGUMENTOS...]
//
// prints "mapeada_ms=M pintada_ms=P" and ends the program with SIGTERM. It
// watches the root window of $DISPLAY through the X protocol alone (map
// events and the DAMAGE extension), so the measured program needs no hook.
// Meant for a private X server (Xvfb) where nothing else creates windows.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace {

using Reloj = std::chrono::steady_clock;

constexpr auto Limite = std::chrono::seconds(30);

double Milisegundos(Reloj::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

[[noreturn]] void Fallar(const char* mensaje, pid_t hijo)
{
    std::fprintf(stderr, "arranque: %s\n", mensaje);
    if (hijo > 0) {
        kill(hijo, SIGKILL);
        waitpid(hijo, nullptr, 0);
    }
    std::exit(1);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "uso: arranque PROGRAMA [ARGUMENTOS...]\n");
        return 2;
    }
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x) != 0) {
        Fallar("no se pudo abrir la pantalla", 0);
    }
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(x, &xcb_damage_id);
    if (damage == nullptr || damage->present == 0) {
        Fallar("el servidor X no tiene la extensión DAMAGE", 0);
    }
    xcb_damage_query_version_reply_t* version = xcb_damage_query_version_reply(
        x, xcb_damage_query_version(x, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr);
    if (version == nullptr) {
        Fallar("no se pudo iniciar DAMAGE", 0);
    }
    std::free(version);

    const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t mascara = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, raiz, XCB_CW_EVENT_MASK, &mascara);
    // The selection must be in force before the program can create a window.
    std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));

    const Reloj::time_point inicio = Reloj::now();
    const pid_t hijo = fork();
    if (hijo < 0) {
        Fallar("fork falló", 0);
    }
    if (hijo == 0) {
        close(xcb_get_file_descriptor(x));
        execvp(argv[1], argv + 1);
        std::perror("arranque: exec");
        _exit(127);
    }

    // Every top-level window gets a damage object as soon as it is created;
    // a program must map its window and be sent an Expose before it draws, so
    // its first drawing cannot come before the object exists.
    std::set<xcb_window_t> mapeadas;
    Reloj::time_point mapeada{};
    Reloj::time_point pintada{};
    const int fd = xcb_get_file_descriptor(x);
    while (pintada == Reloj::time_point{}) {
        if (Reloj::now() - inicio > Limite) {
            Fallar("la ventana no apareció a tiempo", hijo);
        }
        if (waitpid(hijo, nullptr, WNOHANG) == hijo) {
            Fallar("el programa terminó antes de pintar su ventana", 0);
        }
        xcb_generic_event_t* evento = xcb_poll_for_event(x);
        if (evento == nullptr) {
            if (xcb_connection_has_error(x) != 0) {
                Fallar("se perdió la conexión con el servidor X", hijo);
            }
            pollfd espera{fd, POLLIN, 0};
            poll(&espera, 1, 100);
            continue;
        }
        const uint8_t tipo = evento->response_type & 0x7F;
        const Reloj::time_point ahora = Reloj::now();
        if (tipo == XCB_CREATE_NOTIFY) {
            const auto* e = reinterpret_cast<xcb_create_notify_event_t*>(evento);
            if (e->parent == raiz) {
                xcb_damage_create(x, xcb_generate_id(x), e->window,
                                  XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(x);
            }
        } else if (tipo == XCB_MAP_NOTIFY) {
            const auto* e = reinterpret_cast<xcb_map_notify_event_t*>(evento);
            if (e->event == raiz && e->override_redirect == 0) {
                mapeadas.insert(e->window);
                if (mapeada == Reloj::time_point{}) {
                    mapeada = ahora;
                }
            }
        } else if (tipo == damage->first_event + XCB_DAMAGE_NOTIFY) {
            const auto* e = reinterpret_cast<xcb_damage_notify_event_t*>(evento);
            if (mapeadas.count(e->drawable) != 0) {
                pintada = ahora;
            }
        }
        std::free(evento);
    }

    std::printf("mapeada_ms=%.2f pintada_ms=%.2f\n", Milisegundos(mapeada - inicio),
                Milisegundos(pintada - inicio));
    std::fflush(stdout);
    kill(hijo, SIGTERM);
    waitpid(hijo, nullptr, 0);
    xcb_disconnect(x);
    return 0;
}
