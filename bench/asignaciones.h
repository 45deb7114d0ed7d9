// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The number of calls of operator new in this process so far. The benchmarks
// compare it before and after their loops to show what the loop allocated.
long Asignaciones();
