#pragma once

#include "platform/win32/Windows.h"

#include <memory>
#include <string>

class CMainFrame;
class CZelvikDoc;

// Starts and ends the game: one copy per executable name (a named mutex and a window property,
// both named after it), the document with the test object, the main window; it also answers the
// About command.
class CZelvikApp {
public:
    CZelvikApp();
    ~CZelvikApp();
    CZelvikApp(const CZelvikApp&) = delete;
    CZelvikApp& operator=(const CZelvikApp&) = delete;

    // True to run the message loop; false when another copy is running (it was brought to the
    // front) or the window could not be made, and the program must end.
    bool InitInstance();
    int Run();
    // Destroys the window, then the test object (which deletes the report files).
    void ExitInstance();

    void OnAppAbout();

    CMainFrame* GetMainFrame() const { return m_pFrame.get(); }
    CZelvikDoc* GetDocument() const { return m_pDocument.get(); }
    // The program file's name without folder and extension.
    const std::wstring& InstanceName() const { return m_strInstanceName; }

    static std::wstring InstanceNameOf(const std::wstring& programPath);
    // Finds the top-level window marked with `instanceName`, top to bottom in Z order, restores it
    // when minimised and brings it, then its last active pop-up, to the front. False when no window
    // carries the mark.
    static bool ActivateRunningCopy(const std::wstring& instanceName);

private:
    std::wstring m_strInstanceName;
    HANDLE m_hMutex = nullptr;
    // Declared before the frame, so the frame and its view go first at the end and the test object
    // (which deletes the report files) after them.
    std::unique_ptr<CZelvikDoc> m_pDocument;
    std::unique_ptr<CMainFrame> m_pFrame;
};
