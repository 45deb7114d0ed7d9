// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What screen readers are told of the program's own controls, where the
// toolkit's standard account of them would mislead a listener.

#include <QAccessibleWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class Barra;

// Where a control, or a rectangle of it in its own coordinates, lies on the
// screen, in the pixels that screen readers and magnifiers work in: on X11
// the server's own, which differ from the toolkit's device-independent ones
// at any scale but 1; elsewhere the toolkit's, which the platform's bridge
// converts itself.
QRect EnLaPantalla(const QWidget& control, const QRect& local);

// A point of the screen, in the same pixels, in the control's coordinates.
QPoint DesdeLaPantalla(const QWidget& control, const QPoint& punto);

// The toolkit's account of a widget, with its place on the screen in the
// pixels of EnLaPantalla. Hit tests follow, since the toolkit looks for the
// child at a point among its children's rectangles.
class AccesibleEnPantalla : public QAccessibleWidget {
  public:
    explicit AccesibleEnPantalla(QWidget* control, QAccessible::Role rol = QAccessible::Client);

    QRect rect() const override;
};

// A command button as the toolkit tells of one: named by its caption, with
// its press action, pressed while held down.
class AccesibleDeBoton : public AccesibleEnPantalla {
  public:
    explicit AccesibleDeBoton(QPushButton* boton);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& accion) override;
    QStringList keyBindingsForAction(const QString& accion) const override;

  private:
    QPushButton* ElBoton() const;
};

// A label as the toolkit tells of one: its text as its name, read-only, a
// picture where it shows one. (The program's labels are plain text, and
// none is a shortcut's buddy.)
class AccesibleDeRotulo : public AccesibleEnPantalla {
  public:
    explicit AccesibleDeRotulo(QLabel* rotulo);

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;

  private:
    QLabel* ElRotulo() const;
};

// A read-out: its caption (the accessible name, and the label it is
// labelled by), its current text whole as the value, its unit as the
// description. The text is reported as one run
// of plain text, and never as selected, although Tab selects it on screen:
// a listener entering a read-out hears its caption and its value, not that
// some text is selected, and leaving it, not that the selection is gone.
class AccesibleDeLectura : public AccesibleEnPantalla, public QAccessibleTextInterface {
  public:
    explicit AccesibleDeLectura(QLineEdit* lectura);

    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override;
    void* interface_cast(QAccessible::InterfaceType tipo) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

  private:
    QLineEdit* Lectura() const;
};

// A scroll bar that reports as its value the quantity that its position
// stands for (Barra::Medida), not the bare position, which a screen reader
// would say as it is: 0.5 for the coefficient at 50, not 50. Like a read-out,
// it is labelled by its caption. Disabled, it takes no value.
//
// A screen reader writes that number itself ("0.50", with a full stop and the
// decimals of the step). Where the toolkit hands object attributes on to
// screen readers (Qt 6.8 and later), the bar that AccesibleDeControl gives
// also has the quantity as the box beside it shows it ("0,5" in Spain), as
// the "valuetext" attribute, which a screen reader says in place of its own
// number.
class AccesibleDeBarra : public AccesibleEnPantalla, public QAccessibleValueInterface {
  public:
    explicit AccesibleDeBarra(Barra* barra);

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override;
    void* interface_cast(QAccessible::InterfaceType tipo) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

  private:
    Barra* LaBarra() const;
};

// The interface of a control on one of the program's windows: one of the
// above, a notification for an Aviso, the toolkit's plain account (with its
// place in screen pixels) for a control drawn by the program itself; nullptr
// for anything else, which the toolkit tells of.
QAccessibleInterface* AccesibleDeControl(QObject* objeto);

// Makes screen readers announce the program's windows by their role, as
// windows, and its controls through the interfaces above; call once, before
// the first window is created.
void InstalarAccesibleDeVentana();

} // namespace ui
