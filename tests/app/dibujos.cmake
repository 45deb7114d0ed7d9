# SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws the pictures anew into a scratch folder and compares them byte for
# byte with the ones in the tree: the committed pictures are what the
# generator makes, and it makes no picture that is not committed.
#   cmake -D PYTHON=python3 -D FUENTE=<source root> -D SALIDA=<scratch folder>
#         -P dibujos.cmake

set(dibujos
    ui/imagenes/pelota.png
    ui/imagenes/icono.png
    ui/imagenes/logo.gif
    app/iconos/32/quorvis.png
    app/iconos/48/quorvis.png
    app/iconos/192/quorvis.png
    app/iconos/512/quorvis.png
    app/quorvis.ico)

file(REMOVE_RECURSE ${SALIDA})
execute_process(COMMAND ${PYTHON} ${FUENTE}/tools/dibujos.py ${SALIDA}
    OUTPUT_VARIABLE salida ERROR_VARIABLE salida RESULT_VARIABLE estado)
if(NOT estado EQUAL 0)
    message(FATAL_ERROR "tools/dibujos.py (${estado}):\n${salida}")
endif()

file(GLOB_RECURSE escritos RELATIVE ${SALIDA} ${SALIDA}/*)
list(SORT escritos)
set(esperados ${dibujos})
list(SORT esperados)
if(NOT escritos STREQUAL esperados)
    message(FATAL_ERROR "tools/dibujos.py wrote\n  ${escritos}\ninstead of\n  ${esperados}")
endif()

foreach(dibujo IN LISTS dibujos)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
        ${SALIDA}/${dibujo} ${FUENTE}/${dibujo} RESULT_VARIABLE distinto)
    if(NOT distinto EQUAL 0)
        message(SEND_ERROR "${dibujo} differs from what tools/dibujos.py draws")
    endif()
endforeach()
