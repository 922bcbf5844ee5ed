/*
 * Checks the generated main-window form against its design, without the real window's logic. A
 * single FormHost is built in initTestCase and shared by every case, so cases that change controls
 * come after those that only read initial state. The tables kNamed and kRowLayouts list every
 * object reached by name, with its class and size policy. describe() turns a box layout into a
 * line of text that is compared with the expected item, spacer and stretch list. FormHost counts
 * calls to the on_<name>_<signal> slots that setupUi connects by name, so each control can be
 * shown to reach exactly one slot. The last case loads each translation catalogue and requires
 * every form text to have a translation in the TAVROClass context.
 */
#include "CustomEqPlot.h"
#include "CustomSlider.h"
#include "DeviceData.h"
#include "ScreenMetrics.h"
#include "StockSlider.h"
#include "StockSpinBox.h"
#include "TavroResources.h"
#include "ui_TAVRO.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSet>
#include <QTest>
#include <QToolButton>
#include <QTranslator>

namespace {

// Short aliases for the policies used in kNamed.
constexpr QSizePolicy::Policy kIgnored = QSizePolicy::Ignored;
constexpr QSizePolicy::Policy kPreferred = QSizePolicy::Preferred;
constexpr QSizePolicy::Policy kExpanding = QSizePolicy::Expanding;
// The curve list has one row per output, numbered 1 to 16.
constexpr int kCurveRows = 16;

// One expected form object: its object name, its exact class name, and its horizontal and vertical
// size policies.
struct Named {
    const char* name;
    const char* class_name;
    // Ignored is the form's default for both directions, so kNamed entries give policies only
    // where they differ. Layouts also carry the defaults, but the policies are checked for widgets
    // only.
    QSizePolicy::Policy horizontal = kIgnored;
    QSizePolicy::Policy vertical = kIgnored;
};

// Every widget and layout of the form that the window, its slots connected
// by name or the stylesheet reach by name, apart from the curve rows.
const Named kNamed[] = {
    {"titleWidget", "QWidget"},
    {"horizontalLayout_27", "QHBoxLayout"},
    {"logoLab", "QLabel", kPreferred, kPreferred},
    {"devNameLab", "QLabel", kPreferred, kPreferred},
    {"horizontalLayout_25", "QHBoxLayout"},
    {"fileBtn", "QToolButton"},
    {"optionBtn", "QToolButton"},
    {"mixerBtn", "QPushButton"},
    {"bankLab", "QLabel", kPreferred, kPreferred},
    {"horizontalLayout_26", "QHBoxLayout"},
    {"minBtn", "QPushButton"},
    {"maxBtn", "QPushButton"},
    {"closeBtn", "QPushButton"},
    {"fcWidget", "QWidget"},
    {"verticalLayout_5", "QVBoxLayout"},
    {"horizontalLayout_24", "QHBoxLayout"},
    {"horizontalLayout_19", "QHBoxLayout"},
    {"presetLab", "QLabel", kPreferred, kIgnored},
    {"presetLoadBtn", "QPushButton"},
    {"presetSaveBtn", "QPushButton"},
    {"horizontalLayout_20", "QHBoxLayout"},
    {"mainVolLab_2", "QLabel"},
    {"mainVol_menuBtn", "QToolButton"},
    {"horizontalLayout_21", "QHBoxLayout"},
    {"mixVolLab", "QLabel"},
    {"mixVol_menuBtn", "QToolButton"},
    {"horizontalLayout_22", "QHBoxLayout"},
    {"modelLab", "QLabel"},
    {"modelBtn", "QPushButton"},
    {"horizontalLayout_23", "QHBoxLayout"},
    {"btgBtn", "QPushButton"},
    {"outResetBtn", "QPushButton"},
    {"outLinkBtn", "QPushButton"},
    {"devLinkBtn", "QPushButton"},
    {"outWidget", "QWidget"},
    {"out_hlay", "QHBoxLayout"},
    {"mainVolWidget", "QWidget", kExpanding, kIgnored},
    {"verticalLayout_4", "QVBoxLayout"},
    {"mainVolLab", "QLabel"},
    {"mainVol_hlay", "QHBoxLayout"},
    {"mainVol_vlay2", "QVBoxLayout"},
    {"mainVolSpin", "StockSpinBox"},
    {"mainVol_muteBtn", "QPushButton"},
    {"mainVolSlider", "CustomSlider"},
    {"unitLab", "QLabel"},
    {"horizontalLayout_28", "QHBoxLayout"},
    {"volTypeBtn", "QToolButton"},
    {"scrollArea", "QScrollArea", kExpanding, kPreferred},
    // Preferred across, so the strips keep their width and the row scrolls.
    {"outScrollArea", "QWidget", kPreferred, kIgnored},
    {"outSettingLay", "QHBoxLayout"},
    {"curvWidget", "QWidget"},
    {"curvWid_hlay", "QHBoxLayout"},
    {"eqPlot", "CustomEqPlot"},
    {"scrollArea_2", "QScrollArea"},
    {"outCheckListArea", "QWidget"},
    {"outListVlay", "QVBoxLayout"},
    {"channelWidget", "QWidget"},
    {"horizontalLayout_6", "QHBoxLayout"},
    {"hpassWidget", "QWidget"},
    {"verticalLayout_3", "QVBoxLayout"},
    {"hpass_typeLab", "QLabel"},
    {"hpass_butterBtn", "QRadioButton"},
    {"hpass_besselBtn", "QRadioButton"},
    {"hpass_linkBtn", "QRadioButton"},
    {"hpass_funcLab", "QLabel"},
    {"hpass_funcBtn", "QToolButton"},
    {"hpass_ffreqLab", "QLabel"},
    {"hpass_slider", "StockSlider"},
    {"hpass_freq_spin", "StockSpinBox"},
    {"eqsWidget", "QWidget"},
    {"horizontalLayout_2", "QHBoxLayout"},
    {"labsLay", "QVBoxLayout"},
    {"label", "QLabel"},
    {"label_2", "QLabel"},
    {"label_3", "QLabel"},
    {"label_4", "QLabel"},
    {"label_5", "QLabel"},
    {"eqs_hlay", "QHBoxLayout"},
    {"ctrlBtn_vlay", "QVBoxLayout"},
    {"eqResetBtn", "QPushButton"},
    {"eqRecoveryBtn", "QPushButton"},
    {"p_geqBtn", "QPushButton"},
    {"lpassWidget", "QWidget"},
    {"verticalLayout_2", "QVBoxLayout"},
    {"lpass_typeLab", "QLabel"},
    {"lpass_butterBtn", "QRadioButton"},
    {"lpass_besselBtn", "QRadioButton"},
    {"lpass_linkBtn", "QRadioButton"},
    {"lpass_funcLab", "QLabel"},
    {"lpass_funcBtn", "QToolButton"},
    {"lpass_freqLab", "QLabel"},
    {"lpass_slider", "StockSlider"},
    {"lpass_freqSpin", "StockSpinBox"},
};

// The layouts that rows 1 to 16 of the curve list are built with.
const char* const kRowLayouts[kCurveRows] = {
    "horizontalLayout",    "horizontalLayout_3",  "horizontalLayout_4",  "horizontalLayout_5",
    "horizontalLayout_7",  "horizontalLayout_8",  "horizontalLayout_9",  "horizontalLayout_11",
    "horizontalLayout_10", "horizontalLayout_13", "horizontalLayout_15", "horizontalLayout_14",
    "horizontalLayout_12", "horizontalLayout_16", "horizontalLayout_18", "horizontalLayout_17"};

// The items of a box layout in order: widgets and layouts by name, spacers
// as ~width x height, each followed by ":stretch" when it has one.
QString describe(const QBoxLayout* layout)
{
    // The layout's items are walked in order, and each becomes one word of the result.
    QStringList parts;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        // An item that is none of widget, layout or spacer leaves an empty word.
        QString part;
        if (item->widget()) {
            part = item->widget()->objectName();
        } else if (item->layout()) {
            part = item->layout()->objectName();
        } else if (item->spacerItem()) {
            const QSize hint = item->spacerItem()->sizeHint();
            // A spacer is described by its size hint, because spacers in the form have no object
            // name.
            part = QStringLiteral("~%1x%2").arg(hint.width()).arg(hint.height());
        }
        // A zero stretch is left out. Example: a 40x20 spacer with stretch 320 gives "~40x20:320",
        // while a widget without stretch gives just its name.
        if (layout->stretch(i) != 0)
            part += QLatin1Char(':') + QString::number(layout->stretch(i));
        parts << part;
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace

// A window standing in for the main window: the form set up on it, and one
// counter per slot the form connects by name.
class FormHost : public QWidget {
    Q_OBJECT
public:
    // uic's setupUi ends by connecting slots by name, so each on_<object>_<signal> slot below is
    // connected to the matching child.
    FormHost() { ui.setupUi(this); }

    Ui::TAVROClass ui;
    // Maps a slot name to the number of times it was called since the last clear.
    QHash<QString, int> hits;

private:
    // __func__ gives the slot's own name, so the key equals the "on_x_clicked" form the test
    // expects.
    void hit(const char* slot) { ++hits[QString::fromLatin1(slot)]; }

private slots:
    void on_closeBtn_clicked() { hit(__func__); }
    void on_minBtn_clicked() { hit(__func__); }
    void on_maxBtn_clicked() { hit(__func__); }
    void on_mixerBtn_clicked() { hit(__func__); }
    void on_presetLoadBtn_clicked() { hit(__func__); }
    void on_presetSaveBtn_clicked() { hit(__func__); }
    void on_modelBtn_clicked() { hit(__func__); }
    void on_btgBtn_clicked() { hit(__func__); }
    void on_outResetBtn_clicked() { hit(__func__); }
    // Checkable buttons are connected through toggled(bool) and not through clicked().
    void on_devLinkBtn_toggled(bool) { hit(__func__); }
    void on_mainVolSpin_valueChanged(int) { hit(__func__); }
    void on_mainVolSlider_valueChanged(int) { hit(__func__); }
    void on_mainVol_muteBtn_toggled(bool) { hit(__func__); }
    void on_mainVol_menuBtn_clicked() { hit(__func__); }
    void on_mixVol_menuBtn_clicked() { hit(__func__); }
    void on_check1_toggled(bool) { hit(__func__); }
    void on_check2_toggled(bool) { hit(__func__); }
    void on_check3_toggled(bool) { hit(__func__); }
    void on_check4_toggled(bool) { hit(__func__); }
    void on_check5_toggled(bool) { hit(__func__); }
    void on_check6_toggled(bool) { hit(__func__); }
    void on_check7_toggled(bool) { hit(__func__); }
    void on_check8_toggled(bool) { hit(__func__); }
    void on_check9_toggled(bool) { hit(__func__); }
    void on_check10_toggled(bool) { hit(__func__); }
    void on_check11_toggled(bool) { hit(__func__); }
    void on_check12_toggled(bool) { hit(__func__); }
    void on_check13_toggled(bool) { hit(__func__); }
    void on_check14_toggled(bool) { hit(__func__); }
    void on_check15_toggled(bool) { hit(__func__); }
    void on_check16_toggled(bool) { hit(__func__); }
    void on_volTypeBtn_clicked() { hit(__func__); }
    void on_eqResetBtn_clicked() { hit(__func__); }
    void on_p_geqBtn_clicked() { hit(__func__); }
    void on_eqRecoveryBtn_toggled(bool) { hit(__func__); }
    void on_hpass_funcBtn_clicked() { hit(__func__); }
    void on_lpass_funcBtn_clicked() { hit(__func__); }
};

class TestMainForm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void window_is_designed_size_and_title();
    void named_objects_exist_once_with_their_type_data();
    void named_objects_exist_once_with_their_type();
    void layouts_hold_their_items_and_stretch_data();
    void layouts_hold_their_items_and_stretch();
    void spin_boxes_data();
    void spin_boxes();
    void master_volume_shows_close_at_its_minimum_data();
    void master_volume_shows_close_at_its_minimum();
    void sliders_data();
    void sliders();
    void only_the_switches_are_checkable();
    void tool_buttons_pop_up_their_menus_data();
    void tool_buttons_pop_up_their_menus();
    void crossover_types_are_exclusive_per_side();
    void curve_rows_data();
    void curve_rows();
    void strip_and_band_rows_are_empty();
    void slots_are_connected_by_name_once_data();
    void slots_are_connected_by_name_once();
    void every_form_text_is_in_the_catalogues_data();
    void every_form_text_is_in_the_catalogues();

private:
    // findChild searches recursively. It returns null when no layout has this name or when the
    // object is not a box layout.
    QBoxLayout* box(const QString& name) const { return host->findChild<QBoxLayout*>(name); }

    // The one form shared by every case. It is created in initTestCase and destroyed before the
    // records are released.
    std::unique_ptr<FormHost> host;
};

// One form for the whole suite; the cases that change controls come after
// those that read their initial state.
void TestMainForm::initTestCase()
{
    TavroResources::init();
    ScreenMetrics::set_override(QSize(1920, 1080));
    // The graph reads the records of the model when it is built.
    release_device_records();
    model_index = 2;
    current_output = 0;
    DeviceData::instance();
    create_device_records();
    host = std::make_unique<FormHost>();
}

void TestMainForm::cleanupTestCase()
{
    // The form is destroyed before the records it read are released, and the screen override is
    // cleared last.
    host.reset();
    release_device_records();
    ScreenMetrics::clear_override();
}

void TestMainForm::window_is_designed_size_and_title()
{
    // The designed size is 1224 x 730, with Ignored policies, so the layout does not force a size
    // on the window.
    QCOMPARE(host->size(), QSize(1224, 730));
    QCOMPARE(host->windowTitle(), QStringLiteral("TAVRO"));
    QCOMPARE(host->sizePolicy().horizontalPolicy(), kIgnored);
    QCOMPARE(host->sizePolicy().verticalPolicy(), kIgnored);
    // The top-level layout of the form is verticalLayout, whose items are checked in the layout
    // table.
    QCOMPARE(host->layout()->objectName(), QStringLiteral("verticalLayout"));
}

void TestMainForm::named_objects_exist_once_with_their_type_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("class_name");
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<int>("vertical");
    for (const Named& named : kNamed)
        QTest::newRow(named.name) << QString::fromLatin1(named.name) << QString::fromLatin1(named.class_name)
                                  << int(named.horizontal) << int(named.vertical);
    // Each curve row adds four objects: a row widget, its layout, a check button and its label.
    // All four keep the default Ignored policies.
    for (int n = 1; n <= kCurveRows; ++n) {
        const struct {
            QString name;
            const char* class_name;
        } row[] = {{QStringLiteral("checkwidget%1").arg(n), "QWidget"},
                   {QString::fromLatin1(kRowLayouts[n - 1]), "QHBoxLayout"},
                   {QStringLiteral("check%1").arg(n), "QPushButton"},
                   {QStringLiteral("check%1Lab").arg(n), "QLabel"}};
        for (const auto& item : row)
            QTest::newRow(qPrintable(item.name)) << item.name << QString::fromLatin1(item.class_name)
                                                 << int(kIgnored) << int(kIgnored);
    }
}

void TestMainForm::named_objects_exist_once_with_their_type()
{
    QFETCH(QString, name);
    QFETCH(QString, class_name);
    QFETCH(int, horizontal);
    QFETCH(int, vertical);
    // findChildren searches the whole tree. Requiring exactly one match keeps findChild lookups by
    // these names unambiguous.
    const QList<QObject*> found = host->findChildren<QObject*>(name);
    QCOMPARE(found.size(), 1);
    QCOMPARE(QString::fromLatin1(found.first()->metaObject()->className()), class_name);
    // Only widgets have size policies and size limits; a layout is checked for its class alone.
    if (auto* w = qobject_cast<QWidget*>(found.first())) {
        QCOMPARE(int(w->sizePolicy().horizontalPolicy()), horizontal);
        QCOMPARE(int(w->sizePolicy().verticalPolicy()), vertical);
        // No entry may carry a fixed minimum or maximum size from the form.
        QCOMPARE(w->minimumSize(), QSize(0, 0));
        QCOMPARE(w->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    }
}

void TestMainForm::layouts_hold_their_items_and_stretch_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<QString>("margins");
    QTest::addColumn<QString>("items");
    // Each row gives a layout, its spacing, its margins in left,top,right,bottom order, and its
    // expected describe() text.
    const struct {
        const char* layout;
        int spacing;
        const char* margins;   // left, top, right, bottom
        const char* items;
    } rows[] = {
        {"verticalLayout", 3, "0,0,0,0",
         "titleWidget:26 fcWidget:30 outWidget:221 curvWidget:237 channelWidget:196"},
        {"horizontalLayout_27", 7, "10,0,10,0",
         "logoLab:123 devNameLab:80 horizontalLayout_25:200 bankLab:416 ~40x20:320 horizontalLayout_26:90"},
        {"horizontalLayout_25", 7, "0,0,0,0", "fileBtn:1 optionBtn:1 mixerBtn:1"},
        {"horizontalLayout_26", 6, "0,0,0,0", "minBtn:1 maxBtn:1 closeBtn:1"},
        {"verticalLayout_5", 0, "0,0,0,0", "~20x2:5 horizontalLayout_24:26 ~15x2:5"},
        {"horizontalLayout_24", 7, "0,0,0,0",
         "horizontalLayout_19:10 ~17x10:1 horizontalLayout_20:10 ~17x10:1 horizontalLayout_21:9 ~17x10:1 "
         "horizontalLayout_22:12 ~388x10:2 horizontalLayout_23:10 ~17x10:1 devLinkBtn:5"},
        {"horizontalLayout_19", 6, "0,0,0,0", "presetLab:1 presetLoadBtn:2 presetSaveBtn:2"},
        {"horizontalLayout_20", 6, "0,0,0,0", "mainVolLab_2:1 mainVol_menuBtn:1"},
        {"horizontalLayout_21", 6, "0,0,0,0", "mixVolLab:1 mixVol_menuBtn:1"},
        {"horizontalLayout_22", 6, "0,0,0,0", "modelLab:1 modelBtn:1"},
        {"horizontalLayout_23", 6, "0,0,0,0", "btgBtn outResetBtn outLinkBtn"},
        {"out_hlay", 3, "3,0,3,0", "mainVolWidget:1 scrollArea:10"},
        {"verticalLayout_4", 6, "5,5,5,5",
         "mainVolLab:25 mainVol_hlay:125 ~20x40:3 unitLab:25 horizontalLayout_28:16"},
        {"mainVol_hlay", 5, "0,0,0,0", "mainVol_vlay2:2 mainVolSlider:1"},
        {"mainVol_vlay2", 0, "0,5,0,5", "mainVolSpin:22 ~13x13:70 mainVol_muteBtn:15"},
        {"horizontalLayout_28", 6, "0,0,0,0", "~40x20:1 volTypeBtn:20 ~40x20:1"},
        {"curvWid_hlay", 0, "3,0,3,0", "eqPlot:1131 scrollArea_2:87"},
        {"horizontalLayout_6", 3, "3,0,3,3", "hpassWidget:110 eqsWidget:1004 lpassWidget:110"},
        {"verticalLayout_3", 4, "10,5,10,5",
         "hpass_typeLab hpass_butterBtn hpass_besselBtn hpass_linkBtn hpass_funcLab hpass_funcBtn "
         "hpass_ffreqLab hpass_slider hpass_freq_spin"},
        {"verticalLayout_2", 4, "10,5,10,5",
         "lpass_typeLab lpass_butterBtn lpass_besselBtn lpass_linkBtn lpass_funcLab lpass_funcBtn "
         "lpass_freqLab lpass_slider lpass_freqSpin"},
        {"horizontalLayout_2", 2, "0,0,0,0", "labsLay:50 eqs_hlay:880 ctrlBtn_vlay:65"},
        {"labsLay", 5, "0,5,0,0", "label:18 label_2:18 label_3:18 ~20x40:90 label_4:18 label_5:18"},
        {"ctrlBtn_vlay", 5, "5,0,0,0",
         "~20x40:40 eqResetBtn:28 ~20x40:40 eqRecoveryBtn:28 ~20x40:40 p_geqBtn:28 ~20x40:40"},
    };
    for (const auto& row : rows)
        QTest::newRow(row.layout) << QString::fromLatin1(row.layout) << row.spacing << QString::fromLatin1(row.margins)
                                  << QString::fromLatin1(row.items);
}

void TestMainForm::layouts_hold_their_items_and_stretch()
{
    QFETCH(QString, layout);
    QFETCH(int, spacing);
    QFETCH(QString, margins);
    QFETCH(QString, items);
    const QBoxLayout* found = box(layout);
    QVERIFY(found);
    // Item order, spacer hints and stretches are compared in one string, so any difference shows
    // the full line in the failure.
    QCOMPARE(describe(found), items);
    QCOMPARE(found->spacing(), spacing);
    const QMargins m = found->contentsMargins();
    // Margins are formatted the same way as the table, "left,top,right,bottom".
    QCOMPARE(QStringLiteral("%1,%2,%3,%4").arg(m.left()).arg(m.top()).arg(m.right()).arg(m.bottom()), margins);
}

void TestMainForm::spin_boxes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("special");
    QTest::addColumn<int>("focus");
    // At its minimum of -60, the master volume shows its special text instead of a number.
    QTest::newRow("master volume") << "mainVolSpin" << -60 << 6 << "dB" << QStringLiteral("关闭")
                                   << int(Qt::WheelFocus);
    QTest::newRow("high-pass frequency") << "hpass_freq_spin" << 20 << 40000 << "Hz" << QString()
                                         << int(Qt::WheelFocus);
    QTest::newRow("low-pass frequency") << "lpass_freqSpin" << 20 << 40000 << "Hz" << QString()
                                        << int(Qt::WheelFocus);
}

void TestMainForm::spin_boxes()
{
    QFETCH(QString, name);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(QString, suffix);
    QFETCH(QString, special);
    QFETCH(int, focus);
    auto* spin = host->findChild<StockSpinBox*>(name);
    QVERIFY(spin);
    QCOMPARE(spin->minimum(), minimum);
    QCOMPARE(spin->maximum(), maximum);
    QCOMPARE(spin->suffix(), suffix);
    QCOMPARE(spin->specialValueText(), special);
    // None of these boxes shows step buttons. Text is centred, and the wheel can give them focus.
    QCOMPARE(spin->buttonSymbols(), QAbstractSpinBox::NoButtons);
    QCOMPARE(spin->alignment(), Qt::AlignCenter);
    QCOMPARE(int(spin->focusPolicy()), focus);
}

void TestMainForm::master_volume_shows_close_at_its_minimum_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("minimum") << -60 << QStringLiteral("关闭");
    QTest::newRow("one above") << -59 << "-59dB";
    QTest::newRow("zero") << 0 << "0dB";
    QTest::newRow("maximum") << 6 << "6dB";
}

void TestMainForm::master_volume_shows_close_at_its_minimum()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    // This changes the shared form, which is why this case comes after the read-only spin-box
    // checks. Example: -60 shows the special text, while -59 shows "-59dB" with the suffix.
    host->ui.mainVolSpin->setValue(value);
    QCOMPARE(host->ui.mainVolSpin->text(), text);
}

void TestMainForm::sliders_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    // The master slider is vertical, from -60 to 6, and starts at its minimum. The crossover
    // sliders are horizontal, from 1 to 300.
    QTest::newRow("master volume") << "mainVolSlider" << int(Qt::Vertical) << -60 << 6 << -60;
    QTest::newRow("high-pass frequency") << "hpass_slider" << int(Qt::Horizontal) << 1 << 300 << 1;
    QTest::newRow("low-pass frequency") << "lpass_slider" << int(Qt::Horizontal) << 1 << 300 << 1;
}

void TestMainForm::sliders()
{
    QFETCH(QString, name);
    QFETCH(int, orientation);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, value);
    auto* slider = host->findChild<QSlider*>(name);
    QVERIFY(slider);
    QCOMPARE(int(slider->orientation()), orientation);
    QCOMPARE(slider->minimum(), minimum);
    QCOMPARE(slider->maximum(), maximum);
    QCOMPARE(slider->value(), value);
    QCOMPARE(slider->pageStep(), 1);
    QCOMPARE(slider->tickPosition(), QSlider::NoTicks);
    // Only the master slider's tick interval is set; the crossover sliders keep theirs unchecked.
    if (name == QLatin1String("mainVolSlider"))
        QCOMPARE(slider->tickInterval(), 10);
}

void TestMainForm::only_the_switches_are_checkable()
{
    // The link, mute and recovery switches and the sixteen curve checks are the only checkable
    // push and tool buttons.
    QSet<QString> switches = {QStringLiteral("outLinkBtn"), QStringLiteral("devLinkBtn"),
                              QStringLiteral("mainVol_muteBtn"), QStringLiteral("eqRecoveryBtn")};
    for (int n = 1; n <= kCurveRows; ++n)
        switches << QStringLiteral("check%1").arg(n);
    for (const QAbstractButton* button : host->findChildren<QAbstractButton*>()) {
        // Radio buttons are skipped because they are always checkable.
        if (qobject_cast<const QRadioButton*>(button))
            continue;
        QVERIFY2(button->isCheckable() == switches.contains(button->objectName()),
                 qPrintable(button->objectName()));
    }
    QCOMPARE(host->ui.mainVol_muteBtn->iconSize(), QSize(15, 15));
    QVERIFY(host->ui.mainVol_muteBtn->text().isEmpty());
}

void TestMainForm::tool_buttons_pop_up_their_menus_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("popup");
    QTest::addColumn<int>("arrow");
    // The menu buttons pop up from a split arrow; the file and option buttons pop up on any press
    // and show no arrow.
    const int split = QToolButton::MenuButtonPopup;
    const int instant = QToolButton::InstantPopup;
    QTest::newRow("file") << "fileBtn" << instant << int(Qt::NoArrow);
    QTest::newRow("option") << "optionBtn" << instant << int(Qt::NoArrow);
    const char* const menu_buttons[] = {"mainVol_menuBtn", "mixVol_menuBtn", "volTypeBtn", "hpass_funcBtn",
                                        "lpass_funcBtn"};
    for (const char* name : menu_buttons)
        QTest::newRow(name) << name << split << int(Qt::DownArrow);
}

void TestMainForm::tool_buttons_pop_up_their_menus()
{
    QFETCH(QString, name);
    QFETCH(int, popup);
    QFETCH(int, arrow);
    auto* button = host->findChild<QToolButton*>(name);
    QVERIFY(button);
    QCOMPARE(int(button->popupMode()), popup);
    QCOMPARE(int(button->arrowType()), arrow);
    QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextOnly);
}

void TestMainForm::crossover_types_are_exclusive_per_side()
{
    Ui::TAVROClass& ui = host->ui;
    // Each side's radio buttons form their own exclusive group. Checking Bessel on the high-pass
    // side unchecks Butterworth there, but leaves the low-pass Linkwitz checked. Checking low-pass
    // Butterworth then unchecks that Linkwitz, but not the high-pass Bessel.
    ui.hpass_butterBtn->setChecked(true);
    ui.lpass_linkBtn->setChecked(true);
    ui.hpass_besselBtn->setChecked(true);
    QVERIFY(!ui.hpass_butterBtn->isChecked());
    QVERIFY(ui.lpass_linkBtn->isChecked());
    ui.lpass_butterBtn->setChecked(true);
    QVERIFY(!ui.lpass_linkBtn->isChecked());
    QVERIFY(ui.hpass_besselBtn->isChecked());
}

void TestMainForm::curve_rows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("layout");
    for (int n = 1; n <= kCurveRows; ++n)
        QTest::newRow(qPrintable(QStringLiteral("Out%1").arg(n))) << n << QString::fromLatin1(kRowLayouts[n - 1]);
}

void TestMainForm::curve_rows()
{
    QFETCH(int, row);
    QFETCH(QString, layout);
    const QString check = QStringLiteral("check%1").arg(row);
    auto* row_widget = host->findChild<QWidget*>(QStringLiteral("checkwidget%1").arg(row));
    QVERIFY(row_widget);
    // Rows sit in outListVlay in order, row n at index n - 1.
    QCOMPARE(host->ui.outListVlay->itemAt(row - 1)->widget(), row_widget);

    auto* row_layout = qobject_cast<QBoxLayout*>(row_widget->layout());
    QVERIFY(row_layout);
    QCOMPARE(row_layout->objectName(), layout);
    // Each row layout holds the check button, then its label, and nothing else.
    QCOMPARE(describe(row_layout), check + QLatin1Char(' ') + check + QLatin1String("Lab"));
    QCOMPARE(row_layout->spacing(), 2);
    QCOMPARE(row_layout->contentsMargins(), QMargins(0, 0, 0, 0));

    auto* button = host->findChild<QPushButton*>(check);
    QVERIFY(button->isCheckable());
    QVERIFY(button->text().isEmpty());
    QCOMPARE(button->iconSize(), QSize(11, 11));
    // The label names its output, Out1 to Out16.
    QCOMPARE(host->findChild<QLabel*>(check + QLatin1String("Lab"))->text(), QStringLiteral("Out%1").arg(row));
}

void TestMainForm::strip_and_band_rows_are_empty()
{
    Ui::TAVROClass& ui = host->ui;
    // The strip and band rows start empty, since the form itself adds no strips or bands.
    QCOMPARE(ui.outSettingLay->count(), 0);
    QCOMPARE(ui.eqs_hlay->count(), 0);
    QCOMPARE(ui.eqs_hlay->spacing(), 2);
    QCOMPARE(ui.outListVlay->count(), kCurveRows);
    QCOMPARE(ui.outListVlay->sizeConstraint(), QLayout::SetNoConstraint);

    // Each scroll area holds the named content widget and resizes it. The output row never scrolls
    // vertically, and the curve list never scrolls horizontally.
    QCOMPARE(ui.scrollArea->widget(), ui.outScrollArea);
    QVERIFY(ui.scrollArea->widgetResizable());
    QCOMPARE(ui.scrollArea->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(ui.scrollArea->alignment(), Qt::AlignCenter);
    QCOMPARE(ui.scrollArea_2->widget(), ui.outCheckListArea);
    QVERIFY(ui.scrollArea_2->widgetResizable());
    QCOMPARE(ui.scrollArea_2->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(ui.scrollArea_2->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(ui.scrollArea_2->sizeAdjustPolicy(), QAbstractScrollArea::AdjustToContentsOnFirstShow);
    QCOMPARE(ui.scrollArea_2->alignment(), Qt::AlignHCenter | Qt::AlignTop);
}

void TestMainForm::slots_are_connected_by_name_once_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("slot");
    const char* const clicked[] = {"closeBtn", "minBtn", "maxBtn", "mixerBtn", "presetLoadBtn", "presetSaveBtn",
                                   "modelBtn", "btgBtn", "outResetBtn", "mainVol_menuBtn", "mixVol_menuBtn",
                                   "volTypeBtn", "eqResetBtn", "p_geqBtn", "hpass_funcBtn", "lpass_funcBtn"};
    // Plain buttons reach their slot through clicked().
    for (const char* name : clicked)
        QTest::newRow(name) << name << QStringLiteral("on_%1_clicked").arg(QLatin1String(name));
    QStringList toggled = {QStringLiteral("devLinkBtn"), QStringLiteral("mainVol_muteBtn"),
                           QStringLiteral("eqRecoveryBtn")};
    for (int n = 1; n <= kCurveRows; ++n)
        toggled << QStringLiteral("check%1").arg(n);
    // Checkable buttons reach their slot through toggled().
    for (const QString& name : toggled)
        QTest::newRow(qPrintable(name)) << name << QStringLiteral("on_%1_toggled").arg(name);
    QTest::newRow("mainVolSpin") << "mainVolSpin" << "on_mainVolSpin_valueChanged";
    QTest::newRow("mainVolSlider") << "mainVolSlider" << "on_mainVolSlider_valueChanged";
}

void TestMainForm::slots_are_connected_by_name_once()
{
    QFETCH(QString, object);
    QFETCH(QString, slot);
    QWidget* target = host->findChild<QWidget*>(object);
    QVERIFY(target);
    // Counts from earlier rows are dropped, so only this trigger's calls are compared.
    host->hits.clear();
    if (auto* button = qobject_cast<QAbstractButton*>(target)) {
        button->click();
    } else if (auto* spin = qobject_cast<QSpinBox*>(target)) {
        // Spin boxes and sliders are moved to the opposite end, because setting the current value
        // again emits no valueChanged. Example: the master spin box, left at 6 by an earlier case,
        // is set to -60.
        spin->setValue(spin->value() == spin->minimum() ? spin->maximum() : spin->minimum());
    } else if (auto* slider = qobject_cast<QSlider*>(target)) {
        slider->setValue(slider->value() == slider->minimum() ? slider->maximum() : slider->minimum());
    }
    QHash<QString, int> expected;
    expected.insert(slot, 1);
    // Exact equality shows the target's slot was called once and that no other slot fired. A
    // duplicate connection would give a count of 2.
    QCOMPARE(host->hits, expected);
}

void TestMainForm::every_form_text_is_in_the_catalogues_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::newRow("Simplified Chinese") << ":/TAVRO/Translation_zh_Hans.qm";
    QTest::newRow("English") << ":/TAVRO/Translation_en.qm";
    QTest::newRow("Traditional Chinese") << ":/TAVRO/Translation_zh_Hant.qm";
}

void TestMainForm::every_form_text_is_in_the_catalogues()
{
    QFETCH(QString, catalogue);
    QTranslator translator;
    QVERIFY(translator.load(catalogue));

    // Model name and curve labels are names, not words of a language.
    const QSet<QString> names = {QStringLiteral("devNameLab")};
    QStringList texts = {host->windowTitle(), host->ui.mainVolSpin->specialValueText(),
                         host->ui.mainVolSpin->suffix(), host->ui.hpass_freq_spin->suffix(),
                         host->ui.lpass_freqSpin->suffix()};
    for (const QLabel* label : host->findChildren<QLabel*>()) {
        if (!names.contains(label->objectName()) && !label->objectName().startsWith(QLatin1String("check")))
            texts << label->text();
    }
    for (const QAbstractButton* button : host->findChildren<QAbstractButton*>())
        texts << button->text();
    // Empty texts, such as those of icon-only buttons, are not looked up.
    texts.removeAll(QString());
    // Requiring more than 30 texts guards against a lookup that silently collected almost nothing.
    QVERIFY(texts.size() > 30);
    for (const QString& text : texts) {
        // QTranslator::translate returns an empty string when the catalogue has no entry for the
        // text in the TAVROClass context.
        const QString translated = translator.translate("TAVROClass", text.toUtf8().constData());
        QVERIFY2(!translated.isEmpty(), qPrintable(text));
    }
}

QTEST_MAIN(TestMainForm)
#include "tst_main_form.moc"
