// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "comun.h"
#include "ui/barra.h"
#include "ui/cuadroimagen.h"
#include "ui/form1.h"
#include "ui/registro.h"
#include "ui/temporizador.h"
#include "ui/textos.h"

#include "sim/medidas.h"
#include "sim/simulacion.h"

#include <QAccessible>
#include <QSignalSpy>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

using namespace ui;
using namespace std::chrono_literals;

namespace {

// What the window shows once a run has taken some steps.
struct Pantalla {
    QString text2;
    float top = 0;
    QString text3;
    QString text4;
    QString text6;
    bool operator==(const Pantalla&) const = default;
};

// A run at scroll value n as sim::Correr steps it, read out as the window
// shows it with one step per event: [k - 1] is the screen after step k; the
// last is after the step that ends the run.
std::vector<Pantalla> PantallasPaso(int n)
{
    std::vector<Pantalla> pantallas;
    sim::EstadoPelota estado{};
    Pantalla actual;
    actual.text3 = TextoLectura(sim::AlturaDeSalida);
    sim::Correr(estado, n, sim::medidas::H, 100000, [&](const sim::PasoDeCorrida& paso) {
        if (paso.Resultado.Movida) {
            actual.text2 = TextoLectura(paso.Resultado.TiempoMostrado);
            actual.top = paso.Resultado.TopPelota;
        }
        if (paso.Resultado.Rebote) {
            actual.text3 = TextoLectura(paso.Impacto.AlturaMaxima);
            actual.text4 = TextoLectura(std::fabs(paso.Impacto.VelocidadLlegada));
            actual.text6 = TextoLectura(std::fabs(paso.Impacto.VelocidadInicial));
        }
        pantallas.push_back(actual);
    });
    return pantallas;
}

char* Describir(const Pantalla& p)
{
    return QTest::toString(QStringLiteral("Text2 %1, top %2, Text3 %3, Text4 %4, Text6 %5")
                               .arg(p.text2)
                               .arg(static_cast<double>(p.top), 0, 'g', 9)
                               .arg(p.text3, p.text4, p.text6));
}

} // namespace

namespace QTest {
template <> char* toString(const Pantalla& p)
{
    return Describir(p);
}
} // namespace QTest

Q_DECLARE_METATYPE(std::vector<int>)

class TestForm1 : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void tras_cargar();
    void coeficiente_en_text1_data();
    void coeficiente_en_text1();
    void barra_por_flechas_pista_y_teclas();
    void arrastrar_cambia_al_soltar();
    void tiempo_teorico_data();
    void tiempo_teorico();
    void estados_por_clics();
    void corrida_completa_con_e_050();
    void detener_congela_y_reiniciar_parte_de_arriba();
    void rebote_que_termina_muestra_sus_lecturas();
    void agrupa_los_miles();
    void descargar_detiene_el_temporizador();
    void nombres_accesibles();
    void orden_de_tabulacion();
    void pixeles();
    void eventos_tardios_dan_los_pasos_debidos_data();
    void eventos_tardios_dan_los_pasos_debidos();
    void tras_una_pausa_larga_sigue_donde_estaba();
    void el_pulgar_sigue_al_dedo();
    void las_flechas_miden_un_dedo();

  private:
    // Steps the run by calling the timer's handler until the run ends or
    // maxPasos steps have run; gives the number of steps.
    int Correr(int maxPasos = 1000000);

    Pantalla Mostrada() const;

    Form1* form_ = nullptr;
    QScrollBar* barra_ = nullptr;
    // The timer's clock: it stands still unless a test moves it, so every
    // call of the handler is one step, as with events on time.
    Temporizador::Instante ahora_{};
};

void TestForm1::init()
{
    form_ = &registro::ObtenerForm1();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
    barra_ = Hallar<QScrollBar>(form_, "HScroll1");
    ahora_ = {};
    form_->Timer1()->SetReloj([this] { return ahora_; });
}

void TestForm1::cleanup()
{
    registro::DestruirTodas();
}

int TestForm1::Correr(int maxPasos)
{
    int pasos = 0;
    while (form_->Timer1()->Dispara() && pasos < maxPasos) {
        form_->Timer1_Timer();
        ++pasos;
    }
    return pasos;
}

Pantalla TestForm1::Mostrada() const
{
    return {Texto(form_, "Text2"), form_->Pelota()->Top(), Texto(form_, "Text3"),
            Texto(form_, "Text4"), Texto(form_, "Text6")};
}

void TestForm1::tras_cargar()
{
    QCOMPARE(Texto(form_, "Text1"), "0");
    QCOMPARE(Texto(form_, "Text3"), "20.00");
    for (const char* vacio : {"Text2", "Text4", "Text5", "Text6"}) {
        QCOMPARE(Texto(form_, vacio), QString());
    }
    QVERIFY(!Hallar<QPushButton>(form_, "Command3")->isEnabled());
    QVERIFY(Hallar<QPushButton>(form_, "Command1")->isEnabled());
    QVERIFY(barra_->isEnabled());
    QCOMPARE(form_->Pelota()->Left(), 8160.0);
    QCOMPARE(form_->Pelota()->Top(), 1713.0F);
    QCOMPARE(form_->Pelota()->pos(), QPoint(544, 114));
    QVERIFY(!form_->Timer1()->Dispara()); // a stopped timer sends no step
    QCOMPARE(form_->W(), 11685.0F);
    QCOMPARE(form_->H(), 8535.0F);
    QCOMPARE(form_->size(), QSize(773, 537));
}

void TestForm1::coeficiente_en_text1_data()
{
    QTest::addColumn<int>("clics");
    QTest::addColumn<QString>("texto");
    QTest::newRow("57") << 57 << "0.57";
    QTest::newRow("100") << 100 << "1";
    QTest::newRow("110") << 110 << "1.1";
    QTest::newRow("más que el máximo") << 120 << "1.1";
}

void TestForm1::coeficiente_en_text1()
{
    QFETCH(int, clics);
    QFETCH(QString, texto);
    ClicEnFlecha(barra_, clics);
    QCOMPARE(Texto(form_, "Text1"), texto);
    ClicEnFlecha(barra_, clics, false);
    QCOMPARE(Texto(form_, "Text1"), "0");
}

void TestForm1::barra_por_flechas_pista_y_teclas()
{
    // A click in the track right of the thumb is a large step of 2.
    const QRect pista = ParteDeBarra(barra_, QStyle::SC_ScrollBarAddPage);
    QTest::mouseClick(barra_, Qt::LeftButton, {}, pista.center());
    QCOMPARE(Texto(form_, "Text1"), "0.02");
    barra_->setFocus();
    QTest::keyClick(barra_, Qt::Key_Right);
    QCOMPARE(Texto(form_, "Text1"), "0.03");
    QTest::keyClick(barra_, Qt::Key_PageDown);
    QCOMPARE(Texto(form_, "Text1"), "0.05");
    QTest::keyClick(barra_, Qt::Key_End);
    QCOMPARE(Texto(form_, "Text1"), "1.1");
    QTest::keyClick(barra_, Qt::Key_Home);
    QCOMPARE(Texto(form_, "Text1"), "0");
}

void TestForm1::arrastrar_cambia_al_soltar()
{
    const QPoint pulgar = ParteDeBarra(barra_, QStyle::SC_ScrollBarSlider).center();
    QTest::mousePress(barra_, Qt::LeftButton, {}, pulgar);
    QTest::mouseMove(barra_, pulgar + QPoint(40, 0));
    QCOMPARE(Texto(form_, "Text1"), "0"); // no change while dragging
    QTest::mouseRelease(barra_, Qt::LeftButton, {}, pulgar + QPoint(40, 0));
    QVERIFY(barra_->value() > 0);
    QCOMPARE(Texto(form_, "Text1"), TextoNumero(barra_->value() / 100.0));
}

void TestForm1::tiempo_teorico_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("texto");
    QTest::newRow("0") << 0 << "2.02";
    QTest::newRow("50") << 50 << "6.06";
    QTest::newRow("57") << 57 << "7.37";
    QTest::newRow("99") << 99 << "401.84";
    QTest::newRow("100") << 100 << "Tiempo Infinito";
    QTest::newRow("110") << 110 << "Tiempo Infinito";
}

void TestForm1::tiempo_teorico()
{
    QFETCH(int, n);
    QFETCH(QString, texto);
    LlevarBarra(barra_, n);
    Clic(form_, "Command1");
    QCOMPARE(Texto(form_, "Text5"), texto);
    QCOMPARE(Texto(form_, "Text3"), "20.00");
    QCOMPARE(form_->Pelota()->Top(), 1707.0F);
}

void TestForm1::estados_por_clics()
{
    auto* iniciar = Hallar<QPushButton>(form_, "Command1");
    auto* detener = Hallar<QPushButton>(form_, "Command3");
    LlevarBarra(barra_, 50);
    Clic(form_, "Command1");
    QVERIFY(!iniciar->isEnabled());
    QVERIFY(detener->isEnabled());
    QVERIFY(!barra_->isEnabled());
    QVERIFY(form_->Timer1()->Dispara());
    QCOMPARE(form_->Timer1()->Interval(), 1);
    QCOMPARE(form_->Timer1()->PeriodoDeDisparo(), 10);

    Correr(100);
    const QString tiempo = Texto(form_, "Text2");
    // Disabled controls do not react: no new start, no change of coefficient.
    Clic(form_, "Command1");
    ClicEnFlecha(barra_, 3);
    QCOMPARE(barra_->value(), 50);
    QCOMPARE(Texto(form_, "Text1"), "0.5");
    QCOMPARE(Texto(form_, "Text2"), tiempo);
    QVERIFY(form_->Pelota()->Top() > 1707.0F);

    Clic(form_, "Command3");
    QVERIFY(iniciar->isEnabled());
    QVERIFY(!detener->isEnabled());
    QVERIFY(barra_->isEnabled());
    QVERIFY(!form_->Timer1()->Dispara());
    Clic(form_, "Command3"); // disabled now
    QVERIFY(iniciar->isEnabled());
}

void TestForm1::corrida_completa_con_e_050()
{
    LlevarBarra(barra_, 50);
    Clic(form_, "Command1");
    QCOMPARE(Correr(), 607);
    QCOMPARE(Texto(form_, "Text2"), "6.05");
    QCOMPARE(Texto(form_, "Text3"), "0.00");
    QCOMPARE(Texto(form_, "Text4"), "0.31");
    QCOMPARE(Texto(form_, "Text6"), "0.15");
    QCOMPARE(Texto(form_, "Text5"), "6.06");
    QVERIFY(Hallar<QPushButton>(form_, "Command1")->isEnabled());
    QVERIFY(!Hallar<QPushButton>(form_, "Command3")->isEnabled());
    QVERIFY(barra_->isEnabled());
}

void TestForm1::detener_congela_y_reiniciar_parte_de_arriba()
{
    LlevarBarra(barra_, 50);
    Clic(form_, "Command1");
    Correr(300); // past the first impact
    Clic(form_, "Command3");
    const QStringList nombres{"Text1", "Text2", "Text3", "Text4", "Text5", "Text6"};
    QStringList antes;
    for (const QString& n : nombres) {
        antes << Texto(form_, n.toLatin1().constData());
    }
    const float top = form_->Pelota()->Top();
    QCOMPARE(antes[1], "2.99");
    QCOMPARE(antes[3], "19.81");
    // Frozen: the timer is stopped, and whatever was already queued is handled.
    QVERIFY(!form_->Timer1()->Dispara());
    QCoreApplication::processEvents();
    QStringList despues;
    for (const QString& n : nombres) {
        despues << Texto(form_, n.toLatin1().constData());
    }
    QCOMPARE(despues, antes);
    QCOMPARE(form_->Pelota()->Top(), top);

    ClicEnFlecha(barra_, 7); // 0.57 for the new run
    Clic(form_, "Command1");
    QCOMPARE(form_->Pelota()->Top(), 1707.0F);
    QCOMPARE(Texto(form_, "Text2"), "2.99"); // until the first step writes it
    QCOMPARE(Texto(form_, "Text3"), "20.00");
    QCOMPARE(Texto(form_, "Text4"), QString());
    QCOMPARE(Texto(form_, "Text6"), QString());
    QCOMPARE(Texto(form_, "Text5"), "7.37");
    form_->Timer1_Timer();
    QCOMPARE(Texto(form_, "Text2"), "0.00");
}

void TestForm1::rebote_que_termina_muestra_sus_lecturas()
{
    Clic(form_, "Command1"); // coefficient 0
    QCOMPARE(Correr(), 203);
    QCOMPARE(Texto(form_, "Text2"), "2.02");
    QCOMPARE(Texto(form_, "Text3"), "0.00");
    QCOMPARE(Texto(form_, "Text4"), "19.81");
    QCOMPARE(Texto(form_, "Text6"), "0.00");
    QVERIFY(form_->Pelota()->Top() > 6828.0F); // a little below the floor level
    QVERIFY(Hallar<QPushButton>(form_, "Command1")->isEnabled());
    QVERIFY(!form_->Timer1()->Dispara());
}

void TestForm1::agrupa_los_miles()
{
    LlevarBarra(barra_, 100);
    Clic(form_, "Command1");
    QCOMPARE(Correr(10001), 10001);
    QCOMPARE(Texto(form_, "Text2"), "100.00");
    QCOMPARE(Correr(90000), 90000);
    QCOMPARE(Texto(form_, "Text2"), "1,000.00");
    QVERIFY(form_->Timer1()->Dispara()); // an undamped run goes on
}

void TestForm1::descargar_detiene_el_temporizador()
{
    Clic(form_, "Command1");
    QVERIFY(form_->Timer1()->Dispara());
    QPointer<Form1> form = form_;
    QSignalSpy pasos(form_->Timer1(), &Temporizador::Timer);
    QVERIFY(form_->close());
    QVERIFY(!form_->Timer1()->Dispara());
    QCOMPARE(registro::Form1Existente(), nullptr);
    QTRY_VERIFY(form.isNull()); // deleted once the close is over
    QCOMPARE(pasos.count(), 0);
}

void TestForm1::nombres_accesibles()
{
    Clic(form_, "Command1");
    Correr(203);
    const struct {
        const char* control;
        const char* nombre;
        const char* valor;
    } casos[] = {
        {"Text1", "Coeficiente de Restitución", "0"}, {"Text2", "Tiempo Total", "2.02"},
        {"Text3", "Altura Máxima", "0.00"},           {"Text4", "Rapidez de Llegada", "19.81"},
        {"Text5", "Tiempo Teórico", "2.02"},          {"Text6", "Rapidez de Rebote", "0.00"},
    };
    for (const auto& c : casos) {
        QAccessibleInterface* a =
            QAccessible::queryAccessibleInterface(Hallar<QWidget>(form_, c.control));
        QVERIFY(a != nullptr);
        QCOMPARE(a->text(QAccessible::Name), QString::fromUtf8(c.nombre));
        QCOMPARE(a->text(QAccessible::Value), QString::fromUtf8(c.valor));
    }
    QAccessibleInterface* ventana = QAccessible::queryAccessibleInterface(form_);
    QCOMPARE(ventana->role(), QAccessible::Window);
    QCOMPARE(ventana->text(QAccessible::Name), "Quorvis");
    QAccessibleInterface* barra = QAccessible::queryAccessibleInterface(barra_);
    QCOMPARE(barra->text(QAccessible::Name), QString::fromUtf8("Coeficiente de Restitución"));
    QCOMPARE(barra->role(), QAccessible::ScrollBar);
    for (const char* boton : {"Command1", "Command2", "Command3"}) {
        auto* b = Hallar<QPushButton>(form_, boton);
        QCOMPARE(QAccessible::queryAccessibleInterface(b)->text(QAccessible::Name), b->text());
    }
}

void TestForm1::orden_de_tabulacion()
{
    Hallar<QWidget>(form_, "Command2")->setFocus();
    QStringList orden;
    for (int i = 0; i < 10; ++i) {
        orden << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // "Detener Movimiento" is disabled while idle, so Tab passes over it.
    const QStringList esperado{"Command2", "Command1", "Text1", "HScroll1", "Text2",
                               "Text3",    "Text4",    "Text5", "Text6",    "Command2"};
    QCOMPARE(orden, esperado);
}

void TestForm1::pixeles()
{
    const QImage imagen = form_->grab().toImage();
    const qreal escala = imagen.devicePixelRatio();
    QCOMPARE(imagen.size(), QSize(773, 537) * escala);
    auto color = [&](double x, double y) {
        return imagen.pixelColor(static_cast<int>(x * escala), static_cast<int>(y * escala));
    };
    const QColor fondo = form_->palette().color(QPalette::Window);

    // The ball: 32 x 32 px at (544, 114), a checkerboard of yellow and white.
    const QColor centro = color(544 + 16, 114 + 16);
    QVERIFY2(centro == QColor(Qt::yellow) || centro == QColor(Qt::white),
             qPrintable(centro.name()));
    QVERIFY(color(544 + 16, 114 + 17) != centro);
    QCOMPARE(color(544 - 2, 114 + 16), fondo);
    QCOMPARE(color(544 + 1, 114 + 1), fondo); // transparent corner
    // Crisp at any scale: every device pixel of one picture pixel has its colour.
    for (int d = 0; d < static_cast<int>(escala); ++d) {
        QCOMPARE(imagen.pixelColor(static_cast<int>((544 + 16) * escala) + d,
                                   static_cast<int>((114 + 16) * escala) + d),
                 centro);
    }

    // The dashed line of Load at 0.8 H = 6828 twips (455 px), from 389.5 to 623.2 px.
    int negros = 0;
    int otros = 0;
    for (int x = 392; x < 620; ++x) {
        (color(x, 455.2) == QColor(Qt::black) ? negros : otros) += 1;
    }
    QVERIFY2(negros > 60 && otros > 60, qPrintable(QString("%1 %2").arg(negros).arg(otros)));
    QCOMPARE(color(380, 455.2), fondo);
    QCOMPARE(color(630, 455.2), fondo);
    QCOMPARE(color(500, 450), fondo);

    // The floor mark: 5 px wide at 7375 twips (491.7 px), from 432 to 688 px.
    // Pixel rows 489 to 493 cover 489.17 to 494.17 best.
    for (int y = 489; y <= 493; ++y) {
        QCOMPARE(color(560, y), QColor(Qt::black));
    }
    QCOMPARE(color(560, 488), fondo);
    QCOMPARE(color(560, 494), fondo);
    QCOMPARE(color(425, 492), fondo);
    QCOMPARE(color(695, 492), fondo);
}

void TestForm1::eventos_tardios_dan_los_pasos_debidos_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<std::vector<int>>("huecos"); // ms between events, over and over
    const std::vector<int> irregulares{10, 37, 3, 240, 0, 18, 125, 9, 61};
    QTest::newRow("e = 0.50, a tiempo") << 50 << std::vector<int>{10};
    QTest::newRow("e = 0.50, cada 40 ms") << 50 << std::vector<int>{40};
    // 25 steps an event: two impacts (steps 583 and 596) fall in one of them.
    QTest::newRow("e = 0.50, cada 250 ms") << 50 << std::vector<int>{250};
    QTest::newRow("e = 0.50, irregular") << 50 << irregulares;
    // The impact that ends the run, and steps after it would move the ball on.
    QTest::newRow("e = 0, irregular") << 0 << irregulares;
    QTest::newRow("e = 0.90, irregular") << 90 << irregulares;
    QTest::newRow("e = 1.10, irregular") << 110 << irregulares;
}

// Each event takes the steps that the clock owes (one at least, an early event
// too), and after every event the screen is the one that events on time show
// after as many steps, down to the ball's last bit; the run ends at its step.
void TestForm1::eventos_tardios_dan_los_pasos_debidos()
{
    QFETCH(int, n);
    QFETCH(std::vector<int>, huecos);
    const std::vector<Pantalla> puntuales = PantallasPaso(n);
    const int pasoFinal = static_cast<int>(puntuales.size());
    LlevarBarra(barra_, n);
    Clic(form_, "Command1");
    int pasos = 0;
    std::chrono::milliseconds transcurrido{};
    for (std::size_t evento = 0; form_->Timer1()->Dispara(); ++evento) {
        const std::chrono::milliseconds hueco(huecos[evento % huecos.size()]);
        ahora_ += hueco;
        transcurrido += hueco;
        form_->Timer1_Timer();
        pasos = std::min(std::max(pasos + 1, static_cast<int>(transcurrido / 10ms)), pasoFinal);
        QCOMPARE(Mostrada(), puntuales[static_cast<std::size_t>(pasos - 1)]);
        QCOMPARE(form_->Timer1()->Dispara(), pasos < pasoFinal);
    }
    QCOMPARE(pasos, pasoFinal);
    QVERIFY(Hallar<QPushButton>(form_, "Command1")->isEnabled());
    QVERIFY(barra_->isEnabled());
}

// A gap longer than a quarter of a second (a suspended process, a stopped
// display) is not made up for: the run takes one step and keeps its pace from
// there. The undamped run never ends.
void TestForm1::tras_una_pausa_larga_sigue_donde_estaba()
{
    LlevarBarra(barra_, 100);
    Clic(form_, "Command1");
    const struct {
        std::chrono::milliseconds hueco;
        const char* tiempo; // Text2 after the event
    } eventos[] = {
        {10ms, "0.00"}, {10ms, "0.01"},  {10s, "0.02"},   {10ms, "0.03"},
        {40ms, "0.07"}, {260ms, "0.08"}, {250ms, "0.33"}, {5ms, "0.34"},
        {15ms, "0.35"}, {1h, "0.36"},    {10ms, "0.37"},
    };
    for (const auto& e : eventos) {
        ahora_ += e.hueco;
        form_->Timer1_Timer();
        QCOMPARE(Texto(form_, "Text2"), e.tiempo);
    }
    QVERIFY(form_->Timer1()->Dispara());
}

// A finger pressed on the track takes the thumb there and drags it: from a
// quarter of the way to the middle of the track, the bar ends at about half
// of its range (a mouse's press there would step a page at a time).
void TestForm1::el_pulgar_sigue_al_dedo()
{
    static QPointingDevice* dedo = QTest::createTouchDevice();
    const QRect pista = ParteDeBarra(barra_, QStyle::SC_ScrollBarGroove);
    const int y = pista.center().y();
    QTest::touchEvent(form_, dedo).press(0, {pista.left() + pista.width() / 4, y}, barra_);
    for (int i = 1; i <= 10; ++i) {
        const int x = pista.left() + pista.width() / 4 + pista.width() * i / 40;
        QTest::touchEvent(form_, dedo).move(0, {x, y}, barra_);
    }
    QTest::touchEvent(form_, dedo).release(0, {pista.center().x(), y}, barra_);
    QVERIFY2(std::abs(barra_->value() - 55) <= 6, qPrintable(Texto(form_, "Text1")));
    QCOMPARE(Texto(form_, "Text1"), TextoNumero(barra_->value() / 100.0));
}

// A finger's tap within Barra::MinimoAlDedo pixels of either end is a tap on
// that end's arrow, even beyond the arrow drawn smaller.
void TestForm1::las_flechas_miden_un_dedo()
{
    static QPointingDevice* dedo = QTest::createTouchDevice();
    const QRect izquierda = ParteDeBarra(barra_, QStyle::SC_ScrollBarSubLine);
    const QRect derecha = ParteDeBarra(barra_, QStyle::SC_ScrollBarAddLine);
    QVERIFY(izquierda.width() < Barra::MinimoAlDedo && derecha.width() < Barra::MinimoAlDedo);
    const int y = izquierda.center().y();
    LlevarBarra(barra_, 50);
    const struct {
        int x;
        const char* texto;
    } toques[] = {
        {(izquierda.right() + Barra::MinimoAlDedo) / 2, "0.49"},
        {barra_->width() - (barra_->width() - derecha.left() + Barra::MinimoAlDedo) / 2, "0.5"},
        {izquierda.center().x(), "0.49"},
    };
    for (const auto& t : toques) {
        QTest::touchEvent(form_, dedo).press(0, {t.x, y}, barra_);
        QTest::touchEvent(form_, dedo).release(0, {t.x, y}, barra_);
        QCOMPARE(Texto(form_, "Text1"), t.texto);
    }
}

QUORVIS_PRUEBA_MAIN(TestForm1)
#include "test_form1.moc"
