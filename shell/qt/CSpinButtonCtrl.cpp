/*
 * Builds two auto-repeating arrow buttons that step the number in a buddy line edit. SetBuddy
 * moves the control inside the field's right edge, and each click rewrites the field's text from
 * SpinStepFrom applied to the text's Shift-JIS form, within the range SetRange stored.
 */
#include "shell/qt/CSpinButtonCtrl.h"

#include "app/OptionsExchange.h"
#include "shell/qt/ShellText.h"

#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

CSpinButtonCtrl::CSpinButtonCtrl(QWidget* parent)
    : QWidget(parent)
    , m_pUp(new QToolButton(this))
    , m_pDown(new QToolButton(this))
{
    for (QToolButton* button : { m_pUp, m_pDown }) {
        // No focus, so clicking an arrow leaves the keyboard in the field.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
    }
    m_pUp->setArrowType(Qt::UpArrow);
    m_pDown->setArrowType(Qt::DownArrow);
    // Arrows have no text; screen readers need a name.
    m_pUp->setAccessibleName(QStringLiteral("増やす"));
    m_pDown->setAccessibleName(QStringLiteral("減らす"));
    connect(m_pUp, &QToolButton::clicked, this, [this] { Step(+1); });
    connect(m_pDown, &QToolButton::clicked, this, [this] { Step(-1); });
}

void CSpinButtonCtrl::SetBuddy(QLineEdit* buddy)
{
    m_pBuddy = buddy;
    setParent(buddy);
    // The width is three quarters of the field's height, at least 12: a 24-pixel field gives 18,
    // with the control inset one pixel from the top, bottom and right.
    const int width = std::max(12, buddy->height() * 3 / 4);
    setGeometry(buddy->width() - width - 1, 1, width, buddy->height() - 2);
    buddy->setTextMargins(0, 0, width, 0);
    show();
}

void CSpinButtonCtrl::SetRange(int lower, int upper)
{
    m_nLower = lower;
    m_nUpper = upper;
}

int CSpinButtonCtrl::StepFrom(const QString& text, int delta, int lower, int upper)
{
    return SpinStepFrom(SjisFromQt(text), delta, lower, upper);
}

void CSpinButtonCtrl::resizeEvent(QResizeEvent*)
{
    const int half = height() / 2;
    m_pUp->setGeometry(0, 0, width(), half);
    m_pDown->setGeometry(0, half, width(), height() - half);
}

void CSpinButtonCtrl::Step(int delta)
{
    if (!m_pBuddy)
        return;
    m_pBuddy->setText(QString::number(StepFrom(m_pBuddy->text(), delta, m_nLower, m_nUpper)));
}
