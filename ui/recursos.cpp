// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/recursos.h"

#include "ui/errores.h"
#include "ui/web.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QImageReader>
#include <QStringList>

#include <algorithm>

namespace ui {

namespace {

// The pictures' formats are known. Named, the reader goes straight to its
// decoder; left to guess, it first loads every image plug-in installed to
// probe the data (the SVG one brings a whole library), which costs the start
// milliseconds and megabytes.
QPixmap Cargar(const char* ruta, const char* formato, const char* queEs)
{
    QImageReader lector(QString::fromLatin1(ruta), formato);
    lector.setAutoDetectImageFormat(false);
    const QImage imagen = lector.read();
    Comprobar(!imagen.isNull(), queEs);
    return QPixmap::fromImage(imagen);
}

} // namespace

QPixmap ImagenPelota()
{
    return Cargar(":/imagenes/pelota.png", "png", "no se pudo decodificar la imagen de la pelota");
}

QPixmap ImagenIcono()
{
    return Cargar(":/imagenes/icono.png", "png", "no se pudo decodificar el icono del programa");
}

QIcon IconoVentana()
{
    return QIcon(ImagenIcono());
}

QPixmap ImagenLogo()
{
    return Cargar(":/imagenes/logo.gif", "gif", "no se pudo decodificar el logotipo");
}

void PrepararFuentes()
{
    static bool hecho = false;
    if (hecho) {
        return;
    }
    hecho = true;
    // Liberation Sans has Arial's metrics, so captions fit their boxes as laid
    // out; DejaVu Sans is the fallback of a minimal system.
#ifdef Q_OS_WIN
    const QStringList sustitutos{QStringLiteral("Arial"), QStringLiteral("Liberation Sans")};
#else
    const QStringList sustitutos{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
#endif
    // The installed families, asked for once: each QFontDatabase::hasFamily
    // would also ask fontconfig for the family's aliases (0.2 ms of the start
    // each time), and an alias is not an installed face.
    const QStringList instaladas = QFontDatabase::families();
    const auto instalada = [&](const QString& familia) {
        return instaladas.contains(familia, Qt::CaseInsensitive);
    };
    // Where none is installed (an empty or broken font configuration), the
    // face the layout is measured with, compiled in, is the last resort:
    // without it every text would be a row of empty boxes. In a browser it is
    // the face of every control.
    const bool algunoInstalado = std::any_of(sustitutos.begin(), sustitutos.end(), instalada);
#ifdef QUORVIS_FUENTE_DE_RESERVA
    if (!algunoInstalado || web::SoloFuenteCompilada()) {
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral(":/fuentes/LiberationSans-BoldItalic.ttf"));
        Comprobar(id >= 0, "no se pudo cargar la fuente de reserva");
    }
#endif
    const QString arial = QStringLiteral("Arial Unicode MS");
    const bool hayArial = instalada(arial);
    if (!hayArial) {
        QFont::insertSubstitutions(arial, sustitutos);
    }
    // The at-sign marks a vertical-writing variant; our texts are horizontal,
    // so it is drawn with the face of every other control.
    const QString vertical = QStringLiteral("@Arial Unicode MS");
    if (!instalada(vertical)) {
        QFont::insertSubstitutions(vertical,
                                   hayArial ? QStringList{arial} + sustitutos : sustitutos);
    }
    // Every control names its font, but a control measures itself with the
    // application's font before it is given its own: made the face of the
    // controls, the system's default face is never loaded at all.
    QFont deLosControles(arial);
    deLosControles.setBold(true);
    deLosControles.setItalic(true);
    QApplication::setFont(deLosControles);
}

} // namespace ui
