# SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# The browser build (emscripten). The ELF hardening of the other builds has no
# meaning for WebAssembly, whose linker rejects it. Exceptions are off by
# default there, and a `catch` would never run: the program's error boundary
# relies on one, so they are on for compiling and linking alike.

add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The page is downloaded by every pupil: the program is compiled, and the
# whole module optimized once more when linked (wasm-opt), for size. The
# simulation's numbers are the same either way, its floating point being
# fixed by -ffp-contract=off and no fast math.
add_compile_options($<$<CONFIG:Release>:-Oz>)
add_link_options($<$<CONFIG:Release>:-Oz>)
