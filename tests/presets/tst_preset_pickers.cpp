/*
 * Checks the two six-slot preset pickers, the rename dialog the save picker opens, and the byte
 * form of preset names and requests. Picker puts the load and save pickers behind one interface,
 * so a single data-driven test covers both kinds. ModalRobot records each modal dialog that
 * appears in its seen list, with entries such as "WarnningDlg: <text>"; it can also run a handler
 * that fills in and presses a dialog's buttons. The global device_connected decides whether a slot
 * acts or only warns, and init and cleanup reset it to false around each test.
 */
#include "DeviceGlobals.h"
#include "DeviceReplies.h"
#include "ModalRobot.h"
#include "PresetLoadDlg.h"
#include "PresetName.h"
#include "PresetRenameDlg.h"
#include "PresetRequests.h"
#include "PresetSaveDlg.h"
#include "TavroResources.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>
#include <memory>

namespace {

// Kept as plain ints in the test data: the rows store a kind and Picker takes an int.
enum PickerKind { kLoad, kSave };

// Repeats U+4E2D, a Han character that weighs 2 in the rename rule, so cjk(7) weighs 14.
QString cjk(int count) { return QString(count, QChar(0x4E2D)); }

QPushButton* slot_button(QWidget* picker, int index)
{
    // The buttons are named preBtn1 to preBtn6, so the 0-based index is shifted by one: index 0
    // finds preBtn1.
    return picker->findChild<QPushButton*>(QStringLiteral("preBtn%1").arg(index + 1));
}

QStringList button_texts(QWidget* picker)
{
    QStringList texts;
    // Both pickers have exactly six slot buttons; a missing one would give a null pointer here.
    for (int i = 0; i < 6; ++i)
        texts << slot_button(picker, i)->text();
    return texts;
}

// Both pickers behind one face: what differs is the click of a slot.
struct Picker {
    // Exactly one of load and save is created; dialog points at it, and every member below picks
    // its branch by testing load.
    explicit Picker(int kind)
    {
        if (kind == kLoad) {
            load = std::make_unique<PresetLoadDlg>();
            dialog = load.get();
        } else {
            save = std::make_unique<PresetSaveDlg>();
            dialog = save.get();
        }
    }
    void rename(int index, const QString& name)
    {
        if (load)
            load->sl_preset_rename(index, name);
        else
            save->sl_preset_rename(index, name);
    }
    void retranslate()
    {
        if (load)
            load->retranslate();
        else
            save->retranslate();
    }
    // The spy starts counting when it is built, so tests create it after show and before the click
    // under test.
    std::unique_ptr<QSignalSpy> delete_spy()
    {
        return load ? std::make_unique<QSignalSpy>(load.get(), &PresetLoadDlg::si_delete_preset)
                    : std::make_unique<QSignalSpy>(save.get(), &PresetSaveDlg::si_delete_preset);
    }
    // Emissions of the slot-click signal: si_load_preset or si_savePreset.
    std::unique_ptr<QSignalSpy> click_spy()
    {
        return load ? std::make_unique<QSignalSpy>(load.get(), &PresetLoadDlg::si_load_preset)
                    : std::make_unique<QSignalSpy>(save.get(), &PresetSaveDlg::si_savePreset);
    }

    std::unique_ptr<PresetLoadDlg> load;
    std::unique_ptr<PresetSaveDlg> save;
    QDialog* dialog = nullptr;
};

// Twelve rows: each of the six slots for each picker kind.
void add_picker_slots()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("index");
    for (int kind : {kLoad, kSave}) {
        for (int i = 0; i < 6; ++i)
            QTest::addRow("%s picker, slot %d", kind == kLoad ? "load" : "save", i) << kind << i;
    }
}

// A rename dialog on screen with the given name typed over the slot's.
struct RenameRun {
    // The dialog has no parent and is held through a QPointer; it deletes itself on close, so the
    // pointer turns null after confirm or cancel.
    RenameRun(int index, const QString& initial) : dialog(new PresetRenameDlg(nullptr))
    {
        dialog->set_index(index);
        dialog->set_name(initial);
        dialog->show();
    }
    // Null-safe: if the dialog already closed and deleted itself, nothing is deleted twice.
    ~RenameRun() { delete dialog.data(); }
    QLineEdit* edit() const { return dialog->findChild<QLineEdit*>(QStringLiteral("lineEdit")); }
    // pushButton is the cancel button and pushButton_2 the confirm button, as rename_dialog_form
    // checks.
    QPushButton* button(const char* name) const { return dialog->findChild<QPushButton*>(QString::fromLatin1(name)); }

    QPointer<PresetRenameDlg> dialog;
};

// The entry ModalRobot records when a slot is used without a connected device.
const QString kNotConnected = QStringLiteral("WarnningDlg: 未连接到设备");

} // namespace

class TestPresetPickers : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TavroResources::init(); }
    void init() { device_connected = false; }
    void cleanup() { device_connected = false; }

    void pickers_start_with_the_form_texts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        // Form texts before any translation or name report.
        QTest::newRow("load") << int(kLoad) << QStringLiteral("加载机器预设场景");
        QTest::newRow("save") << int(kSave) << QStringLiteral("保存场景到机器预设");
    }
    void pickers_start_with_the_form_texts()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        Picker p(kind);
        QCOMPARE(p.dialog->windowTitle(), title);
        QCOMPARE(button_texts(p.dialog), (QStringList{"预置1", "预置2", "预置3", "预置4", "预置5", "预置6"}));
        // The pickers are reused rather than destroyed on close, so WA_DeleteOnClose must be off.
        QCOMPARE(p.dialog->size(), QSize(350, 200));
        QVERIFY(!p.dialog->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(!(p.dialog->windowFlags() & Qt::WindowContextHelpButtonHint));
        QVERIFY(p.dialog->windowFlags() & Qt::WindowCloseButtonHint);
    }

    void any_slot_action_while_unconnected_only_warns_data() { add_picker_slots(); }
    // Both the left and the right click produce the warning; neither emits a click or a delete.
    void any_slot_action_while_unconnected_only_warns()
    {
        QFETCH(int, kind);
        QFETCH(int, index);
        Picker p(kind);
        p.dialog->show();
        auto clicks = p.click_spy();
        auto deletes = p.delete_spy();
        ModalRobot robot;
        QTest::mouseClick(slot_button(p.dialog, index), Qt::LeftButton);
        QTest::mouseClick(slot_button(p.dialog, index), Qt::RightButton);
        QCOMPARE(robot.seen, (QStringList{kNotConnected, kNotConnected}));
        QCOMPARE(clicks->count(), 0);
        QCOMPARE(deletes->count(), 0);
    }

    void load_click_asks_for_the_slot_by_its_name_data() { add_picker_slots(); }
    void load_click_asks_for_the_slot_by_its_name()
    {
        QFETCH(int, index);
        device_connected = true;
        PresetLoadDlg picker;
        // Each slot gets its own name, so a wrong index would show up in the second argument.
        for (int i = 0; i < 6; ++i)
            picker.sl_preset_rename(i, QStringLiteral("场景%1").arg(i));
        picker.show();
        QSignalSpy loads(&picker, &PresetLoadDlg::si_load_preset);
        QTest::mouseClick(slot_button(&picker, index), Qt::LeftButton);
        QCOMPARE(loads.count(), 1);
        QCOMPARE(loads.at(0).at(0).toInt(), index);
        // The load request carries the slot index and the name the slot currently shows.
        QCOMPARE(loads.at(0).at(1).toString(), QStringLiteral("场景%1").arg(index));
    }

    // The press is consumed, so the button never clicks.
    void right_click_asks_to_delete_and_never_clicks_data() { add_picker_slots(); }
    // A connected right click emits the delete request with the slot index and shows no dialog.
    void right_click_asks_to_delete_and_never_clicks()
    {
        QFETCH(int, kind);
        QFETCH(int, index);
        device_connected = true;
        Picker p(kind);
        p.dialog->show();
        auto deletes = p.delete_spy();
        auto clicks = p.click_spy();
        QSignalSpy pressed(slot_button(p.dialog, index), &QPushButton::pressed);
        ModalRobot robot;
        QTest::mouseClick(slot_button(p.dialog, index), Qt::RightButton);
        QCOMPARE(deletes->count(), 1);
        QCOMPARE(deletes->at(0).at(0).toInt(), index);
        // pressed never fires, which shows the right press is consumed before the button sees it.
        QCOMPARE(pressed.count(), 0);
        QCOMPARE(clicks->count(), 0);
        QVERIFY(robot.seen.isEmpty());
    }

    void name_reports_reach_their_own_button_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("changed");   // the button that changes, -1 none
        for (int kind : {kLoad, kSave}) {
            const char* k = kind == kLoad ? "load" : "save";
            QTest::addRow("%s, slot 0", k) << kind << 0 << 0;
            QTest::addRow("%s, slot 3", k) << kind << 3 << 3;
            QTest::addRow("%s, slot 5", k) << kind << 5 << 5;
            // Indexes outside 0 to 5, including 6, 255 and -1, change no button.
            QTest::addRow("%s, slot 6", k) << kind << 6 << -1;
            QTest::addRow("%s, slot 255", k) << kind << 255 << -1;
            QTest::addRow("%s, slot -1", k) << kind << -1 << -1;
        }
    }
    void name_reports_reach_their_own_button()
    {
        QFETCH(int, kind);
        QFETCH(int, index);
        QFETCH(int, changed);
        Picker p(kind);
        // The whole row of texts is compared, so a report that reached the wrong button would also
        // fail.
        QStringList expected = button_texts(p.dialog);
        p.rename(index, QStringLiteral("夜间"));
        if (changed >= 0)
            expected[changed] = QStringLiteral("夜间");
        QCOMPARE(button_texts(p.dialog), expected);
    }

    // Unconnected, the buttons go back to the form's texts in the new
    // language; connected they keep the device's names. The hint and the
    // title follow the language in both cases.
    void retranslate_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("title");
        QTest::newRow("load, unconnected") << int(kLoad) << false << "Load Device preset";
        QTest::newRow("load, connected") << int(kLoad) << true << "Load Device preset";
        QTest::newRow("save, unconnected") << int(kSave) << false << "Save to device preset";
        QTest::newRow("save, connected") << int(kSave) << true << "Save to device preset";
    }
    void retranslate()
    {
        QFETCH(int, kind);
        QFETCH(bool, connected);
        QFETCH(QString, title);
        Picker p(kind);
        // Renames slot 1 before switching language, so the connected case can show that a device
        // name survives.
        p.rename(1, QStringLiteral("夜间"));
        device_connected = connected;
        QTranslator english;
        QVERIFY(english.load(QStringLiteral(":/TAVRO/Translation_en.qm")));
        // The translator is installed only around retranslate; the dialog must take the texts then
        // and keep them after removal.
        QCoreApplication::installTranslator(&english);
        p.retranslate();
        QCoreApplication::removeTranslator(&english);

        QCOMPARE(p.dialog->windowTitle(), title);
        QCOMPARE(p.dialog->findChild<QLabel*>(QStringLiteral("label"))->text(),
                 QStringLiteral("Note: the right mouse button can delete the preset"));
        const QStringList expected = connected
            ? QStringList{"预置1", "夜间", "预置3", "预置4", "预置5", "预置6"}
            : QStringList{"preset1", "preset2", "preset3", "preset4", "preset5", "preset6"};
        QCOMPARE(button_texts(p.dialog), expected);
    }

    // A slot of the save picker opens the rename dialog with the slot's
    // name; its confirmation is the picker's save request.
    void save_click_goes_through_the_rename_dialog_data()
    {
        QTest::addColumn<int>("index");
        // A null QString means the robot leaves the prefilled name alone; an empty one means the
        // field is cleared.
        QTest::addColumn<QString>("typed");     // null: leave the name
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("renamed");
        QTest::newRow("slot 0, name kept") << 0 << QString() << true << false;
        QTest::newRow("slot 2, new name") << 2 << QStringLiteral("客厅") << true << true;
        // Clearing the name counts as a rename, since the text differs from the initial one.
        QTest::newRow("slot 5, emptied") << 5 << QStringLiteral("") << true << true;
        QTest::newRow("slot 4, cancelled") << 4 << QStringLiteral("客厅") << false << false;
    }
    void save_click_goes_through_the_rename_dialog()
    {
        QFETCH(int, index);
        QFETCH(QString, typed);
        QFETCH(bool, confirm);
        QFETCH(bool, renamed);
        device_connected = true;
        PresetSaveDlg picker;
        picker.sl_preset_rename(index, QStringLiteral("旧名"));
        picker.show();
        QSignalSpy saves(&picker, &PresetSaveDlg::si_savePreset);
        QString prefilled;
        ModalRobot robot;
        // Runs while the rename dialog is modal inside the click. It records the prefilled text,
        // may type a new one, then confirms or cancels.
        robot.on("PresetRenameDlg", [&](QWidget* rename) {
            auto* edit = rename->findChild<QLineEdit*>(QStringLiteral("lineEdit"));
            prefilled = edit->text();
            if (!typed.isNull())
                edit->setText(typed);
            ModalRobot::press(rename, confirm ? "pushButton_2" : "pushButton");
        });
        QTest::mouseClick(slot_button(&picker, index), Qt::LeftButton);

        QCOMPARE(robot.seen, QStringList{"PresetRenameDlg"});
        QCOMPARE(prefilled, QStringLiteral("旧名"));
        // A cancelled rename sends no save at all.
        if (!confirm) {
            QCOMPARE(saves.count(), 0);
            return;
        }
        QCOMPARE(saves.count(), 1);
        QCOMPARE(saves.at(0).at(0).toInt(), index);
        // The save carries the slot, the final name and whether the name changed.
        QCOMPARE(saves.at(0).at(1).toString(), typed.isNull() ? QStringLiteral("旧名") : typed);
        QCOMPARE(saves.at(0).at(2).toBool(), renamed);
    }

    void rename_dialog_form()
    {
        RenameRun run(0, QStringLiteral("a"));
        QCOMPARE(run.dialog->windowTitle(), QStringLiteral("预设重命名"));
        QVERIFY(run.dialog->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(!(run.dialog->windowFlags() & Qt::WindowContextHelpButtonHint));
        QCOMPARE(run.button("pushButton")->text(), QStringLiteral("取消"));
        QCOMPARE(run.button("pushButton_2")->text(), QStringLiteral("确认"));
        // The edit takes at most 14 characters, whatever their weight.
        QCOMPARE(run.edit()->maxLength(), 14);
    }

    // A name weighs the bytes the device stores for it: Han characters
    // U+4E00-U+9FA5 and the double-byte punctuation 2, ASCII 1; above 14 it
    // is refused. A character the device's code page cannot carry as itself
    // is refused whatever the length. The dialog stays with the text as typed.
    void rename_weight_limit_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusal");
        const QString too_long = QStringLiteral("名称过长");
        const QString unencodable = QStringLiteral("名称含有设备无法保存的字符");
        QTest::newRow("7 Han") << cjk(7) << QString();
        // 8 Han characters weigh 16, which is over 14.
        QTest::newRow("8 Han") << cjk(8) << too_long;
        QTest::newRow("5 Han, 4 Latin") << cjk(5) + "abcd" << QString();
        // 5 Han and 5 Latin weigh 10 + 5 = 15.
        QTest::newRow("5 Han, 5 Latin") << cjk(5) + "abcde" << too_long;
        QTest::newRow("14 Latin") << QStringLiteral("abcdefghijklmn") << QString();
        QTest::newRow("7 CJK punctuation") << QString(7, QChar(0x3010)) << QString();
        QTest::newRow("8 CJK punctuation") << QString(8, QChar(0x3010)) << too_long;
        // 6 Han, one dash and one letter weigh 12 + 2 + 1 = 15, so the dash counts as double-byte.
        QTest::newRow("6 Han, a dash, a letter") << cjk(6) + QChar(0x2014) + "a" << too_long;
        QTest::newRow("U+9FA5 weighs 2") << QString(8, QChar(0x9FA5)) << too_long;
        QTest::newRow("Latin-1 letter") << QStringLiteral("caf\u00E9") << unencodable;
        QTest::newRow("U+9FA6, outside the Han range") << QStringLiteral("a\u9FA6") << unencodable;
        QTest::newRow("U+4DFF") << QString(1, QChar(0x4DFF)) << unencodable;
        QTest::newRow("ideographic space") << QStringLiteral("a\u3000b") << unencodable;
        QTest::newRow("emoji, a surrogate pair") << QStringLiteral("a\U0001F600") << unencodable;
        // When both rules fail, the unencodable refusal is the one shown.
        QTest::newRow("unencodable and too long") << cjk(8) + QChar(0x00E9) << unencodable;
        // An empty name is accepted.
        QTest::newRow("empty") << QString() << QString();
    }
    void rename_weight_limit()
    {
        QFETCH(QString, name);
        QFETCH(QString, refusal);
        RenameRun run(3, QStringLiteral("old"));
        QSignalSpy renames(run.dialog.data(), &PresetRenameDlg::si_rename);
        run.edit()->setText(name);
        ModalRobot robot;
        // ModalRobot captures any warning, so a refusal does not block the test in a modal loop.
        run.button("pushButton_2")->click();
        if (refusal.isEmpty()) {
            QVERIFY(robot.seen.isEmpty());
            QCOMPARE(renames.count(), 1);
            // The accepted rename carries the dialog's slot 3, the typed name and true, since it
            // differs from "old".
            QCOMPARE(renames.at(0), (QVariantList{3, name, true}));
            QTRY_VERIFY(run.dialog.isNull());
            // What passes the dialog fits the device.
            QVERIFY(PresetName::encode(name).size() <= PresetName::kMinEncodedSize);
        } else {
            QCOMPARE(robot.seen, QStringList{"WarnningDlg: " + refusal});
            QCOMPARE(renames.count(), 0);
            // A refused rename leaves the dialog open with the text as typed, so the user can
            // correct it.
            QVERIFY(run.dialog && run.dialog->isVisible());
            QCOMPARE(run.edit()->text(), name);
        }
    }

    void rename_takes_no_fifteenth_character()
    {
        RenameRun run(0, QString());
        run.edit()->setFocus();
        // Sixteen keys are typed; the edit stops after the fourteenth.
        QTest::keyClicks(run.edit(), QStringLiteral("abcdefghijklmnop"));
        QCOMPARE(run.edit()->text(), QStringLiteral("abcdefghijklmn"));
    }

    void rename_of_an_empty_initial_name_data()
    {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<bool>("renamed");
        QTest::newRow("empty kept") << QString() << false;
        QTest::newRow("name emptied") << QStringLiteral("x") << true;
    }
    void rename_of_an_empty_initial_name()
    {
        QFETCH(QString, initial);
        QFETCH(bool, renamed);
        RenameRun run(1, initial);
        QSignalSpy renames(run.dialog.data(), &PresetRenameDlg::si_rename);
        // The field is cleared in both rows; renamed is true only when the initial name was not
        // empty.
        run.edit()->clear();
        run.button("pushButton_2")->click();
        QCOMPARE(renames.count(), 1);
        QCOMPARE(renames.at(0).at(2).toBool(), renamed);
    }

    void rename_cancel_emits_nothing()
    {
        RenameRun run(1, QStringLiteral("x"));
        QSignalSpy renames(run.dialog.data(), &PresetRenameDlg::si_rename);
        run.edit()->setText(QStringLiteral("y"));
        run.button("pushButton")->click();
        // Cancel closes and deletes the dialog without a signal.
        QTRY_VERIFY(run.dialog.isNull());
        QCOMPARE(renames.count(), 0);
    }

    // The bytes the device stores for a name.
    void encoded_names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray zeros(14, '\0');
        // Short names are padded with zero bytes up to 14 bytes: "abc" plus 11 zeros.
        QTest::newRow("three Latin letters") << QStringLiteral("abc") << QByteArray("abc") + QByteArray(11, '\0');
        QTest::newRow("Han") << QStringLiteral("中文") << QByteArray::fromHex("D6D0CEC4") + QByteArray(10, '\0');
        QTest::newRow("punctuation set, double byte")
            << QStringLiteral("【夜】！") << QByteArray::fromHex("A1BED2B9A1BFA3A1") + QByteArray(6, '\0');
        // Names over 14 bytes are not truncated: 14 double-byte marks give all 28 bytes.
        QTest::newRow("14 punctuation, sent whole") << QString(14, QChar(0xFF0C)) << QByteArray::fromHex("A3AC").repeated(14);
        QTest::newRow("Latin-1 as itself") << QStringLiteral("\u00E9\u00B7") << QByteArray("\xE9\xB7") + QByteArray(12, '\0');
        // The characters above U+00FF in this row have no byte form and become single zero bytes:
        // the result is a, 0, 0, b, then 10 zeros of padding.
        QTest::newRow("outside, above U+00FF") << QStringLiteral("a\u0101\u3000b")
                                              << QByteArray("a\0\0b", 4) + QByteArray(10, '\0');
        // Exactly 14 bytes need no padding.
        QTest::newRow("14 Latin, no padding") << QStringLiteral("abcdefghijklmn") << QByteArray("abcdefghijklmn");
        QTest::newRow("empty") << QString() << zeros;
    }
    void encoded_names()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QCOMPARE(PresetName::encode(name).toHex(' '), bytes.toHex(' '));
        // The rename request is a two-byte prefix with the slot, 45 04 for slot 4, followed by the
        // same encoded bytes.
        QCOMPARE(PresetRequests::rename(4, name), QByteArray::fromHex("4504") + bytes);
    }

    // The worker decodes the device's names with the same code page.
    void encoded_names_decode_back()
    {
        const QString name = QStringLiteral("《客厅》“夜”");
        // Quotes and book-title marks survive encoding and decoding unchanged.
        QCOMPARE(DeviceReplies::decode_preset_name(PresetName::encode(name)), name);
    }

    void request_payloads()
    {
        // The second byte steps by one per slot: save goes from 0x11 for slot 0 to 0x16 for slot
        // 5, load from 0x00 to 0x05.
        QCOMPARE(PresetRequests::save(0), QByteArray::fromHex("5A11"));
        QCOMPARE(PresetRequests::save(5), QByteArray::fromHex("5A16"));
        QCOMPARE(PresetRequests::load(0), QByteArray::fromHex("5A00"));
        QCOMPARE(PresetRequests::load(5), QByteArray::fromHex("5A05"));
    }
};

// Builds the application that the pickers' widgets need, then runs the test object.
QTEST_MAIN(TestPresetPickers)
#include "tst_preset_pickers.moc"
