// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/anuncios.h"

#include "ui/web.h"

#include <QAccessible>
#include <QApplication>
#include <QHash>
#include <QLineEdit>

#include <utility>

namespace ui {

namespace {

// The measured read-outs, found by the object an accessibility event is about.
QHash<const QObject*, AnuncioMesurado*>& Medidos()
{
    static QHash<const QObject*, AnuncioMesurado*> medidos;
    return medidos;
}

// The handler that was in place before ours: nullptr sends to the platform.
QAccessible::UpdateHandler anterior = nullptr;

bool EsCambioDeTexto(QAccessible::Event tipo)
{
    return tipo == QAccessible::TextInserted || tipo == QAccessible::TextRemoved ||
           tipo == QAccessible::TextUpdated;
}

} // namespace

AnuncioMesurado::AnuncioMesurado(QLineEdit* lectura)
    : QObject(lectura), lectura_(lectura), anunciado_(lectura->text())
{
    Medidos().insert(lectura_, this);
    reloj_.setSingleShot(true);
    reloj_.setInterval(Demora);
    connect(&reloj_, &QTimer::timeout, this, &AnuncioMesurado::Entregar);
    // A read-out that takes the focus is told as it is now, before anything else.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ahora) {
        if (ahora == lectura_) {
            Entregar();
        }
    });
}

void AnuncioMesurado::Instalar()
{
    anterior = QAccessible::installUpdateHandler(&AnuncioMesurado::Filtrar);
}

AnuncioMesurado::~AnuncioMesurado()
{
    Medidos().remove(lectura_);
}

void AnuncioMesurado::Filtrar(QAccessibleEvent* evento)
{
    AnuncioMesurado* medido = Medidos().value(evento->object());
    if (medido == nullptr || !medido->Retener(*evento)) {
        Enviar(evento);
    }
}

// Sends an event on past our own handler, to the one that was there before.
void AnuncioMesurado::Enviar(QAccessibleEvent* evento)
{
    if (anterior != nullptr) {
        anterior(evento);
        return;
    }
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(evento);
    QAccessible::installUpdateHandler(&AnuncioMesurado::Filtrar);
}

bool AnuncioMesurado::Retener(const QAccessibleEvent& evento)
{
    if (EsCambioDeTexto(evento.type())) {
        // Started by the first held change and not by later ones, so a
        // read-out rewritten at every step is still told every Demora ms.
        if (!reloj_.isActive()) {
            reloj_.start();
        }
        return true;
    }
    // Tab selects a read-out's text on screen, and leaving it clears the
    // selection; a listener would hear of both before the caption. Screen
    // readers are told of no selection in a read-out (AccesibleDeLectura).
    if (evento.type() == QAccessible::TextSelectionChanged) {
        return true;
    }
    // The caret of a box without the focus is of no interest to anyone; in
    // the focused one, rewriting moves it, and the held change tells where.
    return evento.type() == QAccessible::TextCaretMoved &&
           (!lectura_->hasFocus() || reloj_.isActive());
}

void AnuncioMesurado::Entregar()
{
    reloj_.stop();
    const QString actual = lectura_->text();
    if (actual == anunciado_) {
        return;
    }
    const QString antes = std::exchange(anunciado_, actual);
    if (antes.isEmpty()) {
        QAccessibleTextInsertEvent cambio(lectura_, 0, actual);
        cambio.setCursorPosition(static_cast<int>(actual.size()));
        Enviar(&cambio);
    } else if (actual.isEmpty()) {
        QAccessibleTextRemoveEvent cambio(lectura_, 0, antes);
        cambio.setCursorPosition(0);
        Enviar(&cambio);
    } else {
        QAccessibleTextUpdateEvent cambio(lectura_, 0, antes, actual);
        cambio.setCursorPosition(static_cast<int>(actual.size()));
        Enviar(&cambio);
    }
}

Aviso::Aviso(QWidget* ventana) : QWidget(ventana)
{
    setObjectName(QStringLiteral("Aviso"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

void Aviso::Anunciar(const QString& mensaje)
{
    // A page's screen reader reads the page: its live region says it.
    if (web::Anunciar(mensaje)) {
        return;
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent anuncio(window(), mensaje);
    QAccessible::updateAccessibility(&anuncio);
#else
    // Showing tells the bus; hidden again at once, it is never a control
    // that anything on the window could find or reach.
    setAccessibleName(mensaje);
    show();
    hide();
#endif
}

} // namespace ui
