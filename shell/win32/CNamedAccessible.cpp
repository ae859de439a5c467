/*
 * Names a dialog control for screen readers by subclassing its window. GiveAccessibleName stores a
 * CNamedControl record under a window property and swaps in NamedControlProc. That procedure
 * answers WM_GETOBJECT for the client object with a CNamedAccessible, built on first request
 * around the system's standard object. CNamedAccessible reports the stored name for the control
 * itself and forwards every other IAccessible call to the system object. On WM_NCDESTROY the
 * procedure restores the original procedure, removes the property, cuts clients off the object and
 * frees the record.
 */
#include "shell/win32/CNamedAccessible.h"

#include "shell/win32/SystemLibrary.h"

#include <utility>

namespace {

constexpr wchar_t kProperty[] = L"ZelvikAccessibleName";

// What a named control keeps: its own window procedure, its name and, once a client asked, its object.
struct CNamedControl {
    // The control's procedure before subclassing; every message ends up here, whether or not this
    // code handled it first.
    WNDPROC pOriginal = nullptr;
    std::wstring strName;
    // Null until the first client asks; from then until Forget the record holds one reference on
    // it.
    CNamedAccessible* pObject = nullptr;
};

IAccessible* SystemObject(HWND control)
{
    using Create = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);
    // When the function cannot be found, create is null and the control simply gets no named
    // object.
    static const auto create = SystemFunction<Create>(L"oleacc.dll", "CreateStdAccessibleObject");
    IAccessible* object = nullptr;
    if (!create
        || FAILED(create(control, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&object))))
        return nullptr;
    return object;
}

LRESULT AnswerGetObject(CNamedControl& named, HWND control, WPARAM wParam)
{
    using FromObject = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
    static const auto fromObject = SystemFunction<FromObject>(L"oleacc.dll", "LresultFromObject");
    // Returning 0 makes NamedControlProc pass the message to the original procedure, so the
    // system's unnamed answer still goes out.
    if (!fromObject)
        return 0;
    InitialiseComForShell();
    // One object per control, made at the first request and reused, so every client sees the same
    // object.
    if (!named.pObject) {
        IAccessible* system = SystemObject(control);
        if (!system)
            return 0;
        named.pObject = new CNamedAccessible(system, named.strName);
        // The constructor took its own reference on the system object, so the one
        // CreateStdAccessibleObject handed over is dropped here.
        system->Release();
    }
    return fromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(named.pObject));
}

// Clients may hold the object after the control: COM drops their connections, and the object tells
// the rest that the control is gone.
void Forget(CNamedControl& named)
{
    if (!named.pObject)
        return;
    // Disconnect comes first, so a client still holding the object gets RPC_E_DISCONNECTED instead
    // of reaching the system object of a window that is going.
    named.pObject->Disconnect();
    using Disconnect = HRESULT(WINAPI*)(IUnknown*, DWORD);
    if (const auto disconnect = SystemFunction<Disconnect>(L"ole32.dll", "CoDisconnectObject"))
        disconnect(static_cast<IAccessible*>(named.pObject), 0);
    // Drops only the record's reference; the object is deleted once every client has released its
    // own.
    std::exchange(named.pObject, nullptr)->Release();
}

LRESULT CALLBACK NamedControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* named = static_cast<CNamedControl*>(GetPropW(control, kProperty));
    // Without the record no original procedure is known, so DefWindowProcW is the only place left
    // to send the message.
    if (!named)
        return DefWindowProcW(control, message, wParam, lParam);
    // Copied before the WM_NCDESTROY branch deletes the record, because the final CallWindowProcW
    // still needs it.
    const WNDPROC original = named->pOriginal;
    // The object id is a 32-bit value in lParam, whatever its width; only the client object is
    // named, and other ids go to the original procedure.
    if (message == WM_GETOBJECT && static_cast<LONG>(static_cast<DWORD>(lParam)) == OBJID_CLIENT) {
        if (const LRESULT object = AnswerGetObject(*named, control, wParam))
            return object;
    } else if (message == WM_NCDESTROY) {
        // The original procedure is back in place before the record is freed, and it still
        // receives this WM_NCDESTROY through the call below.
        SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        RemovePropW(control, kProperty);
        Forget(*named);
        delete named;
    }
    return CallWindowProcW(original, control, message, wParam, lParam);
}

} // namespace

bool GiveAccessibleName(HWND control, const std::wstring& name)
{
    // A null control is refused, and so is a second call on a control already named: the first
    // name stays.
    if (!control || GetPropW(control, kProperty))
        return false;
    auto* named = new CNamedControl { nullptr, name, nullptr };
    // Without the property NamedControlProc could not find the record, so the window is left
    // unsubclassed.
    if (!SetPropW(control, kProperty, named)) {
        delete named;
        return false;
    }
    // The property is set before the swap, so NamedControlProc finds the record on the very first
    // message it receives.
    named->pOriginal = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(NamedControlProc)));
    return named->pOriginal != nullptr;
}

CNamedAccessible::CNamedAccessible(IAccessible* system, std::wstring name)
    : m_pSystem(system)
    , m_strName(std::move(name))
{
    // Balanced by the Release in Disconnect, which the destructor also calls; the exchange there
    // makes the reference go exactly once.
    m_pSystem->AddRef();
}

CNamedAccessible::~CNamedAccessible()
{
    Disconnect();
}

void CNamedAccessible::Disconnect()
{
    if (m_pSystem)
        std::exchange(m_pSystem, nullptr)->Release();
}

HRESULT CNamedAccessible::QueryInterface(REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    // IAccessible derives from IDispatch and IUnknown, so one pointer answers all three and the
    // object keeps a single identity.
    if (riid == __uuidof(IUnknown) || riid == __uuidof(IDispatch) || riid == __uuidof(IAccessible)) {
        *object = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG CNamedAccessible::AddRef()
{
    // Interlocked, so the count stays right if references are taken and dropped from more than one
    // thread.
    return static_cast<ULONG>(InterlockedIncrement(&m_nRefs));
}

ULONG CNamedAccessible::Release()
{
    const LONG refs = InterlockedDecrement(&m_nRefs);
    // The count starts at 1 for the creator, so the object lives until the record's reference and
    // every client's are released.
    if (refs == 0)
        delete this;
    return static_cast<ULONG>(refs);
}

HRESULT CNamedAccessible::GetTypeInfoCount(UINT* count)
{
    // No type information is offered, so clients must use the IAccessible methods directly rather
    // than late-bound IDispatch calls.
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT CNamedAccessible::GetTypeInfo(UINT, LCID, ITypeInfo** info)
{
    if (info)
        *info = nullptr;
    return E_NOTIMPL;
}

HRESULT CNamedAccessible::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL;
}

HRESULT CNamedAccessible::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
{
    return E_NOTIMPL;
}

// The name of the control itself is ours; its parts keep the system's.
HRESULT CNamedAccessible::get_accName(VARIANT child, BSTR* name)
{
    if (!name)
        return E_POINTER;
    *name = nullptr;
    // After Disconnect even the control's own name is refused, in line with every forwarded call.
    if (!m_pSystem)
        return RPC_E_DISCONNECTED;
    // A child id other than CHILDID_SELF, or a VARIANT that is not VT_I4, refers to a part of the
    // control and gets the system's answer.
    if (child.vt != VT_I4 || child.lVal != CHILDID_SELF)
        return m_pSystem->get_accName(child, name);
    using Alloc = BSTR(WINAPI*)(const OLECHAR*, UINT);
    static const auto alloc = SystemFunction<Alloc>(L"oleaut32.dll", "SysAllocStringLen");
    *name = alloc ? alloc(m_strName.data(), static_cast<UINT>(m_strName.size())) : nullptr;
    // Without oleaut32 the name stays null and the call reports E_OUTOFMEMORY.
    return *name ? S_OK : E_OUTOFMEMORY;
}

HRESULT CNamedAccessible::get_accParent(IDispatch** parent)
{
    return Forward(&IAccessible::get_accParent, parent);
}

HRESULT CNamedAccessible::get_accChildCount(long* count)
{
    return Forward(&IAccessible::get_accChildCount, count);
}

HRESULT CNamedAccessible::get_accChild(VARIANT child, IDispatch** object)
{
    return Forward(&IAccessible::get_accChild, child, object);
}

HRESULT CNamedAccessible::get_accValue(VARIANT child, BSTR* value)
{
    return Forward(&IAccessible::get_accValue, child, value);
}

HRESULT CNamedAccessible::get_accDescription(VARIANT child, BSTR* description)
{
    return Forward(&IAccessible::get_accDescription, child, description);
}

HRESULT CNamedAccessible::get_accRole(VARIANT child, VARIANT* role)
{
    return Forward(&IAccessible::get_accRole, child, role);
}

HRESULT CNamedAccessible::get_accState(VARIANT child, VARIANT* state)
{
    return Forward(&IAccessible::get_accState, child, state);
}

HRESULT CNamedAccessible::get_accHelp(VARIANT child, BSTR* help)
{
    return Forward(&IAccessible::get_accHelp, child, help);
}

HRESULT CNamedAccessible::get_accHelpTopic(BSTR* file, VARIANT child, long* topic)
{
    return Forward(&IAccessible::get_accHelpTopic, file, child, topic);
}

HRESULT CNamedAccessible::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut)
{
    return Forward(&IAccessible::get_accKeyboardShortcut, child, shortcut);
}

HRESULT CNamedAccessible::get_accFocus(VARIANT* focus)
{
    return Forward(&IAccessible::get_accFocus, focus);
}

HRESULT CNamedAccessible::get_accSelection(VARIANT* selection)
{
    return Forward(&IAccessible::get_accSelection, selection);
}

HRESULT CNamedAccessible::get_accDefaultAction(VARIANT child, BSTR* action)
{
    return Forward(&IAccessible::get_accDefaultAction, child, action);
}

HRESULT CNamedAccessible::accSelect(long flags, VARIANT child)
{
    return Forward(&IAccessible::accSelect, flags, child);
}

HRESULT CNamedAccessible::accLocation(long* left, long* top, long* width, long* height, VARIANT child)
{
    return Forward(&IAccessible::accLocation, left, top, width, height, child);
}

HRESULT CNamedAccessible::accNavigate(long direction, VARIANT start, VARIANT* end)
{
    return Forward(&IAccessible::accNavigate, direction, start, end);
}

HRESULT CNamedAccessible::accHitTest(long x, long y, VARIANT* child)
{
    return Forward(&IAccessible::accHitTest, x, y, child);
}

HRESULT CNamedAccessible::accDoDefaultAction(VARIANT child)
{
    return Forward(&IAccessible::accDoDefaultAction, child);
}

// The new name goes to the system object; it never changes the name get_accName reports for the
// control itself.
HRESULT CNamedAccessible::put_accName(VARIANT child, BSTR name)
{
    return Forward(&IAccessible::put_accName, child, name);
}

HRESULT CNamedAccessible::put_accValue(VARIANT child, BSTR value)
{
    return Forward(&IAccessible::put_accValue, child, value);
}
