#include "destino.h"

#include "citado.h"

#include <QFile>
#include <QSaveFile>

namespace tabla {

namespace {

// Qt's reasons are English: the few that a user meets, in Spanish.
std::string Razon(const QFileDevice& archivo)
{
    switch (archivo.error()) {
    case QFileDevice::PermissionsError:
        return "permiso denegado";
    case QFileDevice::ResourceError:
        return "no queda espacio en el disco";
    case QFileDevice::OpenError:
        return "no se puede abrir: la carpeta no existe, es una carpeta o el nombre no es válido";
    case QFileDevice::WriteError:
        return "error al escribir";
    case QFileDevice::RenameError:
        return "no se pudo renombrar";
    default:
        return "error de Windows";
    }
}

} // namespace

// The plot goes to a temporary file that takes the file's place once
// complete; a file that cannot be replaced so is written in place. The
// name arrives in the ANSI code page, which Qt decodes.
struct Destino::Implementacion {
    std::string ruta;
    QSaveFile archivo;
    bool existia = false;

    explicit Implementacion(const std::string& r) : ruta(r), archivo(QFile::decodeName(r.c_str()))
    {
        archivo.setDirectWriteFallback(true);
    }
    std::string Queda() const { return existia ? "; queda como estaba" : "; no se ha creado"; }
};

Destino::Destino(const std::string& ruta) : impl_(std::make_unique<Implementacion>(ruta)) {}

Destino::~Destino() = default;

std::optional<FalloDeDestino> Destino::Abrir()
{
    impl_->existia = QFile::exists(impl_->archivo.fileName());
    if (!impl_->archivo.open(QIODevice::WriteOnly)) {
        return FalloDeDestino{"no se pudo crear el archivo " + Citado(impl_->ruta) + " (" +
                              Razon(impl_->archivo) + ")"};
    }
    return std::nullopt;
}

std::optional<FalloDeDestino> Destino::Escribir(std::span<const char> datos)
{
    const auto largo = static_cast<qint64>(datos.size());
    if (impl_->archivo.write(datos.data(), largo) != largo || !impl_->archivo.commit()) {
        return FalloDeDestino{"no se pudo escribir el archivo " + Citado(impl_->ruta) +
                              " entero (" + Razon(impl_->archivo) + ")" + impl_->Queda()};
    }
    return std::nullopt;
}

} // namespace tabla
