# SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Reads the ELF headers of PROGRAMA with READELF and fails on the first
# missing hardening property. FORTIFICADO: the build is optimised, so fortified
# calls must be imported; CET: the compiler took -fcf-protection, checked with
# OBJDUMP.
foreach(variable READELF OBJDUMP PROGRAMA FORTIFICADO CET)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "comprobar_elf.cmake needs -D${variable}=...")
    endif()
endforeach()

function(leer opciones salida)
    execute_process(COMMAND ${READELF} -W ${opciones} ${PROGRAMA}
        OUTPUT_VARIABLE texto ERROR_VARIABLE error RESULT_VARIABLE estado)
    if(NOT estado EQUAL 0)
        message(FATAL_ERROR "readelf ${opciones} ${PROGRAMA} failed: ${error}")
    endif()
    set(${salida} "${texto}" PARENT_SCOPE)
endfunction()

function(exigir texto patron que)
    if(NOT texto MATCHES "${patron}")
        message(FATAL_ERROR "${PROGRAMA}: ${que}")
    endif()
    message(STATUS "ok: ${que}")
endfunction()

leer(--file-header cabecera)
leer(--program-headers programa)
leer(--dynamic dinamica)
leer(--dyn-syms simbolos)

# A position-independent executable is of type DYN and, unlike a shared
# library, asks for a program interpreter.
exigir("${cabecera}" "Type:[ \t]+DYN" "is position-independent (type DYN)")
exigir("${programa}" "[ \t]INTERP[ \t]" "is an executable (has INTERP)")
exigir("${programa}" "[ \t]GNU_RELRO[ \t]" "has a read-only relocation segment (GNU_RELRO)")
exigir("${programa}" "[ \t]GNU_STACK[ \t]+[^\n]*[ \t]RW[ \t]" "has a non-executable stack")
exigir("${dinamica}" "\\(BIND_NOW\\)|\\(FLAGS\\)[^\n]*NOW|\\(FLAGS_1\\)[^\n]*NOW"
    "binds every symbol at start-up (BIND_NOW)")
exigir("${simbolos}" "UND[ \t]+__stack_chk_fail" "is built with the stack protector (__stack_chk_fail)")
if(FORTIFICADO)
    exigir("${simbolos}" "UND[ \t]+__[a-z0-9_]+_chk@" "calls fortified libc functions (*_chk)")
endif()
# Debian 12's start files carry no IBT/SHSTK property, so the linked program
# never claims it; what -fcf-protection leaves in our code is an end-branch
# marker at the entry of every function that can be reached indirectly.
if(CET)
    execute_process(COMMAND ${OBJDUMP} -d --disassemble=main ${PROGRAMA}
        OUTPUT_VARIABLE main ERROR_VARIABLE error RESULT_VARIABLE estado)
    if(NOT estado EQUAL 0)
        message(FATAL_ERROR "objdump ${PROGRAMA} failed: ${error}")
    endif()
    exigir("${main}" "<main>:[ \t\r\n]+[0-9a-f]+:[ \t]+f3 0f 1e fa[ \t]+endbr64"
        "is built with control-flow protection (main starts with endbr64)")
endif()
