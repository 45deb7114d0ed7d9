// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "comun.h"
#include "ui/cuadroimagen.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/registro.h"
#include "ui/temporizador.h"

#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTimer>

#include <fstream>

#ifdef __GLIBC__
#include <malloc.h>
#endif

using namespace ui;

namespace {

long MemoriaResidenteKiB()
{
    std::ifstream statm("/proc/self/statm");
    long paginas = 0;
    long residentes = 0;
    statm >> paginas >> residentes;
    return residentes * 4;
}

} // namespace

class TestForm2 : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void al_inicio_solo_existe_form2();
    void disposicion();
    void foco_y_sin_boton_por_defecto();
    void continuar_crea_y_carga_form1_una_vez();
    void regresar_durante_una_corrida_la_detiene();
    void siempre_en_su_lugar();
    void salir_termina_sin_descargar_form1();
    void cerrar_form1_lo_descarga_y_termina();
    void diez_mil_idas_y_vueltas();
    void logotipo_gif89a();

  private:
    void Continuar();
    void Regresar();

    Form2* form2_ = nullptr;
};

void TestForm2::init()
{
    form2_ = &registro::ObtenerForm2();
    form2_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form2_));
}

void TestForm2::cleanup()
{
    registro::DestruirTodas();
}

void TestForm2::Continuar()
{
    Clic(registro::Form2Existente(), "Command2");
}

void TestForm2::Regresar()
{
    Clic(registro::Form1Existente(), "Command2");
}

void TestForm2::al_inicio_solo_existe_form2()
{
    QCOMPARE(registro::Form1Existente(), nullptr);
    QCOMPARE(VentanasVisibles(), 1);
    QCOMPARE(form2_->windowTitle(), "Quorvis");
    QCOMPARE(form2_->size(), QSize(773, 537));
    QVERIFY(!(form2_->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(form2_->windowFlags() & Qt::WindowMaximizeButtonHint));
}

void TestForm2::disposicion()
{
    const struct {
        const char* nombre;
        QRect px;
        const char* texto;
    } casos[] = {
        {"Command2", {456, 432, 233, 65}, "Continuar"}, {"Command1", {80, 432, 233, 65}, "Salir"},
        {"Label3", {192, 360, 393, 41}, "Osterlin"},    {"Label1", {152, 120, 473, 121}, "Velmora"},
        {"Label2", {48, 272, 649, 57}, "\"Quorvis\""},  {"Image1", {320, 8, 104, 96}, nullptr},
    };
    for (const auto& c : casos) {
        QWidget* w = Hallar<QWidget>(form2_, c.nombre);
        QCOMPARE(w->geometry(), c.px);
        if (auto* boton = qobject_cast<QPushButton*>(w)) {
            QCOMPARE(boton->text(), c.texto);
        } else if (auto* etiqueta = qobject_cast<QLabel*>(w); etiqueta && c.texto) {
            QCOMPARE(etiqueta->text(), c.texto);
            QVERIFY(etiqueta->alignment() & Qt::AlignHCenter);
        }
        if (c.texto) {
            QVERIFY(w->font().bold() && w->font().italic());
        }
    }
    const QImage imagen = form2_->grab().toImage();
    // The title in blue; the logo stretched, the background through its clear pixels.
    bool azul = false;
    for (int x = 48; x < 697 && !azul; ++x) {
        for (int y = 272; y < 329 && !azul; ++y) {
            azul = imagen.pixelColor(x, y) == QColor(0, 0, 255);
        }
    }
    QVERIFY(azul);
    const QColor fondo = form2_->palette().color(QPalette::Window);
    QCOMPARE(imagen.pixelColor(321, 9), fondo);
    QVERIFY(imagen.pixelColor(372, 56) != fondo);
}

void TestForm2::foco_y_sin_boton_por_defecto()
{
    auto* salir = Hallar<QPushButton>(form2_, "Command1");
    auto* continuar = Hallar<QPushButton>(form2_, "Command2");
    QCOMPARE(QApplication::focusWidget(), salir);
    QSignalSpy clicsSalir(salir, &QPushButton::clicked);
    QSignalSpy clicsContinuar(continuar, &QPushButton::clicked);
    // Enter presses the focused button (test_boton); Escape presses none.
    QTest::keyClick(salir, Qt::Key_Escape);
    QCOMPARE(clicsSalir.count(), 0);
    QCOMPARE(clicsContinuar.count(), 0);
    QTest::keyClick(salir, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), continuar);
    QTest::keyClick(continuar, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), salir);
}

void TestForm2::continuar_crea_y_carga_form1_una_vez()
{
    Continuar();
    Form1* form1 = registro::Form1Existente();
    QVERIFY(form1 != nullptr);
    QVERIFY(form1->isVisible());
    QVERIFY(!form2_->isVisible());
    QCOMPARE(VentanasVisibles(), 1);
    QCOMPARE(Texto(form1, "Text3"), "20.00");

    // What a new Load would overwrite: the peak height after a bounce and the
    // ball's place.
    ClicEnFlecha(Hallar<QScrollBar>(form1, "HScroll1"), 57);
    Clic(form1, "Command1");
    for (int i = 0; i < 250; ++i) {
        form1->Timer1_Timer();
    }
    Clic(form1, "Command3");
    const QString altura = Texto(form1, "Text3");
    QVERIFY(altura != "20.00");
    const float top = form1->Pelota()->Top();
    const QString tiempo = Texto(form1, "Text2");

    Regresar();
    QVERIFY(form2_->isVisible());
    QCOMPARE(VentanasVisibles(), 1);
    Continuar();
    QCOMPARE(registro::Form1Existente(), form1);
    QCOMPARE(Texto(form1, "Text3"), altura);
    QCOMPARE(Texto(form1, "Text1"), "0.57");
    QCOMPARE(Texto(form1, "Text2"), tiempo);
    QCOMPARE(form1->Pelota()->Top(), top);
    QVERIFY(!form1->Timer1()->Dispara());
    QVERIFY(Hallar<QPushButton>(form1, "Command1")->isEnabled());
}

void TestForm2::regresar_durante_una_corrida_la_detiene()
{
    Continuar();
    Form1* form1 = registro::Form1Existente();
    Clic(form1, "Command1");
    QVERIFY(form1->Timer1()->Dispara());
    Regresar();
    QVERIFY(!form1->Timer1()->Dispara());
    QVERIFY(!form1->isVisible());
    QVERIFY(Hallar<QPushButton>(form1, "Command1")->isEnabled());
    QVERIFY(!Hallar<QPushButton>(form1, "Command3")->isEnabled());
    QVERIFY(Hallar<QScrollBar>(form1, "HScroll1")->isEnabled());
    QVERIFY(form2_->isVisible());
}

void TestForm2::siempre_en_su_lugar()
{
    const QPoint lugar = form2_->pos();
    form2_->move(lugar + QPoint(40, 30)); // as if dragged while hidden
    Continuar();
    Regresar();
    QCOMPARE(form2_->pos(), lugar);
}

void TestForm2::salir_termina_sin_descargar_form1()
{
    Continuar();
    Regresar();
    Form1* form1 = registro::Form1Existente();
    QEventLoop bucle;
    QTimer::singleShot(0, this, [] { Clic(registro::Form2Existente(), "Command1"); });
    QCOMPARE(bucle.exec(), 0);
    // No close event reached Form1: it is still loaded, with its state.
    QCOMPARE(registro::Form1Existente(), form1);
    QCOMPARE(Texto(form1, "Text3"), "20.00");
}

void TestForm2::cerrar_form1_lo_descarga_y_termina()
{
    Continuar();
    Form1* form1 = registro::Form1Existente();
    ClicEnFlecha(Hallar<QScrollBar>(form1, "HScroll1"), 57);
    Clic(form1, "Command1");
    QSignalSpy ultima(qApp, &QGuiApplication::lastWindowClosed);
    // The program's own loop: only it ends when the last window goes.
    QTimer::singleShot(0, form1, [form1] { QVERIFY(form1->close()); });
    QTimer guarda;
    guarda.setSingleShot(true);
    connect(&guarda, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
    guarda.start(10000);
    QCOMPARE(QApplication::exec(), 0);
    guarda.stop();
    QCOMPARE(ultima.count(), 1);
    QCOMPARE(VentanasVisibles(), 0);
    QCOMPARE(registro::Form1Existente(), nullptr);

    // A later showing loads the window anew from the layout.
    Form1& nueva = registro::ObtenerForm1();
    nueva.show();
    QCOMPARE(Texto(&nueva, "Text1"), "0");
    QCOMPARE(Texto(&nueva, "Text5"), QString());
    QCOMPARE(nueva.Pelota()->Top(), 1713.0F);
    QVERIFY(!nueva.Timer1()->Dispara());
}

void TestForm2::diez_mil_idas_y_vueltas()
{
    // Flat switching: each switch returns, so the stack does not deepen.
    quintptr profundidad = 0;
    quintptr primera = 0;
    // The frame's address, not a local's: AddressSanitizer may keep locals on
    // a stack of its own, at another address on every call.
    auto medir = [&] { profundidad = reinterpret_cast<quintptr>(__builtin_frame_address(0)); };
    Continuar();
    Regresar();
    for (int i = 0; i < 100; ++i) {
        Continuar();
        QCoreApplication::processEvents();
        Regresar();
        QCoreApplication::processEvents();
    }
    // Measured with the intro window painted both times: a hidden window gives
    // its image back, and a paint still pending would leave it out of one.
    // What the allocator holds free for reuse (a freed window image, when the
    // order of frees left it inside the heap) is given back first: it is not
    // growth.
    const auto residente = [this] {
        form2_->repaint();
#ifdef __GLIBC__
        malloc_trim(0);
#endif
        return MemoriaResidenteKiB();
    };
    const long antes = residente();
    for (int i = 0; i < 10000; ++i) {
        Continuar();
        QCoreApplication::processEvents();
        Regresar();
        QCoreApplication::processEvents();
        QCOMPARE(VentanasVisibles(), 1);
        medir();
        if (i == 0) {
            primera = profundidad;
        }
    }
    const long despues = residente();
    QCOMPARE(profundidad, primera);
    qInfo("resident memory: %ld KiB before, %ld KiB after 10000 round trips", antes, despues);
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer holds freed memory back on purpose, so resident memory
    // grows there by design; the switches above are still checked.
    QSKIP("AddressSanitizer keeps freed memory in quarantine");
#endif
    QVERIFY2(despues - antes < 1024, qPrintable(QString::number(despues - antes)));
    QVERIFY(form2_->isVisible());
}

void TestForm2::logotipo_gif89a()
{
    QFile archivo(QStringLiteral(":/imagenes/logo.gif"));
    QVERIFY(archivo.open(QIODevice::ReadOnly));
    const QByteArray b = archivo.readAll();
    auto u16 = [&](int i) { return quint8(b[i]) | (quint8(b[i + 1]) << 8); };
    QCOMPARE(b.left(6), "GIF89a");
    QCOMPARE(u16(6), 162);
    QCOMPARE(u16(8), 142);
    const quint8 campos = quint8(b[10]);
    QVERIFY(campos & 0x80);     // a global colour table
    QCOMPARE(campos & 0x07, 7); // of 2^(7+1) = 256 entries
    int i = 13 + 3 * 256;
    int imagenes = 0;
    bool transparente = false;
    while (i < b.size() && quint8(b[i]) != 0x3B) {
        if (quint8(b[i]) == 0x21) { // extension
            if (quint8(b[i + 1]) == 0xF9) {
                transparente = (quint8(b[i + 3]) & 0x01) && quint8(b[i + 6]) == 255;
            }
            i += 2;
        } else {
            QCOMPARE(quint8(b[i]), quint8(0x2C)); // image descriptor
            ++imagenes;
            QCOMPARE(u16(i + 5), 162);
            QCOMPARE(u16(i + 7), 142);
            const quint8 local = quint8(b[i + 9]);
            QVERIFY(!(local & 0x80)); // no local colour table
            QVERIFY(!(local & 0x40)); // not interlaced
            i += 11;                  // past the descriptor and the LZW code size
        }
        while (quint8(b[i]) != 0) { // sub-blocks
            i += quint8(b[i]) + 1;
        }
        ++i;
    }
    QCOMPARE(i, b.size() - 1); // the trailer ends the file
    QCOMPARE(imagenes, 1);
    QVERIFY(transparente);
}

QUORVIS_PRUEBA_MAIN(TestForm2)
#include "test_form2.moc"
