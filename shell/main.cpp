/*
 * Wires the platform services to Qt implementations for the lifetime of the game, then runs the
 * app. The printer service is added only when its header exists.
 */
#include "platform/Services.h"
#include "shell/CMainFrame.h"
#include "shell/CQtLauncher.h"
#include "shell/CQtMessageService.h"
#include "shell/CZelvikApp.h"

#include <QApplication>

#if __has_include("shell/CQtPrinterService.h")
#include "shell/CQtPrinterService.h"
#define ZELVIK_HAS_PRINTER_SERVICE 1
#endif

// Runs from the folder that holds Data/.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);

    CQtMessageService messages;
    CQtLauncher launcher;
    CServices services;
    services.pMessages = &messages;
    services.pLauncher = &launcher;
#ifdef ZELVIK_HAS_PRINTER_SERVICE
    CQtPrinterService printer;
    services.pPrinter = &printer;
#endif
    SetServices(services);

    int result = 0;
    {
        // Scoped so the app, its frame and its document are gone while the services they use still
        // exist.
        CZelvikApp zelvik;
        if (zelvik.InitInstance()) {
            messages.SetOwner(zelvik.GetMainFrame());
            result = QApplication::exec();
        }
    }
    // Services are cleared before messages and launcher are destroyed, so no dangling pointers
    // stay installed.
    SetServices(CServices {});
    return result;
}
