/*
 * Speaks a sentence to screen readers by making a notification object appear. Say hides the object
 * if it is shown and sets the new text. It then raises ObjectShow, so each call reads as a fresh
 * appearance even when the text repeats. The object borrows its window, parent and position from
 * the view that CViewAccessibility holds. It reports itself invisible and offscreen only until the
 * first Say. After that it stays shown until the next call.
 */
#include "shell/qt/CAnnouncementAccessible.h"

#include "shell/qt/CViewAccessibility.h"
#include "shell/qt/CZelvikView.h"

#include <QWindow>

CAnnouncementAccessible::CAnnouncementAccessible(CViewAccessibility* accessibility)
    : m_pAccessibility(accessibility)
{
}

void CAnnouncementAccessible::Say(const QString& text)
{
    // Without this hide, a second sentence while one is still shown would raise no new appearance
    // to announce.
    if (m_bShown) {
        m_bShown = false;
        QAccessibleEvent hide(this, QAccessible::ObjectHide);
        QAccessible::updateAccessibility(&hide);
    }
    // The text is stored before the show event, so a reader asking for the name on that event gets
    // the new sentence.
    m_strText = text;
    m_bShown = true;
    QAccessibleEvent show(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&show);
}

bool CAnnouncementAccessible::isValid() const
{
    // Valid for as long as its owner keeps it, whether shown or not.
    return true;
}

QObject* CAnnouncementAccessible::object() const
{
    // No QObject backs it, so Qt knows it only by its registered id.
    return nullptr;
}

QWindow* CAnnouncementAccessible::window() const
{
    return m_pAccessibility->View()->window()->windowHandle();
}

QAccessibleInterface* CAnnouncementAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(m_pAccessibility->View());
}

QAccessibleInterface* CAnnouncementAccessible::child(int) const
{
    return nullptr;
}

int CAnnouncementAccessible::childCount() const
{
    return 0;
}

int CAnnouncementAccessible::indexOfChild(const QAccessibleInterface*) const
{
    return -1;
}

QAccessibleInterface* CAnnouncementAccessible::childAt(int, int) const
{
    return nullptr;
}

QString CAnnouncementAccessible::text(QAccessible::Text t) const
{
    return t == QAccessible::Name ? m_strText : QString();
}

void CAnnouncementAccessible::setText(QAccessible::Text, const QString&) { }

// At the view's corner, with a size: a reader offers a position only for an object that has one.
QRect CAnnouncementAccessible::rect() const
{
    return QRect(m_pAccessibility->View()->mapToGlobal(QPoint(0, 0)), QSize(1, 1));
}

QAccessible::Role CAnnouncementAccessible::role() const
{
    return QAccessible::Notification;
}

QAccessible::State CAnnouncementAccessible::state() const
{
    QAccessible::State state;
    // Both flags follow m_bShown, which Say sets and nothing in this file clears again.
    state.invisible = !m_bShown;
    state.offscreen = !m_bShown;
    return state;
}
