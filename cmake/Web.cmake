# SPDX-License-Identifier: GPL-3.0-or-later
# The browser build (emscripten). The ELF hardening of the other builds has no
# meaning for WebAssembly, whose linker rejects it. Exceptions are off by
# default there, and a `catch` would never run: the program's error boundary
# relies on one, so they are on for compiling and linking alike.

add_compile_options(-fexceptions)
add_link_options(-fexceptions)
