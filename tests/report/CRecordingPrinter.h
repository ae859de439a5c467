#pragma once

#include "canvas/CDC.h"
#include "canvas/CFont.h"
#include "canvas/raster/CRasterDC.h"

#include <memory>
#include <optional>
#include <vector>

namespace report_test {

// A printer context that records the document: its page boundaries, every text block drawn (with
// the height the real font gives it) and every line. Glyphs are measured with the real fonts but
// no pixels are kept.
class CRecordingPrinter : public CDC {
public:
    enum class Kind { StartDoc, StartPage, EndPage, EndDoc, Text, Line };
    struct Event {
        Kind kind;
        CString text; // the text drawn, or the document name
        RECT rect {}; // the text's rectangle as given
        int height = 0;
        const CFont* font = nullptr; // the font selected when the event happened
        POINT from {};
        POINT to {};
    };

    // `onDelete`, when given, receives the recorded events when the context is deleted.
    explicit CRecordingPrinter(std::optional<std::vector<Event>>* onDelete = nullptr)
        : m_pOnDelete(onDelete)
    {
    }
    ~CRecordingPrinter() override
    {
        if (m_pOnDelete)
            *m_pOnDelete = m_events;
    }

    std::unique_ptr<CDC> CreateCompatibleDC() override { return std::make_unique<CRasterDC>(); }
    CBitmap* SelectObject(CBitmap*) override { return nullptr; }
    using CDC::SelectObject;
    bool BitBlt(int, int, int, int, CDC*, int, int, DWORD) override { return false; }
    COLORREF SetPixel(int, int, COLORREF colour) override { return colour; }
    COLORREF GetPixel(int, int) const override { return 0xFFFFFFFF; }

    int DrawText(const CString& text, RECT* rect, UINT format) override
    {
        const RECT given = *rect;
        const int height = CDC::DrawText(text, rect, format);
        if (!(format & DT_CALCRECT))
            Record(Kind::Text, text, given, height);
        return height;
    }
    void LineTo(int x, int y) override
    {
        Record(Kind::Line, {}, {}, 0, GetCurrentPosition(), POINT { x, y });
        CDC::LineTo(x, y);
    }
    int StartDoc(const CString& name) override
    {
        Record(Kind::StartDoc, name);
        return 1;
    }
    int StartPage() override
    {
        Record(Kind::StartPage);
        return 1;
    }
    int EndPage() override
    {
        Record(Kind::EndPage);
        return 1;
    }
    int EndDoc() override
    {
        Record(Kind::EndDoc);
        return 1;
    }

    const std::vector<Event>& Events() const { return m_events; }

    // The texts and lines of each page, in drawing order; empty when the pages are not properly
    // opened and closed.
    std::vector<std::vector<Event>> Pages() const
    {
        std::vector<std::vector<Event>> pages;
        bool open = false;
        for (const Event& e : m_events) {
            if (e.kind == Kind::StartPage) {
                if (open)
                    return {};
                pages.emplace_back();
                open = true;
            } else if (e.kind == Kind::EndPage) {
                if (!open)
                    return {};
                open = false;
            } else if (e.kind == Kind::Text || e.kind == Kind::Line) {
                if (!open)
                    return {};
                pages.back().push_back(e);
            }
        }
        return open ? std::vector<std::vector<Event>> {} : pages;
    }

protected:
    void FillSolid(const RECT&, COLORREF) override { }
    void DrawCoverage(int, int, int, int, const unsigned char*, int, COLORREF) override { }

private:
    void Record(
        Kind kind, const CString& text = {}, RECT rect = {}, int height = 0, POINT from = {}, POINT to = {})
    {
        m_events.push_back(Event { kind, text, rect, height, GetCurrentFont(), from, to });
    }

    std::optional<std::vector<Event>>* m_pOnDelete;
    std::vector<Event> m_events;
};

} // namespace report_test
