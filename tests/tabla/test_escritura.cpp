// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The plot's writer on its own, on every system: a file written whole, an
// existing one replaced, and the system's reasons for a failure in Spanish
// whatever the locale.

#include "tabla/destino.h"
#include "tabla/razon.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <string_view>

namespace {

constexpr std::string_view Grafico = "<svg/>\n";

std::string Contenido(const QString& ruta)
{
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll().toStdString() : "(no existe)";
}

// What Escribir says, or "" when it wrote.
std::string Escribir(const std::string& ruta)
{
    const tabla::Destino destino(ruta);
    if (const auto fallo = destino.Comprobar()) {
        return fallo->mensaje;
    }
    const auto fallo = destino.Escribir(Grafico);
    return fallo ? fallo->mensaje : "";
}

} // namespace

TEST(Escritura, escribe_un_archivo_nuevo_y_reemplaza_entero_uno_existente)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString ruta = carpeta.filePath(QStringLiteral("gráfico.svg"));
    ASSERT_EQ(Escribir(ruta.toStdString()), "");
    EXPECT_EQ(Contenido(ruta), Grafico);
    QFile viejo(ruta);
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.write("un contenido anterior más largo que el gráfico\n");
    viejo.close();
    ASSERT_EQ(Escribir(ruta.toStdString()), "");
    EXPECT_EQ(Contenido(ruta), Grafico);
}

TEST(Escritura, dice_por_que_en_castellano)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const std::string falta = carpeta.filePath(QStringLiteral("no/g.svg")).toStdString();
    EXPECT_EQ(Escribir(falta),
              "no se pudo crear el archivo «" + falta + "» (no existe el archivo o la carpeta)");
    const std::string propia = carpeta.path().toStdString();
    EXPECT_EQ(Escribir(propia), "no se pudo crear el archivo «" + propia + "» (es una carpeta)");
}

// sysfs lets nobody, root included, make a file in it; Wine shows it as
// Z:\sys. On Windows the reason is the one the system gave Qt.
TEST(Escritura, una_carpeta_que_no_admite_archivos_nuevos_dice_permiso_denegado)
{
#ifdef _WIN32
    const QString carpeta = QStringLiteral("Z:/sys/kernel");
#else
    const QString carpeta = QStringLiteral("/sys/kernel");
#endif
    if (!QFileInfo(carpeta).isDir()) {
        GTEST_SKIP() << "no sysfs here";
    }
    const std::string ruta = (carpeta + QStringLiteral("/g.svg")).toStdString();
    EXPECT_EQ(Escribir(ruta), "no se pudo crear el archivo «" + ruta + "» (permiso denegado)");
}

TEST(Escritura, una_razon_sin_palabras_propias_se_nombra_por_su_numero)
{
    EXPECT_EQ(tabla::RazonDelSistema(EDOM), "error n.º " + std::to_string(EDOM) + " del sistema");
    EXPECT_EQ(tabla::RazonDelSistema(EBADF), "el descriptor de archivo no es válido");
}
