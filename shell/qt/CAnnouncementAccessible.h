#pragma once

#include <QAccessible>
#include <QString>

class CViewAccessibility;

// What the game says in words where a change of state says nothing to a reader (an answer given with
// Enter, the button's coming, the end of a test): a notification that appears with the sentence as
// its name. Readers speak a notification when it appears; it is no child of the view, so reading
// the screen never meets it.
class CAnnouncementAccessible : public QAccessibleInterface {
public:
    explicit CAnnouncementAccessible(CViewAccessibility* accessibility);

    // Shows the notification with `text`, hidden first if it still shows an earlier one, so that it
    // appears anew.
    void Say(const QString& text);

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    CViewAccessibility* m_pAccessibility;
    QString m_strText;
    bool m_bShown = false;
};
