// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/aplicacion.h"
#include "app/programa.h"
#include "ui/errores.h"

#include <QEventLoop>
#include <QMessageBox>
#include <QTest>

#include <cstdio>
#include <unistd.h>

namespace {

// An object whose event handler hits a failing toolkit operation.
class Fallida : public QObject {
  protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User) {
            ui::Comprobar(false, "no se pudo mostrar la ventana");
        }
        return QObject::event(e);
    }
};

// Sees every message box that the program shows, takes its text and presses
// Enter on it, as a user would. Timers are stopped while the program fails,
// so Enter is queued as the box shows.
class LectorDeMensajes : public QObject {
  public:
    QStringList textos;

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        auto* caja = qobject_cast<QMessageBox*>(objeto);
        if (caja != nullptr && evento->type() == QEvent::Show) {
            textos << caja->text();
            QMetaObject::invokeMethod(
                caja, [caja] { QTest::keyClick(caja, Qt::Key_Enter); }, Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

class TestAplicacion : public QObject {
    Q_OBJECT

  private slots:
    void un_error_sin_atrapar_termina_el_programa();
};

// One Spanish line on standard error, the event loop ended with status 1,
// and the same text in a message box where windows can be seen (the test is
// told so by QUORVIS_MENSAJE_VISIBLE=1) and in none elsewhere, where nobody
// could close it.
void TestAplicacion::un_error_sin_atrapar_termina_el_programa()
{
    const bool visible = qEnvironmentVariableIntValue("QUORVIS_MENSAJE_VISIBLE") == 1;
    LectorDeMensajes lector;
    qApp->installEventFilter(&lector);
    // Standard error goes to a pipe for the duration, to read what a user sees.
    int tubo[2];
    QVERIFY(pipe(tubo) == 0);
    const int errorOriginal = dup(STDERR_FILENO);
    dup2(tubo[1], STDERR_FILENO);

    Fallida fallida;
    QEventLoop bucle;
    QCoreApplication::postEvent(&fallida, new QEvent(QEvent::User));
    const int estado = bucle.exec();

    std::fflush(stderr);
    dup2(errorOriginal, STDERR_FILENO);
    ::close(tubo[1]);
    char texto[512] = {};
    const ssize_t leidos = read(tubo[0], texto, sizeof texto - 1);
    ::close(tubo[0]);

    const QString esperado =
        QStringLiteral("Error inesperado: no se pudo mostrar la ventana. El programa se cerrará.");
    QCOMPARE(estado, app::Aplicacion::EstadoDeError);
    QVERIFY(leidos > 0);
    QCOMPARE(QString::fromLocal8Bit(texto), "Quorvis: " + esperado + "\n");
    QCOMPARE(lector.textos, visible ? QStringList{esperado} : QStringList{});
}

int main(int argc, char* argv[])
{
    app::Programa programa(argc, argv);
    TestAplicacion prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "test_aplicacion.moc"
