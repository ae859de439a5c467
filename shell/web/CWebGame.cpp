/*
 * Runs the game for the page. It draws each pass into a fresh bitmap at the device ratio, crops it
 * to the client area and converts it to RGBA bytes for the page to copy. Mouse moves draw into the
 * last frame, because the view needs a DC to update its highlight. The buttons and keys go
 * straight to the view. m_dFrameRatio remembers the ratio of the last pass, so that moves draw at
 * the same scale.
 */
#include "shell/web/CWebGame.h"

#include "canvas/DeviceScale.h"
#include "canvas/raster/CRasterDC.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kCanvasWidth = 640;
constexpr int kCanvasHeight = 480;

double CanvasRatio(double ratio)
{
    // A NaN or infinite ratio from the page becomes 1. Any other ratio is held within the range
    // the raster DC supports.
    return std::isfinite(ratio) ? std::clamp(ratio, CRasterDC::kMinScale, CRasterDC::kMaxScale) : 1.0;
}

// On a scaled screen a pointer falls between logical pixels; the pixel is the one it is in.
int CanvasCoordinate(double css)
{
    // Coordinates are floored, so 12.7 gives 12 and -0.5 gives -1. A non-finite value gives -1,
    // which lies outside the canvas.
    return std::isfinite(css) ? static_cast<int>(std::floor(css)) : -1;
}

} // namespace

CWebGame::CWebGame() = default;
CWebGame::~CWebGame() = default;

void CWebGame::RedrawPass(double ratio)
{
    ratio = CanvasRatio(ratio);
    // The old frame goes first, as on the desktop: two canvases at once only raise the peak.
    m_pFrame.reset();
    auto canvas
        = std::make_unique<CBitmap>(DeviceEdge(kCanvasWidth, ratio), DeviceEdge(kCanvasHeight, ratio));
    {
        // The DC is scoped so that it is gone before the bitmap is moved into m_pFrame.
        CRasterDC dc(canvas.get(), ratio);
        m_view.DrawScreenShowingErrors(&dc);
    }
    m_pFrame = std::move(canvas);
    // The ratio is stored with the frame, so MouseMove draws on it at the scale it was made at.
    m_dFrameRatio = ratio;
    ConvertFrame(*m_pFrame, ratio);
}

void CWebGame::ClearAndCopyPicture(double ratio)
{
    ratio = CanvasRatio(ratio);
    // This draws into a local canvas and leaves m_pFrame alone, but it overwrites m_rgba. After it
    // runs, frame() shows the picture and not the last pass.
    CBitmap canvas(DeviceEdge(kCanvasWidth, ratio), DeviceEdge(kCanvasHeight, ratio));
    {
        CRasterDC dc(&canvas, ratio);
        m_view.DrawPicture(&dc, static_cast<unsigned>(m_view.GetBackdrop()));
    }
    ConvertFrame(canvas, ratio);
}

void CWebGame::ConvertFrame(const CBitmap& canvas, double ratio)
{
    // The canvas holds 0x00RRGGBB words; the page's image data is R, G, B, A bytes.
    m_nFrameWidth = std::min(DeviceEdge(kClientWidth, ratio), canvas.Width());
    // The canvas is 640×480 logical pixels, but only the 630×460 client part is copied. The min
    // guards against a canvas smaller than that.
    m_nFrameHeight = std::min(DeviceEdge(kClientHeight, ratio), canvas.Height());
    m_rgba.resize(static_cast<size_t>(m_nFrameWidth) * static_cast<size_t>(m_nFrameHeight) * 4);
    const std::uint32_t* pixels = canvas.Pixels();
    std::uint8_t* out = m_rgba.data();
    for (int y = 0; y < m_nFrameHeight; ++y) {
        // Rows are stepped by the canvas's full width, not by the cropped width.
        const std::uint32_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(canvas.Width());
        for (int x = 0; x < m_nFrameWidth; ++x) {
            const std::uint32_t p = row[x];
            *out++ = static_cast<std::uint8_t>(p >> 16);
            *out++ = static_cast<std::uint8_t>(p >> 8);
            *out++ = static_cast<std::uint8_t>(p);
            *out++ = 0xFF;
        }
    }
}

void CWebGame::MouseMove(double x, double y)
{
    // When no pass has run yet, the move still needs a surface. A blank canvas is made at ratio 1
    // and is replaced by the next RedrawPass.
    if (!m_pFrame) {
        m_dFrameRatio = 1.0;
        m_pFrame = std::make_unique<CBitmap>(kCanvasWidth, kCanvasHeight);
    }
    {
        // The highlight the move draws lands in m_pFrame but is not converted. The page sees it
        // only after the next pass draws it again.
        CRasterDC dc(m_pFrame.get(), m_dFrameRatio);
        m_view.OnMouseMove(&dc, CanvasCoordinate(x), CanvasCoordinate(y));
    }
}

void CWebGame::LButtonDown(double x, double y)
{
    // A press needs no DC. The view only records it at the pixel the pointer is in.
    m_view.OnLButtonDown(CanvasCoordinate(x), CanvasCoordinate(y));
}

void CWebGame::LButtonUp(double x, double y)
{
    m_view.OnLButtonUp(CanvasCoordinate(x), CanvasCoordinate(y));
}

void CWebGame::KeyDown(unsigned virtualKey)
{
    m_view.OnKeyDown(virtualKey);
}
