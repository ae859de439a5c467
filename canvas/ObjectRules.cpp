/*
 * Keeps one process-wide registry, behind one mutex, of the live drawing objects and contexts and
 * of what each context holds. From it, broken selection rules are reported: deleting an object
 * while it is selected, selecting pixels another context holds, or leaving objects made in a pass
 * alive after it. Objects call Created and Deleted from their constructors and destructors, and
 * contexts call Selected from SelectObject. Breaches are gathered under the lock and reported
 * after it is released, to the installed handler or else to stderr followed by abort.
 */
#include "canvas/ObjectRules.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <sstream>
#include <thread>
#include <unordered_map>
#include <vector>

namespace {

struct CEntry {
    ObjectRules::Kind kind;
    // Handed out in creation order; CObjectPass compares it with the serial current at its start
    // to find what was made during the pass.
    unsigned long long serial;
    const char* madeBy;
    // A pass answers for what its own thread makes.
    std::thread::id thread;
    // Set by KeepForRun; kept objects count neither in LiveObjects nor against a pass.
    bool kept = false;
    // The contexts it is selected into now.
    std::vector<const CDC*> selectedIn;
};

// What a context holds: its objects and, for a bitmap, the identity of its pixels.
struct CSelection {
    const void* object;
    // Null for fonts and pens; bitmaps that share a pixel store give the same value here.
    const void* pixels;
};

struct CRegistry {
    std::mutex mutex;
    std::unordered_map<const void*, CEntry> objects;
    // Per context, the selections it holds: the inverse of CEntry::selectedIn, kept in step by
    // Selected, Deleted and ContextDeleted.
    std::unordered_map<const CDC*, std::vector<CSelection>> held;
    unsigned long long nextSerial = 1;
    // How many entries have kept set, so LiveObjects is one subtraction.
    std::size_t kept = 0;
    ObjectRules::BreachHandler handler;
};

// Never destroyed: objects of static storage are deleted after any registry would be.
CRegistry& Registry()
{
    static auto* registry = new CRegistry;
    return *registry;
}

const char* KindName(ObjectRules::Kind kind)
{
    switch (kind) {
    case ObjectRules::Kind::Context:
        return "context";
    case ObjectRules::Kind::Bitmap:
        return "bitmap";
    case ObjectRules::Kind::Font:
        return "font";
    case ObjectRules::Kind::Pen:
        return "pen";
    case ObjectRules::Kind::Brush:
        return "brush";
    }
    return "object";
}

std::string Describe(const void* object, const CEntry& entry)
{
    std::ostringstream text;
    text << KindName(entry.kind) << ' ' << object << " (made by " << entry.madeBy << ')';
    return text.str();
}

void DefaultBreach(const std::string& breach)
{
    std::fprintf(stderr, "GDI object rule broken: %s\n", breach.c_str());
    std::fflush(stderr);
    std::abort();
}

// Breaches are reported after the lock is released, so a handler may look at the registry.
void Report(const std::vector<std::string>& breaches)
{
    for (const std::string& breach : breaches)
        ObjectRules::ReportBreach(breach);
}

void Unselect(CRegistry& registry, const CDC* dc, const void* object)
{
    auto found = registry.objects.find(object);
    if (found == registry.objects.end())
        return;
    auto& in = found->second.selectedIn;
    if (auto at = std::find(in.begin(), in.end(), dc); at != in.end())
        in.erase(at);
}

} // namespace

namespace ObjectRules {

BreachHandler SetBreachHandler(BreachHandler handler)
{
    CRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    // The old handler ends up in the parameter and is returned, so a caller can put it back; an
    // empty handler restores the default abort.
    std::swap(registry.handler, handler);
    return handler;
}

void ReportBreach(const std::string& breach)
{
    // Copied under the lock and called outside it, because std::mutex is not recursive and a
    // handler may call back into the registry.
    BreachHandler handler;
    {
        CRegistry& registry = Registry();
        std::lock_guard lock(registry.mutex);
        handler = registry.handler;
    }
    if (handler)
        handler(breach);
    else
        DefaultBreach(breach);
}

void Created(const void* object, Kind kind, const char* call)
{
    if (!object)
        return;
    CRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    // An address reused by a new object replaces any stale entry, with a fresh serial, this thread
    // and no selections.
    registry.objects.insert_or_assign(
        object, CEntry { kind, registry.nextSerial++, call, std::this_thread::get_id(), false, {} });
}

void Deleted(const void* object, const char* call)
{
    std::vector<std::string> breaches;
    {
        CRegistry& registry = Registry();
        std::lock_guard lock(registry.mutex);
        auto found = registry.objects.find(object);
        // An address that is not registered, such as one already deleted, is ignored.
        if (found == registry.objects.end())
            return;
        const CEntry& entry = found->second;
        for (const CDC* dc : entry.selectedIn) {
            std::ostringstream text;
            text << call << " deletes " << Describe(object, entry) << " while it is selected into context "
                 << static_cast<const void*>(dc);
            breaches.push_back(text.str());
            // The context no longer holds it: the breach is reported once.
            auto& held = registry.held[dc];
            std::erase_if(held, [object](const CSelection& s) { return s.object == object; });
        }
        if (entry.kept)
            --registry.kept;
        registry.objects.erase(found);
    }
    Report(breaches);
}

void ContextDeleted(const CDC* dc, const char* call)
{
    {
        CRegistry& registry = Registry();
        std::lock_guard lock(registry.mutex);
        // The context's selections are dropped before its own entry goes, so deleting a context
        // that still holds objects is no breach and leaves those objects free to be deleted.
        if (auto found = registry.held.find(dc); found != registry.held.end()) {
            for (const CSelection& selection : found->second)
                Unselect(registry, dc, selection.object);
            registry.held.erase(found);
        }
    }
    Deleted(dc, call);
}

void Selected(const CDC* dc, const void* previous, const void* object, const void* pixels, const char* call)
{
    std::vector<std::string> breaches;
    {
        CRegistry& registry = Registry();
        std::lock_guard lock(registry.mutex);
        auto& held = registry.held[dc];
        if (previous) {
            // The object handed back is released from this context whether or not a new one
            // follows.
            Unselect(registry, dc, previous);
            std::erase_if(held, [previous](const CSelection& s) { return s.object == previous; });
        }
        if (object) {
            if (pixels) {
                // Every other context holding the same pixels yields one message; selecting them
                // again into the same context is no breach.
                for (const auto& [other, selections] : registry.held) {
                    if (other == dc)
                        continue;
                    for (const CSelection& selection : selections) {
                        if (selection.pixels != pixels)
                            continue;
                        std::ostringstream text;
                        text << call << " selects bitmap " << object << " into context "
                             << static_cast<const void*>(dc) << " while its pixels are selected into context "
                             << static_cast<const void*>(other);
                        breaches.push_back(text.str());
                    }
                }
            }
            // Recorded even after a breach, so both maps stay in step and a later delete of the
            // object is still checked.
            held.push_back(CSelection { object, pixels });
            if (auto found = registry.objects.find(object); found != registry.objects.end())
                found->second.selectedIn.push_back(dc);
        }
    }
    Report(breaches);
}

void KeepForRun(const void* object)
{
    CRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    if (auto found = registry.objects.find(object); found != registry.objects.end() && !found->second.kept) {
        found->second.kept = true;
        ++registry.kept;
    }
}

std::size_t LiveObjects()
{
    CRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    return registry.objects.size() - registry.kept;
}

} // namespace ObjectRules

CObjectPass::CObjectPass(const char* name)
    : m_pszName(name)
{
    CRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    // Objects created from here on have serials at or above this one.
    m_nFirstSerial = registry.nextSerial;
}

CObjectPass::~CObjectPass()
{
    std::vector<std::string> breaches;
    {
        CRegistry& registry = Registry();
        std::lock_guard lock(registry.mutex);
        for (const auto& [object, entry] : registry.objects) {
            // Only objects made during this pass, on this thread and not kept for the run, are
            // reported.
            if (entry.serial < m_nFirstSerial || entry.kept || entry.thread != std::this_thread::get_id())
                continue;
            breaches.push_back(Describe(object, entry) + " outlives the pass " + m_pszName);
        }
    }
    // Sorted so the report order does not follow the unordered map's iteration.
    std::sort(breaches.begin(), breaches.end());
    Report(breaches);
}
