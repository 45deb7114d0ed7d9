// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class QFileDevice;

namespace tabla {

// Why a system call failed, in Spanish, for a message: the errno codes a user
// meets in the tool's own words, any other as its number, whatever the
// locale.
std::string RazonDelSistema(int codigo);

// Why the last call on archivo failed, in Spanish; read it right after the
// call. On POSIX the reason is errno; on Windows, the system's code of the
// reason that Qt gave, and where the tool has no words for it, the system's.
std::string RazonDelFallo(const QFileDevice& archivo);

} // namespace tabla
