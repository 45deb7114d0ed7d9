// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Every caption of both windows fits its control with the fonts that stand in
// for the layout's families, which are never installed on Debian. CTest runs
// it once with the system's fonts (Liberation Sans stands in), once with a
// fontconfig that knows only DejaVu Sans, which is wider, and once with one
// that knows no font at all, where the program's own copy of Liberation Sans
// Bold Italic stands in.
//
// QUORVIS_FAMILIA_ESPERADA names the family that must stand in; without it
// the family is not checked.

#include "comun.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/registro.h"
#include "ui/textos.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRawFont>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextLayout>

using namespace ui;

namespace {

// Where a caption is drawn and how it is laid out there: a label's contents,
// a button's contents inside its bevel, both with word wrap.
struct Zona {
    QRect rect;
    int banderas;
};

Zona ZonaDeTexto(const QWidget* control)
{
    if (const auto* etiqueta = qobject_cast<const QLabel*>(control)) {
        return {etiqueta->contentsRect(), int(etiqueta->alignment()) | Qt::TextWordWrap};
    }
    const auto* boton = qobject_cast<const QPushButton*>(control);
    QStyleOptionButton opcion;
    opcion.initFrom(boton);
    opcion.text = boton->text();
    return {boton->style()->subElementRect(QStyle::SE_PushButtonContents, &opcion, boton),
            Qt::AlignCenter | Qt::TextWordWrap};
}

QString Texto(const QWidget* control)
{
    if (const auto* etiqueta = qobject_cast<const QLabel*>(control)) {
        return etiqueta->text();
    }
    return qobject_cast<const QPushButton*>(control)->text();
}

QWidget* VentanaLlamada(const QString& nombre)
{
    if (nombre == QLatin1String("Form1")) {
        return &registro::ObtenerForm1();
    }
    return &registro::ObtenerForm2();
}

void PonerTexto(QWidget* control, const QString& texto)
{
    if (auto* etiqueta = qobject_cast<QLabel*>(control)) {
        etiqueta->setText(texto);
    } else {
        qobject_cast<QPushButton*>(control)->setText(texto);
    }
}

// The box of the pixels that the control's caption paints: where the control
// drawn as it is differs from the same control drawn without its caption. A
// disabled caption is pale, so any clear difference counts.
QRect TextoDibujado(QWidget* control)
{
    const QString texto = Texto(control);
    const QImage con = control->grab().toImage();
    PonerTexto(control, QString());
    const QImage sin = control->grab().toImage();
    PonerTexto(control, texto);
    QRect dibujado;
    for (int y = 0; y < con.height(); ++y) {
        for (int x = 0; x < con.width(); ++x) {
            const QRgb a = con.pixel(x, y);
            const QRgb b = sin.pixel(x, y);
            if (qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b)) >
                24) {
                dibujado |= QRect(x, y, 1, 1);
            }
        }
    }
    return dibujado;
}

// Where the caption's glyphs reach when nothing clips them: the caption laid
// out in its zone as the control lays it out, drawn black on white on a
// canvas with room all around, and the box of its pixels at least half
// covered, in the control's coordinates.
QRect AlcanceDeLaTinta(const QWidget* control, const Zona& zona)
{
    constexpr int Margen = 64;
    QImage lienzo(control->size() + QSize(2 * Margen, 2 * Margen), QImage::Format_RGB32);
    lienzo.fill(Qt::white);
    QPainter pintor(&lienzo);
    pintor.setFont(control->font());
    pintor.setPen(Qt::black);
    pintor.drawText(zona.rect.translated(Margen, Margen), zona.banderas, Texto(control));
    pintor.end();
    QRect alcance;
    for (int y = 0; y < lienzo.height(); ++y) {
        for (int x = 0; x < lienzo.width(); ++x) {
            if (qGray(lienzo.pixel(x, y)) < 128) {
                alcance |= QRect(x - Margen, y - Margen, 1, 1);
            }
        }
    }
    return alcance;
}

QString Describir(const QRect& r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestFuentes : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase();

    void cada_texto_cabe_en_su_control_data();
    void cada_texto_cabe_en_su_control();
    void botones_con_la_cara_de_los_demas();
    void cada_caracter_tiene_su_cara_data();
    void cada_caracter_tiene_su_cara();
};

void TestFuentes::initTestCase()
{
    for (const char* nombre : {"Form2", "Form1"}) {
        QWidget* ventana = VentanaLlamada(QString::fromLatin1(nombre));
        ventana->show();
        QVERIFY(QTest::qWaitForWindowExposed(ventana));
        ventana->hide();
    }
}

void TestFuentes::cleanupTestCase()
{
    registro::DestruirTodas();
}

void TestFuentes::cada_texto_cabe_en_su_control_data()
{
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<QString>("control");
    for (const char* nombre : {"Form2", "Form1"}) {
        const QString ventana = QString::fromLatin1(nombre);
        for (QWidget* w :
             VentanaLlamada(ventana)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if ((qobject_cast<QLabel*>(w) || qobject_cast<QPushButton*>(w)) &&
                !Texto(w).isEmpty()) {
                QTest::addRow("%s %s \"%s\"", nombre, qPrintable(w->objectName()),
                              qPrintable(Texto(w)))
                    << ventana << w->objectName();
            }
        }
    }
}

void TestFuentes::cada_texto_cabe_en_su_control()
{
    QFETCH(QString, ventana);
    QFETCH(QString, control);
    QWidget* w = Hallar<QWidget>(VentanaLlamada(ventana), qPrintable(control));

    const QFontInfo usada(w->font());
    const QString esperada = qEnvironmentVariable("QUORVIS_FAMILIA_ESPERADA");
    if (!esperada.isEmpty()) {
        QCOMPARE(usada.family(), esperada);
    }
    QVERIFY(usada.bold());
    QVERIFY(usada.italic());

    const Zona zona = ZonaDeTexto(w);
    const QString texto = Texto(w);
    const QString donde = QStringLiteral("\"%1\" en %2 %3pt, zona %4")
                              .arg(texto, usada.family())
                              .arg(w->font().pointSizeF())
                              .arg(Describir(zona.rect));

    // Laid out: the wrapped lines stay inside the zone.
    const QFontMetrics medidas(w->font());
    const QRect ocupa = medidas.boundingRect(zona.rect, zona.banderas, texto);
    QVERIFY2(
        zona.rect.contains(ocupa),
        qPrintable(donde + QStringLiteral(": las líneas ocupan %1; en una sola línea mide %2 px")
                               .arg(Describir(ocupa))
                               .arg(medidas.horizontalAdvance(texto))));

    // Inked: no glyph reaches past the zone, where the control would cut it
    // (a label) or draw it over the bevel (a button).
    const QRect alcance = AlcanceDeLaTinta(w, zona);
    QVERIFY2(zona.rect.contains(alcance),
             qPrintable(donde + QStringLiteral(": la tinta llega a ") + Describir(alcance)));

    // Drawn: the control itself paints its caption where it was measured,
    // give or take the faint edge of its glyphs.
    const QRect dibujado = TextoDibujado(w);
    QVERIFY2(dibujado.contains(alcance.intersected(w->rect())) &&
                 alcance.adjusted(-2, -2, 2, 2).contains(dibujado),
             qPrintable(donde + QStringLiteral(": el control dibuja en %1, no en %2")
                                    .arg(Describir(dibujado), Describir(alcance))));
}

void TestFuentes::botones_con_la_cara_de_los_demas()
{
    // "@Arial Unicode MS" and "Arial Unicode MS" are drawn with one face,
    // whichever is installed.
    Form1& form1 = registro::ObtenerForm1();
    const QString iniciar = QFontInfo(form1.findChild<QWidget*>("Command1")->font()).family();
    QCOMPARE(iniciar, QFontInfo(form1.findChild<QWidget*>("Command2")->font()).family());
    QCOMPARE(QFontInfo(QFont(QStringLiteral("@Arial Unicode MS"))).family(),
             QFontInfo(QFont(QStringLiteral("Arial Unicode MS"))).family());
}

void TestFuentes::cada_caracter_tiene_su_cara_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addRow("texto de los controles") << QStringLiteral("Coeficiente de Restitución");
    // With the separators of the region the test runs in.
    QTest::addRow("lectura %s", qPrintable(TextoLectura(-1234.5)))
        << TextoLectura(-1234.5) + QLatin1Char(' ') + TextoNumero(0.85);
}

void TestFuentes::cada_caracter_tiene_su_cara()
{
    QFETCH(QString, texto);
    const QFont fuente = registro::ObtenerForm1().findChild<QWidget*>("Text1")->font();
    // Laid out as a read-out draws it, every character is drawn from a face
    // that has it: none is left as an empty box.
    QTextLayout disposicion(texto, fuente);
    disposicion.beginLayout();
    disposicion.createLine();
    disposicion.endLayout();
    QString sinCara;
    for (const QGlyphRun& tramo : disposicion.glyphRuns()) {
        for (quint32 indice : tramo.glyphIndexes()) {
            if (indice == 0) {
                sinCara += tramo.rawFont().familyName() + QLatin1Char(' ');
            }
        }
    }
    QVERIFY2(sinCara.isEmpty(), qPrintable(QStringLiteral("cajas vacías en ") + sinCara));
}

QUORVIS_PRUEBA_MAIN(TestFuentes)
#include "test_fuentes.moc"
