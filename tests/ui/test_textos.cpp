// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/textos.h"

#include <QTest>

using namespace ui;

// Checks the exact text that TextoLectura and TextoNumero give for a number in a named region. Qt
// Test runs each _data slot first, then its partner once per row, so a new case needs only a new
// row. The region reaches both functions as an explicit QLocale, so the expected texts don't
// follow the machine's own locale.
class TestTextos : public QObject {
    Q_OBJECT

  private slots:
    void lectura_data();
    void lectura();
    void numero_data();
    void numero();
};

void TestTextos::lectura_data()
{
    QTest::addColumn<QString>("region");
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("texto");

    // Here valor only labels the row; numero is what fills the "valor" column. The row "2.019"
    // therefore tests 2.019275109384609.
    struct Fila {
        const char* valor;
        double numero;
        const char* punto; // C, en_US, es_MX
        const char* coma;  // es_ES, de_DE
    };
    // 999.995 is stored as 999.99500000000000455, so it rounds up; an exact
    // half (0.125) rounds away from zero.
    const Fila filas[] = {
        {"0", 0, "0.00", "0,00"},
        {"20", 20, "20.00", "20,00"},
        {"2.019", 2.019275109384609, "2.02", "2,02"},
        {"0.125", 0.125, "0.13", "0,13"},
        {"999.995", 999.995, "1,000.00", "1.000,00"},
        {"1000", 1000, "1,000.00", "1.000,00"},
        {"9999.99", 9999.99, "9,999.99", "9.999,99"},
        {"1234567.891", 1234567.891, "1,234,567.89", "1.234.567,89"},
    };
    // Five regions by eight values give 40 rows. For 999.995, es_MX expects "1,000.00" and de_DE
    // "1.000,00"; thousands are grouped in C too.
    for (const char* region : {"C", "en_US", "es_MX", "es_ES", "de_DE"}) {
        const bool coma = QByteArray(region) == "es_ES" || QByteArray(region) == "de_DE";
        for (const Fila& f : filas) {
            QTest::addRow("%s %s", region, f.valor) << QString::fromLatin1(region) << f.numero
                                                    << QString::fromLatin1(coma ? f.coma : f.punto);
        }
    }
    // A region of its own digits keeps the layout's: its separators only.
    QTest::newRow("ar_EG 6.05") << "ar_EG" << 6.05 << QString::fromUtf8("6\u066b05");
    // The literal must be a double: Qt Test checks each value's type against its column, and a
    // plain 1000 would be an int.
    QTest::newRow("ar_EG 1000") << "ar_EG" << 1000.0 << QString::fromUtf8("1\u066c000\u066b00");
}

void TestTextos::lectura()
{
    QFETCH(QString, region);
    QFETCH(double, valor);
    QFETCH(QString, texto);
    QCOMPARE(TextoLectura(valor, QLocale(region)), texto);
}

// Unlike the read-outs, these texts carry no padding zeros: 0.5 stays "0.5", and 1.0 loses its
// separator as well.
void TestTextos::numero_data()
{
    QTest::addColumn<QString>("region");
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("texto");
    QTest::newRow("C 0") << "C" << 0.0 << "0";
    QTest::newRow("C 0.07") << "C" << 0.07 << "0.07";
    QTest::newRow("C 0.5") << "C" << 0.5 << "0.5";
    QTest::newRow("C 0.57") << "C" << 0.57 << "0.57";
    QTest::newRow("C 1") << "C" << 1.0 << "1";
    QTest::newRow("C 1.1") << "C" << 1.1 << "1.1";
    QTest::newRow("en_US 0.99") << "en_US" << 0.99 << "0.99";
    QTest::newRow("es_MX 0.07") << "es_MX" << 0.07 << "0.07";
    QTest::newRow("es_ES 0.07") << "es_ES" << 0.07 << "0,07";
    QTest::newRow("es_ES 1") << "es_ES" << 1.0 << "1";
    QTest::newRow("de_DE 1.1") << "de_DE" << 1.1 << "1,1";
    // The digits of the read-outs beside it, with the region's separator.
    QTest::newRow("ar_EG 0.5") << "ar_EG" << 0.5 << QString::fromUtf8("0\u066b5");
    QTest::newRow("ar_EG 1") << "ar_EG" << 1.0 << "1";
}

void TestTextos::numero()
{
    QFETCH(QString, region);
    QFETCH(double, valor);
    QFETCH(QString, texto);
    QCOMPARE(TextoNumero(valor, QLocale(region)), texto);
}

// Creates no application object, so code tested here can't rely on one.
QTEST_APPLESS_MAIN(TestTextos)
#include "test_textos.moc"
