# SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Building for Windows with MinGW-w64 against a static Qt: every program is
# one file that imports nothing but Windows' own DLLs, so the C and C++
# runtimes are linked in too. The linker marks the programs for ASLR (with
# high-entropy addresses) and DEP by default.
add_link_options(-static)

# The table tool's plot needs Qt Svg, which the Windows Qt does not build.
set(QUORVIS_TABLA_GRAFICO OFF CACHE BOOL "Build quorvis-tabla with its SVG plot")

# The programs go straight into the installation folder.
set(CMAKE_INSTALL_BINDIR . CACHE PATH "Where the programs are installed")
