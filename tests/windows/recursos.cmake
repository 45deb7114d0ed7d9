# SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Reads back from the built program files what Windows and Explorer read:
# quorvis.exe's icons, its version record and the language of its resources;
# for both programs, the subsystem, the address-space protections and the
# DLLs they import.
#   cmake -D WRESTOOL=... -D ICOTOOL=... -D OBJDUMP=... -D ICONV=...
#         -D PROGRAMA=quorvis.exe -D TABLA=quorvis-tabla.exe -D ICO=quorvis.ico
#         -D VERSION=1.00 -D TRABAJO=dir -P recursos.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${TRABAJO})
file(MAKE_DIRECTORY ${TRABAJO})

function(ejecutar salida)
    execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE texto RESULT_VARIABLE estado)
    if(NOT estado EQUAL 0)
        message(FATAL_ERROR "failed (${estado}): ${ARGN}")
    endif()
    set(${salida} "${texto}" PARENT_SCOPE)
endfunction()

# Every resource is in Spanish (Spain), 0x0C0A = 3082.
ejecutar(lista ${WRESTOOL} -l ${PROGRAMA})
string(REGEX MATCHALL "[^\n]+" recursos "${lista}")
foreach(recurso IN LISTS recursos)
    if(NOT recurso MATCHES "--language=3082 ")
        message(SEND_ERROR "not in Spanish (Spain): ${recurso}")
    endif()
endforeach()

# The icon group, id 1: first the 32 x 32 16-colour window icon, the very
# picture of the source .ico, then at least one larger size.
ejecutar(ignorado ${WRESTOOL} -x -t14 -n1 -o ${TRABAJO}/grupo.ico ${PROGRAMA})
ejecutar(imagenes ${ICOTOOL} -l ${TRABAJO}/grupo.ico)
string(REGEX MATCHALL "[^\n]+" imagenes "${imagenes}")
list(GET imagenes 0 primera)
if(NOT primera MATCHES "--width=32 --height=32 --bit-depth=4 --palette-size=16")
    message(SEND_ERROR "the first icon is not 32 x 32 in 16 colours: ${primera}")
endif()
if(NOT imagenes MATCHES "--width=(4[89]|[5-9][0-9]|[1-9][0-9][0-9]) ")
    message(SEND_ERROR "no icon larger than 32 x 32: ${imagenes}")
endif()
ejecutar(ignorado ${ICOTOOL} -x -i 1 -o ${TRABAJO}/exe-32.png ${TRABAJO}/grupo.ico)
ejecutar(ignorado ${ICOTOOL} -x -i 1 -o ${TRABAJO}/fuente-32.png ${ICO})
file(SHA256 ${TRABAJO}/exe-32.png en_exe)
file(SHA256 ${TRABAJO}/fuente-32.png en_fuente)
if(NOT en_exe STREQUAL en_fuente)
    message(SEND_ERROR "the 32 x 32 icon differs from ${ICO}")
endif()

# The version record, id 1, as its raw bytes.
ejecutar(ignorado ${WRESTOOL} -x --raw -t16 -n1 -o ${TRABAJO}/version.bin ${PROGRAMA})
file(READ ${TRABAJO}/version.bin version HEX)
set(donde "the version record")
include(${CMAKE_CURRENT_LIST_DIR}/../app/registro_version.cmake)
comprobar_registro_version("${version}" ${VERSION})

# The window program opens no console; the table tool is a console program.
# Neither imports a DLL that Windows itself does not have: no C++ runtime, no
# Qt, no MinGW DLLs.
function(comprobar_programa programa subsistema)
    ejecutar(cabecera ${OBJDUMP} -p ${programa})
    if(NOT cabecera MATCHES "Subsystem[\t ]+[0-9a-f]+[\t ]+\\(${subsistema}\\)")
        message(SEND_ERROR "${programa} is not a ${subsistema} program")
    endif()
    # Loaded at a random address of the whole 64-bit space, data never run.
    foreach(caracteristica HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT)
        if(NOT cabecera MATCHES "DllCharacteristics[^\n]*\n([\t ]+[A-Z_]+\n)*[\t ]+${caracteristica}\n")
            message(SEND_ERROR "${programa} is not marked ${caracteristica}")
        endif()
    endforeach()
    string(REGEX MATCHALL "DLL Name: [^\n]+" dlls "${cabecera}")
    list(TRANSFORM dlls REPLACE "DLL Name: " "")
    list(TRANSFORM dlls TOLOWER)
    set(sistema advapi32 authz bcrypt cfgmgr32 comdlg32 crypt32 d3d11 d3d12 d3d9 dcomp
        dwmapi dwrite dxgi gdi32 imm32 kernel32 msvcrt netapi32 ole32 oleaut32 setupapi
        shcore shell32 shlwapi ucrtbase user32 userenv uxtheme version winmm ws2_32 wtsapi32)
    foreach(dll IN LISTS dlls)
        string(REGEX REPLACE "\\.dll$" "" nombre "${dll}")
        if(NOT nombre IN_LIST sistema AND NOT nombre MATCHES "^api-ms-win-")
            message(SEND_ERROR "${programa} imports ${dll}, which Windows does not ship")
        endif()
    endforeach()
endfunction()
comprobar_programa(${PROGRAMA} "Windows GUI")
comprobar_programa(${TABLA} "Windows CUI")
