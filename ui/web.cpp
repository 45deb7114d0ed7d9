// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/web.h"

#include <QCoreApplication>
#include <QString>

#ifdef Q_OS_WASM
#include "ui/anuncios.h"
#include "ui/barra.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/registro.h"
#include "ui/temporizador.h"
#include "ui/textos.h"
#include "ui/ventana.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <emscripten/bind.h>
#include <emscripten/html5.h>
#include <emscripten/val.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

namespace ui {

namespace {

QString errorGuardado;

// Calls the page's function of that name with a text, if the page has one.
void LlamarALaPagina(const char* funcion, const QString& texto)
{
    const emscripten::val destino = emscripten::val::module_property(funcion);
    if (destino.typeOf().as<std::string>() == "function") {
        destino(emscripten::val(texto.toStdString()));
    }
}

// The one window of the program that shows (the program shows one at a time).
Ventana* VentanaMostrada()
{
    for (QWidget* ventana : QApplication::topLevelWidgets()) {
        if (auto* propia = qobject_cast<Ventana*>(ventana); propia && propia->isVisible()) {
            return propia;
        }
    }
    return nullptr;
}

// The controls that Tab reaches, disabled ones too, in the layout's tab order
// (Qt's chain of them is the same circle, but starts anywhere).
QList<QWidget*> ControlesEnOrden(Ventana* ventana)
{
    QList<QWidget*> controles;
    for (QWidget* w = ventana->nextInFocusChain(); w != ventana && w != nullptr;
         w = w->nextInFocusChain()) {
        if (w->window() == ventana && (w->focusPolicy() & Qt::TabFocus) &&
            w->isVisibleTo(ventana) && !w->objectName().isEmpty()) {
            controles.append(w);
        }
    }
    std::stable_sort(controles.begin(), controles.end(), [](QWidget* a, QWidget* b) {
        return a->property("ordenDeTab").toInt() < b->property("ordenDeTab").toInt();
    });
    return controles;
}

QString Identidad(const QWidget* control)
{
    return control->window()->objectName() + QLatin1Char('.') + control->objectName();
}

QWidget* ControlPorIdentidad(const QString& identidad)
{
    const QString ventana = identidad.section(QLatin1Char('.'), 0, 0);
    const QString nombre = identidad.section(QLatin1Char('.'), 1);
    for (QWidget* superior : QApplication::topLevelWidgets()) {
        if (superior->objectName() == ventana) {
            return superior->findChild<QWidget*>(nombre);
        }
    }
    return nullptr;
}

QJsonObject Rectangulo(const QWidget* control)
{
    const QPoint origen = control->mapToGlobal(QPoint(0, 0));
    return {{QStringLiteral("x"), origen.x()},
            {QStringLiteral("y"), origen.y()},
            {QStringLiteral("ancho"), control->width()},
            {QStringLiteral("alto"), control->height()}};
}

// What a screen reader is told of a control, as the desktop tells it.
QJsonObject Descripcion(QWidget* control)
{
    QJsonObject descripcion{{QStringLiteral("id"), Identidad(control)},
                            {QStringLiteral("habilitado"), control->isEnabled()},
                            {QStringLiteral("rect"), Rectangulo(control)}};
    QAccessibleInterface* interfaz = QAccessible::queryAccessibleInterface(control);
    const auto texto = [interfaz](QAccessible::Text t) {
        return interfaz != nullptr ? interfaz->text(t) : QString();
    };
    descripcion.insert(QStringLiteral("nombre"), texto(QAccessible::Name));
    descripcion.insert(QStringLiteral("descripcion"), texto(QAccessible::Description));
    if (auto* barra = qobject_cast<QAbstractSlider*>(control)) {
        const auto* propia = qobject_cast<Barra*>(control);
        const auto medida = [propia](int n) {
            return propia != nullptr ? propia->Medida(n) : double(n);
        };
        descripcion.insert(QStringLiteral("rol"), QStringLiteral("barra"));
        descripcion.insert(QStringLiteral("valor"), barra->value());
        descripcion.insert(QStringLiteral("minimo"), barra->minimum());
        descripcion.insert(QStringLiteral("maximo"), barra->maximum());
        descripcion.insert(QStringLiteral("texto"), TextoNumero(medida(barra->value())));
    } else if (qobject_cast<QAbstractButton*>(control)) {
        descripcion.insert(QStringLiteral("rol"), QStringLiteral("boton"));
    } else if (auto* lectura = qobject_cast<QLineEdit*>(control)) {
        descripcion.insert(QStringLiteral("rol"), QStringLiteral("lectura"));
        descripcion.insert(QStringLiteral("texto"), lectura->text());
    } else {
        descripcion.insert(QStringLiteral("rol"), QStringLiteral("otro"));
        descripcion.insert(QStringLiteral("texto"), texto(QAccessible::Value));
    }
    return descripcion;
}

// The account of the shown window that the page copies: its name, its texts
// that name no control, its controls in tab order and the one with the focus.
QByteArray Relato()
{
    Ventana* ventana = VentanaMostrada();
    if (ventana == nullptr) {
        return QByteArrayLiteral("{}");
    }
    QJsonArray controles;
    QStringList nombres;
    for (QWidget* control : ControlesEnOrden(ventana)) {
        controles.append(Descripcion(control));
        nombres.append(control->accessibleName());
    }
    // Top to bottom, as the window reads.
    QList<QLabel*> rotulos = ventana->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    std::stable_sort(rotulos.begin(), rotulos.end(), [](QLabel* a, QLabel* b) {
        return a->geometry().top() < b->geometry().top();
    });
    QJsonArray textos;
    for (QLabel* rotulo : rotulos) {
        if (!rotulo->text().isEmpty() && !nombres.contains(rotulo->text()) &&
            rotulo->isVisibleTo(ventana)) {
            textos.append(rotulo->text());
        }
    }
    QWidget* foco = ventana->focusWidget();
    const QJsonObject relato{
        {QStringLiteral("ventana"), ventana->accessibleDescription()},
        {QStringLiteral("id"), ventana->objectName()},
        {QStringLiteral("textos"), textos},
        {QStringLiteral("controles"), controles},
        {QStringLiteral("foco"), foco != nullptr ? Identidad(foco) : QString()}};
    return QJsonDocument(relato).toJson(QJsonDocument::Compact);
}

// Keeps the page's copy of the shown window up to date. A change of the
// windows, of a control's state, of the bar or of the focus is told at once
// (at the end of the event that made it); a read-out's new text at most every
// AnuncioMesurado::Demora ms, as screen readers on the desktop are told.
class Puente : public QObject {
  public:
    Puente()
    {
        reloj_.setSingleShot(true);
        connect(&reloj_, &QTimer::timeout, this, &Puente::Enviar);
        connect(qApp, &QApplication::focusChanged, this, [this] { Pedir(true); });
        qApp->installEventFilter(this);
        desdeEnvio_.start();
    }

    void Pedir(bool ahora)
    {
        const qint64 faltan = AnuncioMesurado::Demora - desdeEnvio_.elapsed();
        const int espera = ahora || faltan < 0 ? 0 : static_cast<int>(faltan);
        if (!reloj_.isActive() || reloj_.remainingTime() > espera) {
            reloj_.start(espera);
        }
    }

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        switch (evento->type()) {
        case QEvent::Show:
            if (auto* ventana = qobject_cast<Ventana*>(objeto)) {
                Vigilar(ventana);
            }
            [[fallthrough]];
        case QEvent::Hide:
        case QEvent::EnabledChange:
        case QEvent::Move:
            // Not the ball, which moves at every step: only what the copy shows.
            if (objeto->isWidgetType()) {
                const auto* widget = static_cast<const QWidget*>(objeto);
                if (widget->isWindow() || (widget->focusPolicy() & Qt::TabFocus)) {
                    Pedir(true);
                }
            }
            break;
        default:
            break;
        }
        return false;
    }

  private:
    void Vigilar(Ventana* ventana)
    {
        if (ventana->property("quorvisVigilada").toBool()) {
            return;
        }
        ventana->setProperty("quorvisVigilada", true);
        for (auto* lectura : ventana->findChildren<QLineEdit*>()) {
            connect(lectura, &QLineEdit::textChanged, this, [this] { Pedir(false); });
        }
        for (auto* barra : ventana->findChildren<QAbstractSlider*>()) {
            connect(barra, &QAbstractSlider::valueChanged, this, [this] { Pedir(true); });
        }
    }

    void Enviar()
    {
        desdeEnvio_.restart();
        const QByteArray relato = Relato();
        if (relato != enviado_) {
            enviado_ = relato;
            LlamarALaPagina("quorvisAccesible", QString::fromUtf8(relato));
        }
    }

    QTimer reloj_;
    QElapsedTimer desdeEnvio_;
    QByteArray enviado_;
};

// What the page's copy of a control asks of the program's control: "foco"
// (it took the focus), "pulsar" (a button pressed) or "tecla" (a key for the
// control, valor being Qt's key code).
void Accion(const std::string& identidad, const std::string& accion, int valor)
{
    QWidget* control = ControlPorIdentidad(QString::fromStdString(identidad));
    if (control == nullptr || !control->isVisible()) {
        return;
    }
    if (accion == "foco") {
        if (control->isEnabled() && !control->hasFocus()) {
            control->setFocus(Qt::TabFocusReason);
        }
    } else if (accion == "pulsar") {
        if (auto* boton = qobject_cast<QAbstractButton*>(control); boton && boton->isEnabled()) {
            boton->click();
        }
    } else if (accion == "tecla") {
        if (!control->isEnabled()) {
            return;
        }
        QKeyEvent pulsada(QEvent::KeyPress, valor, Qt::NoModifier);
        QCoreApplication::sendEvent(control, &pulsada);
        QKeyEvent soltada(QEvent::KeyRelease, valor, Qt::NoModifier);
        QCoreApplication::sendEvent(control, &soltada);
    }
}

QPointer<Puente> puente;

// What the page keeps for a page that the browser discards: the window
// shown, the bar's value, and the last run as Form1::Reanudar takes it.
std::string Estado()
{
    const Ventana* ventana = VentanaMostrada();
    const Form1* form1 = registro::Form1Existente();
    QJsonObject estado{
        {QStringLiteral("ventana"), ventana != nullptr ? ventana->objectName() : QString()}};
    if (form1 != nullptr) {
        estado.insert(QStringLiteral("barra"),
                      form1->findChild<QAbstractSlider*>(QStringLiteral("HScroll1"))->value());
        estado.insert(QStringLiteral("corrida"), form1->BarraDeCorrida());
        estado.insert(QStringLiteral("pasos"), form1->PasosDados());
        estado.insert(QStringLiteral("sigue"), form1->Timer1()->Dispara());
    }
    return QJsonDocument(estado).toJson(QJsonDocument::Compact).toStdString();
}

// Takes the program, just started, to the state the page kept. Only the
// simulation window's state is taken back, and only where it was the one
// shown: the intro window needs nothing.
void Reanudar(const QString& guardado)
{
    const QJsonObject estado = QJsonDocument::fromJson(guardado.toUtf8()).object();
    Form2* form2 = registro::Form2Existente();
    if (estado.value(QStringLiteral("ventana")).toString() != QStringLiteral("Form1") ||
        form2 == nullptr || !form2->isVisible()) {
        return;
    }
    form2->Command2_Click();
    Form1& form1 = registro::ObtenerForm1();
    auto* barra = form1.findChild<QAbstractSlider*>(QStringLiteral("HScroll1"));
    const int corrida = estado.value(QStringLiteral("corrida")).toInt(-1);
    const int pasos = estado.value(QStringLiteral("pasos")).toInt(0);
    if (corrida >= barra->minimum() && corrida <= barra->maximum() && pasos >= 0) {
        form1.Reanudar(corrida, pasos, estado.value(QStringLiteral("sigue")).toBool());
    }
    const int valor = estado.value(QStringLiteral("barra")).toInt(barra->value());
    if (!barra->isEnabled() || valor < barra->minimum() || valor > barra->maximum()) {
        return;
    }
    barra->setValue(valor);
}

} // namespace

EMSCRIPTEN_BINDINGS(quorvis_accesible)
{
    emscripten::function("quorvisAccion", &Accion);
    emscripten::function("quorvisEstado", &Estado);
}

namespace web {

void PrepararAccesible()
{
    if (puente.isNull()) {
        puente = new Puente;
        puente->setParent(qApp);
    }
}

void PrepararCiclo()
{
    const emscripten::val guardado = emscripten::val::module_property("quorvisGuardado");
    if (guardado.typeOf().as<std::string>() != "string") {
        return;
    }
    const QString texto = QString::fromStdString(guardado.as<std::string>());
    if (!texto.isEmpty()) {
        // Once the event loop runs, the first window shows.
        QTimer::singleShot(0, qApp, [texto] { Reanudar(texto); });
    }
}

bool Anunciar(const QString& mensaje)
{
    LlamarALaPagina("quorvisAnuncio", mensaje);
    return true;
}

void PrepararFin(QCoreApplication& aplicacion)
{
    QObject::connect(&aplicacion, &QCoreApplication::aboutToQuit, &aplicacion, [] {
        // Hidden, not closed: no window's handler runs on the way out.
        for (QWidget* ventana : QApplication::topLevelWidgets()) {
            ventana->hide();
        }
        LlamarALaPagina("quorvisFin", errorGuardado);
    });
}

bool GuardarError(const QString& texto)
{
    if (errorGuardado.isEmpty()) {
        errorGuardado = texto;
    }
    return true;
}

bool EscalaSigueLaPantalla()
{
    return true;
}

bool SoloFuenteCompilada()
{
    return true;
}

std::function<void(std::function<void()>)> Cuadros()
{
    return [](std::function<void()> llamada) {
        emscripten_request_animation_frame(
            [](double, void* datos) -> EM_BOOL {
                const std::unique_ptr<std::function<void()>> llamada(
                    static_cast<std::function<void()>*>(datos));
                (*llamada)();
                return EM_FALSE;
            },
            new std::function<void()>(std::move(llamada)));
    };
}

} // namespace web

} // namespace ui

#else

namespace ui {

namespace web {

void PrepararFin(QCoreApplication&) {}

void PrepararAccesible() {}

void PrepararCiclo() {}

bool Anunciar(const QString&)
{
    return false;
}

bool GuardarError(const QString&)
{
    return false;
}

bool EscalaSigueLaPantalla()
{
    return false;
}

bool SoloFuenteCompilada()
{
    return false;
}

std::function<void(std::function<void()>)> Cuadros()
{
    return {};
}

} // namespace web

} // namespace ui

#endif
