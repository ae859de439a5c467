#pragma once

#include "platform/win32/Windows.h"

#include <ole2.h>
#include <vector>

// A copy of the view object's enumeration of its child ids, as they stood when it was made.
class CChildEnumerator final : public IEnumVARIANT {
public:
    // Starts with one reference, the caller's.
    CChildEnumerator(std::vector<LONG> childIds, size_t position);
    CChildEnumerator(const CChildEnumerator&) = delete;
    CChildEnumerator& operator=(const CChildEnumerator&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE Next(ULONG count, VARIANT* items, ULONG* fetched) override;
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override;
    HRESULT STDMETHODCALLTYPE Reset() override;
    HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** copy) override;

private:
    ~CChildEnumerator() = default;

    LONG m_nRefs = 1;
    std::vector<LONG> m_childIds;
    size_t m_nPosition;
};
