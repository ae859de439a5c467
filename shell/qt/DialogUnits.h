#pragma once

#include <QFont>
#include <QRect>

class QWidget;

// The dialogs' font, "ＭＳ Ｐゴシック" at 9 points, resolved to the proportional gothic face that the
// canvas uses for it too.
QFont DialogFont();

// Dialog units: a quarter of the font's average character width across, an eighth of its height
// down, so the dialogs keep their proportions whatever the font's size on this screen.
class CDialogUnits {
public:
    explicit CDialogUnits(const QFont& font);

    int X(int dlu) const { return (dlu * m_nBaseX + 2) / 4; }
    int Y(int dlu) const { return (dlu * m_nBaseY + 4) / 8; }
    QRect Rect(int x, int y, int width, int height) const { return QRect(X(x), Y(y), X(width), Y(height)); }
    void Place(QWidget* widget, int x, int y, int width, int height) const;

private:
    int m_nBaseX = 0;
    int m_nBaseY = 0;
};
