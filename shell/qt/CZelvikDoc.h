#pragma once

#include "app/CGameDocument.h"

#include <QPointer>
#include <QWidget>

// The document: the game's commands on the one test object, and the Qt options dialog.
class CZelvikDoc : public CGameDocument {
public:
    // The window that owns the document's dialogs.
    void SetDialogOwner(QWidget* owner) { m_pDialogOwner = owner; }

    void OnEditOptions();

private:
    QPointer<QWidget> m_pDialogOwner;
};
