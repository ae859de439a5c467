// The options dialog: validation, check boxes, the OK button's grey state, the spin arrows, and the
// options command that stores the values and writes the option file only on OK.
#include "ShellTestSupport.h"

#include "content/OptionFile.h"
#include "shell/qt/CEditOptionDlg.h"
#include "shell/qt/CSpinButtonCtrl.h"
#include "shell/qt/CZelvikDoc.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

// Both texts are compared exactly against the message the dialog shows.
const QString kNotInteger = QStringLiteral("整数を入力してください。");
const QString kOutOfRange = QStringLiteral("1 から 25 までの整数を入力してください。");

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // A missing file reads as empty, which is why the tests confirm a file is non-empty before
    // relying on it.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The option file as the game must write it: text mode turns LF into CR LF.
QByteArray ExpectedOptionFile(const COptions& options)
{
    // Each LF becomes CR LF, so "a\nb\n" becomes "a\r\nb\r\n".
    QByteArray text = QByteArray::fromStdString(OptionFileText(options));
    text.replace("\n", "\r\n");
    return text;
}

} // namespace

class TestOptions : public QObject {
    Q_OBJECT
private slots:
    void countValidation_data();
    void countValidation();
    void flagsShownAndReturned_data();
    void flagsShownAndReturned();
    void okGreysWhenAllResultFormsCleared();
    void okEnabledAtOpenWithAllFlagsCleared();
    void spinSteps_data();
    void spinSteps();
    void spinArrowsWriteTheField();
    void tabOrderFollowsTheForm();
    void discardingLeavesOptionsAndFileUntouched_data();
    void discardingLeavesOptionsAndFileUntouched();
    void okWithUnchangedValuesWritesTheFile();
    void okStoresChangedValues();
};

void TestOptions::countValidation_data()
{
    QTest::addColumn<QString>("text");
    // The count column matters only for accepted rows; the 0 in rejected rows is never read.
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::addColumn<int>("count");

    QTest::newRow("zero is below the range") << "0" << kOutOfRange << 0;
    QTest::newRow("26 is above the range") << "26" << kOutOfRange << 0;
    QTest::newRow("negative") << "-3" << kOutOfRange << 0;
    // The value is beyond the int range, yet it must give the range message, not the integer
    // message.
    QTest::newRow("huge number saturates, still out of range") << "99999999999" << kOutOfRange << 0;
    QTest::newRow("empty field") << "" << kNotInteger << 0;
    QTest::newRow("letters only") << "abc" << kNotInteger << 0;
    QTest::newRow("blank only") << "   " << kNotInteger << 0;
    QTest::newRow("sign without digits") << "+" << kNotInteger << 0;
    // A full-width seven is not an ASCII digit, so the field counts as having no integer.
    QTest::newRow("full-width digit is no digit") << "７" << kNotInteger << 0;
    // Leading blanks are skipped and reading stops at the first non-digit: "12問" gives 12 and " 7"
    // gives 7.
    QTest::newRow("leading blank") << " 7" << QString() << 7;
    QTest::newRow("trailing letters ignored") << "7abc" << QString() << 7;
    QTest::newRow("trailing kanji ignored") << "12問" << QString() << 12;
    QTest::newRow("plus sign") << "+5" << QString() << 5;
    QTest::newRow("lower end") << "1" << QString() << 1;
    QTest::newRow("upper end") << "25" << QString() << 25;
}

void TestOptions::countValidation()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(int, count);

    CRecordingServices services;
    CEditOptionDlg dialog;
    dialog.m_nCount = 10;
    dialog.m_bNotepad = 1;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.CountEdit()->setText(text);
    // Clicking OK runs the validation; only accepted text closes the dialog and writes m_nCount.
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);

    if (message.isEmpty()) {
        QVERIFY(services.messages.shown.empty());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.m_nCount, count);
        return;
    }
    QCOMPARE(services.messages.shown.size(), size_t(1));
    QCOMPARE(services.messages.shown[0].text, message);
    QVERIFY(services.messages.shown[0].icon == MessageIcon::Exclamation);
    // The dialog stays open with the field focused and all of its text selected.
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.focusWidget(), dialog.CountEdit());
    // The whole rejected text is selected and left unchanged, so typing replaces it.
    QCOMPARE(dialog.CountEdit()->selectedText(), text);
    QCOMPARE(dialog.CountEdit()->text(), text);
}

void TestOptions::flagsShownAndReturned_data()
{
    QTest::addColumn<int>("flag");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<int>("returned");

    // Only 1 and 2 show as checked, and both come back as 1; 3 and -1 show unchecked and come back
    // as 0.
    QTest::newRow("0 unchecked") << 0 << false << 0;
    QTest::newRow("1 checked") << 1 << true << 1;
    QTest::newRow("2 shows checked, returns 1") << 2 << true << 1;
    QTest::newRow("3 counts as 0") << 3 << false << 0;
    QTest::newRow("-1 counts as 0") << -1 << false << 0;
}

void TestOptions::flagsShownAndReturned()
{
    QFETCH(int, flag);
    QFETCH(bool, checked);
    QFETCH(int, returned);

    CRecordingServices services;
    // Each box in turn carries the flag under test; the others are fixed so OK stays possible.
    for (int box = 0; box < 3; ++box) {
        CEditOptionDlg dialog;
        dialog.m_nCount = 4;
        dialog.m_bNotepad = box == 0 ? flag : 1;
        dialog.m_bBrowser = box == 1 ? flag : 0;
        dialog.m_bPrinter = box == 2 ? flag : 1;
        dialog.show();
        QCheckBox* boxes[] = { dialog.NotepadBox(), dialog.BrowserBox(), dialog.PrinterBox() };
        QCOMPARE(boxes[box]->isChecked(), checked);
        QCOMPARE(dialog.CountEdit()->text(), QStringLiteral("4"));
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The values are indexed in the same order as boxes, so values[box] is the flag under
        // test.
        const int values[] = { dialog.m_bNotepad, dialog.m_bBrowser, dialog.m_bPrinter };
        QCOMPARE(values[box], returned);
        QCOMPARE(dialog.m_nCount, 4);
    }
    QVERIFY(services.messages.shown.empty());
}

void TestOptions::okGreysWhenAllResultFormsCleared()
{
    CRecordingServices services;
    CEditOptionDlg dialog;
    dialog.m_nCount = 10;
    dialog.m_bNotepad = 1;
    dialog.m_bPrinter = 1;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.OkButton()->isEnabled());

    // Browser starts at 0. Clearing Notepad leaves Printer checked and OK enabled; clearing
    // Printer as well leaves no box checked and greys OK.
    QTest::mouseClick(dialog.NotepadBox(), Qt::LeftButton);
    QVERIFY(dialog.OkButton()->isEnabled());
    QTest::mouseClick(dialog.PrinterBox(), Qt::LeftButton);
    QVERIFY(!dialog.OkButton()->isEnabled());

    // Neither Enter nor a click confirms while OK is grey.
    dialog.CountEdit()->setFocus();
    QTest::keyClick(dialog.CountEdit(), Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    // accept is called directly through the meta-object, so the refusal has to live in accept
    // itself, not only in the button's enabled state.
    QMetaObject::invokeMethod(&dialog, "accept");
    QVERIFY(dialog.isVisible());

    // Checking Browser makes one box checked again; Return then confirms with 0, 1 and 0.
    QTest::mouseClick(dialog.BrowserBox(), Qt::LeftButton);
    QVERIFY(dialog.OkButton()->isEnabled());
    QTest::keyClick(dialog.CountEdit(), Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.m_bNotepad, 0);
    QCOMPARE(dialog.m_bBrowser, 1);
    QCOMPARE(dialog.m_bPrinter, 0);
}

void TestOptions::okEnabledAtOpenWithAllFlagsCleared()
{
    CRecordingServices services;
    CEditOptionDlg dialog;
    dialog.m_nCount = 3;
    dialog.show();
    // All three flags start at 0 here, yet OK is enabled at open: the grey state follows the
    // player clearing boxes, not the starting values.
    QVERIFY(dialog.OkButton()->isEnabled());
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // A sum of zero shows that all three flags came back as 0.
    QCOMPARE(dialog.m_bNotepad + dialog.m_bBrowser + dialog.m_bPrinter, 0);
}

void TestOptions::spinSteps_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("result");

    QTest::newRow("up counts up") << "7" << +1 << 8;
    QTest::newRow("down counts down") << "7" << -1 << 6;
    QTest::newRow("up stops at 25") << "25" << +1 << 25;
    QTest::newRow("down stops at 1") << "1" << -1 << 1;
    QTest::newRow("up from 24") << "24" << +1 << 25;
    QTest::newRow("trailing text read as its number") << "7abc" << +1 << 8;
    QTest::newRow("empty field starts at 1 going up") << "" << +1 << 1;
    QTest::newRow("empty field starts at 1 going down") << "" << -1 << 1;
    QTest::newRow("letters start at 1") << "abc" << +1 << 1;
    QTest::newRow("below range starts at 1") << "0" << +1 << 1;
    // An out-of-range value is replaced by the nearest end and is not stepped: "30" going down
    // gives 25, not 29.
    QTest::newRow("above range starts at 25") << "30" << -1 << 25;
    QTest::newRow("above range going up stays at 25") << "99" << +1 << 25;
}

void TestOptions::spinSteps()
{
    QFETCH(QString, text);
    QFETCH(int, delta);
    QFETCH(int, result);
    // The step function is checked with the dialog's bounds, 1 and 25.
    QCOMPARE(CSpinButtonCtrl::StepFrom(text, delta, 1, 25), result);
}

void TestOptions::spinArrowsWriteTheField()
{
    CRecordingServices services;
    CEditOptionDlg dialog;
    dialog.m_nCount = 24;
    dialog.m_bNotepad = 1;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QToolButton* up = dialog.m_spinCount->UpButton();
    QToolButton* down = dialog.m_spinCount->DownButton();
    // The arrows sit inside the field's right edge.
    QVERIFY(dialog.CountEdit()->rect().contains(dialog.m_spinCount->geometry()));

    // From 24: up gives 25, a second up stays at 25, and down returns to 24.
    QTest::mouseClick(up, Qt::LeftButton);
    QCOMPARE(dialog.CountEdit()->text(), QStringLiteral("25"));
    QTest::mouseClick(up, Qt::LeftButton);
    QCOMPARE(dialog.CountEdit()->text(), QStringLiteral("25"));
    QTest::mouseClick(down, Qt::LeftButton);
    QCOMPARE(dialog.CountEdit()->text(), QStringLiteral("24"));
    dialog.CountEdit()->clear();
    // On an empty field the down arrow writes 1, matching the empty-field rows of spinSteps.
    QTest::mouseClick(down, Qt::LeftButton);
    QCOMPARE(dialog.CountEdit()->text(), QStringLiteral("1"));
}

void TestOptions::tabOrderFollowsTheForm()
{
    CEditOptionDlg dialog;
    dialog.m_nCount = 10;
    dialog.show();
    // The focus is read only after the dialog is active, since an inactive window reports no focus
    // widget.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(QApplication::focusWidget(), dialog.CountEdit());
    // Six Tab presses visit each control once and wrap from Cancel back to the count field.
    const QWidget* expected[] = { dialog.NotepadBox(), dialog.BrowserBox(), dialog.PrinterBox(),
        dialog.OkButton(), dialog.CancelButton(), dialog.CountEdit() };
    for (const QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

void TestOptions::discardingLeavesOptionsAndFileUntouched_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel button") << "cancel";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("close box") << "close";
}

void TestOptions::discardingLeavesOptionsAndFileUntouched()
{
    QFETCH(QString, how);
    CGameFolder folder;
    CRecordingServices services;
    // The later checks read these values back as count 5, text shown, HTML shown and no printing.
    const COptions before { 5, 1, 1, 0 };
    QVERIFY(WriteOptionFile(before));
    const QString path = QString::fromStdString(OptionFilePath());
    const QByteArray bytes = ReadAll(path);
    QVERIFY(!bytes.isEmpty());
    // The modification time is kept as well as the bytes, so even a rewrite with identical content
    // is caught.
    const QDateTime written = QFileInfo(path).lastModified();

    CZelvikDoc document;
    // Reading 5 shows the document took its options from the file when it was constructed.
    QCOMPARE(document.m_questionView.GetQuestionCount(), 5);
    CModalDriver driver("CEditOptionDlg", [&](QWidget* widget) {
        auto* dialog = static_cast<CEditOptionDlg*>(widget);
        // Every way of discarding follows these same edits, so any leak of them into the options
        // would show.
        dialog->CountEdit()->setText(QStringLiteral("20"));
        QTest::mouseClick(dialog->BrowserBox(), Qt::LeftButton);
        QTest::mouseClick(dialog->PrinterBox(), Qt::LeftButton);
        if (how == "cancel")
            QTest::mouseClick(dialog->CancelButton(), Qt::LeftButton);
        else if (how == "escape")
            QTest::keyClick(dialog->CountEdit(), Qt::Key_Escape);
        else
            dialog->close();
    });
    // The driver makes the edits and dismisses the dialog while OnEditOptions has it open.
    document.OnEditOptions();
    QVERIFY(driver.Fired());

    QCOMPARE(document.m_questionView.GetQuestionCount(), 5);
    QCOMPARE(document.m_questionView.GetShowText(), 1);
    QCOMPARE(document.m_questionView.GetShowHtml(), 1);
    QCOMPARE(document.m_questionView.GetPrint(), 0);
    QCOMPARE(ReadAll(path), bytes);
    QCOMPARE(QFileInfo(path).lastModified(), written);
    QVERIFY(services.messages.shown.empty());
}

void TestOptions::okWithUnchangedValuesWritesTheFile()
{
    CGameFolder folder;
    CRecordingServices services;
    const QString path = QString::fromStdString(OptionFilePath());
    // With no option file present, the document starts from the defaults checked inside the
    // callback.
    QVERIFY(!QFile::exists(path));

    CZelvikDoc document;
    CModalDriver driver("CEditOptionDlg", [&](QWidget* widget) {
        auto* dialog = static_cast<CEditOptionDlg*>(widget);
        // The dialog opens with the test object's options: the defaults.
        QCOMPARE(dialog->CountEdit()->text(), QStringLiteral("10"));
        QVERIFY(dialog->NotepadBox()->isChecked());
        QVERIFY(!dialog->BrowserBox()->isChecked());
        QVERIFY(!dialog->PrinterBox()->isChecked());
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    });
    document.OnEditOptions();
    QVERIFY(driver.Fired());

    // OK writes the file even when nothing changed: the defaults {10, 1, 0, 0} in CR LF form.
    QCOMPARE(ReadAll(path), ExpectedOptionFile(COptions { 10, 1, 0, 0 }));
    QVERIFY(services.messages.shown.empty());
}

void TestOptions::okStoresChangedValues()
{
    CGameFolder folder;
    CRecordingServices services;
    CZelvikDoc document;
    CModalDriver driver("CEditOptionDlg", [&](QWidget* widget) {
        auto* dialog = static_cast<CEditOptionDlg*>(widget);
        dialog->CountEdit()->setText(QStringLiteral("3"));
        // Clicking all three boxes flips the defaults 1, 0, 0 to 0, 1, 1; Return in the count
        // field then confirms as OK.
        QTest::mouseClick(dialog->NotepadBox(), Qt::LeftButton);
        QTest::mouseClick(dialog->BrowserBox(), Qt::LeftButton);
        QTest::mouseClick(dialog->PrinterBox(), Qt::LeftButton);
        QTest::keyClick(dialog->CountEdit(), Qt::Key_Return);
    });
    document.OnEditOptions();
    QVERIFY(driver.Fired());

    QCOMPARE(document.m_questionView.GetQuestionCount(), 3);
    QCOMPARE(document.m_questionView.GetShowText(), 0);
    QCOMPARE(document.m_questionView.GetShowHtml(), 1);
    QCOMPARE(document.m_questionView.GetPrint(), 1);
    // The same values reach both the document's options and the file.
    QCOMPARE(ReadAll(QString::fromStdString(OptionFilePath())), ExpectedOptionFile(COptions { 3, 0, 1, 1 }));
}

QTEST_MAIN(TestOptions)
#include "tst_options.moc"
