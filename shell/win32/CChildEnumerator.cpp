/*
 * Hands a fixed list of child ids to a COM client as VT_I4 variants, one item at a time from a
 * cursor. The list never changes after construction. Clone copies both the list and the cursor
 * into a new object, so each enumerator moves on its own.
 */
#include "shell/win32/CChildEnumerator.h"

#include <algorithm>
#include <utility>

// A start past the end is clamped, so the cursor always lies between 0 and the list's size, which
// Skip relies on.
CChildEnumerator::CChildEnumerator(std::vector<LONG> childIds, size_t position)
    : m_childIds(std::move(childIds))
    , m_nPosition(std::min(position, m_childIds.size()))
{
}

HRESULT CChildEnumerator::QueryInterface(REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    if (riid == __uuidof(IUnknown) || riid == __uuidof(IEnumVARIANT)) {
        *object = static_cast<IEnumVARIANT*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG CChildEnumerator::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&m_nRefs));
}

ULONG CChildEnumerator::Release()
{
    const LONG refs = InterlockedDecrement(&m_nRefs);
    if (refs == 0)
        delete this;
    return static_cast<ULONG>(refs);
}

HRESULT CChildEnumerator::Next(ULONG count, VARIANT* items, ULONG* fetched)
{
    if (fetched)
        *fetched = 0;
    // With count 1 the caller may pass no fetched pointer; with more it must pass one, or it could
    // not tell how many items were filled.
    if (!items || (count > 1 && !fetched))
        return E_POINTER;
    ULONG given = 0;
    while (given < count && m_nPosition < m_childIds.size()) {
        items[given].vt = VT_I4;
        items[given].lVal = m_childIds[m_nPosition++];
        ++given;
    }
    if (fetched)
        *fetched = given;
    // Example: two ids left and count 5 fills two items, sets fetched to 2 and returns S_FALSE.
    return given == count ? S_OK : S_FALSE;
}

HRESULT CChildEnumerator::Skip(ULONG count)
{
    // The cursor never passes the size, so this subtraction cannot wrap; with size 4, position 3
    // and count 5 it skips 1 and returns S_FALSE.
    const size_t skipped = std::min<size_t>(count, m_childIds.size() - m_nPosition);
    m_nPosition += skipped;
    return skipped == count ? S_OK : S_FALSE;
}

HRESULT CChildEnumerator::Reset()
{
    m_nPosition = 0;
    return S_OK;
}

HRESULT CChildEnumerator::Clone(IEnumVARIANT** copy)
{
    if (!copy)
        return E_POINTER;
    *copy = new CChildEnumerator(m_childIds, m_nPosition);
    // The clone's single starting reference passes to the caller.
    return S_OK;
}
