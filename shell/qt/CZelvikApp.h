#pragma once

#include "platform/Services.h"

#include <QObject>
#include <exception>
#include <memory>
#include <thread>
#include <vector>

class CMainFrame;
class CSingleInstance;
class CZelvikDoc;

// Starts and ends the game: one copy per executable name and user, the document with the test
// object, the main window; it also answers the About command.
class CZelvikApp : public QObject {
    Q_OBJECT
public:
    CZelvikApp();
    ~CZelvikApp() override;

    // May run before the application object exists: takes the single-instance lock and, in the
    // first copy, starts building the document (pictures, fonts, options) on a worker thread while
    // the toolkit starts up. Optional: InitInstance does it when it has not been done.
    void BeginEarly(const QString& programPath);

    // True to run the event loop; false when another copy is running (it was asked to come to the
    // front) and this one must end at once, without a window.
    bool InitInstance();

    // Closes the window, then releases the test object (which deletes the report files) and the
    // single-instance marks. Runs at the latest from the destructor.
    void ExitInstance();

    void OnAppAbout();

    CMainFrame* GetMainFrame() const { return m_pFrame.get(); }
    CZelvikDoc* GetDocument() const { return m_pDocument.get(); }

private:
    // Holds the messages of the document's construction until the user-interface thread can show
    // them, in their order.
    class CHeldMessages : public IMessageService {
    public:
        void ShowMessage(const std::string& textSjis, MessageIcon icon) override;
        std::vector<std::pair<std::string, MessageIcon>> held;
    };

    void FinishDocument();
    void BringToFront();

    std::unique_ptr<CSingleInstance> m_pInstance;
    bool m_bFirst = false;
    std::thread m_builder;
    std::exception_ptr m_pBuildError;
    CHeldMessages m_heldMessages;
    CServices m_services;
    // Declared before the frame, so the frame and its view go first at the end and the test object
    // (which deletes the report files) after them.
    std::unique_ptr<CZelvikDoc> m_pDocument;
    std::unique_ptr<CMainFrame> m_pFrame;
};
