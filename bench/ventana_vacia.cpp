// The yardstick of the start-up and memory benchmarks: the least a Qt 6
// Widgets program can be, one empty window of the intro window's client size.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication aplicacion(argc, argv);
    QWidget ventana;
    ventana.setWindowTitle(QStringLiteral("Ventana vacía"));
    ventana.setFixedSize(773, 537);
    ventana.show();
    return aplicacion.exec();
}
