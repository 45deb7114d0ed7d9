// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What screen readers are told of the program's own controls, where the
// toolkit's standard account of them would mislead a listener.

#include <QAccessibleWidget>

class QLineEdit;

namespace ui {

class Barra;

// A read-out: its caption (the accessible name, and the label it is
// labelled by), its current text whole as the value, its unit as the
// description. The text is reported as one run
// of plain text, and never as selected, although Tab selects it on screen:
// a listener entering a read-out hears its caption and its value, not that
// some text is selected, and leaving it, not that the selection is gone.
class AccesibleDeLectura : public QAccessibleWidget, public QAccessibleTextInterface {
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
class AccesibleDeBarra : public QAccessibleWidget, public QAccessibleValueInterface {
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

// The interface of a control of the program that needs one of the above, a
// notification for an Aviso, or nullptr for the toolkit's own.
QAccessibleInterface* AccesibleDeControl(QObject* objeto);

// Makes screen readers announce the program's windows by their role, as
// windows, and its controls through the interfaces above; call once, before
// the first window is created.
void InstalarAccesibleDeVentana();

} // namespace ui
