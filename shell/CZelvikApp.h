#pragma once

#include <QObject>
#include <memory>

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

    // True to run the event loop; false when another copy is running (it was asked to come to the
    // front) and this one must end at once, without a window.
    bool InitInstance();

    void OnAppAbout();

    CMainFrame* GetMainFrame() const { return m_pFrame.get(); }
    CZelvikDoc* GetDocument() const { return m_pDocument.get(); }

private:
    void BringToFront();

    std::unique_ptr<CSingleInstance> m_pInstance;
    // Declared before the frame, so the frame and its view go first at the end and the test object
    // (which deletes the report files) after them.
    std::unique_ptr<CZelvikDoc> m_pDocument;
    std::unique_ptr<CMainFrame> m_pFrame;
};
