# SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a fresh prefix and checks the tree: exactly the two
# programs, their manual pages, the desktop entry, the metainfo, the icons,
# the licence statement and the changelog, each where the desktop or Debian
# looks for it and naming the others by the names they were given.
#   cmake -D BUILD=<build tree> -D CONFIG=Release -D PREFIX=<empty dir>
#         -D ID=org.quorvis.Quorvis -D READELF=readelf -P instalacion.cmake

file(REMOVE_RECURSE ${PREFIX})
execute_process(
    COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} --config ${CONFIG}
    OUTPUT_QUIET RESULT_VARIABLE estado)
if(NOT estado EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${estado}")
endif()

set(programas bin/quorvis bin/quorvis-tabla)
set(entrada share/applications/${ID}.desktop)
set(metainfo share/metainfo/${ID}.metainfo.xml)
set(esperados ${programas} ${entrada} ${metainfo}
    share/man/man1/quorvis.1.gz share/man/man1/quorvis-tabla.1.gz
    share/doc/quorvis/copyright share/doc/quorvis/changelog.gz)
foreach(lado 32 48)
    list(APPEND esperados share/icons/hicolor/${lado}x${lado}/apps/${ID}.png)
endforeach()
list(SORT esperados)
file(GLOB_RECURSE instalados RELATIVE ${PREFIX} ${PREFIX}/*)
list(SORT instalados)
if(NOT instalados STREQUAL esperados)
    message(FATAL_ERROR "installed:\n  ${instalados}\nexpected:\n  ${esperados}")
endif()

# The programs: executable, and with no search path of their own for libraries.
foreach(programa IN LISTS programas)
    execute_process(COMMAND test -x ${PREFIX}/${programa} RESULT_VARIABLE estado)
    if(NOT estado EQUAL 0)
        message(SEND_ERROR "${programa} is not executable")
    endif()
    execute_process(COMMAND ${READELF} -d ${PREFIX}/${programa}
        OUTPUT_VARIABLE dinamica RESULT_VARIABLE estado)
    if(NOT estado EQUAL 0)
        message(SEND_ERROR "${programa} is not an ELF file")
    elseif(dinamica MATCHES "\\((RUNPATH|RPATH)\\)[^\n]*")
        message(SEND_ERROR "${programa} carries a library search path: ${CMAKE_MATCH_0}")
    endif()
endforeach()

# Each icon is a PNG whose header (IHDR, the first chunk) gives the pixel size
# of the folder it lies in.
foreach(lado 32 48)
    set(icono share/icons/hicolor/${lado}x${lado}/apps/${ID}.png)
    file(READ ${PREFIX}/${icono} cabecera LIMIT 24 HEX)
    string(REGEX MATCH "^89504e470d0a1a0a0000000d49484452(........)(........)$" png "${cabecera}")
    if(NOT png)
        message(SEND_ERROR "${icono} does not start like a PNG")
        continue()
    endif()
    math(EXPR ancho "0x${CMAKE_MATCH_1}")
    math(EXPR alto "0x${CMAKE_MATCH_2}")
    if(NOT ancho EQUAL lado OR NOT alto EQUAL lado)
        message(SEND_ERROR "${icono} is ${ancho} x ${alto} pixels")
    endif()
endforeach()

# The desktop entry starts the installed program and names the icons'.
file(STRINGS ${PREFIX}/${entrada} claves REGEX "^(Exec|Icon)=")
if(NOT claves STREQUAL "Exec=quorvis;Icon=${ID}")
    message(SEND_ERROR "${entrada} has ${claves}")
endif()

# The metainfo names itself and the entry it launches by the installed names.
file(READ ${PREFIX}/${metainfo} xml)
foreach(etiqueta "<id>${ID}</id>" "<launchable type=\"desktop-id\">${ID}.desktop</launchable>")
    string(FIND "${xml}" "${etiqueta}" donde)
    if(donde EQUAL -1)
        message(SEND_ERROR "${metainfo} lacks ${etiqueta}")
    endif()
endforeach()
