/*
 * Shows the question count and the three result forms, and copies them back only on a valid OK.
 * Callers set the public values between construction and DoModal. The first show copies them into
 * the controls. Each box click updates its flag at once and re-evaluates whether OK is enabled.
 * accept reads the count field back through ExchangeCountField and keeps the dialog open, with the
 * field selected, when it fails.
 */
#include "shell/qt/CEditOptionDlg.h"

#include "app/OptionsExchange.h"
#include "content/OptionFile.h"
#include "shell/qt/CSpinButtonCtrl.h"
#include "shell/qt/DialogUnits.h"
#include "shell/qt/ShellText.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

void FlagToBox(int& flag, QCheckBox* box)
{
    // Only reads the flag; the box shows whatever FlagShowsChecked makes of it.
    box->setChecked(FlagShowsChecked(flag));
}

int FlagFromBox(const QCheckBox* box)
{
    return FlagFromChecked(box->isChecked());
}

} // namespace

CEditOptionDlg::CEditOptionDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("カナリエの設定"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint);
    setFont(DialogFont());
    const CDialogUnits du(font());
    // Sizes are in dialog units, so the layout scales with the dialog font.
    setFixedSize(du.X(211), du.Y(143));

    // Created in tab order.
    auto* label = new QLabel(QStringLiteral("出題する問題数 ( 1 - 25 )"), this);
    du.Place(label, 14, 15, 80, 8);
    // Widened to its natural text width so a wider font does not clip the label.
    label->setMinimumWidth(label->sizeHint().width());
    m_pEditCount = new QLineEdit(this);
    du.Place(m_pEditCount, 151, 12, 35, 14);
    // The label names the field for screen readers.
    label->setBuddy(m_pEditCount);
    m_spinCount = new CSpinButtonCtrl(this);
    // The spin control steps the number held in the edit field.
    m_spinCount->SetBuddy(m_pEditCount);
    auto* unit = new QLabel(QStringLiteral("問"), this);
    du.Place(unit, 189, 15, 8, 8);
    unit->setMinimumWidth(unit->sizeHint().width());
    auto* group = new QGroupBox(QStringLiteral("心理テストの結果の表示方法"), this);
    du.Place(group, 14, 39, 183, 74);
    m_pNotepad = new QCheckBox(QStringLiteral("メモ帳に表示 ( テキスト形式 )"), this);
    du.Place(m_pNotepad, 28, 57, 99, 12);
    m_pBrowser = new QCheckBox(QStringLiteral("ブラウザに表示 ( HTML形式 )"), this);
    du.Place(m_pBrowser, 28, 73, 117, 10);
    m_pPrinter = new QCheckBox(QStringLiteral("印刷 ( B5用紙 )"), this);
    du.Place(m_pPrinter, 28, 86, 82, 16);
    m_pOk = new QPushButton(QStringLiteral("OK"), this);
    du.Place(m_pOk, 103, 125, 50, 14);
    m_pOk->setDefault(true);
    m_pCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    du.Place(m_pCancel, 158, 125, 50, 14);
    for (QCheckBox* box : { m_pNotepad, m_pBrowser, m_pPrinter })
        box->setMinimumSize(box->sizeHint().width(), 0);

    // Tab order follows creation: count, the three boxes, OK, Cancel.
    setTabOrder(m_pEditCount, m_pNotepad);
    setTabOrder(m_pNotepad, m_pBrowser);
    setTabOrder(m_pBrowser, m_pPrinter);
    setTabOrder(m_pPrinter, m_pOk);
    setTabOrder(m_pOk, m_pCancel);

    connect(m_pNotepad, &QCheckBox::clicked, this, &CEditOptionDlg::OnClickedNotepad);
    connect(m_pBrowser, &QCheckBox::clicked, this, &CEditOptionDlg::OnClickedBrowser);
    connect(m_pPrinter, &QCheckBox::clicked, this, &CEditOptionDlg::OnClickedPrinter);
    connect(m_pOk, &QPushButton::clicked, this, &CEditOptionDlg::accept);
    connect(m_pCancel, &QPushButton::clicked, this, &CEditOptionDlg::reject);
}

int CEditOptionDlg::DoModal()
{
    return exec();
}

void CEditOptionDlg::showEvent(QShowEvent* event)
{
    // Runs once, at the first show, because the public values are filled in after construction.
    if (!m_bInitialised) {
        m_bInitialised = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void CEditOptionDlg::OnInitDialog()
{
    DoDataExchange(Exchange::ToControls);
    // The range is set after the text is in place, from the shared question-count limits.
    m_spinCount->SetRange(kMinQuestionCount, kMaxQuestionCount);
    m_pEditCount->setFocus();
    m_pEditCount->selectAll();
}

bool CEditOptionDlg::DoDataExchange(Exchange direction)
{
    if (direction == Exchange::ToControls) {
        m_pEditCount->setText(QString::number(m_nCount));
        FlagToBox(m_bBrowser, m_pBrowser);
        FlagToBox(m_bNotepad, m_pNotepad);
        FlagToBox(m_bPrinter, m_pPrinter);
        return true;
    }
    // On a bad count the flags stay as they were and the field is selected for retyping.
    if (!ExchangeCountField(SjisFromQt(m_pEditCount->text()), m_nCount)) {
        FocusCount();
        return false;
    }
    m_bBrowser = FlagFromBox(m_pBrowser);
    m_bNotepad = FlagFromBox(m_pNotepad);
    m_bPrinter = FlagFromBox(m_pPrinter);
    return true;
}

void CEditOptionDlg::FocusCount()
{
    m_pEditCount->setFocus();
    m_pEditCount->selectAll();
}

void CEditOptionDlg::accept()
{
    // A disabled OK confirms nothing, whichever way it is reached.
    if (!m_pOk->isEnabled())
        return;
    // The dialog closes only when every value was read back.
    if (DoDataExchange(Exchange::FromControls))
        QDialog::accept();
}

void CEditOptionDlg::OnClickedNotepad()
{
    // Kept current on each click so UpdateOkButton judges the boxes as they stand now.
    m_bNotepad = FlagFromBox(m_pNotepad);
    UpdateOkButton();
}

void CEditOptionDlg::OnClickedBrowser()
{
    m_bBrowser = FlagFromBox(m_pBrowser);
    UpdateOkButton();
}

void CEditOptionDlg::OnClickedPrinter()
{
    m_bPrinter = FlagFromBox(m_pPrinter);
    UpdateOkButton();
}

void CEditOptionDlg::UpdateOkButton()
{
    // Whether the combination may be confirmed is decided by CanConfirmOptions, not here.
    m_pOk->setEnabled(CanConfirmOptions(m_bNotepad, m_bBrowser, m_bPrinter));
}
