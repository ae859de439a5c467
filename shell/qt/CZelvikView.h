#pragma once

#include <QTimer>
#include <QWidget>
#include <memory>

class CBitmap;
class CViewAccessibility;
class CZelvikDoc;

// The view shows the 640 x 480 canvas on which the test object draws every screen. Every timer
// tick and every paint is one redraw pass on a fresh canvas; pointer and key events go to the test
// object unchanged. The canvas is drawn at the device pixel ratio of the view's screen, so text and
// lines are sharp on a high-density screen; the game itself keeps its 640 x 480 logical pixels.
class CZelvikView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCanvasWidth = 640;
    static constexpr int kCanvasHeight = 480;
    static constexpr int kClientWidth = 630;
    static constexpr int kClientHeight = 460;
    static constexpr int kTimerPeriodMs = 100;

    explicit CZelvikView(CZelvikDoc* document, QWidget* parent = nullptr);
    ~CZelvikView() override;

    CZelvikDoc* GetDocument() const { return m_pDocument; }
    // The frame on screen, for the tests; null before the first pass. It holds device pixels, the
    // canvas times FrameRatio().
    const CBitmap* ShownFrame() const { return m_pFrame.get(); }
    double FrameRatio() const { return m_dFrameRatio; }
    // The ratio the next pass draws at: the screen's device pixel ratio, from 1 to 3.
    double CanvasRatio() const;
    // Redraw passes run so far, for the tests.
    int PassCount() const { return m_nPasses; }

    // The virtual-key code the test object gets for a Qt key; 0 for keys it never sees.
    static unsigned VirtualKeyFor(int qtKey);

    // What assistive tools are told about the canvas (CViewAccessible).
    std::weak_ptr<CViewAccessibility> Accessibility() const { return m_pAccessibility; }

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void OnTimer();
    void RedrawPass();
    void ShowFrameNow();
    // A pointer position in the canvas's logical pixels: the pixel under the pointer.
    static QPoint CanvasPoint(const QMouseEvent* event);

    CZelvikDoc* m_pDocument;
    QTimer m_timer;
    std::unique_ptr<CBitmap> m_pFrame;
    double m_dFrameRatio = 1.0;
    // Set while paintEvent shows a finished frame without drawing a new one.
    bool m_bShowOnly = false;
    bool m_bPassPending = false;
    bool m_bFirstPaintDone = false;
    int m_nPasses = 0;
    std::shared_ptr<CViewAccessibility> m_pAccessibility;
};
