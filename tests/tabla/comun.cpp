// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "comun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <unistd.h>

QProcessEnvironment Entorno(const QString& localizacion)
{
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("LC_ALL"), localizacion);
    return entorno;
}

Resultado Ejecutar(const QStringList& argumentos, const QProcessEnvironment& entorno,
                   const std::function<void()>& enElHijo,
                   const std::function<void(QProcess&)>& preparar)
{
    QProcess proceso;
    proceso.setProgram(QStringLiteral(QUORVIS_TABLA));
    proceso.setArguments(argumentos);
    proceso.setProcessEnvironment(entorno);
    if (enElHijo) {
        proceso.setChildProcessModifier(enElHijo);
    }
    if (preparar) {
        preparar(proceso);
    }
    proceso.start();
    Resultado r;
    if (!proceso.waitForFinished(120000) || proceso.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "quorvis-tabla did not finish normally: "
                      << argumentos.join(' ').toStdString();
        proceso.kill();
        proceso.waitForFinished();
        return r;
    }
    r.estado = proceso.exitCode();
    r.salida = proceso.readAllStandardOutput().toStdString();
    r.errores = proceso.readAllStandardError().toStdString();
    return r;
}

bool EsRoot()
{
    return geteuid() == 0;
}

QString LeerTodo(const QString& ruta)
{
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? QString::fromUtf8(archivo.readAll()) : QString();
}

void EscribirArchivo(const QString& ruta, const QByteArray& contenido)
{
    QFile archivo(ruta);
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly)) << ruta.toStdString();
    archivo.write(contenido);
}

struct stat Estado(const QString& ruta)
{
    struct stat st = {};
    EXPECT_EQ(lstat(QFile::encodeName(ruta).constData(), &st), 0) << ruta.toStdString();
    return st;
}

std::set<std::string> Nombres(const QString& carpeta)
{
    std::set<std::string> nombres;
    for (const auto& entrada : std::filesystem::directory_iterator(carpeta.toStdString())) {
        nombres.insert(entrada.path().filename().native());
    }
    return nombres;
}

void PrintTo(const CasoRechazo& caso, std::ostream* os)
{
    *os << caso.nombre;
}

void EsperarRechazo(const CasoRechazo& caso)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    EscribirArchivo(carpeta.filePath(QStringLiteral("archivo")), "");
    QStringList argumentos = caso.argumentos;
    argumentos.replaceInStrings(QStringLiteral("{dir}"), carpeta.path());

    const Resultado r = Ejecutar(argumentos);
    EXPECT_EQ(r.estado, 2);
    EXPECT_EQ(r.salida, "");
    EXPECT_TRUE(r.errores.starts_with("quorvis-tabla: ")) << r.errores;
    const std::string mensaje = QString::fromUtf8(caso.mensaje)
                                    .replace(QStringLiteral("{dir}"), carpeta.path())
                                    .toStdString();
    EXPECT_TRUE(Contiene(r.errores, mensaje)) << "stderr:\n" << r.errores;
    EXPECT_FALSE(Contiene(r.errores, "Rebotes:")) << "no summary after a refusal";
    EXPECT_FALSE(Contiene(r.errores, caso.ausente)) << r.errores;
    EXPECT_TRUE(std::none_of(r.errores.begin(), r.errores.end(),
                             [](char c) { return (c >= 0 && c < ' ' && c != '\n') || c == 0x7f; }))
        << "control bytes reach the terminal: " << r.errores;
    const QStringList quedan =
        QDir(carpeta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    EXPECT_EQ(quedan, QStringList{QStringLiteral("archivo")});
}

int main(int argc, char* argv[])
{
    const QCoreApplication aplicacion(argc, argv); // QProcess needs one
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
