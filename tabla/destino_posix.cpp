/*
 * Puts a finished block of bytes at a path so that, where possible, a failure leaves the old file
 * untouched. Abrir examines the target, chooses one of three modes and opens the descriptor;
 * Escribir then follows that mode and closes it, so it must run once, after an Abrir that reported
 * nothing. The destructor removes a temporary file that was never put in place. The temporary's
 * name and flag are global because a signal handler reads them, so one temporary at a time can be
 * guarded.
 */
#include "destino.h"

#include "citado.h"
#include "razon.h"

#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tabla {

namespace {

// The temporary file's name while it exists, for a signal that ends the
// program: only async-signal-safe calls read it.
std::array<char, PATH_MAX> temporalPendiente{};
// Nonzero from just before mkstemp until the temporary is renamed, removed or could not be made.
// This type can be read and written whole even when a signal interrupts.
volatile std::sig_atomic_t hayTemporal = 0;

constexpr std::array SenalesDeFin{SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGXFSZ};

// Removes the temporary, then lets the signal do its default work, so that the parent process
// still sees a death by that signal. The raised signal is blocked while its own handler runs and
// takes effect on return.
extern "C" void BorrarTemporalYTerminar(int senal)
{
    if (hayTemporal != 0) {
        unlink(temporalPendiente.data());
    }
    std::signal(senal, SIG_DFL);
    std::raise(senal);
}

// Signals that the user left ignored stay ignored.
void VigilarSenales(bool vigilar)
{
    for (const int senal : SenalesDeFin) {
        struct sigaction actual {};
        sigaction(senal, nullptr, &actual);
        if (actual.sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction nueva {};
        // Turning the watch off restores the default action, not a handler that stood there
        // before.
        nueva.sa_handler = vigilar ? BorrarTemporalYTerminar : SIG_DFL;
        sigemptyset(&nueva.sa_mask);
        sigaction(senal, &nueva, nullptr);
    }
}

// The folder part of a path: "x/y.svg" gives "x", "y.svg" gives "." and "/y.svg" gives "/", since
// cutting at position 0 would leave an empty name.
std::string Carpeta(const std::string& ruta)
{
    const size_t barra = ruta.rfind('/');
    if (barra == std::string::npos) {
        return ".";
    }
    return barra == 0 ? "/" : ruta.substr(0, barra);
}

// The file a symbolic link leads to, so that the replacement keeps the link.
std::string Resuelta(const std::string& ruta)
{
    // With a null buffer realpath allocates the result, which must be freed here. If it fails, the
    // path is used as given.
    char* resuelta = realpath(ruta.c_str(), nullptr);
    if (resuelta == nullptr) {
        return ruta;
    }
    std::string texto(resuelta);
    std::free(resuelta);
    return texto;
}

// Repeats write until nothing is left, because one call may take just a part: of 10000 bytes it
// may accept 4096, and the loop goes on with the other 5904. On false, errno holds the reason;
// empty data succeeds without a call.
bool EscribirTodo(int fd, std::span<const char> datos)
{
    while (!datos.empty()) {
        const ssize_t escritos = write(fd, datos.data(), datos.size());
        if (escritos < 0 && errno == EINTR) {
            continue;
        }
        if (escritos <= 0) {
            // A write that returns 0 sets no errno, and callers build their message from it.
            if (escritos == 0) {
                errno = EIO;
            }
            return false;
        }
        datos = datos.subspan(static_cast<size_t>(escritos));
    }
    return true;
}

// Whether the stream fd of the program and the existing target st are one:
// the same file, or the same terminal. Other devices keep nothing to lose.
bool EsLaMisma(int fd, const struct stat& st)
{
    struct stat salida {};
    if (fstat(fd, &salida) != 0) {
        return false;
    }
    // Character devices are compared by device number, and just when the stream is a terminal:
    // with both the stream and the target on /dev/null the answer is false.
    if (S_ISCHR(st.st_mode)) {
        if (!isatty(fd) || !S_ISCHR(salida.st_mode)) {
            return false;
        }
        // /dev/tty has a device number of its own, different from that of the terminal it stands
        // for. A target with that number therefore counts as the same as any stream that is a
        // terminal.
        struct stat control {};
        const bool esControl = stat("/dev/tty", &control) == 0 && control.st_rdev == st.st_rdev;
        return esControl || salida.st_rdev == st.st_rdev;
    }
    // An inode number is unique only within its file system, so both numbers must match. This also
    // recognises another hard link to the same file.
    return salida.st_dev == st.st_dev && salida.st_ino == st.st_ino;
}

// How Escribir delivers the data: by renaming a temporary over the target, by overwriting the
// existing file, or by sending it to something that is not a regular file.
enum class Modo { Reemplazo, EnSuSitio, Flujo };

} // namespace

struct Destino::Implementacion {
    std::string ruta;     // as given; messages quote it
    std::string final;    // where the temporary file goes: ruta with links resolved
    std::string temporal; // empty when there is none
    int fd = -1;          // what Escribir writes to
    Modo modo = Modo::Reemplazo;
    bool existia = false;

    std::optional<FalloDeDestino> AbrirNuevo();
    std::optional<FalloDeDestino> AbrirRegular(const struct stat& st);
    std::optional<FalloDeDestino> AbrirFlujo();
    bool CrearTemporal();
    void BorrarTemporal();
    bool ConservarDuenoYPermisos(const struct stat& st) const;
    std::optional<FalloDeDestino> Reemplazar(std::span<const char> datos);
    std::optional<FalloDeDestino> EscribirEnSuSitio(std::span<const char> datos);
    std::optional<FalloDeDestino> EscribirFlujo(std::span<const char> datos);
    // The end of a failure message. It holds only while the target has not been touched, so the
    // in-place and stream writes do not use it.
    std::string Queda() const { return existia ? "; queda como estaba" : "; no se ha creado"; }
};

Destino::Destino(const std::string& ruta) : impl_(std::make_unique<Implementacion>())
{
    impl_->ruta = ruta;
    impl_->final = ruta;
}

// BorrarTemporal already closes the temporary's descriptor and sets fd to -1, so the second step
// closes just a descriptor left open by another mode or by a failed Abrir.
Destino::~Destino()
{
    impl_->BorrarTemporal();
    if (impl_->fd >= 0) {
        close(impl_->fd);
    }
}

std::optional<FalloDeDestino> Destino::Abrir()
{
    const std::string citado = Citado(impl_->ruta);
    struct stat st {};
    // stat follows links, so a link to nothing gives ENOENT just like a free name; the lstat below
    // tells them apart.
    if (stat(impl_->ruta.c_str(), &st) != 0) {
        if (errno != ENOENT) {
            return FalloDeDestino{"no se pudo crear el archivo " + citado + " (" +
                                  RazonDelSistema(errno) + ")"};
        }
        // A replacement would turn the link into a file; where it should lead is unknown.
        if (lstat(impl_->ruta.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
            return FalloDeDestino{"el gráfico no se escribe en " + citado +
                                  ": es un enlace simbólico a algo que no existe"};
        }
        return impl_->AbrirNuevo();
    }
    impl_->existia = true;
    if (EsLaMisma(STDOUT_FILENO, st)) {
        return FalloDeDestino{"el gráfico no puede ir a " + citado +
                              ": es la salida estándar, donde va la tabla"};
    }
    if (EsLaMisma(STDERR_FILENO, st)) {
        return FalloDeDestino{"el gráfico no puede ir a " + citado +
                              ": es la salida de errores, donde va el resumen"};
    }
    if (S_ISDIR(st.st_mode)) {
        return FalloDeDestino{"no se pudo crear el archivo " + citado + " (" +
                              RazonDelSistema(EISDIR) + ")"};
    }
    if (S_ISBLK(st.st_mode)) {
        return FalloDeDestino{"el gráfico no se escribe en " + citado +
                              ": es un disco, y se perdería lo que guarda"};
    }
    return S_ISREG(st.st_mode) ? impl_->AbrirRegular(st) : impl_->AbrirFlujo();
}

std::optional<FalloDeDestino> Destino::Escribir(std::span<const char> datos)
{
    switch (impl_->modo) {
    case Modo::Reemplazo:
        return impl_->Reemplazar(datos);
    case Modo::EnSuSitio:
        return impl_->EscribirEnSuSitio(datos);
    case Modo::Flujo:
        break;
    }
    return impl_->EscribirFlujo(datos);
}

std::optional<FalloDeDestino> Destino::Implementacion::AbrirNuevo()
{
    if (!CrearTemporal()) {
        return FalloDeDestino{"no se pudo crear el archivo " + Citado(ruta) + " (" +
                              RazonDelSistema(errno) + ")"};
    }
    // mkstemp gives 0600; a new file gets what the umask allows, as with any program.
    const mode_t mascara = umask(0);
    // The mask can be read only by setting it, so the old one goes back at once. With a mask of
    // 022 the file gets 0644.
    umask(mascara);
    fchmod(fd, 0666 & ~mascara);
    return std::nullopt;
}

// Overwriting needs the right to write the file itself, whatever the
// folder allows, as for any program that overwrites a file.
std::optional<FalloDeDestino> Destino::Implementacion::AbrirRegular(const struct stat& st)
{
    final = Resuelta(ruta);
    // Opened without O_TRUNC, so the old content survives this check of the write permission. The
    // same descriptor serves later if the file has to be overwritten in place.
    fd = open(final.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return FalloDeDestino{"no se puede escribir en el archivo " + Citado(ruta) + " (" +
                              RazonDelSistema(errno) + ")" + Queda()};
    }
    if (st.st_nlink > 1) {
        modo = Modo::EnSuSitio; // a replacement would part it from its other names
        return std::nullopt;
    }
    // CrearTemporal puts its own descriptor in fd, so the target's is kept here for the ways back
    // to writing in place.
    const int destinoFd = fd;
    if (!CrearTemporal()) {
        const int error = errno;
        fd = destinoFd;
        // The folder takes no new file, but the target itself has opened for writing, so it can
        // still be overwritten. Other reasons, such as a full disk, are reported.
        if (error == EACCES || error == EPERM || error == EROFS) {
            modo = Modo::EnSuSitio;
            return std::nullopt;
        }
        return FalloDeDestino{"no se pudo crear el archivo temporal junto a " + Citado(ruta) +
                              " (" + RazonDelSistema(error) + ")" + Queda()};
    }
    if (!ConservarDuenoYPermisos(st)) {
        BorrarTemporal();
        fd = destinoFd;
        modo = Modo::EnSuSitio;
        return std::nullopt;
    }
    close(destinoFd);
    return std::nullopt;
}

std::optional<FalloDeDestino> Destino::Implementacion::AbrirFlujo()
{
    modo = Modo::Flujo;
    // O_NOCTTY keeps a terminal opened here from becoming the controlling terminal of the process.
    // Opening a named pipe waits until a reader has it open.
    fd = open(ruta.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return FalloDeDestino{"no se pudo abrir " + Citado(ruta) + " para escribir (" +
                              RazonDelSistema(errno) + ")"};
    }
    return std::nullopt;
}

// Makes the temporary in the target's own folder, since rename cannot cross file systems. On
// success fd and temporal describe it; on failure both stay as they were and errno tells why.
bool Destino::Implementacion::CrearTemporal()
{
    std::string plantilla = Carpeta(final) + "/.quorvis-tabla-XXXXXX";
    // The name needs room for its final null character, so a length equal to the array's size is
    // already too long.
    if (plantilla.size() >= temporalPendiente.size()) {
        errno = ENAMETOOLONG;
        return false;
    }
    std::memcpy(temporalPendiente.data(), plantilla.c_str(), plantilla.size() + 1);
    // The handler and the flag are set before the file exists, so there is no moment when a
    // watched signal would leave it behind. Removing a name that does not exist yet does no harm.
    VigilarSenales(true);
    hayTemporal = 1;
    const int creado = mkstemp(temporalPendiente.data());
    if (creado < 0) {
        const int error = errno;
        hayTemporal = 0;
        VigilarSenales(false);
        errno = error;
        return false;
    }
    fd = creado;
    temporal = temporalPendiente.data();
    return true;
}

void Destino::Implementacion::BorrarTemporal()
{
    if (temporal.empty()) {
        return;
    }
    // After Reemplazar has closed the file, fd is -1 and this call merely fails. It can change
    // errno, so callers save their reason first.
    close(fd);
    fd = -1;
    unlink(temporal.c_str());
    temporal.clear();
    hayTemporal = 0;
    VigilarSenales(false);
}

bool Destino::Implementacion::ConservarDuenoYPermisos(const struct stat& st) const
{
    struct stat nuevo {};
    if (fstat(fd, &nuevo) != 0) {
        return false;
    }
    if ((nuevo.st_uid != st.st_uid || nuevo.st_gid != st.st_gid) &&
        fchown(fd, st.st_uid, st.st_gid) != 0) {
        return false;
    }
    // The mask keeps the sticky bit and the read, write and execute bits: 04755 becomes 0755.
    return fchmod(fd, st.st_mode & 01777) == 0;
}

std::optional<FalloDeDestino> Destino::Implementacion::Reemplazar(std::span<const char> datos)
{
    // fsync brings out late disk errors while the old file is still in place.
    if (!EscribirTodo(fd, datos) || fsync(fd) != 0) {
        const int error = errno;
        BorrarTemporal();
        return FalloDeDestino{"no se pudo escribir el archivo " + Citado(ruta) + " entero (" +
                              RazonDelSistema(error) + ")" + Queda()};
    }
    const int cerrado = close(fd);
    // Cleared even if close failed, so that no later step closes the same number again, which
    // might by then belong to another file.
    fd = -1;
    if (cerrado != 0 || rename(temporal.c_str(), final.c_str()) != 0) {
        const int error = errno;
        BorrarTemporal();
        return FalloDeDestino{"no se pudo poner en su sitio el archivo " + Citado(ruta) + " (" +
                              RazonDelSistema(error) + ")" + Queda()};
    }
    // The temporary's name is gone after the rename; with temporal empty the destructor has
    // nothing to remove.
    temporal.clear();
    hayTemporal = 0;
    VigilarSenales(false);
    return std::nullopt;
}

std::optional<FalloDeDestino>
Destino::Implementacion::EscribirEnSuSitio(std::span<const char> datos)
{
    // The new bytes go over the old ones from the start, and the file is then cut to the new
    // length: 600 bytes over an old 900 would otherwise leave 300 old ones at the end.
    const bool escrito = EscribirTodo(fd, datos) &&
                         ftruncate(fd, static_cast<off_t>(datos.size())) == 0 && fsync(fd) == 0;
    const int error = errno;
    const int cerrado = close(fd);
    fd = -1;
    // If the writing went well, the failure came from close and errno has its reason; otherwise
    // the one saved before close counts.
    if (!escrito || cerrado != 0) {
        return FalloDeDestino{"no se pudo escribir el archivo " + Citado(ruta) + " entero (" +
                              RazonDelSistema(escrito ? errno : error) +
                              "); puede haber quedado a medias"};
    }
    return std::nullopt;
}

// Unlike the in-place write there is no truncation or fsync, which pipes and terminals do not
// support. The final true marks a stream failure, so main returns the status of a failed standard
// output.
std::optional<FalloDeDestino> Destino::Implementacion::EscribirFlujo(std::span<const char> datos)
{
    const bool escrito = EscribirTodo(fd, datos);
    const int error = errno;
    const int cerrado = close(fd);
    fd = -1;
    if (!escrito || cerrado != 0) {
        return FalloDeDestino{"no se pudo escribir el gráfico en " + Citado(ruta) + " (" +
                                  RazonDelSistema(escrito ? errno : error) + ")",
                              true};
    }
    return std::nullopt;
}

} // namespace tabla
