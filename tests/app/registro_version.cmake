# SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# The checks of a Windows version record, shared by the test of the compiled
# resources and the test of the built program file. The caller sets res, the
# hex of the bytes to look in, donde, what those bytes are, and ICONV.

# Fails the test, naming que, when the regular expression patron is not in res.
function(exigir patron que)
    string(REGEX MATCH "${patron}" hallado "${res}")
    if(hallado STREQUAL "")
        message(SEND_ERROR "not in ${donde}: ${que}")
    endif()
endfunction()

# A 32-bit number as the hex of its four bytes little-endian.
function(hex32 numero salida)
    math(EXPR numero "${numero}" OUTPUT_FORMAT HEXADECIMAL)
    string(REPLACE "0x" "0000000" numero "${numero}")
    string(REGEX MATCH "(..)(..)(..)(..)$" numero "${numero}")
    set(${salida} "${CMAKE_MATCH_4}${CMAKE_MATCH_3}${CMAKE_MATCH_2}${CMAKE_MATCH_1}"
        PARENT_SCOPE)
endfunction()

# The resource file holds its texts in UTF-16LE; iconv writes them that way.
function(utf16 texto salida)
    set(temporal ${CMAKE_CURRENT_BINARY_DIR}/registro_version.texto)
    file(WRITE ${temporal} "${texto}")
    execute_process(COMMAND ${ICONV} -f UTF-8 -t UTF-16LE
        INPUT_FILE ${temporal} OUTPUT_FILE ${temporal}.utf16 RESULT_VARIABLE estado)
    if(NOT estado EQUAL 0)
        message(FATAL_ERROR "iconv failed on \"${texto}\"")
    endif()
    file(READ ${temporal}.utf16 hex HEX)
    file(REMOVE ${temporal} ${temporal}.utf16)
    set(${salida} ${hex} PARENT_SCOPE)
endfunction()

# A String is its key, a NUL, zero padding to a 4-byte boundary, then its value.
function(exigir_texto clave valor)
    utf16("${clave}" clave_hex)
    utf16("${valor}" valor_hex)
    exigir("${clave_hex}0000(0000)?${valor_hex}0000" "${clave} \"${valor}\"")
endfunction()

# The version record in `hex` is VERSION in Spanish (Spain) and Unicode.
function(comprobar_registro_version res VERSION)
    # The fixed part of the version record: its signature and layout version,
    # FILEVERSION and PRODUCTVERSION as two 32-bit halves each, then the flags
    # mask, no flags, a Win32 program on Windows NT, an application.
    string(REPLACE "." ";" partes "${VERSION}")
    list(APPEND partes 0 0 0)
    list(SUBLIST partes 0 4 partes)
    foreach(i RANGE 3)
        list(GET partes ${i} parte)
        math(EXPR v${i} "${parte}")
    endforeach()
    hex32("(${v0} << 16) | ${v1}" alta)
    hex32("(${v2} << 16) | ${v3}" baja)
    exigir("bd04effe00000100${alta}${baja}${alta}${baja}3f00000000000000040004000100000000000000"
        "FILEVERSION and PRODUCTVERSION ${v0},${v1},${v2},${v3} of a Windows application")

    utf16("0C0A04B0" bloque)
    exigir("${bloque}0000" "the string block 0C0A04B0, Spanish (Spain) in Unicode")
    exigir_texto(CompanyName "Quorvis")
    exigir_texto(FileDescription "Quorvis: simulación de una pelota que rebota")
    exigir_texto(FileVersion "${VERSION}")
    exigir_texto(InternalName "quorvis")
    exigir_texto(OriginalFilename "quorvis.exe")
    exigir_texto(ProductName "Quorvis")
    exigir_texto(ProductVersion "${VERSION}")

    utf16("Translation" traduccion)
    exigir("${traduccion}0000(0000)?0a0cb004" "Translation 0x0C0A, 1200")
endfunction()
