# SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Compiles the Windows resource script with the MinGW resource compiler and
# looks in the compiled .res for the icon and for each field of the version
# record, as Windows reads them.
#   cmake -D WINDRES=... -D CPP=... -D ICONV=... -D RC=quorvis.rc -D ICO=quorvis.ico
#         -D RES=out.res -D VERSION=1.00 -P recurso_windows.cmake

# The host's C preprocessor stands in for the MinGW compiler that windres
# would call by default: the script uses nothing but plain directives.
file(REMOVE ${RES})
execute_process(
    COMMAND ${WINDRES} --preprocessor=${CPP} -O res -i ${RC} -o ${RES}
    RESULT_VARIABLE estado)
if(NOT estado EQUAL 0)
    message(FATAL_ERROR "windres failed on ${RC}: ${estado}")
endif()
file(READ ${RES} res HEX)
set(donde "the compiled resources")
include(${CMAKE_CURRENT_LIST_DIR}/registro_version.cmake)

# The number stored little-endian in `cuantos` bytes from byte `byte` of `hex`.
function(leer_numero hex byte cuantos salida)
    math(EXPR desde "${byte} * 2")
    math(EXPR largo "${cuantos} * 2")
    string(SUBSTRING "${hex}" ${desde} ${largo} bytes)
    string(REGEX MATCHALL ".." bytes "${bytes}")
    list(REVERSE bytes)
    list(JOIN bytes "" bytes)
    math(EXPR numero "0x${bytes}")
    set(${salida} ${numero} PARENT_SCOPE)
endfunction()

# Each resource's header names its type and id as ordinals (0xFFFF, then the
# number), then after the data version its memory flags and its language:
# 0x0C0A, Spanish (Spain). The icon group is type 14, the version record 16.
exigir("ffff0e00ffff010000000000....0a0c" "the icon group, id 1, in Spanish (Spain)")
exigir("ffff1000ffff010000000000....0a0c" "the version record, id 1, in Spanish (Spain)")

# Every picture of the .ico is copied whole into an icon resource.
file(READ ${ICO} ico HEX)
leer_numero("${ico}" 4 2 imagenes)
math(EXPR ultima "${imagenes} - 1")
foreach(imagen RANGE ${ultima})
    math(EXPR entrada "6 + 16 * ${imagen}")
    math(EXPR campo_tamano "${entrada} + 8")
    math(EXPR campo_desplazamiento "${entrada} + 12")
    leer_numero("${ico}" ${campo_tamano} 4 tamano)
    leer_numero("${ico}" ${campo_desplazamiento} 4 desplazamiento)
    math(EXPR desde "${desplazamiento} * 2")
    math(EXPR largo "${tamano} * 2")
    string(SUBSTRING "${ico}" ${desde} ${largo} pixeles)
    exigir("${pixeles}" "picture ${imagen} of ${ICO}")
endforeach()

comprobar_registro_version("${res}" ${VERSION})
