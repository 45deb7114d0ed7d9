/*
 * Makes an event handler fail inside a running event loop and checks what must follow: the loop
 * returns the error status, one line goes to standard error, and the message hook gets the text
 * once. The failing event is posted before the loop starts, so it is delivered from within exec().
 */
#include "ui/aplicacion.h"
#include "ui/errores.h"

#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

using namespace ui;

namespace {

// Records the report instead of opening a message box.
class AplicacionDePrueba : public Aplicacion {
  public:
    using Aplicacion::Aplicacion;
    QStringList mensajes;

  protected:
    void MostrarMensaje(const QString& texto) override { mensajes << texto; }
};

// An object whose event handler hits a failing toolkit operation.
class Fallida : public QObject {
  protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User) {
            Comprobar(false, "no se pudo mostrar la ventana");
        }
        return QObject::event(e);
    }
};

} // namespace

class TestAplicacion : public QObject {
    Q_OBJECT

  private slots:
    void un_error_sin_atrapar_termina_con_mensaje();
};

void TestAplicacion::un_error_sin_atrapar_termina_con_mensaje()
{
    auto* app = static_cast<AplicacionDePrueba*>(qApp);
    // Standard error goes to a pipe for the duration, to read what a user sees.
    int tubo[2];
    QVERIFY(pipe(tubo) == 0);
    const int errorOriginal = dup(STDERR_FILENO);
    dup2(tubo[1], STDERR_FILENO);

    Fallida fallida;
    QEventLoop bucle;
    QCoreApplication::postEvent(&fallida, new QEvent(QEvent::User));
    QTimer guarda;
    // If the failure does not end the loop, it ends here with 99 after 10 s instead of hanging the
    // test.
    connect(&guarda, &QTimer::timeout, &bucle, [&] { bucle.exit(99); });
    guarda.start(10000);
    const int estado = bucle.exec();

    std::fflush(stderr);
    // Put back before the checks, since a failing one returns at once. It also drops one of the
    // pipe's two write ends; with the other closed next, read() cannot block on an empty pipe.
    dup2(errorOriginal, STDERR_FILENO);
    ::close(tubo[1]);
    char texto[512] = {};
    const ssize_t leidos = read(tubo[0], texto, sizeof texto - 1);
    ::close(tubo[0]);

    QCOMPARE(estado, Aplicacion::EstadoDeError);
    QVERIFY(leidos > 0);
    QCOMPARE(QString::fromLocal8Bit(texto),
             "Quorvis: Error inesperado: no se pudo mostrar la ventana. El programa se "
             "cerrará.\n");
    QCOMPARE(app->mensajes.size(), 1);
    QVERIFY(app->mensajes[0].contains("no se pudo mostrar la ventana"));
}

int main(int argc, char* argv[])
{
    // Built by hand, not by QTEST_MAIN, because the test casts qApp to this subclass.
    AplicacionDePrueba app(argc, argv);
    TestAplicacion prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "test_aplicacion.moc"
