#pragma once

#include <cstddef>
#include <functional>
#include <string>

class CDC;

// The rules GDI sets for its objects, kept by both back ends in every build, because Wine forgives
// what Windows does not: Windows refuses to delete a bitmap that is still selected into a context
// (the bitmap then leaks), and refuses to select a bitmap into a second memory context.
//
// - An object selected into a live context is not deleted.
// - A bitmap (its pixels) is selected into one memory context at a time.
// - Every object and context made during a redraw pass is gone at its end (CObjectPass).
//
// A breach goes to the breach handler, with the object and the call that broke the rule. The
// default handler writes it to the standard error and aborts, so that any test that runs into one
// fails, whatever it was looking at.
namespace ObjectRules {

enum class Kind { Context, Bitmap, Font, Pen, Brush };

using BreachHandler = std::function<void(const std::string& breach)>;
// Returns the handler it replaces; an empty handler restores the default.
BreachHandler SetBreachHandler(BreachHandler handler);
void ReportBreach(const std::string& breach);

// `call` names what made or deleted the object ("CreateCompatibleDC", "CBitmap::~CBitmap").
void Created(const void* object, Kind kind, const char* call);
void Deleted(const void* object, const char* call);
// A context is deleted: what it held is free again.
void ContextDeleted(const CDC* dc, const char* call);
// `object` replaces `previous` in `dc` (either may be null). `pixels` identifies a bitmap's pixels,
// which may be shared between bitmaps: they may be in one memory context only.
void Selected(const CDC* dc, const void* previous, const void* object, const void* pixels, const char* call);
// Made once and kept for the whole run (a decoded resource, a cache): never part of a pass.
void KeepForRun(const void* object);

// Objects and contexts alive now, those kept for the run left out.
std::size_t LiveObjects();

} // namespace ObjectRules

// One redraw pass: whatever it made and did not delete is reported when the pass ends.
class CObjectPass {
public:
    explicit CObjectPass(const char* name);
    ~CObjectPass();
    CObjectPass(const CObjectPass&) = delete;
    CObjectPass& operator=(const CObjectPass&) = delete;

private:
    const char* m_pszName;
    unsigned long long m_nFirstSerial;
};
