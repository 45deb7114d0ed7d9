// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The windows on a screen too small for them at the display's scale: drawn
// smaller, whole, every button under its centre, and the bounce's figures those
// of the layout. Where they fit, nothing changes. The read-outs whole at every
// scale. Each registration runs this on a screen of its own size and scale.
#include "comun.h"
#include "ui/cuadroimagen.h"
#include "ui/registro.h"
#include "ui/temporizador.h"
#include "ui/textos.h"
#include "ui/twips.h"
#include "ui/ventana.h"

#include "sim/medidas.h"
#include "sim/simulacion.h"

#include <QLabel>
#include <QScreen>

using namespace ui;

class TestEscala : public QObject {
    Q_OBJECT

  private slots:
    void cleanup();

    void escala_que_cabe_data();
    void escala_que_cabe();
    void ventanas_enteras_y_botones_bajo_su_centro();
    void corrida_con_e_050_como_en_el_diseno();
    void suelo_y_pelota_dibujados_a_escala();
    void lecturas_enteras();
};

namespace {

// The screen's free area in device-independent pixels, as the first window sees it.
QRect Disponible()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The scale factor this run asked of Qt.
double Factor()
{
    return qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
}

// Whether the window lies in the screen's free area, and would with a frame
// of 8 pixels at the sides and the bottom and 40 at the top around it, the
// largest met, which does not follow the factor asked of Qt; offscreen, no
// window manager adds one.
bool Entera(const QWidget& ventana)
{
    const QSize conMarco = ventana.size() + (QSizeF(8 + 8, 40 + 8) / Factor()).toSize();
    return Disponible().contains(ventana.geometry()) && conMarco.width() <= Disponible().width() &&
           conMarco.height() <= Disponible().height();
}

// Clicks the window where the named control's centre is, as a person aims:
// the window system's click goes to whatever lies there.
void ClicEnElCentro(QWidget* ventana, const char* nombre)
{
    const QWidget* control = Hallar<QWidget>(ventana, nombre);
    QTest::mouseClick(ventana->windowHandle(), Qt::LeftButton, {}, control->geometry().center());
}

} // namespace

void TestEscala::cleanup()
{
    registro::DestruirTodas();
}

void TestEscala::escala_que_cabe_data()
{
    QTest::addColumn<QRect>("disponible");
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("escala");
    // The window with the largest frame is 789 x 585 device-independent pixels.
    QTest::newRow("cabe: 1") << QRect(0, 0, 1280, 1024) << 1.0 << 1.0;
    QTest::newRow("cabe justo: 1") << QRect(0, 0, 789, 585) << 1.0 << 1.0;
    QTest::newRow("falta un píxel: 0.99") << QRect(0, 0, 789, 584) << 1.0 << 0.99;
    QTest::newRow("640 x 480: por la altura") << QRect(0, 0, 640, 480) << 1.0 << 0.80;
    QTest::newRow("800 x 600 menos un panel") << QRect(0, 24, 800, 452) << 1.0 << 0.75;
    QTest::newRow("1280 x 1024 a 3: por el ancho") << QRect(0, 0, 427, 341) << 3.0 << 0.54;
    QTest::newRow("1366 x 728 a 1.5") << QRect(0, 0, 911, 485) << 1.5 << 0.84;
    QTest::newRow("640 x 480 a 10: el marco sin el factor") << QRect(0, 0, 64, 48) << 10.0 << 0.08;
    QTest::newRow("un sello: un décimo") << QRect(0, 0, 40, 40) << 1.0 << 0.1;
    QTest::newRow("un sello a 10: un centésimo") << QRect(0, 0, 4, 4) << 10.0 << 0.01;
}

// The largest scale in hundredths at which the framed window fits.
void TestEscala::escala_que_cabe()
{
    QFETCH(QRect, disponible);
    QFETCH(double, factor);
    QFETCH(double, escala);
    const double elegida = Ventana::EscalaQueCabe(
        {sim::medidas::AnchoCliente, sim::medidas::AltoCliente}, disponible, factor);
    QCOMPARE(elegida, escala);
}

// Both windows, frame and all, inside the screen's free area; a click at each
// button's centre does what the button does; the fonts are drawn at the scale.
void TestEscala::ventanas_enteras_y_botones_bajo_su_centro()
{
    const double escala = Ventana::EscalaQueCabe(
        {sim::medidas::AnchoCliente, sim::medidas::AltoCliente}, Disponible(), Factor());
    Form2& form2 = registro::ObtenerForm2();
    form2.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form2));
    QVERIFY2(Entera(form2),
             qPrintable(QStringLiteral("%1 %2").arg(form2.width()).arg(form2.height())));
    QCOMPARE(twips::Escala(), escala);
    QCOMPARE(Hallar<QLabel>(&form2, "Label1")->font().pointSizeF(), 21.75 * escala);

    ClicEnElCentro(&form2, "Command2"); // Continuar
    Form1& form1 = registro::ObtenerForm1();
    QVERIFY(form1.isVisible());
    QVERIFY(!form2.isVisible());
    QVERIFY(Entera(form1));
    QCOMPARE(form1.size(), form2.size());
    QCOMPARE(form1.W(), 11685.0F);
    QCOMPARE(form1.H(), 8535.0F);

    ClicEnElCentro(&form1, "Command1"); // Iniciar Movimiento
    QVERIFY(form1.Timer1()->Dispara());
    ClicEnElCentro(&form1, "Command3"); // Detener Movimiento
    QVERIFY(!form1.Timer1()->Dispara());
    ClicEnElCentro(&form1, "Command2"); // Regresar
    QVERIFY(form2.isVisible());
    QVERIFY(!form1.isVisible());
    if (escala == 1) {
        // Where the windows fit, the layout's own pixels.
        QCOMPARE(Hallar<QWidget>(&form2, "Command1")->geometry(), QRect(80, 432, 233, 65));
        QCOMPARE(form2.size(), QSize(773, 537));
    }
}

// A run at 0.50 ends with the figures and the ball's top of a run at the
// layout's H, whatever the size it is drawn at.
void TestEscala::corrida_con_e_050_como_en_el_diseno()
{
    sim::EstadoPelota estado{};
    const sim::ResultadoInicio inicio = sim::IniciarMovimiento(estado, 50, sim::medidas::H);
    float top = inicio.TopInicial;
    sim::ResultadoPaso paso{};
    double tiempo = 0;
    while (!paso.Detener) {
        paso = sim::AvanzarPaso(estado, top, sim::medidas::H);
        if (paso.Movida) {
            top = paso.TopPelota;
            tiempo = paso.TiempoMostrado;
        }
    }

    Form1& form = registro::ObtenerForm1();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    LlevarBarra(Hallar<QScrollBar>(&form, "HScroll1"), 50);
    ClicEnElCentro(&form, "Command1");
    int pasos = 0;
    while (form.Timer1()->Dispara() && pasos < 100000) {
        form.Timer1_Timer();
        ++pasos;
    }
    QVERIFY(!form.Timer1()->Dispara());
    QCOMPARE(Texto(&form, "Text1"), QStringLiteral("0.5"));
    QCOMPARE(Texto(&form, "Text5"), QStringLiteral("6.06"));
    QCOMPARE(Texto(&form, "Text2"), TextoLectura(tiempo));
    QCOMPARE(Texto(&form, "Text3"), TextoLectura(estado.AlturaMaxima));
    QCOMPARE(Texto(&form, "Text4"), TextoLectura(std::fabs(estado.VelocidadLlegada)));
    QCOMPARE(Texto(&form, "Text6"), TextoLectura(std::fabs(estado.VelocidadInicial)));
    QCOMPARE(form.Pelota()->Top(), top);
}

// The floor mark and the ball at rest on it are drawn where the scale puts
// them, inside the window.
void TestEscala::suelo_y_pelota_dibujados_a_escala()
{
    Form1& form = registro::ObtenerForm1();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.Pelota()->SetTop(6828); // at height 0, resting on the floor
    const QImage imagen = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal razon = imagen.devicePixelRatio();
    auto color = [&](double xTwips, double yTwips) {
        return imagen.pixelColor(static_cast<int>(twips::APixelesF(xTwips) * razon),
                                 static_cast<int>(twips::APixelesF(yTwips) * razon));
    };
    const QColor fondo = form.palette().color(QPalette::Window);
    // The floor mark, 5 layout pixels wide at 7375 twips, from 6480 to 10320.
    QCOMPARE(color(8400, 7375), QColor(Qt::black));
    QCOMPARE(color(6300, 7375), fondo);
    QCOMPARE(color(8400, 7375 + 75), fondo);
    // The ball's centre, checkered yellow and white, and the floor below it.
    // (Drawn smaller, its pixels are blended.)
    const QColor centro = color(8160 + 240, 6828 + 240);
    QVERIFY2(centro.red() > 200 && centro.green() > 200, qPrintable(centro.name()));
    QCOMPARE(form.Pelota()->geometry().bottom() < twips::APixeles(7375), true);
    QCOMPARE(form.Pelota()->width(), qRound(32 * twips::Escala()));
}

// Each read-out as the window shows it on the screen, its panel drawn from
// the cached picture, has the pixels of the same box drawn by the platform's
// own style, up to its right and bottom border. (Under Wine, with the
// Windows style at fractional scales, the cached panel used to lose both.)
void TestEscala::lecturas_enteras()
{
    Form1& form = registro::ObtenerForm1();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QList<QLineEdit*> lecturas = form.findChildren<QLineEdit*>();
    QCOMPARE(lecturas.size(), 6);
    auto enPantalla = [&] {
        form.repaint();
        QCoreApplication::processEvents();
        return form.screen()
            ->grabWindow(form.winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    const QImage cacheadas = enPantalla();
    for (QLineEdit* caja : lecturas) {
        caja->setStyle(QApplication::style());
    }
    const QImage directas = enPantalla();
    const qreal razon = form.devicePixelRatioF();
    for (QLineEdit* caja : lecturas) {
        // The box and the device pixels that its edges only partly cover.
        const QRect zona = QRectF(QPointF(caja->pos()) * razon, QSizeF(caja->size()) * razon)
                               .toAlignedRect()
                               .adjusted(-1, -1, 1, 1);
        QVERIFY2(cacheadas.copy(zona) == directas.copy(zona), qPrintable(caja->objectName()));
    }
}

QTEST_MAIN(TestEscala)
#include "test_escala.moc"
