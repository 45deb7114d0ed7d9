// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told of the read-outs during a run. Runs with
// accessibility on (on a real display with a session bus); the events are
// caught where they would go to the accessibility bus.
#include "comun.h"
#include "ui/anuncios.h"
#include "ui/registro.h"
#include "ui/temporizador.h"

#include <QAccessible>

#include <vector>

using namespace ui;

namespace {

struct Recibido {
    QObject* objeto;
    QString texto; // the text that the change leaves in the box
};

std::vector<Recibido> avisos;

void Registrar(QAccessibleEvent* evento)
{
    switch (evento->type()) {
    case QAccessible::TextUpdated:
        avisos.push_back(
            {evento->object(), static_cast<QAccessibleTextUpdateEvent*>(evento)->textInserted()});
        break;
    case QAccessible::TextInserted:
        avisos.push_back(
            {evento->object(), static_cast<QAccessibleTextInsertEvent*>(evento)->textInserted()});
        break;
    case QAccessible::TextRemoved:
        avisos.push_back({evento->object(), QString()});
        break;
    case QAccessible::TextCaretMoved:
        avisos.push_back({evento->object(), QStringLiteral("<caret>")});
        break;
    case QAccessible::TextSelectionChanged:
        avisos.push_back({evento->object(), QStringLiteral("<selección>")});
        break;
    default:
        break;
    }
}

std::vector<QString> AvisosDe(const QObject* lectura)
{
    std::vector<QString> textos;
    for (const Recibido& a : avisos) {
        if (a.objeto == lectura) {
            textos.push_back(a.texto);
        }
    }
    return textos;
}

AnuncioMesurado* AnuncioDe(QLineEdit* lectura)
{
    auto* anuncio = lectura->findChild<AnuncioMesurado*>();
    if (anuncio == nullptr) {
        qFatal("%s has no measured announcements", qPrintable(lectura->objectName()));
    }
    return anuncio;
}

// The read-outs that a run writes (Text1, the coefficient, is written by the
// scroll bar before the run).
const char* const Lecturas[] = {"Text2", "Text3", "Text4", "Text5", "Text6"};

} // namespace

class TestAnuncios : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sin_foco_se_dice_el_ultimo_texto_a_lo_sumo_cada_demora();
    void con_foco_tambien_se_dice_a_lo_sumo_cada_demora();
    void tab_en_una_lectura_no_dice_seleccion();
    void la_barra_dice_el_coeficiente();
    void durante_una_corrida_la_barra_no_toma_valor();
    void al_tomar_el_foco_se_dice_lo_pendiente();
    void cada_lectura_la_rotula_su_etiqueta();

  private:
    void Pasos(int n);

    Form1* form_ = nullptr;
    QLineEdit* text2_ = nullptr;
};

void TestAnuncios::initTestCase()
{
    // In the platform's place: the program's own handler, put back in front,
    // passes what it lets through on to this one.
    QAccessible::installUpdateHandler(Registrar);
    AnuncioMesurado::Instalar();
    QTRY_VERIFY2_WITH_TIMEOUT(QAccessible::isActive(), "accessibility did not come up", 15000);
}

void TestAnuncios::init()
{
    form_ = &registro::ObtenerForm1();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
    form_->activateWindow();
    QTRY_VERIFY(form_->isActiveWindow());
    text2_ = Hallar<QLineEdit>(form_, "Text2");
    // The timer's clock stands still: each call of its handler is one step.
    form_->Timer1()->SetReloj([] { return Temporizador::Instante{}; });
    LlevarBarra(Hallar<QScrollBar>(form_, "HScroll1"), 100);
    Clic(form_, "Command1");
    QVERIFY(form_->Timer1()->Dispara());
}

void TestAnuncios::cleanup()
{
    registro::DestruirTodas();
    avisos.clear();
}

void TestAnuncios::Pasos(int n)
{
    for (int i = 0; i < n; ++i) {
        form_->Timer1_Timer();
    }
}

void TestAnuncios::sin_foco_se_dice_el_ultimo_texto_a_lo_sumo_cada_demora()
{
    QVERIFY(!text2_->hasFocus());
    avisos.clear();
    // Past the first bounce (step 203), so that every read-out has changed.
    Pasos(250);
    QVERIFY(AvisosDe(text2_).empty());
    AnuncioMesurado* anuncio = AnuncioDe(text2_);
    QVERIFY(anuncio->Reloj().isActive());
    QVERIFY(anuncio->Reloj().isSingleShot());
    QVERIFY(anuncio->Reloj().interval() <= 250);
    // Read on demand, the box is current all the same.
    QCOMPARE(QAccessible::queryAccessibleInterface(text2_)->text(QAccessible::Value), "2.49");

    // Each read-out that the run wrote is told its current text, once.
    for (const char* nombre : Lecturas) {
        auto* lectura = Hallar<QLineEdit>(form_, nombre);
        if (lectura->hasFocus()) {
            continue;
        }
        AnuncioDe(lectura)->Entregar();
        QCOMPARE(AvisosDe(lectura), std::vector<QString>{lectura->text()});
        QVERIFY(!AnuncioDe(lectura)->Reloj().isActive());
    }
    QCOMPARE(AvisosDe(text2_), std::vector<QString>{"2.49"});

    // Nothing new to tell: the timer's handler tells nothing.
    AnuncioDe(text2_)->Entregar();
    QCOMPARE(AvisosDe(text2_).size(), size_t(1));
    Pasos(1);
    QCOMPARE(AvisosDe(text2_).size(), size_t(1));
    AnuncioDe(text2_)->Entregar();
    QCOMPARE(AvisosDe(text2_), (std::vector<QString>{"2.49", "2.50"}));
}

void TestAnuncios::con_foco_tambien_se_dice_a_lo_sumo_cada_demora()
{
    QTest::mouseClick(text2_, Qt::LeftButton);
    QVERIFY(text2_->hasFocus());
    avisos.clear();
    Pasos(50);
    // Nothing but the caret's first move, before the first change was held.
    QCOMPARE(AvisosDe(text2_), std::vector<QString>{"<caret>"});
    QVERIFY(AnuncioDe(text2_)->Reloj().isActive());
    AnuncioDe(text2_)->Entregar();
    QCOMPARE(AvisosDe(text2_), (std::vector<QString>{"<caret>", "0.49"}));
    // The timer that holds the changes fires on its own, too (the run goes
    // on by itself meanwhile).
    Pasos(1);
    QTRY_COMPARE(AvisosDe(text2_).size(), size_t(3));
    QVERIFY(AvisosDe(text2_)[2] != "0.49");
}

void TestAnuncios::tab_en_una_lectura_no_dice_seleccion()
{
    Pasos(30);
    auto* text3 = Hallar<QLineEdit>(form_, "Text3");
    Hallar<QWidget>(form_, "Command3")->setFocus();
    avisos.clear();
    // Back from Detener Movimiento to Rapidez de Rebote, Tiempo Teórico, ...
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    }
    QCOMPARE(QApplication::focusWidget(), text3);
    // Selected on screen, as Tab selects a box's text ...
    QVERIFY(text3->hasSelectedText());
    // ... but not for a screen reader, which gets the whole text as one run.
    QAccessibleInterface* interfaz = QAccessible::queryAccessibleInterface(text3);
    QAccessibleTextInterface* texto = interfaz->textInterface();
    QVERIFY(texto != nullptr);
    QCOMPARE(texto->selectionCount(), 0);
    QCOMPARE(texto->text(0, texto->characterCount()), "20.00");
    int desde = -1;
    int hasta = -1;
    texto->attributes(texto->characterCount() - 1, &desde, &hasta);
    QCOMPARE(std::pair(desde, hasta), std::pair(0, 5));
    QCOMPARE(interfaz->text(QAccessible::Description), "metros");
    QTest::keyClick(text3, Qt::Key_Backtab);
    for (const Recibido& a : avisos) {
        QVERIFY2(a.texto != "<selección>", qPrintable(a.objeto->objectName()));
    }
}

void TestAnuncios::la_barra_dice_el_coeficiente()
{
    form_->DetenerMovimiento();
    auto* barra = Hallar<QScrollBar>(form_, "HScroll1");
    LlevarBarra(barra, 57);
    QAccessibleInterface* interfaz = QAccessible::queryAccessibleInterface(barra);
    QAccessibleValueInterface* valor = interfaz->valueInterface();
    QVERIFY(valor != nullptr);
    QCOMPARE(valor->currentValue().toDouble(), 0.57);
    QCOMPARE(valor->minimumValue().toDouble(), 0.0);
    QCOMPARE(valor->maximumValue().toDouble(), 1.1);
    QCOMPARE(interfaz->text(QAccessible::Description), "de 0 a 1.1");
    valor->setCurrentValue(0.5);
    QCOMPARE(barra->value(), 50);
    QCOMPARE(Texto(form_, "Text1"), "0.5");
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // The text a reader says in place of the number: the box's own, at every
    // position the bar takes.
    QAccessibleAttributesInterface* atributos = interfaz->attributesInterface();
    QVERIFY(atributos != nullptr);
    QVERIFY(atributos->attributeKeys().contains(QAccessible::Attribute::Custom));
    for (int n : {50, 0, 110, 57}) {
        LlevarBarra(barra, n);
        const auto propios = atributos->attributeValue(QAccessible::Attribute::Custom)
                                 .value<QHash<QString, QString>>();
        QCOMPARE(propios.value(QStringLiteral("valuetext")), Texto(form_, "Text1"));
    }
    QCOMPARE(Texto(form_, "Text1"), "0.57");
#endif
}

// The bar is disabled while the run at 1 goes on: a screen reader's value is
// refused as a click or a key would be, and the box beside it keeps saying 1.
void TestAnuncios::durante_una_corrida_la_barra_no_toma_valor()
{
    auto* barra = Hallar<QScrollBar>(form_, "HScroll1");
    QVERIFY(!barra->isEnabled());
    QAccessibleInterface* interfaz = QAccessible::queryAccessibleInterface(barra);
    QVERIFY(interfaz->state().disabled);
    interfaz->valueInterface()->setCurrentValue(0.3);
    QCOMPARE(barra->value(), 100);
    QCOMPARE(interfaz->valueInterface()->currentValue().toDouble(), 1.0);
    QCOMPARE(Texto(form_, "Text1"), "1");
    QVERIFY(form_->Timer1()->Dispara());
}

void TestAnuncios::al_tomar_el_foco_se_dice_lo_pendiente()
{
    avisos.clear();
    Pasos(30);
    QVERIFY(AvisosDe(text2_).empty());
    QTest::mouseClick(text2_, Qt::LeftButton);
    QVERIFY(!AvisosDe(text2_).empty());
    QCOMPARE(AvisosDe(text2_).front(), "0.29");
    QVERIFY(!AnuncioDe(text2_)->Reloj().isActive());
}

void TestAnuncios::cada_lectura_la_rotula_su_etiqueta()
{
    // Each read-out and the scroll bar, with the caption that labels it
    // (Text5 and Text6 are captioned out of their names' order).
    const std::pair<const char*, const char*> casos[] = {
        {"Text1", "Label1"}, {"Text2", "Label2"}, {"Text3", "Label3"},    {"Text4", "Label4"},
        {"Text5", "Label6"}, {"Text6", "Label5"}, {"HScroll1", "Label1"},
    };
    for (const auto& [control, rotulo] : casos) {
        QAccessibleInterface* interfaz =
            QAccessible::queryAccessibleInterface(Hallar<QWidget>(form_, control));
        const auto relaciones = interfaz->relations(QAccessible::Label);
        QCOMPARE(relaciones.size(), 1);
        QCOMPARE(relaciones.front().second, QAccessible::Label);
        QCOMPARE(relaciones.front().first->object(), Hallar<QWidget>(form_, rotulo));
        QCOMPARE(relaciones.front().first->text(QAccessible::Name),
                 interfaz->text(QAccessible::Name));
        // Asked for every relation, the caption is among them; asked for
        // others only, it is not.
        QVERIFY(interfaz->relations(QAccessible::AllRelations).contains(relaciones.front()));
        QVERIFY(!interfaz->relations(QAccessible::Controlled).contains(relaciones.front()));
    }
}

QUORVIS_PRUEBA_MAIN(TestAnuncios)
#include "test_anuncios.moc"
