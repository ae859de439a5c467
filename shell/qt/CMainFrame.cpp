/*
 * Holds the view as its central widget and a menu bar whose actions forward to the document.
 * Command enabling is pulled from the document whenever a menu opens, and once at construction,
 * rather than pushed on each change. About is re-emitted as a signal for the app to handle. The
 * window has a fixed size, taken from the view plus the menu bar. It is centred on the primary
 * screen the first time it shows.
 */
#include "shell/qt/CMainFrame.h"

#include "shell/qt/AppIcon.h"
#include "shell/qt/CZelvikDoc.h"
#include "shell/qt/CZelvikView.h"
#include "shell/qt/ShellText.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <utility>

CMainFrame::CMainFrame(CZelvikDoc* document, QWidget* parent)
    : QMainWindow(parent)
    , m_pDocument(document)
{
    // A caption, a system menu, minimise and close; no maximise, no resizing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(AppTitle());
    const QPixmap icon = AppIconPixmap();
    // A missing icon resource leaves the platform's default icon.
    if (!icon.isNull())
        setWindowIcon(QIcon(icon));

    m_pView = new CZelvikView(document, this);
    setCentralWidget(m_pView);
    CreateMenus();
    // Dialogs the document opens are parented to this window.
    m_pDocument->SetDialogOwner(this);
    // Sets the initial enabled state before any menu has been opened.
    UpdateCommands();

    // The client area is the view's; the frame adds only the menu bar.
    setFixedSize(m_pView->width(), m_pView->height() + menuBar()->sizeHint().height());
    // Keyboard input goes to the canvas from the start.
    m_pView->setFocus();
}

void CMainFrame::CreateMenus()
{
    QMenuBar* bar = menuBar();
    QMenu* file = bar->addMenu(QStringLiteral("ファイル(&F)"));
    m_pReturnTitle = file->addAction(QStringLiteral("タイトルに戻る(&T)"));
    file->addSeparator();
    m_pExit = file->addAction(QStringLiteral("アプリケーションの終了(&X)"));

    QMenu* edit = bar->addMenu(QStringLiteral("編集(&E)"));
    m_pEditOptions = edit->addAction(QStringLiteral("オプション(&O)..."));

    QMenu* redo = bar->addMenu(QStringLiteral("やり直し(&R)"));
    m_pBackQuestion = redo->addAction(QStringLiteral("一つ前の質問に戻る(&B)"));
    redo->addSeparator();
    m_pRestartSame = redo->addAction(QStringLiteral("同じ質問で最初からやり直す(&S)"));
    m_pRestartOther = redo->addAction(QStringLiteral("別の質問で最初からやり直す(&O)"));

    QMenu* help = bar->addMenu(QStringLiteral("ヘルプ(&H)"));
    m_pAbout = help->addAction(QStringLiteral("カナリエのバージョン情報(&A)..."));

    // Each menu refreshes enabling as it opens, so the items follow the document's state without
    // any notification.
    for (QMenu* menu : { file, edit, redo, help })
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommands);

    connect(m_pReturnTitle, &QAction::triggered, this, [this] { m_pDocument->OnReturnToTitle(); });
    // Closing the window is what ends the event loop.
    connect(m_pExit, &QAction::triggered, this, &QWidget::close);
    connect(m_pEditOptions, &QAction::triggered, this, [this] { m_pDocument->OnEditOptions(); });
    connect(m_pBackQuestion, &QAction::triggered, this, [this] { m_pDocument->OnBackOneQuestion(); });
    connect(m_pRestartSame, &QAction::triggered, this, [this] { m_pDocument->OnRestartSameQuestions(); });
    connect(m_pRestartOther, &QAction::triggered, this, [this] { m_pDocument->OnRestartOtherQuestions(); });
    // Forwarded as a signal; CZelvikApp opens the About box.
    connect(m_pAbout, &QAction::triggered, this, &CMainFrame::AboutRequested);
}

void CMainFrame::UpdateCommands()
{
    // Exit and About are not listed, so they are never disabled here.
    const std::pair<QAction*, ECommand> commands[] = {
        { m_pReturnTitle, ECommand::ReturnToTitle },
        { m_pBackQuestion, ECommand::BackOneQuestion },
        { m_pRestartSame, ECommand::RestartSameQuestions },
        { m_pRestartOther, ECommand::RestartOtherQuestions },
        { m_pEditOptions, ECommand::EditOptions },
    };
    for (const auto& [action, command] : commands)
        action->setEnabled(m_pDocument->IsEnabled(command));
}

void CMainFrame::showEvent(QShowEvent* event)
{
    // Only the first show centres the window, so a later show (such as BringToFront) keeps where
    // the user moved it.
    if (!m_bPlaced) {
        m_bPlaced = true;
        CentreOnPrimaryScreen();
    }
    QMainWindow::showEvent(event);
}

void CMainFrame::CentreOnPrimaryScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen the window stays wherever the system put it.
    if (!screen)
        return;
    // Whole screen geometry: on 1920×1080 a 640-wide window gets x = (1920 − 640) / 2 = 640.
    const QRect area = screen->geometry();
    // The frame's decorations are not known before the window manager has framed the window; the
    // window itself is centred, which is the frame's centre give or take the caption's height.
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}
