// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The ball as a person sees it: what lies beneath it shows through its
// transparent pixels although it paints itself opaque, and at a fractional
// scale factor its outline stays as round as its picture.
#include "comun.h"
#include "ui/cuadroimagen.h"
#include "ui/recursos.h"
#include "ui/registro.h"

using namespace ui;

class TestCuadroImagen : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void lo_de_debajo_se_ve_en_sus_esquinas_data();
    void lo_de_debajo_se_ve_en_sus_esquinas();
    void redonda_a_escala_fraccionaria();
    void en_pantalla_como_dibujada_al_bajar();

  private:
    Form1* form_ = nullptr;
};

namespace {

// The window as drawn, in device pixels, and its scale.
QImage Captura(QWidget* ventana)
{
    return ventana->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

void TestCuadroImagen::init()
{
    form_ = &registro::ObtenerForm1();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
}

void TestCuadroImagen::cleanup()
{
    registro::DestruirTodas();
}

void TestCuadroImagen::lo_de_debajo_se_ve_en_sus_esquinas_data()
{
    QTest::addColumn<float>("top");
    // The dashed line of Load lies at 455 px, the floor mark from 489 to 493 px.
    QTest::newRow("sobre la línea de trazos") << 6810.0F;
    QTest::newRow("sobre la marca del suelo") << 7110.0F;
}

// Every pixel of the ball's box where its picture is transparent shows what
// the window shows there with the ball away, pixel for pixel.
void TestCuadroImagen::lo_de_debajo_se_ve_en_sus_esquinas()
{
    QFETCH(float, top);
    CuadroImagen* pelota = form_->Pelota();
    const QImage sinPelota = [&] {
        pelota->hide();
        QImage imagen = Captura(form_);
        pelota->show();
        return imagen;
    }();
    pelota->SetTop(top);
    const QImage conPelota = Captura(form_);
    const qreal escala = conPelota.devicePixelRatio();
    const QImage dibujo = ImagenPelota().toImage();
    QVERIFY(escala == std::floor(escala)); // whole factors: one picture pixel, whole device pixels
    const QPoint origen = pelota->pos() * escala;

    int transparentes = 0;
    int distintos = 0;
    for (int y = 0; y < dibujo.height() * escala; ++y) {
        for (int x = 0; x < dibujo.width() * escala; ++x) {
            const QPoint p = origen + QPoint(x, y);
            if (qAlpha(dibujo.pixel(int(x / escala), int(y / escala))) == 0) {
                ++transparentes;
                distintos += conPelota.pixel(p) != sinPelota.pixel(p);
            }
        }
    }
    QVERIFY(transparentes > 0);
    QCOMPARE(distintos, 0);
    // The line behind is there to be seen: not all of the corners are background.
    const QColor fondo = form_->palette().color(QPalette::Window);
    int noFondo = 0;
    for (int x = 0; x < dibujo.width() * escala; ++x) {
        const QPoint p = origen + QPoint(x, 0);
        noFondo += conPelota.pixelColor(p) != fondo;
    }
    QVERIFY2(noFondo > 0 || top != 6810.0F, "the dashed line does not show above the ball");
}

// The picture's outline is symmetric left to right; drawn at 1.5 it must stay
// so. Nearest neighbour at 1.5 makes every other picture column two device
// pixels wide and the others one, so the two halves differ all round.
void TestCuadroImagen::redonda_a_escala_fraccionaria()
{
    const QImage dibujo = ImagenPelota().toImage();
    auto espejo = [](const QImage& imagen, auto cubierto) {
        int distintos = 0;
        for (int y = 0; y < imagen.height(); ++y) {
            for (int x = 0; x < imagen.width() / 2; ++x) {
                distintos += cubierto(x, y) != cubierto(imagen.width() - 1 - x, y);
            }
        }
        return distintos;
    };
    const int asimetriaDelDibujo =
        espejo(dibujo, [&](int x, int y) { return qAlpha(dibujo.pixel(x, y)) > 0; });
    QCOMPARE(asimetriaDelDibujo, 0);

    const QImage captura = Captura(form_);
    const qreal escala = captura.devicePixelRatio();
    if (escala == std::floor(escala)) {
        QSKIP("run with QT_SCALE_FACTOR=1.5");
    }
    const int lado = qRound(dibujo.width() * escala);
    const QImage pelota = captura.copy(QRect(form_->Pelota()->pos() * escala, QSize(lado, lado)));
    const QRgb fondo = form_->palette().color(QPalette::Window).rgb();
    const int asimetria = espejo(pelota, [&](int x, int y) { return pelota.pixel(x, y) != fondo; });

    // The same picture by nearest neighbour, for scale.
    const QImage cercano = dibujo.scaled(lado, lado, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const int asimetriaCercana =
        espejo(cercano, [&](int x, int y) { return qAlpha(cercano.pixel(x, y)) > 0; });
    qInfo("outline pixels that differ from their mirror image: %d drawn, %d by nearest neighbour",
          asimetria, asimetriaCercana);
    QVERIFY(asimetriaCercana > 10);
    QVERIFY(asimetria <= asimetriaCercana / 5);
}

// What reaches the screen as the ball falls a few pixels a step across the
// dashed line and the floor mark is what the window draws afresh: moving the
// ball never carries along the pixels of what lay beneath it before.
void TestCuadroImagen::en_pantalla_como_dibujada_al_bajar()
{
    if (form_->devicePixelRatio() != 1) {
        QSKIP("the offscreen platform's grab of a window is compared at scale factor 1");
    }
    CuadroImagen* pelota = form_->Pelota();
    int vistas = 0;
    for (float top = 6600; top <= 7300; top += 47) {
        pelota->SetTop(top);
        QCoreApplication::processEvents();
        const QImage pantalla = form_->screen()
                                    ->grabWindow(form_->winId())
                                    .toImage()
                                    .convertToFormat(QImage::Format_RGB32);
        if (pantalla.isNull()) {
            QSKIP("this platform cannot grab its windows");
        }
        const QImage dibujada = Captura(form_);
        const QRect zona = pelota->geometry().adjusted(-4, -12, 4, 12);
        const qreal escala = dibujada.devicePixelRatio();
        const QRect enPixeles(zona.topLeft() * escala, zona.size() * escala);
        QCOMPARE(pantalla.copy(enPixeles), dibujada.copy(enPixeles));
        ++vistas;
    }
    QVERIFY(vistas > 10);
}

QUORVIS_PRUEBA_MAIN(TestCuadroImagen)
#include "test_cuadroimagen.moc"
