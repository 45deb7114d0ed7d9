// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// quorvis-tabla's plot as an SVG document: one mark per impact, the
// theoretical time, the locale's decimal point, and a curve of a size that
// SVG tools open.

#include "comun.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// What the test reads off an SVG document.
struct Dibujo {
    // Stays false unless the reader gets to the end of the document without an error.
    bool bienFormado = false;
    QString raiz;
    QString titulo;
    std::vector<double> rebotesX; // cx of each circle, in document order
    int lineasDiscontinuas = 0;   // polylines drawn with a dashed pen
    qsizetype puntosCurva = 0;    // points of the longest solid polyline
    QStringList textos;
};

// Reads the document in one streaming pass. The stack discontinuo holds one flag per open element,
// so each push needs exactly one pop: at the end tag, or where readElementText has already
// consumed that tag.
Dibujo LeerDibujo(const QByteArray& svg)
{
    Dibujo d;
    QXmlStreamReader xml(svg);
    // The first false stands for the document itself and keeps back() valid for the root element,
    // which has no parent.
    std::vector<bool> discontinuo{false}; // per open element: drawn with a dash pattern
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto nombre = xml.name();
            if (d.raiz.isEmpty()) {
                d.raiz = nombre.toString();
            }
            // A dash pattern set on a group passes to its children: a polyline without the
            // attribute inside a dashed group counts as dashed.
            discontinuo.push_back(discontinuo.back() || xml.attributes().hasAttribute(
                                                            QStringLiteral("stroke-dasharray")));
            if (nombre == QStringLiteral("circle")) {
                d.rebotesX.push_back(xml.attributes().value(QStringLiteral("cx")).toDouble());
            } else if (nombre == QStringLiteral("polyline") && discontinuo.back()) {
                ++d.lineasDiscontinuas;
            } else if (nombre == QStringLiteral("polyline")) {
                const auto puntos = xml.attributes().value(QStringLiteral("points"));
                // Shorter solid polylines do not change the figure. Skipping empty parts keeps a
                // trailing blank from counting: "0,0 1,1 " is two points.
                d.puntosCurva = std::max(d.puntosCurva,
                                         puntos.split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
            } else if (nombre == QStringLiteral("text")) {
                // readElementText moves past the end tag, so the isEndElement branch never sees it
                // and the flag is popped here.
                d.textos << xml.readElementText(QXmlStreamReader::IncludeChildElements);
                discontinuo.pop_back();
            } else if (nombre == QStringLiteral("title")) {
                d.titulo = xml.readElementText();
                discontinuo.pop_back();
            }
        } else if (xml.isEndElement()) {
            discontinuo.pop_back();
        }
    }
    // atEnd is also true after an error, so a broken or cut document ends the loop like a whole
    // one and the difference shows only here.
    d.bienFormado = !xml.hasError();
    return d;
}

bool AlgunoContiene(const QStringList& textos, const QString& parte)
{
    return std::any_of(textos.begin(), textos.end(),
                       [&](const QString& t) { return t.contains(parte); });
}

} // namespace

struct CasoGrafico {
    // Becomes the suffix of the test's name, so it may hold only letters, digits and underscores
    // and must be unique in the suite.
    const char* nombre;
    QStringList argumentos;
    size_t rebotes;
    const char* tiempoTeorico; // the line's label; nullptr: no line (e >= 1)
    const char* coeficiente;   // as the title writes it
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasoGrafico.
void PrintTo(const CasoGrafico& caso, std::ostream* os)
{
    *os << caso.nombre;
}

class Grafico : public ::testing::TestWithParam<CasoGrafico> {};

TEST_P(Grafico, marca_cada_impacto_una_vez_y_el_tiempo_teorico_si_es_finito)
{
    const CasoGrafico& caso = GetParam();
    const Resultado r = Ejecutar(caso.argumentos + QStringList{"--svg", "-"});
    ASSERT_EQ(r.estado, 0) << r.errores;
    ASSERT_TRUE(r.salida.starts_with("<?xml")) << "the SVG alone on standard output";
    const Dibujo d = LeerDibujo(QByteArray::fromStdString(r.salida));
    ASSERT_TRUE(d.bienFormado);
    EXPECT_EQ(d.raiz, QStringLiteral("svg"));
    EXPECT_TRUE(d.titulo.contains(QStringLiteral("e = %1").arg(caso.coeficiente)))
        << d.titulo.toStdString();
    ASSERT_EQ(d.rebotesX.size(), caso.rebotes);
    // With less_equal two equal neighbours count as out of order, so the cx values must rise
    // strictly: 10, 20, 20 is refused.
    EXPECT_TRUE(std::is_sorted(d.rebotesX.begin(), d.rebotesX.end(), std::less_equal<>()))
        << "the impacts, left to right in time, each at its own place";
    for (const char* texto : {"Tiempo (s)", "Altura (m)"}) {
        EXPECT_TRUE(AlgunoContiene(d.textos, QString::fromUtf8(texto))) << texto;
    }
    // One dashed polyline is expected and no more, so no other polyline of the plot may be drawn
    // with a dash pattern.
    if (caso.tiempoTeorico != nullptr) {
        EXPECT_EQ(d.lineasDiscontinuas, 1);
        const QString etiqueta = QStringLiteral("tiempo teórico: %1 s").arg(caso.tiempoTeorico);
        EXPECT_TRUE(AlgunoContiene(d.textos, etiqueta)) << etiqueta.toStdString();
    } else {
        EXPECT_EQ(d.lineasDiscontinuas, 0);
        EXPECT_FALSE(AlgunoContiene(d.textos, QStringLiteral("tiempo teórico")));
    }
}

// The labels agree with 2.019275 · (1 + e) / (1 − e) rounded to two decimals: 6.06 for 0.5 and
// 18.17 for 0.8. From e = 1 on there is no finite time, hence nullptr. The argument 0.80 must come
// out as 0.8 in the title.
INSTANTIATE_TEST_SUITE_P(
    Coeficientes, Grafico,
    ::testing::Values(CasoGrafico{"e000", {"-c", "0"}, 1, "2.02", "0"},
                      CasoGrafico{"e050", {"-c", "0.5"}, 7, "6.06", "0.5"},
                      CasoGrafico{"e080", {"-c", "0.80"}, 23, "18.17", "0.8"},
                      CasoGrafico{"e100", {"-c", "1", "--pasos-max", "1000"}, 2, nullptr, "1"},
                      CasoGrafico{"e110", {"-c", "1.1"}, 2, nullptr, "1.1"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(Grafico, los_textos_siguen_el_separador_decimal_de_la_region)
{
    // The point in the argument and the comma in the title show that reading the coefficient does
    // not depend on the locale while the plot's texts do.
    const Resultado r =
        Ejecutar({"-c", "0.57", "--svg", "-"}, Entorno(QStringLiteral("es_ES.UTF-8")));
    ASSERT_EQ(r.estado, 0) << r.errores;
    const Dibujo d = LeerDibujo(QByteArray::fromStdString(r.salida));
    EXPECT_TRUE(d.titulo.contains(QStringLiteral("e = 0,57"))) << d.titulo.toStdString();
    EXPECT_TRUE(AlgunoContiene(d.textos, QStringLiteral("tiempo teórico: 7,37 s")));
}

// A region with digits of its own (Arabic-Indic in Egypt): the title, the
// ticks and the labels all write the table's digits, with the region's
// decimal separator.
TEST(Grafico, una_sola_escritura_de_cifras_en_una_region_de_otras_cifras)
{
    const Resultado r =
        Ejecutar({"-c", "0.5", "--svg", "-"}, Entorno(QStringLiteral("ar_EG.UTF-8")));
    ASSERT_EQ(r.estado, 0) << r.errores;
    const Dibujo d = LeerDibujo(QByteArray::fromStdString(r.salida));
    EXPECT_TRUE(d.titulo.contains(QString::fromUtf8("e = 0\u066b5"))) << d.titulo.toStdString();
    // The separator, a character of its own direction, is drawn as a text of
    // its own between the digits.
    EXPECT_TRUE(
        d.textos.join(QString()).contains(QString::fromUtf8("tiempo teórico: 6\u066b06 s")));
    for (const QString& texto : d.textos + QStringList{d.titulo}) {
        for (const QChar c : texto) {
            EXPECT_FALSE(c.isDigit() && (c < u'0' || c > u'9')) << texto.toStdString();
        }
    }
}

TEST(Grafico, a_un_archivo_deja_la_tabla_en_la_salida_estandar)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString ruta = carpeta.filePath(QStringLiteral("e050.svg"));
    // Three runs of the same bounce: the table must not change when a plot goes to a file, and the
    // file must equal the plot on standard output byte for byte, so the document may not hold its
    // own path or the time of drawing.
    const Resultado conArchivo = Ejecutar({"-c", "0.5", "--svg", ruta});
    const Resultado sinArchivo = Ejecutar({"-c", "0.5"});
    const Resultado enSalida = Ejecutar({"-c", "0.5", "--svg", "-"});
    ASSERT_EQ(conArchivo.estado, 0) << conArchivo.errores;
    EXPECT_EQ(conArchivo.salida, sinArchivo.salida);
    QFile archivo(ruta);
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(archivo.readAll().toStdString(), enSalida.salida);
}

TEST(Grafico, el_subtitulo_dice_paso_en_singular)
{
    for (const auto& [pasos, texto] : {std::pair{"1", "la corrida no termina en 1 paso."},
                                       std::pair{"2", "la corrida no termina en 2 pasos."}}) {
        // With e = 1 and a limit of one or two steps the run is cut long before it could end,
        // which brings up the subtitle in question.
        const Resultado r = Ejecutar({"-c", "1", "--pasos-max", pasos, "--svg", "-"});
        ASSERT_EQ(r.estado, 0) << r.errores;
        const Dibujo d = LeerDibujo(QByteArray::fromStdString(r.salida));
        EXPECT_TRUE(AlgunoContiene(d.textos, QString::fromUtf8(texto))) << texto;
    }
}

// Every step of a short run has its own column of the page and is drawn; a
// run of a million steps gives a curve of a size that SVG tools open.
TEST(Grafico, la_curva_guarda_a_lo_sumo_cuatro_puntos_por_columna)
{
    const Resultado corta = Ejecutar({"-c", "0.5", "--svg", "-"});
    ASSERT_EQ(corta.estado, 0) << corta.errores;
    // The run for 0.5 ends at step 607, and that last step does not move the ball, so 606 points
    // are drawn.
    EXPECT_EQ(LeerDibujo(QByteArray::fromStdString(corta.salida)).puntosCurva, 606);

    const Resultado larga = Ejecutar({"-c", "1", "--pasos-max", "1000000", "--svg", "-"});
    ASSERT_EQ(larga.estado, 0) << larga.errores;
    const Dibujo d = LeerDibujo(QByteArray::fromStdString(larga.salida));
    ASSERT_TRUE(d.bienFormado);
    constexpr int Columnas = 2560; // the plot's width in device pixels
    // More than one point per column shows that the curve was thinned and not cut off; the upper
    // bound is 4 · 2560 = 10240 points for a million steps.
    EXPECT_GT(d.puntosCurva, Columnas);
    EXPECT_LE(d.puntosCurva, 4 * Columnas);
    EXPECT_LT(larga.salida.size(), 1000000U);
}
