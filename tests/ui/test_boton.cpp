// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Enter on a button of the program: it presses the focused button, as Space
// does, and presses nothing when the focus is elsewhere.
#include "comun.h"
#include "ui/registro.h"
#include "ui/temporizador.h"

using namespace ui;

// Each test starts with Form1 shown as a modal window and active, and destroys the windows
// afterwards, so a run started by one test cannot reach the next.
class TestBoton : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void intro_pulsa_el_boton_con_foco_data();
    void intro_pulsa_el_boton_con_foco();
    void intro_fuera_de_un_boton_no_pulsa_nada();
    void intro_mantenido_pulsa_una_vez();
    void intro_en_regresar_vuelve_a_la_presentacion();

  private:
    Form1* form_ = nullptr;
};

void TestBoton::init()
{
    form_ = &registro::ObtenerForm1();
    registro::MostrarModal(*form_);
    QVERIFY(QTest::qWaitForWindowExposed(form_));
    form_->activateWindow();
    QTRY_VERIFY(form_->isActiveWindow());
}

void TestBoton::cleanup()
{
    registro::DestruirTodas();
}

void TestBoton::intro_pulsa_el_boton_con_foco_data()
{
    QTest::addColumn<Qt::Key>("tecla");
    QTest::addColumn<Qt::KeyboardModifiers>("modificadores");
    QTest::newRow("Intro") << Qt::Key_Return << Qt::KeyboardModifiers();
    // Qt gives the keypad's Enter a key code and a modifier of its own, so it needs its own row.
    QTest::newRow("Intro del teclado numérico")
        << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier);
    // Space, which QPushButton handles by itself, is the yardstick for the two Enter keys.
    QTest::newRow("espacio") << Qt::Key_Space << Qt::KeyboardModifiers();
}

void TestBoton::intro_pulsa_el_boton_con_foco()
{
    QFETCH(Qt::Key, tecla);
    QFETCH(Qt::KeyboardModifiers, modificadores);
    auto* iniciar = Hallar<QPushButton>(form_, "Command1");
    auto* detener = Hallar<QPushButton>(form_, "Command3");
    iniciar->setFocus(Qt::TabFocusReason);
    QTest::keyClick(iniciar, tecla, modificadores);
    QVERIFY(form_->Timer1()->Dispara());
    QVERIFY(detener->isEnabled());
    QCOMPARE(QApplication::focusWidget(), detener);
    QTest::keyClick(detener, tecla, modificadores);
    QVERIFY(!form_->Timer1()->Dispara());
    QVERIFY(iniciar->isEnabled());
}

void TestBoton::intro_fuera_de_un_boton_no_pulsa_nada()
{
    // No button is a default one: Enter in a read-out or on the bar starts nothing.
    for (const char* nombre : {"Text1", "HScroll1", "Text2"}) {
        auto* control = Hallar<QWidget>(form_, nombre);
        control->setFocus(Qt::TabFocusReason);
        QTest::keyClick(control, Qt::Key_Return);
        QVERIFY2(!form_->Timer1()->Dispara(), nombre);
        QVERIFY2(form_->isVisible(), nombre);
    }
}

void TestBoton::intro_mantenido_pulsa_una_vez()
{
    auto* iniciar = Hallar<QPushButton>(form_, "Command1");
    iniciar->setFocus(Qt::TabFocusReason);
    QTest::keyPress(iniciar, Qt::Key_Return);
    QVERIFY(form_->Timer1()->Dispara());
    // The repeats of the held key reach Detener Movimiento, which took the
    // focus, and leave the run going.
    QWidget* foco = QApplication::focusWidget();
    QKeyEvent repeticion(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(foco, &repeticion);
    QTest::keyRelease(foco, Qt::Key_Return);
    QVERIFY(form_->Timer1()->Dispara());
}

void TestBoton::intro_en_regresar_vuelve_a_la_presentacion()
{
    auto* regresar = Hallar<QPushButton>(form_, "Command2");
    regresar->setFocus(Qt::TabFocusReason);
    QTest::keyClick(regresar, Qt::Key_Return);
    QVERIFY(!form_->isVisible());
    QVERIFY(registro::ObtenerForm2().isVisible());
}

QTEST_MAIN(TestBoton)
#include "test_boton.moc"
