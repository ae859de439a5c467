#include "shell/qt/CZelvikView.h"

#include "canvas/CBitmap.h"
#include "canvas/DeviceScale.h"
#include "canvas/ObjectRules.h"
#include "canvas/raster/CRasterDC.h"
#include "platform/Services.h"
#include "platform/VirtualKeys.h"
#include "shell/qt/CViewAccessibility.h"
#include "shell/qt/CViewAccessible.h"
#include "shell/qt/CZelvikDoc.h"
#include "shell/qt/ShellProbe.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Key codes the game does not react to but sees, as the desktop it was made on reports them.
constexpr unsigned kVkTab = 0x09;
constexpr unsigned kVkBack = 0x08;
constexpr unsigned kVkShift = 0x10;
constexpr unsigned kVkControl = 0x11;
constexpr unsigned kVkLeft = 0x25;
constexpr unsigned kVkRight = 0x27;
constexpr unsigned kVkF1 = 0x70;
// Any other key: a code none of the game's keys has.
constexpr unsigned kVkOther = 0xFF;

} // namespace

CZelvikView::CZelvikView(CZelvikDoc* document, QWidget* parent)
    : QWidget(parent)
    , m_pDocument(document)
{
    setFixedSize(kClientWidth, kClientHeight);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Every paint covers the whole client area with the canvas.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_timer.setInterval(kTimerPeriodMs);
    connect(&m_timer, &QTimer::timeout, this, &CZelvikView::OnTimer);
    m_timer.start();
    InstallViewAccessibility();
    m_pAccessibility = std::make_shared<CViewAccessibility>(this);
}

// The accessible items go while the view is still whole.
CZelvikView::~CZelvikView()
{
    m_pAccessibility.reset();
}

unsigned CZelvikView::VirtualKeyFor(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Left:
        return kVkLeft;
    case Qt::Key_Right:
        return kVkRight;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return kVkTab;
    case Qt::Key_Backspace:
        return kVkBack;
    case Qt::Key_Shift:
        return kVkShift;
    case Qt::Key_Control:
        return kVkControl;
    // Alt goes to the menu bar, never to the game.
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
        return 0;
    default:
        break;
    }
    // Letters and digits share their codes with ASCII capitals and digits. Qt's codes for the other
    // printable characters must not pass through: '&' would read as Up.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return static_cast<unsigned>(qtKey);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return kVkF1 + static_cast<unsigned>(qtKey - Qt::Key_F1);
    return kVkOther;
}

double CZelvikView::CanvasRatio() const
{
    const double ratio = devicePixelRatioF();
    return std::isfinite(ratio) ? std::clamp(ratio, CRasterDC::kMinScale, CRasterDC::kMaxScale) : 1.0;
}

QPoint CZelvikView::CanvasPoint(const QMouseEvent* event)
{
    // On a scaled screen the position falls between logical pixels; the pixel is the one it is in.
    const QPointF position = event->position();
    return QPoint(static_cast<int>(std::floor(position.x())), static_cast<int>(std::floor(position.y())));
}

void CZelvikView::RedrawPass()
{
    // Each pass draws on its own canvas, so a pass nested inside a message box of an outer pass
    // cannot disturb the outer one. The old frame goes first: two canvases at once would raise the
    // game's peak memory for nothing, and no paint of the view runs during a pass but one inside a
    // message box, which shows white.
    m_pFrame.reset();
    ++m_nPasses;
    // The ratio is read at every pass, so the canvas follows the window to another screen or a
    // change of the screen's scale.
    const double ratio = CanvasRatio();
    auto canvas
        = std::make_unique<CBitmap>(DeviceEdge(kCanvasWidth, ratio), DeviceEdge(kCanvasHeight, ratio));
    {
        CRasterDC dc(canvas.get(), ratio);
        m_pDocument->m_questionView.DrawScreenShowingErrors(&dc);
    }
    // The frame shown stays until the next pass, which may well run inside an outer one (a report's
    // message box): it belongs to the view, not to any pass.
    ObjectRules::KeepForRun(canvas.get());
    m_pFrame = std::move(canvas);
    m_dFrameRatio = ratio;
}

void CZelvikView::ShowFrameNow()
{
    m_bShowOnly = true;
    repaint();
    m_bShowOnly = false;
}

void CZelvikView::OnTimer()
{
    RedrawPass();
    ShowFrameNow();
    m_pAccessibility->Refresh();
}

void CZelvikView::showEvent(QShowEvent* event)
{
    // The first frame is drawn before the window first paints, so it never shows an empty canvas.
    if (!m_pFrame)
        RedrawPass();
    QWidget::showEvent(event);
}

void CZelvikView::paintEvent(QPaintEvent*)
{
    {
        QPainter painter(this);
        if (m_pFrame) {
            QImage image(reinterpret_cast<const uchar*>(m_pFrame->Pixels()), m_pFrame->Width(),
                m_pFrame->Height(), m_pFrame->Width() * 4, QImage::Format_RGB32);
            // Its device pixels go one for one to the screen's when the ratios agree; a frame of an
            // earlier ratio shows scaled until the pass that follows this paint.
            image.setDevicePixelRatio(m_dFrameRatio);
            painter.drawImage(QPointF(0, 0), image);
        } else {
            // Only while a pass is under way, inside a message box it opened.
            painter.fillRect(rect(), Qt::white);
        }
    }
    if (!m_bFirstPaintDone) {
        m_bFirstPaintDone = true;
        if (IShellProbe* probe = ShellProbe())
            probe->FirstPaint();
    }
    // A paint the window system asked for gets a fresh pass at once. It runs just after the paint,
    // not inside it: the pass may open a message box, whose loop must not run inside a paint.
    if (!m_bShowOnly && !m_bPassPending) {
        m_bPassPending = true;
        QTimer::singleShot(0, this, [this] {
            m_bPassPending = false;
            OnTimer();
        });
    }
}

void CZelvikView::mouseMoveEvent(QMouseEvent* event)
{
    // The test object may draw the choice highlight "on the window": it draws on the frame on
    // screen, which is shown again at once without a new pass.
    if (!m_pFrame) {
        m_dFrameRatio = CanvasRatio();
        m_pFrame = std::make_unique<CBitmap>(
            DeviceEdge(kCanvasWidth, m_dFrameRatio), DeviceEdge(kCanvasHeight, m_dFrameRatio));
        ObjectRules::KeepForRun(m_pFrame.get());
    }
    {
        CRasterDC dc(m_pFrame.get(), m_dFrameRatio);
        const QPoint point = CanvasPoint(event);
        m_pDocument->m_questionView.OnMouseMove(&dc, point.x(), point.y());
    }
    ShowFrameNow();
}

void CZelvikView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = CanvasPoint(event);
    m_pDocument->m_questionView.OnLButtonDown(point.x(), point.y());
}

void CZelvikView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = CanvasPoint(event);
    m_pDocument->m_questionView.OnLButtonUp(point.x(), point.y());
}

// The second press of a double click is not a press for the game.
void CZelvikView::mouseDoubleClickEvent(QMouseEvent*) { }

void CZelvikView::keyPressEvent(QKeyEvent* event)
{
    const unsigned vk = (event->modifiers() & Qt::AltModifier) ? 0 : VirtualKeyFor(event->key());
    if (vk == 0) {
        event->ignore();
        return;
    }
    m_pDocument->OnKeyDown(vk);
}

// After the test object has seen an input, assistive tools hear what it changed.
bool CZelvikView::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::KeyPress:
        m_pAccessibility->Refresh();
        break;
    case QEvent::FocusIn:
        // Qt announces the view itself once the focus has moved; the focused item comes after it.
        QTimer::singleShot(0, this, [this] { m_pAccessibility->AnnounceFocus(); });
        break;
    default:
        break;
    }
    return handled;
}

// Tab is a key of the game's window like any other, not a way out of it.
bool CZelvikView::focusNextPrevChild(bool)
{
    return false;
}
