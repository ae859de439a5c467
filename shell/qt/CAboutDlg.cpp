#include "shell/qt/CAboutDlg.h"

#include "app/SupportSite.h"
#include "content/Globals.h"
#include "platform/Sjis.h"
#include "shell/qt/AppIcon.h"
#include "shell/qt/DialogUnits.h"
#include "shell/qt/ShellText.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <qdrawutil.h>

CAboutDlg::CAboutDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    // No caption bar shows it, but screen readers name the box by it.
    setWindowTitle(QStringLiteral("カナリエのバージョン情報"));
    setFont(DialogFont());
    const CDialogUnits du(font());
    setFixedSize(du.X(235), du.Y(89));

    // Created in tab order.
    m_pSupportSite = new QPushButton(PlainButtonText(QtFromSjis(g_strSupportSite)), this);
    du.Place(m_pSupportSite, 42, 59, 129, 15);
    m_pSupportSite->setDefault(true);
    m_pOk = new QPushButton(QStringLiteral("OK"), this);
    du.Place(m_pOk, 178, 59, 50, 15);
    setTabOrder(m_pSupportSite, m_pOk);

    auto* icon = new QLabel(this);
    icon->setPixmap(AppIconPixmap());
    icon->setAccessibleName(QStringLiteral("カナリエのアイコン"));
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    du.Place(icon, 13, 12, 20, 20);
    icon->resize(icon->sizeHint().expandedTo(icon->size()));
    auto* product = new QLabel(QStringLiteral("カナリエ"), this);
    product->setTextFormat(Qt::PlainText);
    du.Place(product, 42, 12, 55, 16);
    auto* notice = new QLabel(QStringLiteral("Copyright (C) ") + QtFromSjis(g_strMakerName), this);
    du.Place(notice, 42, 28, 99, 8);
    auto* version = new QLabel(QStringLiteral("Version 1.50"), this);
    du.Place(version, 103, 12, 41, 10);
    auto* site = new QLabel(QStringLiteral("サポートサイト"), this);
    du.Place(site, 42, 47, 69, 10);
    for (QLabel* label : { product, notice, version, site })
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    connect(m_pSupportSite, &QPushButton::clicked, this, &CAboutDlg::OnSupportSite);
    connect(m_pOk, &QPushButton::clicked, this, &QDialog::accept);
}

int CAboutDlg::DoModal()
{
    return exec();
}

void CAboutDlg::showEvent(QShowEvent* event)
{
    // Centred over the main window; the box cannot be moved afterwards, having no caption.
    if (QWidget* owner = parentWidget()) {
        const QRect frame = owner->window()->frameGeometry();
        move(frame.center() - QPoint(width() / 2, height() / 2));
    }
    QDialog::showEvent(event);
    m_pSupportSite->setFocus();
}

void CAboutDlg::paintEvent(QPaintEvent*)
{
    // Without a caption bar the box draws its own raised edge so it stands out from the game.
    QPainter painter(this);
    qDrawWinPanel(&painter, rect(), palette(), false);
}

void CAboutDlg::OnSupportSite()
{
    OpenSupportSite(g_strSupportSite);
}
