# SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Validates the desktop entry and fails on any error, warning or hint but one:
# Education and Science are both main categories, which the validator notes
# because a menu that files entries by main category lists the program twice.
# Both are meant: a physics program for the class.
#   cmake -D VALIDAR=desktop-file-validate -D ENTRADA=<file>.desktop
#         -P entrada_escritorio.cmake

execute_process(COMMAND ${VALIDAR} ${ENTRADA}
    OUTPUT_VARIABLE salida ERROR_VARIABLE salida RESULT_VARIABLE estado)
string(REGEX REPLACE
    "[^\n]*: hint: value \"Education;Science;Physics;\" for key \"Categories\" in group \"Desktop Entry\" contains more than one main category;[^\n]*\n?"
    "" resto "${salida}")
string(STRIP "${resto}" resto)
if(NOT estado EQUAL 0 OR NOT resto STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate (${estado}):\n${salida}")
endif()
