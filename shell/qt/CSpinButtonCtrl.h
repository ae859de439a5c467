#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// Up and down arrows that sit inside the right edge of a number field and count its value up or
// down by one within a range. The field's text stays free: the dialog, not the arrows, validates it.
class CSpinButtonCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CSpinButtonCtrl(QWidget* parent = nullptr);

    // Takes `buddy`'s right edge, which the field's text then leaves free.
    void SetBuddy(QLineEdit* buddy);
    void SetRange(int lower, int upper);

    // The value one step on from `text`. A field that holds no number, or one outside the range,
    // starts from the nearer end of the range; the ends do not wrap.
    static int StepFrom(const QString& text, int delta, int lower, int upper);

    QToolButton* UpButton() const { return m_pUp; }
    QToolButton* DownButton() const { return m_pDown; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Step(int delta);

    QLineEdit* m_pBuddy = nullptr;
    QToolButton* m_pUp = nullptr;
    QToolButton* m_pDown = nullptr;
    int m_nLower = 0;
    int m_nUpper = 100;
};
