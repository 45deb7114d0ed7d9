#include "recursos.h"

#include "errores.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace {

QPixmap Cargar(const char* ruta, const char* queEs)
{
    QPixmap imagen(QString::fromLatin1(ruta));
    Comprobar(!imagen.isNull(), queEs);
    return imagen;
}

} // namespace

QPixmap ImagenPelota()
{
    return Cargar(":/imagenes/pelota.png", "no se pudo decodificar la imagen de la pelota");
}

QPixmap ImagenIcono()
{
    return Cargar(":/imagenes/icono.png", "no se pudo decodificar el icono del programa");
}

QIcon IconoVentana()
{
    return QIcon(ImagenIcono());
}

QPixmap ImagenLogo()
{
    return Cargar(":/imagenes/logo.gif", "no se pudo decodificar el logotipo");
}

void PrepararFuentes()
{
    static bool hecho = false;
    if (hecho) {
        return;
    }
    hecho = true;
    // Liberation Sans has Arial's metrics, so captions fit their boxes as laid
    // out; DejaVu Sans is the fallback of a minimal system. The at-sign marks a
    // vertical-writing variant; our texts are horizontal.
    const QStringList sustitutos{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    for (const char* familia : {"Arial Unicode MS", "@Arial Unicode MS"}) {
        const QString nombre = QString::fromLatin1(familia);
        if (!QFontDatabase::hasFamily(nombre)) {
            QFont::insertSubstitutions(nombre, sustitutos);
        }
    }
}
