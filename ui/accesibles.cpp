// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accesibles.h"

#include "ui/anuncios.h"
#include "ui/barra.h"
#include "ui/textos.h"
#include "ui/ventana.h"
#include "ui/x11.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QtMath>

#include <cmath>

namespace ui {

namespace {

using Relaciones = QList<QPair<QAccessibleInterface*, QAccessible::Relation>>;

// The toolkit's relations of a control, and the Label relation to its
// caption: the label beside it on the window whose text names it.
Relaciones ConRotulo(Relaciones relaciones, const QWidget* control, QAccessible::Relation match)
{
    const QString nombre = control->accessibleName();
    // Nothing is added when the caller's filter leaves out Label or there is no parent to search.
    // An empty name must stop here too, or it would match any label with empty text.
    if (!(match & QAccessible::Label) || nombre.isEmpty() || control->parentWidget() == nullptr) {
        return relaciones;
    }
    // Only siblings of the control count; a label nested deeper in the window is not found.
    const auto rotulos = control->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    for (QLabel* rotulo : rotulos) {
        if (rotulo->text() != nombre) {
            continue;
        }
        QAccessibleInterface* interfaz = QAccessible::queryAccessibleInterface(rotulo);
        const QPair<QAccessibleInterface*, QAccessible::Relation> relacion{interfaz,
                                                                           QAccessible::Label};
        // The toolkit may already have listed this label, for instance as the control's buddy, and
        // a repeated relation could be read out twice.
        if (interfaz != nullptr && !relaciones.contains(relacion)) {
            relaciones.append(relacion);
        }
    }
    return relaciones;
}

} // namespace

QRect EnLaPantalla(const QWidget& control, const QRect& local)
{
    const QWidget* ventana = control.window();
    QPoint origen;
    if (!x11::OrigenDelCliente(*ventana, origen)) {
        return local.translated(control.mapToGlobal(QPoint(0, 0)));
    }
    // The window is drawn at its device pixel ratio from the corner of its
    // client area, each edge on the nearest pixel of the server.
    const qreal escala = ventana->devicePixelRatioF();
    const auto enLaPantalla = [&](const QPoint& punto) {
        return origen + (QPointF(control.mapTo(ventana, punto)) * escala).toPoint();
    };
    const QPoint desde = enLaPantalla(local.topLeft());
    const QPoint hasta = enLaPantalla(local.topLeft() + QPoint(local.width(), local.height()));
    return QRect(desde, QSize(hasta.x() - desde.x(), hasta.y() - desde.y()));
}

QPoint DesdeLaPantalla(const QWidget& control, const QPoint& punto)
{
    const QWidget* ventana = control.window();
    QPoint origen;
    if (!x11::OrigenDelCliente(*ventana, origen)) {
        return control.mapFromGlobal(punto);
    }
    // A pixel of the server belongs to the device-independent one it lies in.
    const QPointF enLaVentana = QPointF(punto - origen) / ventana->devicePixelRatioF();
    return control.mapFrom(ventana, QPoint(qFloor(enLaVentana.x()), qFloor(enLaVentana.y())));
}

AccesibleEnPantalla::AccesibleEnPantalla(QWidget* control, QAccessible::Role rol)
    : QAccessibleWidget(control, rol)
{
}

QRect AccesibleEnPantalla::rect() const
{
    const QWidget* control = widget();
    if (!control->isVisible()) {
        return {};
    }
    return EnLaPantalla(*control, control->rect());
}

AccesibleDeBoton::AccesibleDeBoton(QPushButton* boton)
    : AccesibleEnPantalla(boton, QAccessible::Button)
{
    addControllingSignal(QStringLiteral("clicked()"));
}

QPushButton* AccesibleDeBoton::ElBoton() const
{
    return static_cast<QPushButton*>(widget());
}

QString AccesibleDeBoton::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
        return ElBoton()->text();
    }
    return AccesibleEnPantalla::text(t);
}

QAccessible::State AccesibleDeBoton::state() const
{
    QAccessible::State estado = AccesibleEnPantalla::state();
    estado.pressed = ElBoton()->isDown();
    estado.defaultButton = ElBoton()->isDefault();
    return estado;
}

QStringList AccesibleDeBoton::actionNames() const
{
    QStringList acciones;
    if (widget()->isEnabled()) {
        acciones << pressAction();
    }
    return acciones << AccesibleEnPantalla::actionNames();
}

void AccesibleDeBoton::doAction(const QString& accion)
{
    if (!widget()->isEnabled()) {
        return;
    }
    if (accion == pressAction()) {
        ElBoton()->animateClick();
    } else {
        AccesibleEnPantalla::doAction(accion);
    }
}

QStringList AccesibleDeBoton::keyBindingsForAction(const QString& accion) const
{
    if (accion == pressAction()) {
        return {ElBoton()->shortcut().toString()};
    }
    return {};
}

AccesibleDeRotulo::AccesibleDeRotulo(QLabel* rotulo)
    : AccesibleEnPantalla(rotulo, QAccessible::StaticText)
{
}

QLabel* AccesibleDeRotulo::ElRotulo() const
{
    return static_cast<QLabel*>(widget());
}

QAccessible::Role AccesibleDeRotulo::role() const
{
    return ElRotulo()->pixmap().isNull() ? QAccessible::StaticText : QAccessible::Graphic;
}

QAccessible::State AccesibleDeRotulo::state() const
{
    QAccessible::State estado = AccesibleEnPantalla::state();
    estado.readOnly = true;
    return estado;
}

QString AccesibleDeRotulo::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
        return ElRotulo()->text();
    }
    return AccesibleEnPantalla::text(t);
}

AccesibleDeLectura::AccesibleDeLectura(QLineEdit* lectura)
    : AccesibleEnPantalla(lectura, QAccessible::EditableText)
{
}

QLineEdit* AccesibleDeLectura::Lectura() const
{
    // The constructor accepts nothing but a QLineEdit, so the static cast holds without a runtime
    // check.
    return static_cast<QLineEdit*>(widget());
}

QAccessible::State AccesibleDeLectura::state() const
{
    QAccessible::State estado = QAccessibleWidget::state();
    // Asked of the box each time, not stored, because the interface can exist before the box is
    // made read-only.
    estado.readOnly = Lectura()->isReadOnly();
    estado.editable = !Lectura()->isReadOnly();
    estado.selectableText = true;
    return estado;
}

QString AccesibleDeLectura::text(QAccessible::Text t) const
{
    // Only the value is replaced here; the name, the description and the rest come from the
    // toolkit.
    if (t == QAccessible::Value) {
        return Lectura()->text();
    }
    return QAccessibleWidget::text(t);
}

Relaciones AccesibleDeLectura::relations(QAccessible::Relation match) const
{
    return ConRotulo(QAccessibleWidget::relations(match), Lectura(), match);
}

void* AccesibleDeLectura::interface_cast(QAccessible::InterfaceType tipo)
{
    if (tipo == QAccessible::TextInterface) {
        // The cast matters: the text interface is a second base at its own address, and the caller
        // turns the void* straight back into that type. A bare this would point at the wrong base.
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(tipo);
}

void AccesibleDeLectura::selection(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

int AccesibleDeLectura::selectionCount() const
{
    // Must agree with selection() and state(): no selection is reported even while the box shows
    // one.
    return 0;
}

// A screen reader's selection would be the only one it could not see; the
// box keeps the one on screen to itself.
void AccesibleDeLectura::addSelection(int, int) {}
void AccesibleDeLectura::removeSelection(int) {}
void AccesibleDeLectura::setSelection(int, int, int) {}

int AccesibleDeLectura::cursorPosition() const
{
    return Lectura()->cursorPosition();
}

void AccesibleDeLectura::setCursorPosition(int position)
{
    Lectura()->setCursorPosition(position);
}

QString AccesibleDeLectura::text(int startOffset, int endOffset) const
{
    const QString texto = Lectura()->text();
    // Negative or reversed ranges give an empty string. An end past the text needs no check, as
    // mid() clips it: for "2.02", offsets 2 to 9 give "02".
    if (startOffset < 0 || endOffset < startOffset) {
        return {};
    }
    return texto.mid(startOffset, endOffset - startOffset);
}

int AccesibleDeLectura::characterCount() const
{
    return static_cast<int>(Lectura()->text().size());
}

QRect AccesibleDeLectura::characterRect(int offset) const
{
    const QLineEdit* lectura = Lectura();
    const QString texto = lectura->text();
    if (offset < 0 || offset >= texto.size()) {
        return {};
    }
    QStyleOptionFrame opcion;
    opcion.initFrom(lectura);
    const QRect zona =
        lectura->style()->subElementRect(QStyle::SE_LineEditContents, &opcion, lectura);
    const QFontMetrics medidas(lectura->font());
    const int x = zona.left() + medidas.horizontalAdvance(texto.left(offset));
    const QRect caracter(x, zona.center().y() - medidas.height() / 2,
                         medidas.horizontalAdvance(texto.at(offset)), medidas.height());
    return EnLaPantalla(*lectura, caracter);
}

int AccesibleDeLectura::offsetAtPoint(const QPoint& point) const
{
    QLineEdit* lectura = Lectura();
    const QPoint local = DesdeLaPantalla(*lectura, point);
    if (!lectura->rect().contains(local)) {
        return -1;
    }
    return lectura->cursorPositionAt(local);
}

void AccesibleDeLectura::scrollToSubstring(int, int) {}

QString AccesibleDeLectura::attributes(int offset, int* startOffset, int* endOffset) const
{
    // One run over the whole text, with no attributes of its own: the
    // toolkit's runs here are empty, and a reader that joins them cuts the
    // last character off the value it repeats.
    const int n = characterCount();
    // An offset equal to n is accepted because the cursor can stand after the last character; for
    // an empty text, offset 0 gives the run 0 to 0.
    if (offset < 0 || offset > n) {
        *startOffset = -1;
        *endOffset = -1;
        return {};
    }
    *startOffset = 0;
    *endOffset = n;
    return {};
}

AccesibleDeBarra::AccesibleDeBarra(Barra* barra)
    : AccesibleEnPantalla(barra, QAccessible::ScrollBar)
{
}

Barra* AccesibleDeBarra::LaBarra() const
{
    return static_cast<Barra*>(widget());
}

Relaciones AccesibleDeBarra::relations(QAccessible::Relation match) const
{
    return ConRotulo(QAccessibleWidget::relations(match), LaBarra(), match);
}

void* AccesibleDeBarra::interface_cast(QAccessible::InterfaceType tipo)
{
    if (tipo == QAccessible::ValueInterface) {
        // As with the read-out, the cast gives the address of the second base, which the caller
        // expects behind the void*.
        return static_cast<QAccessibleValueInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(tipo);
}

QVariant AccesibleDeBarra::currentValue() const
{
    return LaBarra()->Medida(LaBarra()->value());
}

void AccesibleDeBarra::setCurrentValue(const QVariant& value)
{
    // A disabled bar (during a run) takes no value from a screen reader, as
    // it takes no click or key.
    Barra* barra = LaBarra();
    if (!barra->isEnabled()) {
        return;
    }
    // The position whose quantity is nearest to the one asked for.
    const double pedido = value.toDouble();
    int mejor = barra->minimum();
    for (int n = barra->minimum(); n <= barra->maximum(); ++n) {
        if (std::fabs(barra->Medida(n) - pedido) < std::fabs(barra->Medida(mejor) - pedido)) {
            mejor = n;
        }
    }
    barra->setValue(mejor);
}

QVariant AccesibleDeBarra::maximumValue() const
{
    return LaBarra()->Medida(LaBarra()->maximum());
}

QVariant AccesibleDeBarra::minimumValue() const
{
    return LaBarra()->Medida(LaBarra()->minimum());
}

QVariant AccesibleDeBarra::minimumStepSize() const
{
    const Barra* barra = LaBarra();
    // The step is the change in quantity over the first singleStep from the minimum, in the same
    // unit as currentValue(). fabs keeps it positive even where Medida falls as the position
    // rises.
    return std::fabs(barra->Medida(barra->minimum() + barra->singleStep()) -
                     barra->Medida(barra->minimum()));
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

namespace {

// The scroll bar with the text of its value as an object attribute.
class AccesibleDeBarraConTexto : public AccesibleDeBarra, public QAccessibleAttributesInterface {
  public:
    using AccesibleDeBarra::AccesibleDeBarra;

    void* interface_cast(QAccessible::InterfaceType tipo) override
    {
        if (tipo == QAccessible::AttributesInterface) {
            return static_cast<QAccessibleAttributesInterface*>(this);
        }
        // The base must still be asked, or the bar would lose its value interface.
        return AccesibleDeBarra::interface_cast(tipo);
    }

    QList<QAccessible::Attribute> attributeKeys() const override
    {
        // Has to list exactly the keys that attributeValue() answers; others get an invalid
        // QVariant.
        return {QAccessible::Attribute::Custom};
    }

    QVariant attributeValue(QAccessible::Attribute key) const override
    {
        if (key != QAccessible::Attribute::Custom) {
            return {};
        }
        // Handed on to AT-SPI as they are.
        const auto* barra = static_cast<const Barra*>(widget());
        // The variant must hold exactly this hash type, which is what Qt defines for Custom. The
        // text is built on each call, so it follows the bar's current position.
        return QVariant::fromValue(QHash<QString, QString>{
            {QStringLiteral("valuetext"), TextoNumero(barra->Medida(barra->value()))}});
    }
};

} // namespace

using AccesibleDeLaBarra = AccesibleDeBarraConTexto;
#else
using AccesibleDeLaBarra = AccesibleDeBarra;
#endif

QAccessibleInterface* AccesibleDeControl(QObject* objeto)
{
    auto* control = qobject_cast<QWidget*>(objeto);
    if (control == nullptr || qobject_cast<Ventana*>(control->parentWidget()) == nullptr) {
        return nullptr;
    }
    // Every text box on the program's windows is a read-out. (The box is
    // asked for its interface as soon as it exists, maybe before it is made
    // read-only.)
    if (auto* lectura = qobject_cast<QLineEdit*>(control)) {
        return new AccesibleDeLectura(lectura);
    }
    if (auto* barra = qobject_cast<Barra*>(control)) {
        return new AccesibleDeLaBarra(barra);
    }
    if (auto* boton = qobject_cast<QPushButton*>(control)) {
        return new AccesibleDeBoton(boton);
    }
    if (auto* rotulo = qobject_cast<QLabel*>(control)) {
        return new AccesibleDeRotulo(rotulo);
    }
    if (qobject_cast<Aviso*>(control) != nullptr) {
        return new AccesibleEnPantalla(control, QAccessible::Notification);
    }
    // A control that the program draws itself (the floor, the ball).
    if (control->metaObject()->superClass() == &QWidget::staticMetaObject) {
        return new AccesibleEnPantalla(control);
    }
    return nullptr;
}

namespace {

// Screen readers announce a top-level window by its role; a plain QWidget
// would be reported as a filler, so the program's windows say they are
// windows. Their controls have interfaces of their own.
QAccessibleInterface* AccesibleDeVentana(const QString&, QObject* objeto)
{
    if (auto* ventana = qobject_cast<Ventana*>(objeto)) {
        return new AccesibleEnPantalla(ventana, QAccessible::Window);
    }
    return AccesibleDeControl(objeto);
}

} // namespace

void InstalarAccesibleDeVentana()
{
    QAccessible::installFactory(AccesibleDeVentana);
}

} // namespace ui
