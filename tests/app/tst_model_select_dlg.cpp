/*
 * Tests the model selection dialog. It checks the title language read from info.txt in the current
 * directory, the three centred model entries, and that OK stores the chosen index in the global
 * model_index and logs it. Closing must leave model_index as it was, and the dialog size must
 * follow the screen width. init gives each test a fresh temporary directory as the current
 * directory and a 1920 x 1080 screen override; cleanup restores both.
 */
#include "DeviceGlobals.h"
#include "ModelSelectDlg.h"
#include "ScreenMetrics.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// Marker values, not file contents: no settings file, or a directory in its place.
const QByteArray kMissing("<missing>");
const QByteArray kDirectory("<directory>");

// Messages caught by collect_log while it is the installed handler.
QStringList logged;

void collect_log(QtMsgType, const QMessageLogContext&, const QString& text)
{
    logged << text;
}

// Entries are key::value pairs separated by ";\r\n"; only the language value varies, and keys are
// spelled as the dialog reads them.
QByteArray settings_with_language(const QByteArray& language)
{
    return "otaFileName::C:/;\r\nload_loacl_sceneFileName::C:/;\r\nload_whole_sceneFileName::C:/;\r\n"
           "save_loacl_sceneFileName::C:/;\r\nsave_whole_sceneFileName::C:/;\r\nlanguage::"
           + language + ";\r\nLinkType::1";
}

} // namespace

class TestModelSelectDlg : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void title_follows_settings_language_data();
    void title_follows_settings_language();
    void ok_sets_the_model_data();
    void ok_sets_the_model();
    void closing_leaves_the_model();
    void sized_by_screen_width_data();
    void sized_by_screen_width();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString previous_dir_;
};

void TestModelSelectDlg::init()
{
    // Replacing the pointer deletes the previous directory, so every test function and data row
    // starts empty.
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    previous_dir_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir_->path()));
    ScreenMetrics::set_override(QSize(1920, 1080));
}

void TestModelSelectDlg::cleanup()
{
    QDir::setCurrent(previous_dir_);
    ScreenMetrics::clear_override();
}

void TestModelSelectDlg::title_follows_settings_language_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("centred");

    QTest::newRow("no settings file") << kMissing << QStringLiteral("型号选择") << true;
    QTest::newRow("empty file") << QByteArray() << QStringLiteral("型号选择") << true;
    QTest::newRow("Simplified Chinese") << settings_with_language("0") << QStringLiteral("型号选择") << true;
    QTest::newRow("English") << settings_with_language("1") << QStringLiteral("Model selection") << true;
    QTest::newRow("Traditional Chinese") << settings_with_language("2") << QStringLiteral("型號選擇") << true;
    QTest::newRow("unknown language 7") << settings_with_language("7") << QStringLiteral("型号选择") << true;
    // Unknown or non-numeric languages fall back to the Simplified Chinese title.
    QTest::newRow("not a number") << settings_with_language("en") << QStringLiteral("型号选择") << true;
    // When info.txt is a directory the title stays the object name and the combo box is not made
    // editable.
    QTest::newRow("unreadable") << kDirectory << QStringLiteral("ModelSelectDlg") << false;
}

void TestModelSelectDlg::title_follows_settings_language()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, title);
    QFETCH(bool, centred);

    if (content == kDirectory) {
        QVERIFY(QDir().mkdir(QStringLiteral("info.txt")));
    } else if (content != kMissing) {
        QFile file(QStringLiteral("info.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    ModelSelectDlg dialog;
    QCOMPARE(dialog.windowTitle(), title);
    auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("comboBox"));
    QVERIFY(combo);
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->itemText(0), QStringLiteral("D-PL410"));
    QCOMPARE(combo->itemText(2), QStringLiteral("D-PL416"));
    // The combo box is made editable only to centre its text through a read-only line edit.
    QCOMPARE(combo->isEditable(), centred);
    if (centred) {
        QCOMPARE(combo->lineEdit()->alignment(), Qt::Alignment(Qt::AlignCenter));
        QVERIFY(combo->lineEdit()->isReadOnly());
        for (int i = 0; i < combo->count(); ++i)
            QCOMPARE(combo->itemData(i, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    }
    // The dialog only reads the settings file; it never creates one.
    QCOMPARE(QFile::exists(QStringLiteral("info.txt")), content != kMissing);
}

void TestModelSelectDlg::ok_sets_the_model_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("D-PL410 untouched") << -1;
    QTest::newRow("D-PL412") << 1;
    QTest::newRow("D-PL416") << 2;
}

void TestModelSelectDlg::ok_sets_the_model()
{
    QFETCH(int, index);
    // A value no entry maps to, so any assignment by the dialog is visible.
    model_index = 7;
    ModelSelectDlg dialog;
    auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("comboBox"));
    if (index >= 0)
        combo->setCurrentIndex(index);
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("pushButton"));
    QVERIFY(ok);
    QCOMPARE(ok->text(), QStringLiteral("OK"));

    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collect_log);
    // Zero delay, so the click happens once exec() runs its event loop.
    QTimer::singleShot(0, ok, &QPushButton::click);
    const int result = dialog.exec();
    qInstallMessageHandler(previous);

    // A row left untouched keeps the first entry, index 0.
    const int expected = index < 0 ? 0 : index;
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(model_index.load(), expected);
    // Accepting logs exactly one message naming the new index.
    QCOMPARE(logged, QStringList{QStringLiteral("dev_model_type: %1").arg(expected)});
}

void TestModelSelectDlg::closing_leaves_the_model()
{
    model_index = 2;
    ModelSelectDlg dialog;
    dialog.findChild<QComboBox*>(QStringLiteral("comboBox"))->setCurrentIndex(0);
    // Closing rejects the dialog, so the combo box's change is not stored.
    QTimer::singleShot(0, &dialog, &QDialog::close);
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QCOMPARE(model_index.load(), 2);
}

void TestModelSelectDlg::sized_by_screen_width_data()
{
    QTest::addColumn<int>("screen_width");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("list_font");
    // Sizes scale with width / 1920, fractions dropped: at 1280, 400 * 2/3 gives 266, 200 * 2/3
    // gives 133 and font 13 * 2/3 gives 8.
    QTest::newRow("1920") << 1920 << QSize(400, 200) << 13;
    QTest::newRow("1280") << 1280 << QSize(266, 133) << 8;
    QTest::newRow("2560") << 2560 << QSize(533, 266) << 17;
}

void TestModelSelectDlg::sized_by_screen_width()
{
    QFETCH(int, screen_width);
    QFETCH(QSize, size);
    QFETCH(int, list_font);
    // The height is kept at 9/16 of the width; the rows differ only in width.
    ScreenMetrics::set_override(QSize(screen_width, screen_width * 9 / 16));

    ModelSelectDlg dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.size(), size);
    // Equal minimum, maximum and actual size fix the window size.
    QCOMPARE(dialog.minimumSize(), size); // the border cannot resize it
    QCOMPARE(dialog.maximumSize(), size);
    const QAbstractItemView* view = dialog.findChild<QComboBox*>(QStringLiteral("comboBox"))->view();
    QVERIFY(view->styleSheet().startsWith(QStringLiteral("QListView{font-size:%1px;}").arg(list_font)));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
    QVERIFY(dialog.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(dialog.windowFlags() & Qt::WindowCloseButtonHint);
}

QTEST_MAIN(TestModelSelectDlg)
#include "tst_model_select_dlg.moc"
