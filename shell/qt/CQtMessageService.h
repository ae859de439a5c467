#pragma once

#include "platform/Services.h"

#include <QPointer>
#include <QWidget>

// Message boxes of the game: caption "カナリエ", one OK button, over the main window.
class CQtMessageService : public IMessageService {
public:
    void SetOwner(QWidget* owner) { m_pOwner = owner; }
    void ShowMessage(const std::string& textSjis, MessageIcon icon) override;

private:
    QPointer<QWidget> m_pOwner;
};
