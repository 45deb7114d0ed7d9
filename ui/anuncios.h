// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QWidget>

class QAccessibleEvent;
class QLineEdit;

namespace ui {

// Tells screen readers of a read-out's new text with measure. A read-out is
// rewritten up to 100 times a second during a run; each change sent to a
// screen reader wakes it and the accessibility bus, which then cost more
// than the animation itself, and a reader that speaks them falls behind the
// run. So the text changes of a read-out, focused or not, are held and told
// as one change, from the text last told to the current one, at most Demora
// ms after the first held change. What a screen reader reads on demand is
// always the box's current text. The selection that Tab makes in a read-out
// is not told at all (AccesibleDeLectura).
class AnuncioMesurado : public QObject {
    Q_OBJECT

  public:
    static constexpr int Demora = 200; // ms; at most five announcements a second

    // Puts the handler through which every accessibility update passes in
    // front of the one in place (the platform's, at start); call before the
    // first read-out is measured.
    static void Instalar();

    // Measures the announcements of the read-out; owned by it.
    explicit AnuncioMesurado(QLineEdit* lectura);
    ~AnuncioMesurado() override;

    // Tells the held change now, if there is one: the handler of Reloj().
    void Entregar();
    // The single-shot timer that runs while a change is held.
    const QTimer& Reloj() const { return reloj_; }

  private:
    static void Filtrar(QAccessibleEvent* evento);
    static void Enviar(QAccessibleEvent* evento);
    // Whether the event was taken over, so that it must not go on as it is.
    bool Retener(const QAccessibleEvent& evento);

    QLineEdit* lectura_;
    QString anunciado_; // the text screen readers were last told
    QTimer reloj_;
};

// Tells screen readers of an event that no control shows, whatever has the
// focus: the end of a run. Qt 6.8 and later send an announcement; before,
// this child of the window, without size and hidden, shows itself for an
// instant to the accessibility bus as a notification with the message as
// its name, which screen readers say as it appears. It never takes space or
// the focus.
class Aviso : public QWidget {
    Q_OBJECT

  public:
    explicit Aviso(QWidget* ventana);

    void Anunciar(const QString& mensaje);
};

} // namespace ui
