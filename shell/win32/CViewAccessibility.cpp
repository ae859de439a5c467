#include "shell/win32/CViewAccessibility.h"

#include "shell/win32/CAccessibleView.h"
#include "shell/win32/CZelvikDoc.h"
#include "shell/win32/CZelvikView.h"
#include "shell/win32/SystemLibrary.h"

#include <optional>
#include <utility>

CViewAccessibility::CViewAccessibility(CZelvikView* view)
    : m_pView(view)
{
}

// Clients may hold the object long after the window: it answers them that it is gone, and COM
// drops their connections, so the last Release, wherever it comes from, frees it.
CViewAccessibility::~CViewAccessibility()
{
    if (!m_pObject)
        return;
    m_pObject->Disconnect();
    using Disconnect = HRESULT(WINAPI*)(IUnknown*, DWORD);
    if (const auto disconnect = SystemFunction<Disconnect>(L"ole32.dll", "CoDisconnectObject"))
        disconnect(static_cast<IAccessible*>(m_pObject), 0);
    std::exchange(m_pObject, nullptr)->Release();
}

HWND CViewAccessibility::Window() const
{
    return m_pView->GetSafeHwnd();
}

bool CViewAccessibility::HasKeyboardFocus() const
{
    return Window() && GetFocus() == Window();
}

bool CViewAccessibility::IsBlockedByModal() const
{
    const HWND frame = GetAncestor(Window(), GA_ROOT);
    return !frame || !IsWindowEnabled(frame);
}

LRESULT CViewAccessibility::OnGetObject(WPARAM wParam, LPARAM lParam)
{
    // The object id comes as a 32-bit value, whatever the width of lParam.
    if (static_cast<LONG>(static_cast<DWORD>(lParam)) != OBJID_CLIENT)
        return 0;
    using FromObject = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
    static const auto fromObject = SystemFunction<FromObject>(L"oleacc.dll", "LresultFromObject");
    if (!fromObject)
        return 0;
    // The object is marshalled to the client through COM, in this thread's apartment.
    InitialiseComForShell();
    if (!m_pObject)
        m_pObject = new CAccessibleView(this);
    m_announcer.Activate(m_pView->GetDocument()->m_questionView);
    return fromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(m_pObject));
}

const CAccessibleScreen& CViewAccessibility::Screen() const
{
    if (m_announcer.IsActive())
        return m_announcer.Published();
    CAccessibleScreen::Capture(m_pView->GetDocument()->m_questionView, m_live);
    return m_live;
}

void CViewAccessibility::Refresh()
{
    if (!m_announcer.IsActive() || !Window())
        return;
    bool reordered = false;
    for (const CAccessEvent& event :
        m_announcer.Update(m_pView->GetDocument()->m_questionView, HasKeyboardFocus())) {
        // Items that come or go are one change of the view's children, told once.
        if (event.type == EAccessEvent::ItemCreated || event.type == EAccessEvent::ItemDestroyed) {
            if (!std::exchange(reordered, true))
                Notify(EVENT_OBJECT_REORDER, -1);
            continue;
        }
        Send(event);
    }
    if (m_press.IsPending())
        RunPendingPress();
}

void CViewAccessibility::Send(const CAccessEvent& event)
{
    switch (event.type) {
    case EAccessEvent::ItemCreated:
    case EAccessEvent::ItemDestroyed:
        Notify(EVENT_OBJECT_REORDER, -1);
        break;
    case EAccessEvent::ItemNameChanged:
        Notify(EVENT_OBJECT_NAMECHANGE, event.nSlot);
        break;
    case EAccessEvent::ItemShown:
        Notify(EVENT_OBJECT_SHOW, event.nSlot);
        break;
    case EAccessEvent::ItemHidden:
        Notify(EVENT_OBJECT_HIDE, event.nSlot);
        break;
    case EAccessEvent::ItemEnabledChanged:
    case EAccessEvent::ItemCheckedChanged:
        Notify(EVENT_OBJECT_STATECHANGE, event.nSlot);
        break;
    case EAccessEvent::ViewNameChanged:
        Notify(EVENT_OBJECT_NAMECHANGE, -1);
        break;
    case EAccessEvent::ViewDescriptionChanged:
        Notify(EVENT_OBJECT_DESCRIPTIONCHANGE, -1);
        break;
    case EAccessEvent::Focus:
        if (HasKeyboardFocus())
            Notify(EVENT_OBJECT_FOCUS, event.nSlot);
        break;
    case EAccessEvent::Announce:
        // Active Accessibility has no event that carries a sentence of its own; what changed is told
        // by the events above, and the reader reads the focused item's name and state.
        break;
    }
}

void CViewAccessibility::Notify(DWORD event, int slot) const
{
    NotifyWinEvent(event, Window(), OBJID_CLIENT, slot < 0 ? CHILDID_SELF : ChildIdOf(slot));
}

void CViewAccessibility::AnnounceFocus()
{
    // The system has told the view's own focus; an item that holds the game's focus comes after it.
    if (!m_announcer.IsActive() || !HasKeyboardFocus())
        return;
    const int slot = m_announcer.Published().FocusSlot();
    if (slot >= 0)
        Notify(EVENT_OBJECT_FOCUS, slot);
}

// The reader presses what it was shown; the click goes to that item once it is drawn where the
// reader was told, and only while the game would take a click on it. While a dialog or message box
// is open the press is refused, as the player's own clicks on the disabled window are: the options
// cannot change under a running test.
HRESULT CViewAccessibility::Press(int slot)
{
    if (IsBlockedByModal())
        return E_ACCESSDENIED;
    const CAccessibleScreen& screen = Screen();
    const CCanvasItem* shown = screen.Find(slot);
    if (!shown || !shown->IsPressable())
        return DISP_E_MEMBERNOTFOUND;
    if (!m_press.Request(screen, slot))
        return E_ACCESSDENIED;
    RunPendingPress();
    return S_OK;
}

// A press that a dialog has come in front of since it was made is dropped, as a click on the
// disabled window would be.
void CViewAccessibility::RunPendingPress()
{
    const std::optional<POINT> point = m_press.Take(m_pView->GetDocument()->m_questionView);
    if (point && !IsBlockedByModal())
        ClickAt(*point);
}

// The pointer moves to the point, presses and releases there, as the player's mouse would.
void CViewAccessibility::ClickAt(POINT canvasPoint)
{
    const CRect client = m_pView->CanvasToClient(
        CRect { canvasPoint.x, canvasPoint.y, canvasPoint.x + 1, canvasPoint.y + 1 });
    const LPARAM at = MAKELPARAM(client.left, client.top);
    const HWND window = Window();
    SendMessageW(window, WM_MOUSEMOVE, 0, at);
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(window, WM_LBUTTONUP, 0, at);
}
