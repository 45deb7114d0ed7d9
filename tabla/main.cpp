// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// quorvis-tabla: the bounce of Quorvis as a table and a plot for worksheets,
// computed by the same simulation library as the program's windows.

#include "tabla/consola.h"
#include "tabla/corrida.h"
#include "tabla/destino.h"
#include "tabla/grafico.h"
#include "tabla/opciones.h"
#include "tabla/razon.h"
#include "tabla/salida.h"

#include <QByteArray>
#include <QGuiApplication>

#include <cerrno>
#include <exception>
#include <iostream>
#include <new>
#include <string_view>
#include <vector>

namespace {

constexpr int SalidaCorrecta = 0;
constexpr int SalidaNoEscrita = 1;
constexpr int SalidaEntradaInvalida = 2;

int Rechazar(const std::string& mensaje)
{
    std::cerr << "quorvis-tabla: " << mensaje << '\n'
              << "Pruebe «quorvis-tabla --help» para ver las opciones.\n";
    return SalidaEntradaInvalida;
}

// The arguments were right but the plot's file could not be written: the
// same status as bad input, since the user must change the path; a device
// or pipe that fails is reported like a failed standard output.
int RechazarDestino(const tabla::FalloDeDestino& fallo)
{
    std::cerr << "quorvis-tabla: " << fallo.mensaje << '\n';
    return fallo.deFlujo ? SalidaNoEscrita : SalidaEntradaInvalida;
}

// Qt's notes on its own set-up (such as a missing XDG_RUNTIME_DIR) say nothing
// about the run and would stand before the tool's own message; its errors
// still go out.
void MensajeDeQt(QtMsgType tipo, const QMessageLogContext&, const QString& mensaje)
{
    if (tipo == QtCriticalMsg || tipo == QtFatalMsg) {
        std::cerr << "quorvis-tabla: Qt: " << mensaje.toStdString() << '\n';
    }
}

// The tool opens no window, so it always draws on the offscreen platform.
// Qt sees only the program's name: it must not take any argument as its own.
QByteArray Dibujar(const tabla::Corrida& corrida, char* programa)
{
    qInstallMessageHandler(MensajeDeQt);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char* argv[] = {programa, nullptr};
    const QGuiApplication aplicacion(argc, argv);
    return tabla::GraficoSvg(corrida);
}

// errno was cleared before the output was written: a failed write leaves
// its reason there, and the stream writes nothing more once it failed.
int Vaciar()
{
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "quorvis-tabla: no se pudo escribir la salida estándar";
        if (errno != 0) {
            std::cerr << " (" << tabla::RazonDelSistema(errno) << ")";
        }
        std::cerr << '\n';
        return SalidaNoEscrita;
    }
    return SalidaCorrecta;
}

// The summary only once the output is out: after a failed output it would
// read as a run that went well.
int Terminar(const tabla::Corrida& corrida)
{
    if (const int estado = Vaciar(); estado != SalidaCorrecta) {
        return estado;
    }
    tabla::EscribirResumen(std::cerr, corrida);
    return SalidaCorrecta;
}

// The table, or with --pasos the steps, and the summary.
int EscribirCorrida(const tabla::Opciones& opciones, const tabla::Corrida& corrida)
{
    errno = 0;
    if (opciones.pasos) {
        tabla::EscribirPasos(std::cout, corrida);
    } else {
        tabla::EscribirTabla(std::cout, corrida);
    }
    return Terminar(corrida);
}

int Ejecutar(const tabla::Opciones& opciones, char* programa)
{
    const tabla::Corrida corrida = tabla::RegistrarCorrida(opciones.barra, opciones.pasosMax);
    if (opciones.svg.empty()) {
        return EscribirCorrida(opciones, corrida);
    }
    if (opciones.svg == "-") {
        const QByteArray svg = Dibujar(corrida, programa);
        errno = 0;
        std::cout.write(svg.constData(), svg.size());
        return Terminar(corrida);
    }
    // A target that must not get the plot is refused before the drawing, and
    // the file is written before the table: when it cannot be, nothing else
    // is, and the reason is all that standard error says.
    const tabla::Destino destino(opciones.svg);
    if (const auto fallo = destino.Comprobar()) {
        return RechazarDestino(*fallo);
    }
    const QByteArray svg = Dibujar(corrida, programa);
    const std::string aviso = destino.AvisoDeReemplazo();
    if (const auto fallo = destino.Escribir(svg)) {
        return RechazarDestino(*fallo);
    }
    // Replacing a file is never silent: the name may have been a slip.
    if (!aviso.empty()) {
        std::cerr << aviso << '\n';
    }
    return EscribirCorrida(opciones, corrida);
}

} // namespace

int main(int argc, char* argv[])
{
    tabla::PrepararConsola();
    const std::vector<std::string> textos = tabla::Argumentos(argc, argv);
    const std::vector<std::string_view> argumentos(textos.begin(), textos.end());
    const tabla::Leido<tabla::Opciones> leido = tabla::LeerOpciones(argumentos);
    if (const auto* error = std::get_if<tabla::ErrorDeLectura>(&leido)) {
        return Rechazar(error->mensaje);
    }
    const auto& opciones = std::get<tabla::Opciones>(leido);
    errno = 0;
    switch (opciones.accion) {
    case tabla::Accion::Ayuda:
        std::cout << tabla::TextoDeAyuda();
        return Vaciar();
    case tabla::Accion::Version:
        std::cout << QUORVIS_VERSION << '\n';
        return Vaciar();
    case tabla::Accion::Tabla:
        break;
    }
    // The one place that reports what the run and the drawing throw.
    try {
        return Ejecutar(opciones, argv[0]);
    } catch (const std::bad_alloc&) {
        std::cerr << "quorvis-tabla: no queda memoria suficiente para la corrida; pruebe con un "
                     "--pasos-max menor\n";
        return SalidaNoEscrita;
    } catch (const std::exception& error) {
        std::cerr << "quorvis-tabla: " << error.what() << '\n';
        return SalidaNoEscrita;
    }
}
