// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own context menus on the program's controls, opened by a right click:
// their items in Spanish, as every other text of the program.
#include "comun.h"
#include "ui/form1.h"
#include "ui/registro.h"

#include <QMenu>
#include <QTimer>

using namespace ui;

class TestMenus : public QObject {
    Q_OBJECT

  private slots:
    void cleanup();

    void menu_contextual_en_espanol_data();
    void menu_contextual_en_espanol();
};

namespace {

// The items of the popup menu that a right click at the control's centre
// opens, as read off the menu while it shows: the captions without their
// accelerator marks and shortcuts, separators left out. The menu is then
// closed, which ends the click's own wait.
QStringList ItemsDelMenu(QWidget* ventana, QWidget* control)
{
    QStringList items;
    QTimer::singleShot(0, [&items] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            return;
        }
        const auto acciones = menu->actions();
        for (const QAction* accion : acciones) {
            if (!accion->isSeparator()) {
                items << accion->text().section(u'\t', 0, 0).remove(u'&');
            }
        }
        menu->close();
    });
    const QPoint centro = control->mapTo(ventana, control->rect().center());
    QTest::mouseClick(ventana->windowHandle(), Qt::RightButton, {}, centro);
    return items;
}

} // namespace

void TestMenus::cleanup()
{
    registro::DestruirTodas();
}

void TestMenus::menu_contextual_en_espanol_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("una lectura") << "Text3" << QStringList{"Copiar", "Seleccionar todo"};
    QTest::newRow("el coeficiente") << "Text1" << QStringList{"Copiar", "Seleccionar todo"};
    QTest::newRow("la barra") << "HScroll1" << QStringList{"Desplazar hasta aquí",
                                                           "Borde izquierdo",
                                                           "Borde derecho",
                                                           "Una página a la izquierda",
                                                           "Una página a la derecha",
                                                           "Desplazar hacia la izquierda",
                                                           "Desplazar hacia la derecha"};
}

void TestMenus::menu_contextual_en_espanol()
{
    QFETCH(QString, control);
    QFETCH(QStringList, items);
    Form1& form1 = registro::ObtenerForm1();
    form1.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form1));
    QCOMPARE(ItemsDelMenu(&form1, Hallar<QWidget>(&form1, qPrintable(control))), items);
}

QUORVIS_PRUEBA_MAIN(TestMenus)
#include "test_menus.moc"
