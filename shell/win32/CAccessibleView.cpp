/*
 * Serves the game's canvas to Windows screen readers as one IAccessible object, whose children are
 * the items of the published screen. Child ids and slots are converted both ways through
 * CViewAccessibility. Each query first resolves its VARIANT to a slot, with -1 meaning the view
 * itself, and then reads the item from the current screen, so the answers follow each publish. The
 * same object is also an IEnumVARIANT over the child ids, with its position kept in
 * m_nEnumPosition. When m_pAccessibility is null, every method that needs it returns
 * RPC_E_DISCONNECTED.
 */
#include "shell/win32/CAccessibleView.h"

#include "platform/win32/Wide.h"
#include "shell/win32/CChildEnumerator.h"
#include "shell/win32/CViewAccessibility.h"
#include "shell/win32/CZelvikView.h"
#include "shell/win32/SystemLibrary.h"

#include <algorithm>
#include <string>

namespace {

// oleaut32 is in the process by the time a client holds this object: COM brought it.
BSTR AllocString(const std::wstring& text)
{
    using Alloc = BSTR(WINAPI*)(const OLECHAR*, UINT);
    // The function is looked up once and kept. If it is missing, every string comes back null,
    // which ReturnString reports as out of memory.
    static const auto alloc = SystemFunction<Alloc>(L"oleaut32.dll", "SysAllocStringLen");
    return alloc ? alloc(text.data(), static_cast<UINT>(text.size())) : nullptr;
}

HRESULT ReturnString(const std::wstring& text, BSTR* out)
{
    *out = AllocString(text);
    // A failed allocation leaves *out null and gives E_OUTOFMEMORY, so the caller never receives a
    // partly set result.
    return *out ? S_OK : E_OUTOFMEMORY;
}

void SetChildId(VARIANT* out, LONG childId)
{
    // VT_I4 carries child ids, and it also carries the role and state bits that get_accRole and
    // get_accState return.
    out->vt = VT_I4;
    out->lVal = childId;
}

void SetEmpty(VARIANT* out)
{
    out->vt = VT_EMPTY;
}

// A slot always holds the same kind of item.
LONG RoleOfSlot(int slot)
{
    // The slots from the first choice up to, but not including, the question button are radio
    // buttons. The start and question buttons are push buttons, and every other slot is static
    // text.
    if (slot == kSlotStartButton || slot == kSlotQuestionButton)
        return ROLE_SYSTEM_PUSHBUTTON;
    if (slot >= kSlotFirstChoice && slot < kSlotQuestionButton)
        return ROLE_SYSTEM_RADIOBUTTON;
    return ROLE_SYSTEM_STATICTEXT;
}

bool IsEmpty(const RECT& rc)
{
    // A rect with zero or negative width or height counts as empty, such as the all-zero RECT of
    // an item that has not been laid out yet.
    return rc.right <= rc.left || rc.bottom <= rc.top;
}

// Where an item stands in the window's client area, in device pixels. An item not laid out yet
// stands, without a size, at the corner.
RECT ClientRectOf(const CZelvikView& view, const CCanvasItem& item)
{
    // The zero rect gives accLocation a 0×0 box at the client's corner once it is converted to
    // screen coordinates.
    if (IsEmpty(item.rc))
        return RECT {};
    const CRect client
        = view.CanvasToClient(CRect { item.rc.left, item.rc.top, item.rc.right, item.rc.bottom });
    return RECT { client.left, client.top, client.right, client.bottom };
}

LONG StateOf(const CCanvasItem& item, bool keyboardFocus)
{
    LONG state = 0;
    // An item can take focus only if it can be pressed and is shown. A hidden button is neither
    // focusable nor, below, on screen.
    if (item.IsPressable() && item.bShown)
        state |= STATE_SYSTEM_FOCUSABLE;
    // The canvas's own focus mark counts only while the window has keyboard focus, for the same
    // reason as in get_accFocus.
    if (item.bFocused && keyboardFocus)
        state |= STATE_SYSTEM_FOCUSED;
    if (item.bChecked)
        state |= STATE_SYSTEM_CHECKED;
    if (!item.bEnabled)
        state |= STATE_SYSTEM_UNAVAILABLE;
    // Every item that cannot be pressed, such as static text, is reported read-only.
    if (!item.IsPressable())
        state |= STATE_SYSTEM_READONLY;
    if (!item.bShown)
        state |= STATE_SYSTEM_INVISIBLE;
    // Below the visible part of the canvas (a very long question pushes its choices there). An item
    // not laid out yet is drawn at the next pass.
    const RECT visible { 0, 0, CZelvikView::kClientWidth, CZelvikView::kClientHeight };
    RECT overlap;
    // A hidden item is always off screen. A shown item with an empty rect is not. A shown item
    // whose rect lies wholly outside the visible client part, for example below it, is off screen.
    if (!item.bShown || (!IsEmpty(item.rc) && !IntersectRect(&overlap, &item.rc, &visible)))
        state |= STATE_SYSTEM_OFFSCREEN;
    return state;
}

} // namespace

// The pointer is not owned. A null value makes the object answer as disconnected rather than touch
// a view that has gone.
CAccessibleView::CAccessibleView(CViewAccessibility* accessibility)
    : m_pAccessibility(accessibility)
{
}

HRESULT CAccessibleView::QueryInterface(REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    // IUnknown and IDispatch are both given as the IAccessible base, so the object has a single
    // identity. Every interface handed out adds a reference.
    if (riid == __uuidof(IUnknown) || riid == __uuidof(IDispatch) || riid == __uuidof(IAccessible)) {
        *object = static_cast<IAccessible*>(this);
    } else if (riid == __uuidof(IEnumVARIANT)) {
        *object = static_cast<IEnumVARIANT*>(this);
    } else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG CAccessibleView::AddRef()
{
    // Interlocked operations keep the count right even if clients call from more than one thread.
    return static_cast<ULONG>(InterlockedIncrement(&m_nRefs));
}

ULONG CAccessibleView::Release()
{
    const LONG refs = InterlockedDecrement(&m_nRefs);
    // The count is read into a local first, because after `delete this` no member can be read.
    if (refs == 0)
        delete this;
    return static_cast<ULONG>(refs);
}

HRESULT CAccessibleView::GetTypeInfoCount(UINT* count)
{
    // The object reports no type information, so clients use the IAccessible methods directly and
    // the IDispatch members answer E_NOTIMPL.
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT CAccessibleView::GetTypeInfo(UINT, LCID, ITypeInfo** info)
{
    if (info)
        *info = nullptr;
    return E_NOTIMPL;
}

HRESULT CAccessibleView::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL;
}

HRESULT CAccessibleView::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
{
    return E_NOTIMPL;
}

// Only VT_I4 child ids are accepted. CHILDID_SELF becomes slot -1. Any other id must name an item
// on the published screen, so a method that calls Find(slot) after a successful Resolve always
// gets an item.
HRESULT CAccessibleView::Resolve(const VARIANT& child, int& slot) const
{
    if (!m_pAccessibility)
        return RPC_E_DISCONNECTED;
    if (child.vt != VT_I4)
        return E_INVALIDARG;
    // The view itself needs no lookup, so it is accepted without consulting the screen.
    if (child.lVal == CHILDID_SELF) {
        slot = -1;
        return S_OK;
    }
    slot = CViewAccessibility::SlotOfChildId(child.lVal);
    return m_pAccessibility->Screen().Find(slot) ? S_OK : E_INVALIDARG;
}

// The view's window object, as the system makes it: the client's parent.
// A text property no item has: an unknown child is still told apart from a known one without it.
HRESULT CAccessibleView::NoText(const VARIANT& child, BSTR* text) const
{
    if (!text)
        return E_POINTER;
    *text = nullptr;
    int slot = -1;
    // The child is resolved first, so a stale or unknown id fails with its own error and not with
    // DISP_E_MEMBERNOTFOUND.
    if (const HRESULT hr = Resolve(child, slot); FAILED(hr))
        return hr;
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT CAccessibleView::get_accParent(IDispatch** parent)
{
    if (!parent)
        return E_POINTER;
    *parent = nullptr;
    if (!m_pAccessibility)
        return RPC_E_DISCONNECTED;
    using Create = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);
    // The parent is the standard window object that oleacc builds for the same window. The
    // function is looked up once, and E_FAIL is returned if it is missing.
    static const auto create = SystemFunction<Create>(L"oleacc.dll", "CreateStdAccessibleObject");
    if (!create)
        return E_FAIL;
    return create(
        m_pAccessibility->Window(), OBJID_WINDOW, __uuidof(IDispatch), reinterpret_cast<void**>(parent));
}

HRESULT CAccessibleView::get_accChildCount(long* count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    if (!m_pAccessibility)
        return RPC_E_DISCONNECTED;
    *count = static_cast<long>(m_pAccessibility->Screen().items.size());
    return S_OK;
}

// The items are simple elements: no object of their own.
HRESULT CAccessibleView::get_accChild(VARIANT child, IDispatch** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    int slot = -1;
    if (const HRESULT hr = Resolve(child, slot); FAILED(hr))
        return hr;
    // S_FALSE with a null object is the answer for an item that is only a simple element. Asking
    // the view for itself as a child is invalid.
    return slot < 0 ? E_INVALIDARG : S_FALSE;
}

HRESULT CAccessibleView::get_accName(VARIANT child, BSTR* name)
{
    if (!name)
        return E_POINTER;
    *name = nullptr;
    int slot = -1;
    if (const HRESULT hr = Resolve(child, slot); FAILED(hr))
        return hr;
    const CAccessibleScreen& screen = m_pAccessibility->Screen();
    // The view's name is the screen's name. An item's name is converted from Shift-JIS to wide
    // text.
    return ReturnString(WideFromSjis(slot < 0 ? screen.strName : screen.Find(slot)->strName), name);
}

HRESULT CAccessibleView::get_accValue(VARIANT child, BSTR* value)
{
    return NoText(child, value);
}

HRESULT CAccessibleView::get_accDescription(VARIANT child, BSTR* description)
{
    if (!description)
        return E_POINTER;
    *description = nullptr;
    int slot = -1;
    if (const HRESULT hr = Resolve(child, slot); FAILED(hr))
        return hr;
    const CAccessibleScreen& screen = m_pAccessibility->Screen();
    const CString& text = slot < 0 ? screen.strDescription : screen.Find(slot)->strDescription;
    // An empty description gives S_FALSE and a null BSTR, so no empty string is sent.
    if (text.empty())
        return S_FALSE;
    return ReturnString(WideFromSjis(text), description);
}

HRESULT CAccessibleView::get_accRole(VARIANT child, VARIANT* role)
{
    if (!role)
        return E_POINTER;
    SetEmpty(role);
    int slot = -1;
    if (const HRESULT hr = Resolve(child, slot); FAILED(hr))
        return hr;
    // A client area, which readers do not name aloud: the screen's own name says where the player is.
    SetChildId(role, slot < 0 ? ROLE_SYSTEM_CLIENT : RoleOfSlot(slot));
    return S_OK;
}

HRESULT CAccessibleView::get_accState(VARIANT child, VARIANT* state)
{
    if (!state)
        return E_POINTER;
    SetEmpty(state);
    int slot = -1;
    if (const HRESULT hr = Resolve(child, slot); FAILED(hr))
        return hr;
    const bool keyboardFocus = m_pAccessibility->HasKeyboardFocus();
    const CAccessibleScreen& screen = m_pAccessibility->Screen();
    LONG bits = 0;
    if (slot < 0) {
        // One object has the focus: the view only while no item of the canvas holds it.
        bits = STATE_SYSTEM_FOCUSABLE;
        // While an item holds the canvas's focus, the view does not also report itself as focused.
        if (keyboardFocus && screen.FocusSlot() < 0)
            bits |= STATE_SYSTEM_FOCUSED;
    } else {
        // Find cannot be null here, because Resolve has already checked the slot.
        bits = StateOf(*screen.Find(slot), keyboardFocus);
    }
    SetChildId(state, bits);
    return S_OK;
}

HRESULT CAccessibleView::get_accHelp(VARIANT child, BSTR* help)
{
    return NoText(child, help);
}

HRESULT CAccessibleView::get_accHelpTopic(BSTR* file, VARIANT child, long* topic)
{
    if (!file || !topic)
        return E_POINTER;
    *file = nullptr;
    *topic = 0;
    int slot = -1;
    if (const HRESULT hr = Resolve(child, slot); FAILED(hr))
        return hr;
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT CAccessibleView::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut)
{
    return NoText(child, shortcut);
}

// Focus is told only while the view has the keyboard focus: the game's highlight follows the pointer
// even over an inactive window, and must not pull a reader away from the player's application.
HRESULT CAccessibleView::get_accFocus(VARIANT* focus)
{
    if (!focus)
        return E_POINTER;
    SetEmpty(focus);
    if (!m_pAccessibility)
        return RPC_E_DISCONNECTED;
    if (!m_pAccessibility->HasKeyboardFocus())
        return S_FALSE;
    const int slot = m_pAccessibility->Screen().FocusSlot();
    // A negative focus slot means no item holds it, so the view itself is reported.
    SetChildId(focus, slot < 0 ? CHILDID_SELF : CViewAccessibility::ChildIdOf(slot));
    return S_OK;
}

HRESULT CAccessibleView::get_accSelection(VARIANT* selection)
{
    if (!selection)
        return E_POINTER;
    SetEmpty(selection);
    if (!m_pAccessibility)
        return RPC_E_DISCONNECTED;
    // The canvas has no selection to report, so every connected call gives S_FALSE.
    return S_FALSE;
}

HRESULT CAccessibleView::get_accDefaultAction(VARIANT child, BSTR* action)
{
    if (!action)
        return E_POINTER;
    *action = nullptr;
    int slot = -1;
    if (const HRESULT hr = Resolve(child, slot); FAILED(hr))
        return hr;
    // The view itself has no default action, and neither does an item that cannot be pressed.
    const CCanvasItem* item = slot < 0 ? nullptr : m_pAccessibility->Screen().Find(slot);
    if (!item || !item->IsPressable())
        return DISP_E_MEMBERNOTFOUND;
    // Choice items get one verb, and every other pressable item gets the other.
    return ReturnString(item->kind == ECanvasItem::Choice ? L"選ぶ" : L"押す", action);
}

HRESULT CAccessibleView::accSelect(long, VARIANT child)
{
    int slot = -1;
    if (const HRESULT hr = Resolve(child, slot); FAILED(hr))
        return hr;
    // The child is resolved so that unknown ids still fail, but selection is not supported.
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT CAccessibleView::accLocation(long* left, long* top, long* width, long* height, VARIANT child)
{
    if (!left || !top || !width || !height)
        return E_POINTER;
    *left = *top = *width = *height = 0;
    int slot = -1;
    if (const HRESULT hr = Resolve(child, slot); FAILED(hr))
        return hr;
    const HWND window = m_pAccessibility->Window();
    RECT rc;
    // The view uses its whole client rect. An item uses its canvas rect converted to client
    // pixels.
    if (slot < 0)
        GetClientRect(window, &rc);
    else
        rc = ClientRectOf(*m_pAccessibility->View(), *m_pAccessibility->Screen().Find(slot));
    // Only the corner is moved into screen coordinates, and the size stays the same. For example,
    // a client rect of 10,20 to 110,60 gives a width of 100 and a height of 40.
    POINT corner { rc.left, rc.top };
    if (!ClientToScreen(window, &corner))
        return E_FAIL;
    *left = corner.x;
    *top = corner.y;
    *width = rc.right - rc.left;
    *height = rc.bottom - rc.top;
    return S_OK;
}

HRESULT CAccessibleView::accNavigate(long direction, VARIANT start, VARIANT* end)
{
    if (!end)
        return E_POINTER;
    SetEmpty(end);
    int slot = -1;
    if (const HRESULT hr = Resolve(start, slot); FAILED(hr))
        return hr;
    const std::vector<CCanvasItem>& items = m_pAccessibility->Screen().items;
    int index = -1;
    // From the view, FIRSTCHILD gives index 0 and LASTCHILD gives the last index. With no items
    // both are out of range, so the result is S_FALSE. The sibling and spatial directions are
    // accepted but find nothing.
    if (slot < 0) {
        if (direction == NAVDIR_FIRSTCHILD)
            index = 0;
        else if (direction == NAVDIR_LASTCHILD)
            index = static_cast<int>(items.size()) - 1;
        else if (direction != NAVDIR_NEXT && direction != NAVDIR_PREVIOUS && direction != NAVDIR_UP
            && direction != NAVDIR_DOWN && direction != NAVDIR_LEFT && direction != NAVDIR_RIGHT)
            return E_INVALIDARG;
    } else {
        // The item is sure to be found, because Resolve has checked it. The order of the items
        // vector is the navigation order.
        const auto it = std::find_if(
            items.begin(), items.end(), [slot](const CCanvasItem& item) { return item.nSlot == slot; });
        const int at = static_cast<int>(it - items.begin());
        // DOWN counts as NEXT and UP counts as PREVIOUS. LEFT and RIGHT leave the index at -1 and
        // end as S_FALSE.
        if (direction == NAVDIR_NEXT || direction == NAVDIR_DOWN)
            index = at + 1;
        else if (direction == NAVDIR_PREVIOUS || direction == NAVDIR_UP)
            index = at - 1;
        else if (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD)
            return E_INVALIDARG; // a simple element has no children
    }
    // Stepping past either end gives S_FALSE. For example, NEXT from the last of three items asks
    // for index 3.
    if (index < 0 || index >= static_cast<int>(items.size()))
        return S_FALSE;
    SetChildId(end, CViewAccessibility::ChildIdOf(items[static_cast<size_t>(index)].nSlot));
    return S_OK;
}

// The button is drawn over the choices, so it is found first.
HRESULT CAccessibleView::accHitTest(long x, long y, VARIANT* child)
{
    if (!child)
        return E_POINTER;
    SetEmpty(child);
    if (!m_pAccessibility)
        return RPC_E_DISCONNECTED;
    const HWND window = m_pAccessibility->Window();
    POINT point { x, y };
    RECT client;
    // A point outside the client area, or a failed conversion, gives S_FALSE with an empty
    // VARIANT.
    if (!ScreenToClient(window, &point) || !GetClientRect(window, &client) || !PtInRect(&client, point))
        return S_FALSE;
    const std::vector<CCanvasItem>& items = m_pAccessibility->Screen().items;
    // The items are searched last to first, so an item drawn later wins where rects overlap.
    // Hidden items are skipped, and a point over no item hits the view itself.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        const RECT rc = ClientRectOf(*m_pAccessibility->View(), *it);
        if (it->bShown && PtInRect(&rc, point)) {
            SetChildId(child, CViewAccessibility::ChildIdOf(it->nSlot));
            return S_OK;
        }
    }
    SetChildId(child, CHILDID_SELF);
    return S_OK;
}

HRESULT CAccessibleView::accDoDefaultAction(VARIANT child)
{
    int slot = -1;
    if (const HRESULT hr = Resolve(child, slot); FAILED(hr))
        return hr;
    // Like get_accDefaultAction, this refuses the view itself and any item that cannot be pressed.
    const CCanvasItem* item = slot < 0 ? nullptr : m_pAccessibility->Screen().Find(slot);
    if (!item || !item->IsPressable())
        return DISP_E_MEMBERNOTFOUND;
    // The press is handed to CViewAccessibility, and its HRESULT is returned unchanged.
    return m_pAccessibility->Press(slot);
}

HRESULT CAccessibleView::put_accName(VARIANT, BSTR)
{
    // Names and values cannot be set, but a disconnected object still reports itself as
    // disconnected.
    return m_pAccessibility ? E_NOTIMPL : RPC_E_DISCONNECTED;
}

HRESULT CAccessibleView::put_accValue(VARIANT, BSTR)
{
    return m_pAccessibility ? E_NOTIMPL : RPC_E_DISCONNECTED;
}

std::vector<LONG> CAccessibleView::ChildIds() const
{
    // The ids are built from the current screen on every call, so enumeration follows the latest
    // publish.
    std::vector<LONG> ids;
    if (m_pAccessibility) {
        for (const CCanvasItem& item : m_pAccessibility->Screen().items)
            ids.push_back(CViewAccessibility::ChildIdOf(item.nSlot));
    }
    return ids;
}

HRESULT CAccessibleView::Next(ULONG count, VARIANT* items, ULONG* fetched)
{
    if (fetched)
        *fetched = 0;
    // A request for more than one item needs a count to write back. With no array to fill, nothing
    // can be returned.
    if (!items || (count > 1 && !fetched))
        return E_POINTER;
    if (!m_pAccessibility)
        return RPC_E_DISCONNECTED;
    const std::vector<LONG> ids = ChildIds();
    ULONG given = 0;
    // The position carries over between calls, until Reset sets it back to 0.
    while (given < count && m_nEnumPosition < ids.size())
        SetChildId(&items[given++], ids[m_nEnumPosition++]);
    if (fetched)
        *fetched = given;
    // A shorter batch than the count asked for gives S_FALSE, and fetched still says how many were
    // returned.
    return given == count ? S_OK : S_FALSE;
}

HRESULT CAccessibleView::Skip(ULONG count)
{
    if (!m_pAccessibility)
        return RPC_E_DISCONNECTED;
    const size_t size = ChildIds().size();
    // The position is clamped so that the remaining count never underflows. For example, with
    // position 5 and 3 ids left on a new screen, the remaining count is 0, nothing is skipped, and
    // any request above 0 returns S_FALSE.
    const size_t skipped = std::min<size_t>(count, size - std::min(size, m_nEnumPosition));
    m_nEnumPosition += skipped;
    return skipped == count ? S_OK : S_FALSE;
}

HRESULT CAccessibleView::Reset()
{
    if (!m_pAccessibility)
        return RPC_E_DISCONNECTED;
    // Only the position is reset. The ids are read again on the next Next or Skip.
    m_nEnumPosition = 0;
    return S_OK;
}

HRESULT CAccessibleView::Clone(IEnumVARIANT** copy)
{
    if (!copy)
        return E_POINTER;
    *copy = nullptr;
    if (!m_pAccessibility)
        return RPC_E_DISCONNECTED;
    *copy = new CChildEnumerator(ChildIds(), m_nEnumPosition);
    return S_OK;
}
