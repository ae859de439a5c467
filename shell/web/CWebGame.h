#pragma once

#include "app/CGameDocument.h"
#include "canvas/CBitmap.h"

#include <cstdint>
#include <memory>
#include <vector>

// The game as the page sees it: the document with the test object and the menu's commands, and
// the frame of the latest redraw pass in the page's pixel order. The page owns the timer and the events and
// calls these; the rules of the game stay in the test object.
class CWebGame {
public:
    // The part of the canvas the page shows, in logical pixels: the picture area, as on the desktop.
    static constexpr int kClientWidth = 630;
    static constexpr int kClientHeight = 460;

    CWebGame();
    ~CWebGame();
    CWebGame(const CWebGame&) = delete;
    CWebGame& operator=(const CWebGame&) = delete;

    // One redraw pass on a fresh canvas at `ratio` device pixels per CSS pixel; the shown part of
    // its frame is then ready in FrameRgba().
    void RedrawPass(double ratio);
    // The frame's shown part as RGBA bytes, FrameWidth() x FrameHeight() device pixels.
    const std::uint8_t* FrameRgba() const { return m_rgba.data(); }
    int FrameWidth() const { return m_nFrameWidth; }
    int FrameHeight() const { return m_nFrameHeight; }

    // Input, in CSS pixels of the canvas (the game's logical pixels). The page copies a frame once
    // per pass: a choice highlight a move draws shows with the next pass, which draws it again.
    void MouseMove(double x, double y);
    void LButtonDown(double x, double y);
    void LButtonUp(double x, double y);
    void KeyDown(unsigned virtualKey);

    int State() const { return m_document.m_questionView.GetState(); }
    // What the benchmarks compare a pass with: a fresh canvas cleared and the backdrop picture
    // copied onto it at `ratio`, then converted for the page as a pass's frame is.
    void ClearAndCopyPicture(double ratio);

    CGameDocument& Document() { return m_document; }

private:
    void ConvertFrame(const CBitmap& canvas, double ratio);

    CGameDocument m_document;
    CQuestionView& m_view = m_document.m_questionView;
    std::unique_ptr<CBitmap> m_pFrame;
    double m_dFrameRatio = 1.0;
    std::vector<std::uint8_t> m_rgba;
    int m_nFrameWidth = 0;
    int m_nFrameHeight = 0;
};
