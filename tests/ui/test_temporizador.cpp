// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The run's timer driven by display frames, as in a page: whatever the
// display's rate, the steps follow the clock's 10 ms periods, a frame before
// the next period takes none, and a stopped timer asks for no more frames.
#include "ui/temporizador.h"

#include <QTest>

#include <chrono>
#include <functional>
#include <vector>

using namespace ui;
using namespace std::chrono_literals;

class TestTemporizador : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void los_cuadros_dan_los_pasos_del_reloj_data();
    void los_cuadros_dan_los_pasos_del_reloj();
    void parado_no_pide_cuadros();

  private:
    // The display shows a frame: the calls asked for before it run.
    void Cuadro();

    Temporizador* timer_ = nullptr;
    Temporizador::Instante ahora_{};
    std::vector<std::function<void()>> pedidos_;
    std::vector<int> entregados_; // the periods each Timer stood for
};

void TestTemporizador::init()
{
    ahora_ = {};
    pedidos_.clear();
    entregados_.clear();
    timer_ = new Temporizador(nullptr);
    timer_->SetReloj([this] { return ahora_; });
    timer_->SetCuadros(
        [this](std::function<void()> llamada) { pedidos_.push_back(std::move(llamada)); });
    // As the run's handler does: every period that the event stands for.
    connect(timer_, &Temporizador::Timer, this,
            [this] { entregados_.push_back(timer_->PeriodosVencidos()); });
}

void TestTemporizador::cleanup()
{
    delete timer_;
}

void TestTemporizador::Cuadro()
{
    std::vector<std::function<void()>> ahora;
    ahora.swap(pedidos_);
    for (const auto& llamada : ahora) {
        llamada();
    }
}

void TestTemporizador::los_cuadros_dan_los_pasos_del_reloj_data()
{
    QTest::addColumn<std::vector<int>>("huecos"); // us between frames, over and over
    QTest::newRow("60 Hz") << std::vector<int>{16667};
    QTest::newRow("120 Hz") << std::vector<int>{8333};
    QTest::newRow("144 Hz") << std::vector<int>{6944};
    QTest::newRow("30 Hz") << std::vector<int>{33333};
    QTest::newRow("irregular") << std::vector<int>{16667, 3000, 41000, 9999, 1, 16667, 120000};
}

// After every frame the periods taken are those that the clock has made due
// since the start, one at least once the first is due: never more, as an
// early event on the event loop's timer would take on a fast display.
void TestTemporizador::los_cuadros_dan_los_pasos_del_reloj()
{
    QFETCH(std::vector<int>, huecos);
    timer_->SetEnabled(true);
    timer_->SetInterval(1);
    QVERIFY(timer_->Dispara());
    QCOMPARE(timer_->PeriodoDeDisparo(), Temporizador::Periodo);
    std::chrono::microseconds transcurrido{};
    int tomados = 0;
    for (std::size_t cuadro = 0; transcurrido < 3s; ++cuadro) {
        QCOMPARE(pedidos_.size(), std::size_t{1});
        const std::chrono::microseconds hueco(huecos[cuadro % huecos.size()]);
        ahora_ += hueco;
        transcurrido += hueco;
        const std::size_t antes = entregados_.size();
        Cuadro();
        if (entregados_.size() > antes) {
            QCOMPARE(entregados_.size(), antes + 1);
            QVERIFY(entregados_.back() >= 1);
            tomados += entregados_.back();
        }
        QCOMPARE(tomados, static_cast<int>(transcurrido / 10ms));
    }
}

// A stopped timer's frame that was already asked for delivers nothing and
// asks for no other; started again, one frame at a time is asked for, and a
// gap of more than MaximoDePeriodos (a hidden tab) stands for one step.
void TestTemporizador::parado_no_pide_cuadros()
{
    timer_->SetEnabled(true);
    timer_->SetInterval(1);
    ahora_ += 20ms;
    Cuadro();
    QCOMPARE(entregados_, std::vector<int>{2});
    timer_->SetEnabled(false);
    QVERIFY(!timer_->Dispara());
    ahora_ += 20ms;
    Cuadro();
    QCOMPARE(entregados_, std::vector<int>{2});
    QVERIFY(pedidos_.empty());

    timer_->SetEnabled(true);
    timer_->SetEnabled(false);
    timer_->SetEnabled(true);
    QCOMPARE(pedidos_.size(), std::size_t{1});
    ahora_ += 5ms;
    Cuadro();
    ahora_ += 5ms;
    Cuadro();
    QCOMPARE(entregados_, (std::vector<int>{2, 1}));
    ahora_ += 3s;
    Cuadro();
    QCOMPARE(entregados_, (std::vector<int>{2, 1, 1}));
    ahora_ += 10ms;
    Cuadro();
    QCOMPARE(entregados_, (std::vector<int>{2, 1, 1, 1}));
    QCOMPARE(pedidos_.size(), std::size_t{1});
}

QTEST_GUILESS_MAIN(TestTemporizador)
#include "test_temporizador.moc"
