#include "shell/qt/CQtLauncher.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

QString CQtLauncher::OpenerProgram()
{
    const QString opener = qEnvironmentVariable("ZELVIK_OPENER");
    return opener.isEmpty() ? QStringLiteral("xdg-open") : opener;
}

QString CQtLauncher::OpenerArgument(const std::string& target)
{
    // A path is the file system's own bytes and is read the way Qt reads file names; decoding it as
    // Shift-JIS would garble every folder name that is not ASCII. An address is ASCII either way.
    const QString text = QFile::decodeName(QByteArray(target.data(), static_cast<qsizetype>(target.size())));
    const QUrl url(text, QUrl::StrictMode);
    if (url.isValid() && url.scheme().size() > 1)
        return text;
    return QFileInfo(text).absoluteFilePath();
}

void CQtLauncher::Open(const std::string& target, const std::string& failureMessageSjis)
{
    auto* process = new QProcess;
    // The opener's output is of no interest to the player.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::errorOccurred, process, [process, failureMessageSjis](auto error) {
        if (error != QProcess::FailedToStart)
            return;
        process->deleteLater();
        ShowMessage(failureMessageSjis, MessageIcon::Exclamation);
    });
    QObject::connect(process, &QProcess::finished, process,
        [process, failureMessageSjis](int exitCode, QProcess::ExitStatus status) {
            process->deleteLater();
            if (status != QProcess::NormalExit || exitCode != 0)
                ShowMessage(failureMessageSjis, MessageIcon::Exclamation);
        });
    process->start(OpenerProgram(), { OpenerArgument(target) });
}
