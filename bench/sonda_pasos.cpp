// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The pacing of the animation, measured inside the real program: the
// simulation window on a real display, a run at coefficient 1.00 (it never
// ends), and the steady clock read at every event of its timer.
//
//   sonda_pasos [SEGUNDOS]    (60 unless given)
//
// prints one line: the steps, the wall and simulated seconds between the first
// and the last step, their ratio, and the 50th and 99th percentiles and the
// maximum of the wall time between consecutive steps.
#include "app/programa.h"
#include "ui/form1.h"
#include "ui/registro.h"
#include "ui/temporizador.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace ui;

namespace {

using Reloj = std::chrono::steady_clock;

double Segundos(Reloj::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Nearest-rank percentile of sorted values.
double Percentil(const std::vector<double>& ordenados, double p)
{
    const auto n = ordenados.size();
    const auto rango = static_cast<std::size_t>(std::ceil(p * static_cast<double>(n)));
    return ordenados[std::clamp<std::size_t>(rango, 1, n) - 1];
}

double Numero(const QString& texto)
{
    const QLocale local = QLocale::system();
    QString limpio = texto;
    limpio.remove(local.groupSeparator());
    bool valido = false;
    const double valor = local.toDouble(limpio, &valido);
    return valido ? valor : std::nan("");
}

} // namespace

int main(int argc, char* argv[])
{
    app::Programa programa(argc, argv);
    const double duracion = argc > 1 ? std::atof(argv[1]) : 60.0;
    if (!(duracion > 1.0)) {
        std::fprintf(stderr, "uso: sonda_pasos [SEGUNDOS > 1]\n");
        return 2;
    }

    Form1& form1 = registro::ObtenerForm1();
    auto* barra = form1.findChild<QScrollBar*>(QStringLiteral("HScroll1"));
    auto* text2 = form1.findChild<QLineEdit*>(QStringLiteral("Text2"));
    if (barra == nullptr || text2 == nullptr) {
        std::fprintf(stderr, "sonda_pasos: faltan HScroll1 o Text2\n");
        return 1;
    }
    barra->setValue(100);
    registro::MostrarModal(form1);

    std::vector<Reloj::time_point> instantes;
    instantes.reserve(static_cast<std::size_t>(duracion * 200));
    double simuladoPrimero = 0;
    double simuladoUltimo = 0;
    // Connected after the window's own handler, so each instant is taken right
    // after that step has been applied.
    QObject::connect(form1.Timer1(), &Temporizador::Timer, &form1, [&] {
        instantes.push_back(Reloj::now());
        simuladoUltimo = Numero(text2->text());
        if (instantes.size() == 1) {
            simuladoPrimero = simuladoUltimo;
        }
    });

    // The run starts once the window is on screen, as a user's click would.
    QTimer espera;
    QObject::connect(&espera, &QTimer::timeout, &form1, [&] {
        if (form1.windowHandle() != nullptr && form1.windowHandle()->isExposed()) {
            espera.stop();
            form1.Command1_Click();
            QTimer::singleShot(std::chrono::milliseconds(std::lround(duracion * 1000)), &form1,
                               [] { QCoreApplication::exit(0); });
        }
    });
    espera.start(20);
    const int estado = QApplication::exec();
    registro::DestruirTodas();
    if (estado != 0 || instantes.size() < 3) {
        std::fprintf(stderr, "sonda_pasos: la corrida no avanzó\n");
        return 1;
    }

    std::vector<double> intervalos;
    intervalos.reserve(instantes.size() - 1);
    for (std::size_t i = 1; i < instantes.size(); ++i) {
        intervalos.push_back(Segundos(instantes[i] - instantes[i - 1]) * 1000);
    }
    std::sort(intervalos.begin(), intervalos.end());
    const double reloj = Segundos(instantes.back() - instantes.front());
    const double simulado = simuladoUltimo - simuladoPrimero;
    std::printf("pasos=%zu segundos_reloj=%.3f segundos_simulados=%.2f ritmo=%.4f "
                "p50_ms=%.3f p99_ms=%.3f max_ms=%.3f\n",
                instantes.size(), reloj, simulado, simulado / reloj, Percentil(intervalos, 0.50),
                Percentil(intervalos, 0.99), intervalos.back());
    return 0;
}
