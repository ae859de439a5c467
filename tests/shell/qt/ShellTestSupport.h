#pragma once

#include "platform/Services.h"

#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <string>
#include <vector>

// A fresh game folder (Data/question, Data/picture) that is the current folder while it lives, and
// the temporary folder of the single-instance lock too, so nothing of a running game is touched.
class CGameFolder {
public:
    CGameFolder();
    ~CGameFolder();
    CGameFolder(const CGameFolder&) = delete;
    CGameFolder& operator=(const CGameFolder&) = delete;

    QString Path() const { return m_dir.path(); }
    bool IsValid() const { return m_dir.isValid(); }

private:
    QTemporaryDir m_dir;
    QString m_strOldCurrent;
    QByteArray m_oldTmp;
};

struct CShownMessage {
    QString text;
    MessageIcon icon;
};

// Records message boxes instead of showing them, so no modal loop blocks a test.
class CMessageLog : public IMessageService {
public:
    void ShowMessage(const std::string& textSjis, MessageIcon icon) override;
    std::vector<CShownMessage> shown;
    // Runs inside each message's call, as the modal loop of a real message box would run timers.
    std::function<void()> onShow;
};

struct CLaunch {
    std::string target;
    QString failureMessage;
};

// Records launches; the tests decide whether a launch fails by reporting its failure message.
class CLaunchLog : public ILauncher {
public:
    void Open(const std::string& target, const std::string& failureMessageSjis) override;
    std::vector<CLaunch> launches;
    bool failEveryLaunch = false;
};

// Installs the recording services for the life of the object.
class CRecordingServices {
public:
    CRecordingServices();
    ~CRecordingServices();
    CMessageLog messages;
    CLaunchLog launcher;
};

// Runs `action` on the modal dialog of type T once it is open, while the caller's modal loop runs.
// Fails the test (through the return value of Fired) when no such dialog opened within `timeoutMs`.
class CModalDriver {
public:
    CModalDriver(const char* className, std::function<void(QWidget*)> action, int timeoutMs = 5000);
    bool Fired() const { return m_bFired; }

private:
    bool m_bFired = false;
};

// Writes the whole question pool (1 to 155), each with three choices, into the current game folder.
void WriteQuestionPool();
