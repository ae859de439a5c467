/*
 * Shows a game message as a blocking modal box: the application title, the text converted from
 * Shift-JIS and one OK button.
 */
#include "shell/qt/CQtMessageService.h"

#include "shell/qt/ShellText.h"

#include <QMessageBox>

namespace {

QMessageBox::Icon BoxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Exclamation:
        break;
    }
    // Exclamation, and any value the switch does not list, gets the warning icon.
    return QMessageBox::Warning;
}

} // namespace

void CQtMessageService::ShowMessage(const std::string& textSjis, MessageIcon icon)
{
    QMessageBox box(BoxIcon(icon), AppTitle(), QtFromSjis(textSjis), QMessageBox::Ok, m_pOwner.data());
    box.exec();
}
