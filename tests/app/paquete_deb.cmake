# SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package with CPack into a fresh folder and reads it back
# with dpkg-deb: its name and control fields, the libraries it depends on,
# the files it installs and its changelog.
#   cmake -D CPACK=cpack -D DPKG_DEB=dpkg-deb -D DPKG_SHLIBDEPS=dpkg-shlibdeps -D GZIP=gzip
#         -D DPKG_QUERY=dpkg-query -D BIBLIOTECAS=<Qt library>:<Qt library>...
#         -D BUILD=<build tree> -D SALIDA=<dir> -D ID=org.quorvis.Quorvis
#         -D VERSION=1.00 -P paquete_deb.cmake

file(REMOVE_RECURSE ${SALIDA})
execute_process(
    COMMAND ${CPACK} --config ${BUILD}/CPackConfig.cmake -G DEB -B ${SALIDA}
    OUTPUT_VARIABLE salida ERROR_VARIABLE salida RESULT_VARIABLE estado)
if(NOT estado EQUAL 0)
    message(FATAL_ERROR "cpack failed: ${estado}\n${salida}")
endif()
file(GLOB paquetes ${SALIDA}/*.deb)
list(LENGTH paquetes cuantos)
if(NOT cuantos EQUAL 1)
    message(FATAL_ERROR "cpack made ${cuantos} packages: ${paquetes}")
endif()

function(campo nombre salida)
    execute_process(COMMAND ${DPKG_DEB} -f ${paquetes} ${nombre}
        OUTPUT_VARIABLE valor OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE estado)
    if(NOT estado EQUAL 0)
        message(FATAL_ERROR "dpkg-deb -f failed on ${paquetes}")
    endif()
    set(${salida} "${valor}" PARENT_SCOPE)
endfunction()

campo(Package paquete)
campo(Version version)
campo(Architecture arquitectura)
campo(Section seccion)
campo(Depends depende)
campo(Recommends recomienda)
foreach(par "quorvis;${paquete}" "${VERSION};${version}" "education;${seccion}"
        "fonts-liberation2, qt6-translations-l10n;${recomienda}")
    list(GET par 0 esperado)
    list(GET par 1 leido)
    if(NOT leido STREQUAL esperado)
        message(SEND_ERROR "control field is \"${leido}\", expected \"${esperado}\"")
    endif()
endforeach()
get_filename_component(nombre ${paquetes} NAME)
if(NOT nombre STREQUAL "quorvis_${VERSION}_${arquitectura}.deb")
    message(SEND_ERROR "the package is named ${nombre}")
endif()

# What the package must depend on comes from the build and the machine: what
# dpkg-shlibdeps finds for the packaged program, and the package of this
# release that holds each Qt library the program links (libqt6core6 on
# Debian 12, libqt6core6t64 on Debian 13).
function(depende_de entrada patron)
    if(NOT depende MATCHES "(^|, )${patron}(,|$)")
        message(SEND_ERROR "Depends lacks ${entrada}: ${depende}")
    endif()
endfunction()

set(extraido ${SALIDA}/extraido)
execute_process(COMMAND ${DPKG_DEB} -x ${paquetes} ${extraido} RESULT_VARIABLE estado)
if(NOT estado EQUAL 0)
    message(FATAL_ERROR "dpkg-deb -x failed on ${paquetes}")
endif()
file(WRITE ${SALIDA}/shlibdeps/debian/control
    "Source: quorvis\n\nPackage: quorvis\nArchitecture: any\n")
execute_process(
    COMMAND ${DPKG_SHLIBDEPS} -O ${extraido}/usr/bin/quorvis ${extraido}/usr/bin/quorvis-tabla
    WORKING_DIRECTORY ${SALIDA}/shlibdeps
    OUTPUT_VARIABLE calculado OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_VARIABLE avisos RESULT_VARIABLE estado)
if(NOT estado EQUAL 0 OR NOT calculado MATCHES "^shlibs:Depends=(.+)$")
    message(FATAL_ERROR "dpkg-shlibdeps failed (${estado}): ${calculado}${avisos}")
endif()
string(REPLACE ", " ";" calculado "${CMAKE_MATCH_1}")
foreach(entrada IN LISTS calculado)
    string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" patron "${entrada}")
    depende_de("${entrada}" "${patron}")
endforeach()

string(REPLACE ":" ";" BIBLIOTECAS "${BIBLIOTECAS}")
foreach(biblioteca IN LISTS BIBLIOTECAS)
    file(REAL_PATH ${biblioteca} archivo)
    execute_process(COMMAND ${DPKG_QUERY} -S ${archivo}
        OUTPUT_VARIABLE duena OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE estado)
    if(NOT estado EQUAL 0 OR NOT duena MATCHES "^([^:, ]+)(:[^:]+)?: ")
        message(FATAL_ERROR "no package of this machine holds ${archivo}")
    endif()
    depende_de("${CMAKE_MATCH_1}" "${CMAKE_MATCH_1} \\(>= [^)]+\\)")
endforeach()

execute_process(COMMAND ${DPKG_DEB} -c ${paquetes} OUTPUT_VARIABLE contenido)
foreach(archivo
        "-rwxr-xr-x [^\n]* ./usr/bin/quorvis"
        "-rwxr-xr-x [^\n]* ./usr/bin/quorvis-tabla"
        "-rw-r--r-- [^\n]* ./usr/share/man/man1/quorvis.1.gz"
        "-rw-r--r-- [^\n]* ./usr/share/man/man1/quorvis-tabla.1.gz"
        "-rw-r--r-- [^\n]* ./usr/share/doc/quorvis/changelog.gz"
        "-rw-r--r-- [^\n]* ./usr/share/applications/${ID}.desktop"
        "-rw-r--r-- [^\n]* ./usr/share/metainfo/${ID}.metainfo.xml"
        "-rw-r--r-- [^\n]* ./usr/share/icons/hicolor/32x32/apps/${ID}.png"
        "-rw-r--r-- [^\n]* ./usr/share/icons/hicolor/48x48/apps/${ID}.png"
        "-rw-r--r-- [^\n]* ./usr/share/doc/quorvis/copyright")
    if(NOT contenido MATCHES "(^|\n)${archivo}(\n|$)")
        message(SEND_ERROR "the package lacks ${archivo}")
    endif()
endforeach()

# The changelog's latest entry is this version's.
execute_process(COMMAND ${GZIP} -dc ${extraido}/usr/share/doc/quorvis/changelog.gz
    OUTPUT_VARIABLE cambios RESULT_VARIABLE estado)
if(NOT estado EQUAL 0)
    message(SEND_ERROR "the package's changelog.gz does not decompress")
elseif(NOT cambios MATCHES "^quorvis \\(([^)]*)\\) ")
    message(SEND_ERROR "the changelog does not start with an entry of quorvis")
elseif(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    message(SEND_ERROR "the changelog's latest entry is ${CMAKE_MATCH_1}, not ${VERSION}")
endif()
