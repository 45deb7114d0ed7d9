// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace tabla {

// texto between « and », as the messages quote what the user gave: control
// bytes, UTF-8 control characters (C1) and bytes that are not UTF-8 are shown
// as \xNN, so that nothing the user typed reaches the terminal as a command.
std::string Citado(std::string_view texto);

} // namespace tabla
