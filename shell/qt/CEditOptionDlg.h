#pragma once

#include <QDialog>

class CSpinButtonCtrl;
class QCheckBox;
class QLineEdit;
class QPushButton;

// The options dialog: the number of questions and the forms of the result. It edits and validates
// its four values and knows neither the test nor the option file.
class CEditOptionDlg : public QDialog {
    Q_OBJECT
public:
    explicit CEditOptionDlg(QWidget* parent = nullptr);

    // Runs the dialog modally: QDialog::Accepted (OK) or QDialog::Rejected.
    int DoModal();

    CSpinButtonCtrl* m_spinCount = nullptr;
    int m_nCount = 0;
    int m_bBrowser = 0;
    int m_bNotepad = 0;
    int m_bPrinter = 0;

    // The controls, for the tests that drive the dialog.
    QLineEdit* CountEdit() const { return m_pEditCount; }
    QCheckBox* NotepadBox() const { return m_pNotepad; }
    QCheckBox* BrowserBox() const { return m_pBrowser; }
    QCheckBox* PrinterBox() const { return m_pPrinter; }
    QPushButton* OkButton() const { return m_pOk; }
    QPushButton* CancelButton() const { return m_pCancel; }

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    enum class Exchange {
        ToControls,
        FromControls,
    };
    bool DoDataExchange(Exchange direction);
    void OnInitDialog();
    void OnClickedNotepad();
    void OnClickedBrowser();
    void OnClickedPrinter();
    void UpdateOkButton();
    void FocusCount();

    QLineEdit* m_pEditCount = nullptr;
    QCheckBox* m_pNotepad = nullptr;
    QCheckBox* m_pBrowser = nullptr;
    QCheckBox* m_pPrinter = nullptr;
    QPushButton* m_pOk = nullptr;
    QPushButton* m_pCancel = nullptr;
    bool m_bInitialised = false;
};
