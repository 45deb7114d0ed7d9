// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// A seeded monkey on both windows: a hundred thousand random clicks, keys,
// focus moves, window switches and timer steps, with the windows' rules
// checked after every one of them. QUORVIS_SEMILLA chooses the seed; a
// failure names the seed and the event, so that it can be replayed.

#include "comun.h"
#include "ui/cuadroimagen.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/registro.h"
#include "ui/temporizador.h"

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>

#include <array>
#include <random>

using namespace ui;

namespace {

constexpr int Eventos = 100'000;
constexpr unsigned SemillaPorOmision = 1729;

// Messages Qt Test prints when a sent event is not taken by its widget: a
// click on a label, on the window's background or on a disabled button is
// ignored by design, and the monkey sends thousands of them.
QtMessageHandler manejadorAnterior = nullptr;

void FiltrarEventosIgnorados(QtMsgType tipo, const QMessageLogContext& contexto,
                             const QString& mensaje)
{
    if (tipo == QtWarningMsg &&
        ((mensaje.startsWith(QLatin1String("Mouse event \"")) &&
          mensaje.endsWith(QLatin1String("\" not accepted by receiving widget"))) ||
         mensaje == QLatin1String("Keyboard event not accepted by receiving widget"))) {
        return;
    }
    manejadorAnterior(tipo, contexto, mensaje);
}

unsigned Semilla()
{
    bool ok = false;
    const unsigned semilla = qEnvironmentVariable("QUORVIS_SEMILLA").toUInt(&ok);
    return ok ? semilla : SemillaPorOmision;
}

// The coefficient n / 100 written out digit by digit, as the C locale shows
// the shortest decimal: 0, 0.07, 0.5, 1, 1.1.
QString TextoDeCoeficiente(int n)
{
    QString texto = QString::number(n / 100);
    QString decimales = QStringLiteral("%1").arg(n % 100, 2, 10, QLatin1Char('0'));
    while (decimales.endsWith(u'0')) {
        decimales.chop(1);
    }
    if (!decimales.isEmpty()) {
        texto += u'.' + decimales;
    }
    return texto;
}

QWidget* VentanaVisible()
{
    Form1* form1 = registro::Form1Existente();
    Form2* form2 = registro::Form2Existente();
    if (form1 != nullptr && form1->isVisible()) {
        return form1;
    }
    if (form2 != nullptr && form2->isVisible()) {
        return form2;
    }
    return nullptr;
}

// What the monkey did, for the summary and for the checks that it reached
// every corner it is meant to.
struct Cuenta {
    int clics = 0;
    int teclas = 0;
    int tabuladores = 0;
    int cambiosPedidos = 0;
    int pasos = 0;
    int salirEvitado = 0;
    int ventanasCambiadas = 0;
    int corridas = 0;
    int terminadasSolas = 0;
    int detenidas = 0;
};

class Mono {
  public:
    explicit Mono(unsigned semilla) : azar_(semilla) {}

    // Sends one random event, or the next step of a burst. A click or key
    // that would reach "Salir" is counted and not sent: it ends the loop.
    void Evento();
    // The windows' rules; empty when they all hold, else the first broken one.
    QString Incumplido();
    // Lets the event loop show and activate a window that has just appeared.
    bool AtenderCambioDeVentana();

    const Cuenta& Resumen() const { return cuenta_; }

  private:
    int Entre(int desde, int hasta)
    {
        return std::uniform_int_distribution<int>(desde, hasta)(azar_);
    }
    QPoint PuntoEn(const QRect& zona)
    {
        return {Entre(zona.left(), zona.right()), Entre(zona.top(), zona.bottom())};
    }
    bool EsSalir(const QWidget* w) const
    {
        const Form2* form2 = registro::Form2Existente();
        return form2 != nullptr && w != nullptr && w->parentWidget() == form2 &&
               w->objectName() == QLatin1String("Command1");
    }
    bool EnCorrida() const
    {
        const Form1* form1 = registro::Form1Existente();
        return form1 != nullptr && form1->isVisible() && form1->Timer1()->Dispara();
    }

    void Clic(QWidget* ventana);
    void ClicEn(QWidget* ventana, QPoint enVentana);
    void Tecla(QWidget* ventana);
    void Tabulador(QWidget* ventana);
    void Cambiar(QWidget* ventana);
    void Paso();
    void ContarCorrida(bool corriaAntes, bool fuePaso);
    void ConectarForm1();

    std::mt19937 azar_;
    Cuenta cuenta_;
    int rafaga_ = 0;
    QWidget* ventanaAnterior_ = nullptr;
    Form1* form1Conectada_ = nullptr;
    QString text1Esperado_; // the coefficient, or what the user typed since it last changed
};

void Mono::Evento()
{
    QWidget* ventana = VentanaVisible();
    const bool corria = EnCorrida();
    if (!corria) {
        rafaga_ = 0;
    }
    if (rafaga_ > 0) {
        --rafaga_;
        Paso();
        ContarCorrida(corria, true);
        return;
    }
    // While a run goes on, four choices in ten start a burst of steps long
    // enough for short runs to reach their end between two clicks.
    if (corria && Entre(0, 9) < 4) {
        rafaga_ = Entre(1, 50) - 1;
        Paso();
        ContarCorrida(corria, true);
        return;
    }
    const int clase = Entre(0, 99);
    if (clase < 50) {
        Clic(ventana);
    } else if (clase < 85) {
        Tecla(ventana);
    } else if (clase < 95) {
        Tabulador(ventana);
    } else {
        Cambiar(ventana);
    }
    ContarCorrida(corria, false);
}

void Mono::Clic(QWidget* ventana)
{
    QList<QWidget*> controles;
    for (QWidget* w : ventana->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->isVisible()) {
            controles.append(w);
        }
    }
    QWidget* control = controles.at(Entre(0, static_cast<int>(controles.size()) - 1));
    QRect zona = control->rect();
    if (auto* barra = qobject_cast<QScrollBar*>(control)) {
        // An arrow, or the track on either side of the thumb; the track
        // beside a thumb at its end is empty, so that side is the arrow.
        static constexpr std::array Partes{QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine,
                                           QStyle::SC_ScrollBarSubPage,
                                           QStyle::SC_ScrollBarAddPage};
        zona = ParteDeBarra(barra, Partes.at(Entre(0, 3)));
        if (zona.isEmpty()) {
            zona = ParteDeBarra(barra, barra->value() == barra->minimum()
                                           ? QStyle::SC_ScrollBarSubLine
                                           : QStyle::SC_ScrollBarAddLine);
        }
    }
    ClicEn(ventana, control->mapTo(ventana, PuntoEn(zona)));
}

void Mono::ClicEn(QWidget* ventana, QPoint enVentana)
{
    // The widget that a person's click at that point reaches.
    QWidget* destino = ventana->childAt(enVentana);
    if (destino == nullptr) {
        destino = ventana;
    }
    if (EsSalir(destino)) {
        ++cuenta_.salirEvitado;
        return;
    }
    ++cuenta_.clics;
    QTest::mouseClick(destino, Qt::LeftButton, {}, destino->mapFrom(ventana, enVentana));
}

void Mono::Tecla(QWidget* ventana)
{
    static constexpr std::array Teclas{Qt::Key_Left,   Qt::Key_Right,  Qt::Key_Up,
                                       Qt::Key_Down,   Qt::Key_PageUp, Qt::Key_PageDown,
                                       Qt::Key_Home,   Qt::Key_End,    Qt::Key_Space,
                                       Qt::Key_Return, Qt::Key_Enter,  Qt::Key_Escape};
    QWidget* foco = QApplication::focusWidget();
    if (foco == nullptr || foco->window() != ventana) {
        foco = ventana;
    }
    const int cual = Entre(0, static_cast<int>(Teclas.size()) + 4 - 1);
    ++cuenta_.teclas;
    if (cual >= static_cast<int>(Teclas.size())) {
        QTest::keyClick(foco, static_cast<char>('a' + Entre(0, 25)));
        return;
    }
    const Qt::Key tecla = Teclas.at(cual);
    // Space and Enter both press the focused button; Salir would end the test.
    const bool pulsa = tecla == Qt::Key_Space || tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    if (pulsa && EsSalir(foco)) {
        --cuenta_.teclas;
        ++cuenta_.salirEvitado;
        return;
    }
    QTest::keyClick(foco, tecla);
}

void Mono::Tabulador(QWidget* ventana)
{
    QWidget* foco = QApplication::focusWidget();
    if (foco == nullptr || foco->window() != ventana) {
        foco = ventana;
    }
    ++cuenta_.tabuladores;
    QTest::keyClick(foco, Entre(0, 1) == 0 ? Qt::Key_Tab : Qt::Key_Backtab);
}

void Mono::Cambiar(QWidget* ventana)
{
    // Continuar on the intro window, Regresar on the simulation.
    QWidget* boton = Hallar<QPushButton>(ventana, "Command2");
    ++cuenta_.cambiosPedidos;
    ClicEn(ventana, boton->mapTo(ventana, PuntoEn(boton->rect())));
}

void Mono::Paso()
{
    ++cuenta_.pasos;
    registro::Form1Existente()->Timer1_Timer();
}

void Mono::ContarCorrida(bool corriaAntes, bool fuePaso)
{
    const Form1* form1 = registro::Form1Existente();
    const bool corre = form1 != nullptr && form1->Timer1()->Dispara();
    if (!corriaAntes && corre) {
        ++cuenta_.corridas;
    } else if (corriaAntes && !corre) {
        ++(fuePaso ? cuenta_.terminadasSolas : cuenta_.detenidas);
    }
}

void Mono::ConectarForm1()
{
    Form1* form1 = registro::Form1Existente();
    if (form1 == nullptr || form1 == form1Conectada_) {
        return;
    }
    form1Conectada_ = form1;
    // Text1 is a text box: only the scroll bar, through the program, and the
    // user's typing may change what it shows.
    auto* text1 = Hallar<QLineEdit>(form1, "Text1");
    auto* barra = Hallar<QScrollBar>(form1, "HScroll1");
    text1Esperado_ = TextoDeCoeficiente(barra->value());
    QObject::connect(text1, &QLineEdit::textEdited, text1,
                     [this](const QString& escrito) { text1Esperado_ = escrito; });
    QObject::connect(barra, &QScrollBar::valueChanged, text1,
                     [this](int n) { text1Esperado_ = TextoDeCoeficiente(n); });
}

bool Mono::AtenderCambioDeVentana()
{
    QWidget* ventana = VentanaVisible();
    if (ventana == ventanaAnterior_ || ventana == nullptr) {
        return true;
    }
    ventanaAnterior_ = ventana;
    ++cuenta_.ventanasCambiadas;
    ConectarForm1();
    return QTest::qWaitForWindowExposed(ventana) && QTest::qWaitForWindowActive(ventana);
}

QString Mono::Incumplido()
{
    if (VentanasVisibles() != 1) {
        return QStringLiteral("%1 ventanas visibles").arg(VentanasVisibles());
    }
    Form1* form1 = registro::Form1Existente();
    if (form1 == nullptr) {
        return {};
    }
    const bool iniciar = Hallar<QPushButton>(form1, "Command1")->isEnabled();
    const bool detener = Hallar<QPushButton>(form1, "Command3")->isEnabled();
    const QScrollBar* barra = Hallar<QScrollBar>(form1, "HScroll1");
    const Temporizador* timer1 = form1->Timer1();
    if (iniciar == detener) {
        return QStringLiteral("Iniciar %1 y Detener %2 a la vez")
            .arg(iniciar ? "habilitado" : "deshabilitado",
                 detener ? "habilitado" : "deshabilitado");
    }
    if (timer1->Dispara() != detener) {
        return QStringLiteral("Timer1 %1 con Detener %2")
            .arg(timer1->Dispara() ? "activo" : "parado", detener ? "habilitado" : "deshabilitado");
    }
    if (timer1->Dispara() && timer1->PeriodoDeDisparo() != Temporizador::Periodo) {
        return QStringLiteral("Timer1 cada %1 ms").arg(timer1->PeriodoDeDisparo());
    }
    if (barra->isEnabled() == detener) {
        return QStringLiteral("la barra %1 con Detener %2")
            .arg(barra->isEnabled() ? "habilitada" : "deshabilitada",
                 detener ? "habilitado" : "deshabilitado");
    }
    const QString text1 = Hallar<QLineEdit>(form1, "Text1")->text();
    if (text1 != text1Esperado_) {
        return QStringLiteral("Text1 muestra \"%1\" en vez de \"%2\" con la barra en %3")
            .arg(text1, text1Esperado_)
            .arg(barra->value());
    }
    const CuadroImagen* pelota = form1->Pelota();
    if (pelota->Left() != 8160 || pelota->x() != 544) {
        return QStringLiteral("la pelota se movió a left %1 twips, x %2 px")
            .arg(pelota->Left())
            .arg(pelota->x());
    }
    return {};
}

} // namespace

class TestAbuso : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase();

    void cien_mil_eventos_al_azar_respetan_las_reglas_de_las_ventanas();
    void salir_pide_terminar_el_bucle_sin_cerrar_ventanas();
};

void TestAbuso::initTestCase()
{
    manejadorAnterior = qInstallMessageHandler(FiltrarEventosIgnorados);
    Form2& form2 = registro::ObtenerForm2();
    form2.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form2));
    QVERIFY(QTest::qWaitForWindowActive(&form2));
}

void TestAbuso::cleanupTestCase()
{
    registro::DestruirTodas();
    qInstallMessageHandler(manejadorAnterior);
}

void TestAbuso::cien_mil_eventos_al_azar_respetan_las_reglas_de_las_ventanas()
{
    const unsigned semilla = Semilla();
    Mono mono(semilla);
    QVERIFY(mono.AtenderCambioDeVentana());
    for (int evento = 1; evento <= Eventos; ++evento) {
        mono.Evento();
        const bool mostrada = mono.AtenderCambioDeVentana();
        const QString incumplido =
            mostrada ? mono.Incumplido() : QStringLiteral("la ventana nueva no se mostró");
        QVERIFY2(incumplido.isEmpty(), qPrintable(QStringLiteral("semilla %1, evento %2: %3")
                                                      .arg(semilla)
                                                      .arg(evento)
                                                      .arg(incumplido)));
    }

    const Cuenta& c = mono.Resumen();
    qInfo("semilla %u: %d clics, %d teclas, %d tabuladores, %d cambios pedidos, %d pasos, "
          "%d veces Salir evitado; %d cambios de ventana, %d corridas: %d terminadas solas, "
          "%d detenidas",
          semilla, c.clics, c.teclas, c.tabuladores, c.cambiosPedidos, c.pasos, c.salirEvitado,
          c.ventanasCambiadas, c.corridas, c.terminadasSolas, c.detenidas);
    // The monkey must have reached what it is here to shake: runs that end on
    // their own, runs cut short, and both windows many times.
    QVERIFY2(c.terminadasSolas > 0 && c.detenidas > 0 && c.ventanasCambiadas > 10,
             qPrintable(QStringLiteral("semilla %1: recorrido demasiado corto").arg(semilla)));
}

void TestAbuso::salir_pide_terminar_el_bucle_sin_cerrar_ventanas()
{
    if (Form1* form1 = registro::Form1Existente(); form1 != nullptr && form1->isVisible()) {
        QTest::mouseClick(Hallar<QPushButton>(form1, "Command2"), Qt::LeftButton);
    }
    Form2* form2 = registro::Form2Existente();
    QVERIFY(form2 != nullptr && form2->isVisible());
    Form1* form1 = registro::Form1Existente();
    QVERIFY(form1 != nullptr);

    QEventLoop bucle;
    QTimer::singleShot(0, &bucle, [form2] {
        QTest::mouseClick(Hallar<QPushButton>(form2, "Command1"), Qt::LeftButton);
    });
    // Only so that a Salir that does nothing fails instead of hanging.
    QTimer::singleShot(10'000, &bucle, [&bucle] { bucle.exit(-2); });
    const int estado = bucle.exec();
    // -1: the loop ended before it began, because an earlier event of the
    // monkey had already asked the program to end.
    QCOMPARE(estado, 0);
    QVERIFY(form2->isVisible());
    QCOMPARE(registro::Form1Existente(), form1);
    QVERIFY(form1->Cargada());
}

QUORVIS_PRUEBA_MAIN(TestAbuso)
#include "test_abuso.moc"
