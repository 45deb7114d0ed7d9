# SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Hardening, as Debian builds its packages: position-independent executables,
# full RELRO (relocations made read-only and every symbol bound at start-up),
# stack protector, fortified C library calls, and control-flow protection
# where the compiler has it. tests/endurecimiento checks the result on the
# built program.

include(CheckCXXCompilerFlag)
include(CheckPIESupported)

check_pie_supported(OUTPUT_VARIABLE quorvis_pie_salida LANGUAGES CXX)
if(NOT CMAKE_CXX_LINK_PIE_SUPPORTED)
    message(FATAL_ERROR "The linker cannot build position-independent executables: ${quorvis_pie_salida}")
endif()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong)

check_cxx_compiler_flag(-fcf-protection QUORVIS_CF_PROTECTION)
if(QUORVIS_CF_PROTECTION)
    add_compile_options(-fcf-protection)
endif()

# The fortified calls need the optimiser's object sizes; without optimisation
# glibc only warns. Undefined first, in case the compiler predefines a level.
add_compile_options(
    "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")

add_link_options(LINKER:-z,relro LINKER:-z,now)
