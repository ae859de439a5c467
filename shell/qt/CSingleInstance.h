#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

// One running copy per executable name and user. The first copy holds a lock file and listens on
// a local socket of the same name; a later copy finds the lock taken, asks the first copy through
// the socket to come to the front, and ends.
class CSingleInstance : public QObject {
    Q_OBJECT
public:
    // `instanceName` is the executable's file name without folder and extension.
    explicit CSingleInstance(const QString& instanceName, QObject* parent = nullptr);
    ~CSingleInstance() override;

    // The executable's base name, from the program's first argument.
    static QString InstanceNameOf(const QString& programPath);
    // The lock file's and the socket's name: the instance name and the user.
    static QString KeyFor(const QString& instanceName);

    // True when this is the first copy; it then takes the lock and starts listening. A lock of a
    // copy that has died without releasing it is taken over.
    bool TryBecomeFirst();
    // The two halves of TryBecomeFirst. Taking the lock needs no application object, so the game
    // can start its slow work before the toolkit is up; listening needs the event loop's machinery.
    bool TryLock();
    void Listen();
    // For a later copy: asks the first copy to come to the front, retrying for a short while since
    // the first copy may be starting and not listen yet. False when it never answered.
    bool AskFirstToActivate(int deadlineMs = 5000);

signals:
    // A later copy asked this one to come to the front.
    void ActivationRequested();

private:
    void OnNewConnection();

    QString m_strKey;
    std::unique_ptr<QLockFile> m_pLock;
    std::unique_ptr<QLocalServer> m_pServer;
};
