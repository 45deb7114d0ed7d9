// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The windows under a careless classroom, through real events: a double
// click on a switching button, a drag released after a run started, typing
// and pasting into the read-outs, and where the keyboard focus is and shows.
#include "comun.h"
#include "ui/registro.h"
#include "ui/temporizador.h"

#include <QAccessible>
#include <QClipboard>
#include <QScreen>
#include <QSignalSpy>

using namespace ui;

// Drives Form2 and Form1 with simulated mouse and key events and checks the focus, the read-outs
// and grabbed pictures of the controls. Before each test init shows Form2 and waits until it is
// active; a test that needs Form1 then calls MostrarForm1, which gets there through Form2's own
// button and fills form1_. cleanup runs after each test and each data row, so both pointers have
// to be obtained anew. The placement table is the exception: it hands plain rectangles to a static
// function and looks at no window.
class TestClaseDescuidada : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void clic_tras_cambiar_de_ventana_data();
    void clic_tras_cambiar_de_ventana();
    void arrastre_soltado_tras_iniciar();
    void lecturas_de_solo_lectura();
    void foco_visible_desde_el_principio();
    void foco_pasa_a_detener_y_vuelve();
    void vuelve_a_la_pantalla();
    void lugar_en_pantalla_data();
    void lugar_en_pantalla();

  private:
    void MostrarForm1();

    Form2* form2_ = nullptr;
    // Set by MostrarForm1 alone; init leaves it untouched, so a test may use it only after that
    // call.
    Form1* form1_ = nullptr;
};

void TestClaseDescuidada::init()
{
    form2_ = &registro::ObtenerForm2();
    form2_->show();
    // QApplication::focusWidget() is null while no window of the program is active, so the focus
    // checks and key events depend on this wait.
    QVERIFY(QTest::qWaitForWindowActive(form2_));
}

void TestClaseDescuidada::cleanup()
{
    registro::DestruirTodas();
}

void TestClaseDescuidada::MostrarForm1()
{
    Clic(form2_, "Command2");
    // This lookup can give null, so the check after it shows that the click itself brought Form1
    // up.
    form1_ = registro::Form1Existente();
    QVERIFY(form1_ != nullptr);
    QVERIFY(QTest::qWaitForWindowActive(form1_));
}

// The rows separate time from place: a second click is swallowed only when it is both quick and on
// the same spot. 120 ms later on the same spot gives no click; 600 ms later there, or 120 ms later
// elsewhere, gives one.
void TestClaseDescuidada::clic_tras_cambiar_de_ventana_data()
{
    QTest::addColumn<QString>("segundo");
    QTest::addColumn<int>("demora"); // ms from the first click's press to the second's
    QTest::addColumn<bool>("cuenta");
    // "Salir" stands where "Regresar" stood.
    QTest::newRow("Salir, 120 ms después y en el mismo sitio") << "Command1" << 120 << false;
    QTest::newRow("Salir, pasado el intervalo del doble clic") << "Command1" << 600 << true;
    QTest::newRow("Continuar, 120 ms después y en otro sitio") << "Command2" << 120 << true;
}

void TestClaseDescuidada::clic_tras_cambiar_de_ventana()
{
    QFETCH(QString, segundo);
    QFETCH(int, demora);
    QFETCH(bool, cuenta);
    MostrarForm1();
    auto* regresar = Hallar<QPushButton>(form1_, "Command2");
    // Kept in screen coordinates, because the second click lands in another window and has to be
    // mapped into that one.
    const QPoint enPantalla = regresar->mapToGlobal(regresar->rect().center());
    QTest::mousePress(regresar, Qt::LeftButton);
    QTest::mouseRelease(regresar, Qt::LeftButton, {}, {}, 40);
    QVERIFY(form2_->isVisible());
    // Qt Test spaces a release from the next press by more than the
    // double-click interval, so that it never makes a double click; this
    // test is about one.
    QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;

    auto* boton = Hallar<QPushButton>(form2_, segundo.toLatin1().constData());
    // Created after the first click, so it counts the second one alone.
    QSignalSpy pulsado(boton, &QPushButton::clicked);
    const QPoint donde = segundo == QLatin1String("Command1") ? boton->mapFromGlobal(enPantalla)
                                                              : boton->rect().center();
    QVERIFY(boton->rect().contains(donde));
    // The first release already used 40 ms of the delay: for 120 the second press waits 80, for
    // 600 it waits 560. A row's delay must therefore be at least 40.
    QTest::mousePress(boton, Qt::LeftButton, {}, donde, demora - 40);
    QTest::mouseRelease(boton, Qt::LeftButton, {}, donde, 40);
    QCOMPARE(pulsado.count(), cuenta ? 1 : 0);
}

// A run started from the keyboard in mid-drag must keep the coefficient it started with, whatever
// the mouse does afterwards.
void TestClaseDescuidada::arrastre_soltado_tras_iniciar()
{
    MostrarForm1();
    auto* barra = Hallar<QScrollBar>(form1_, "HScroll1");
    LlevarBarra(barra, 50);
    const QPoint pulgar = ParteDeBarra(barra, QStyle::SC_ScrollBarSlider).center();
    const QPoint alFinal(barra->width() - 2, pulgar.y());
    QTest::mousePress(barra, Qt::LeftButton, {}, pulgar);
    QTest::mouseMove(barra, alFinal);
    // The mouse button is still down on the bar here; the focus walks back to Command1 by keys
    // only, so no release reaches the bar before the run starts.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), "Command1");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(form1_->Timer1()->Dispara());
    QTest::mouseRelease(barra, Qt::LeftButton, {}, alFinal);

    QCOMPARE(barra->value(), 50);
    QCOMPARE(Texto(form1_, "Text1"), "0.5");
    // The total time at 0.5 fits the 2.02 shown at coefficient 0: 2.02 x (1 + 0.5) / (1 - 0.5) =
    // 6.06.
    QCOMPARE(Texto(form1_, "Text5"), "6.06");
    // A scroll bar's slider position can differ from its value during a drag, so a correct value
    // does not prove that the thumb is drawn in its place; the two pictures do.
    const QImage pulgarTrasSoltar = barra->grab().toImage();
    LlevarBarra(barra, 50); // redrawn from the value alone
    QCOMPARE(barra->grab().toImage(), pulgarTrasSoltar);
}

void TestClaseDescuidada::lecturas_de_solo_lectura()
{
    MostrarForm1();
    auto* text1 = Hallar<QLineEdit>(form1_, "Text1");
    text1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(text1, Qt::Key_End);
    QTest::keyClicks(text1, "0.85");
    QApplication::clipboard()->setText(QString(32767, QLatin1Char('9')));
    QTest::keyClick(text1, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(text1->text(), "0");
    Clic(form1_, "Command1");
    QCOMPARE(Texto(form1_, "Text5"), "2.02"); // the run is at the coefficient shown, 0

    QTest::keyClick(text1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(text1, Qt::Key_C, Qt::ControlModifier);
    // The clipboard held the long row of nines until now, so "0" proves that selecting and copying
    // still work in a read-only box.
    QCOMPARE(QApplication::clipboard()->text(), "0");
    for (const char* caja : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6"}) {
        auto* w = Hallar<QLineEdit>(form1_, caja);
        QVERIFY2(w->focusPolicy() & Qt::TabFocus, caja);
        const QAccessible::State estado = QAccessible::queryAccessibleInterface(w)->state();
        QVERIFY2(estado.readOnly && estado.focusable && estado.selectableText, caja);
    }
}

void TestClaseDescuidada::foco_visible_desde_el_principio()
{
    auto* salir = Hallar<QPushButton>(form2_, "Command1");
    QCOMPARE(QApplication::focusWidget(), salir);
    const QImage conFoco = salir->grab().toImage();
    // No Tab has been pressed so far, and this reason does not count as keyboard navigation
    // either, so the difference in the picture comes from the focus alone.
    Hallar<QPushButton>(form2_, "Command2")->setFocus(Qt::OtherFocusReason);
    QVERIFY2(salir->grab().toImage() != conFoco, "Salir no muestra el foco sin pulsar Tab");

    MostrarForm1();
    auto* regresar = Hallar<QPushButton>(form1_, "Command2");
    QCOMPARE(QApplication::focusWidget(), regresar);
    auto* barra = Hallar<QScrollBar>(form1_, "HScroll1");
    const QImage barraSinFoco = barra->grab().toImage();
    QTest::keyClick(regresar, Qt::Key_Tab, Qt::ShiftModifier); // wraps round to the last
    // The bound ends the loop if the bar is not in the tab chain; the comparison after it then
    // fails.
    for (int i = 0; i < 16 && QApplication::focusWidget() != barra; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), barra);
    QVERIFY2(barra->grab().toImage() != barraSinFoco, "la barra no muestra el foco");
}

void TestClaseDescuidada::foco_pasa_a_detener_y_vuelve()
{
    MostrarForm1();
    auto* iniciar = Hallar<QPushButton>(form1_, "Command1");
    auto* detener = Hallar<QPushButton>(form1_, "Command3");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), iniciar);
    QTest::keyClick(iniciar, Qt::Key_Space);
    QCOMPARE(QApplication::focusWidget(), detener);
    // A line edit selects all its text when the focus arrives by Tab, so a selection here would
    // show that the focus had passed through Text1 on its way to Command3.
    QCOMPARE(Hallar<QLineEdit>(form1_, "Text1")->selectedText(), QString());
    QTest::keyClick(detener, Qt::Key_Space);
    QCOMPARE(QApplication::focusWidget(), iniciar);

    QTest::keyClick(iniciar, Qt::Key_Space); // at e = 0 the run ends at the first impact
    QCOMPARE(QApplication::focusWidget(), detener);
    // Steps the run by hand instead of waiting for real time; the bound stops a run that never
    // ends, which the next check reports.
    for (int pasos = 0; form1_->Timer1()->Dispara() && pasos < 1000; ++pasos) {
        form1_->Timer1_Timer();
    }
    QVERIFY(!form1_->Timer1()->Dispara());
    QCOMPARE(QApplication::focusWidget(), iniciar);
}

void TestClaseDescuidada::vuelve_a_la_pantalla()
{
    MostrarForm1();
    const QRect disponible = form1_->screen()->availableGeometry();
    form1_->move(disponible.bottomRight() - QPoint(100, 100)); // mostly off the screen
    Clic(form1_, "Command2");
    Clic(form2_, "Command2");
    QVERIFY(form1_->isVisible());
    // form1_ is still the pointer from before the move: the same window is hidden and shown again,
    // and its whole frame, not just its client area, must be back inside.
    QVERIFY2(disponible.contains(form1_->frameGeometry()),
             qPrintable(QStringLiteral("Form1 vuelve en %1,%2")
                            .arg(form1_->frameGeometry().x())
                            .arg(form1_->frameGeometry().y())));
}

// A frame already inside the free area stays, even when it touches the edge: 505 + 775 = 1280 and
// 466 + 558 = 1024. Otherwise it is centred: (800 - 775) / 2 = 12.5, expected as 13, and (600 -
// 558) / 2 = 21. On an axis where it is larger than the area it starts at the area's edge, which
// keeps its top left corner visible.
void TestClaseDescuidada::lugar_en_pantalla_data()
{
    QTest::addColumn<QRect>("marco");
    QTest::addColumn<QRect>("disponible");
    QTest::addColumn<QPoint>("lugar");
    const QRect grande(0, 0, 1280, 1024);
    const QRect chica(0, 0, 800, 600);
    QTest::newRow("cabe: se queda") << QRect(253, 233, 775, 558) << grande << QPoint(253, 233);
    QTest::newRow("cabe junto al borde") << QRect(505, 466, 775, 558) << grande << QPoint(505, 466);
    QTest::newRow("pantalla achicada: al centro")
        << QRect(253, 233, 775, 558) << chica << QPoint(13, 21);
    QTest::newRow("más alta que la pantalla") << QRect(50, 50, 775, 900) << chica << QPoint(13, 0);
    QTest::newRow("más grande que la pantalla")
        << QRect(-517, -254, 2319, 1611) << grande << QPoint(0, 0);
    // Centring counts from the area's own origin, not from zero: 1280 + 13 = 1293.
    QTest::newRow("pantalla a la derecha de otra")
        << QRect(100, 100, 775, 558) << QRect(1280, 0, 800, 600) << QPoint(1293, 21);
}

void TestClaseDescuidada::lugar_en_pantalla()
{
    QFETCH(QRect, marco);
    QFETCH(QRect, disponible);
    QFETCH(QPoint, lugar);
    QCOMPARE(Ventana::LugarEnPantalla(marco, disponible), lugar);
}

QUORVIS_PRUEBA_MAIN(TestClaseDescuidada)
#include "test_clase_descuidada.moc"
