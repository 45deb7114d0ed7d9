# SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed manual pages as `man` shows them: each formats with no
# warning from man or groff, and its header names the program, its section
# and this version.
#   cmake -D MAN=man -D PREFIX=<installed tree> -D VERSION=1.00 -P paginas_manual.cmake

foreach(programa quorvis quorvis-tabla)
    set(pagina ${PREFIX}/share/man/man1/${programa}.1.gz)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANWIDTH=80 MAN_KEEP_FORMATTING=
            ${MAN} --warnings -E UTF-8 -l ${pagina}
        OUTPUT_VARIABLE texto ERROR_VARIABLE avisos RESULT_VARIABLE estado)
    if(NOT estado EQUAL 0 OR NOT avisos STREQUAL "")
        message(SEND_ERROR "man ${pagina} (${estado}):\n${avisos}")
        continue()
    endif()
    string(TOUPPER ${programa} titulo)
    if(NOT texto MATCHES "^${titulo}\\(1\\) ")
        message(SEND_ERROR "${pagina} does not start with ${titulo}(1)")
    endif()
    if(NOT texto MATCHES "\n *Quorvis ${VERSION} ")
        message(SEND_ERROR "${pagina} does not name Quorvis ${VERSION} in its footer")
    endif()
    if(NOT texto MATCHES "\nNOMBRE\n +${programa} - ")
        message(SEND_ERROR "${pagina} has no NOMBRE section for ${programa}")
    endif()
endforeach()
