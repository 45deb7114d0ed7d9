// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the tests of quorvis-tabla as a child process share: running it,
// reading its output, and the files and folders its targets are made of.

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <sys/stat.h>

struct Resultado {
    int estado = -1; // exit status; -1 when the program crashed or hung
    std::string salida;
    std::string errores;
};

// The test's own environment with LC_ALL set.
QProcessEnvironment Entorno(const QString& localizacion = QStringLiteral("C"));

// Runs the tool to its end. enElHijo runs in the child before the tool
// starts; preparar may redirect the child's streams, and what it sends to a
// file is not in the result.
Resultado Ejecutar(const QStringList& argumentos, const QProcessEnvironment& entorno = Entorno(),
                   const std::function<void()>& enElHijo = {},
                   const std::function<void(QProcess&)>& preparar = {});

inline bool Contiene(const std::string& texto, const std::string& parte)
{
    return texto.find(parte) != std::string::npos;
}

bool EsRoot();
QString LeerTodo(const QString& ruta);
void EscribirArchivo(const QString& ruta, const QByteArray& contenido);
struct stat Estado(const QString& ruta); // of the name itself, links not followed

// The names in a folder byte for byte, as the system keeps them.
std::set<std::string> Nombres(const QString& carpeta);

// A command line the tool must refuse with status 2.
struct CasoRechazo {
    const char* nombre;
    QStringList argumentos;                    // "{dir}" stands for a scratch folder
    const char* mensaje;                       // part of what standard error must say
    const char* ausente = "queda como estaba"; // what it must not say
};

void PrintTo(const CasoRechazo& caso, std::ostream* os);

// Status 2, the reason on standard error with no control byte, nothing on
// standard output, and in the scratch folder (which holds a file "archivo")
// nothing new.
void EsperarRechazo(const CasoRechazo& caso);
