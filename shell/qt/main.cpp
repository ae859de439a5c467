#include "platform/DataFolders.h"
#include "platform/Services.h"
#include "shell/qt/CMainFrame.h"
#include "shell/qt/CQtLauncher.h"
#include "shell/qt/CQtMessageService.h"
#include "shell/qt/CQtPrinterService.h"
#include "shell/qt/CZelvikApp.h"

#include <QApplication>

#ifdef __GLIBC__
#include <malloc.h>
#endif

// Runs from a game folder that holds Data/, or from its installed data (DataFolders.h).
int main(int argc, char* argv[])
{
#ifdef __GLIBC__
    // One heap for both threads: what the loading thread frees is reused by the toolkit afterwards
    // instead of lingering in a heap of its own.
    mallopt(M_ARENA_MAX, 1);
#endif
    CQtMessageService messages;
    CQtLauncher launcher;
    CServices services;
    services.pMessages = &messages;
    services.pLauncher = &launcher;
    CQtPrinterService printer;
    services.pPrinter = &printer;
    SetServices(services);
    // Chosen before anything reads a file: the test object starts loading its pictures below.
    SetDataFolders(FindDataFolders());

    int result = 0;
    {
        CZelvikApp zelvik;
        // The test object loads its pictures and fonts while the toolkit connects to the display.
        zelvik.BeginEarly(QString::fromLocal8Bit(argc > 0 ? argv[0] : "zelvik"));
        QApplication app(argc, argv);
        // The desktop matches the window to its menu entry and icon by this name.
        QGuiApplication::setDesktopFileName(QStringLiteral(ZELVIK_APP_ID));
        if (zelvik.InitInstance()) {
            messages.SetOwner(zelvik.GetMainFrame());
            result = QApplication::exec();
        }
        // The windows must go while the application object still exists.
        zelvik.ExitInstance();
    }
    SetServices(CServices {});
    return result;
}
