// The view's Active Accessibility object in-process under Wine: the COM rules it keeps, its child
// ids and their enumeration, navigation and hit tests, the disconnection when its window dies, and
// the presses a disabled window refuses. The whole game heard by a reader in another process is
// reader/ScreenReaderClient.cpp.
#include "app/CAccessibleScreen.h"
#include "canvas/CBitmap.h"
#include "platform/Services.h"
#include "shell/win32/CMainFrame.h"
#include "shell/win32/CZelvikApp.h"
#include "shell/win32/CZelvikDoc.h"
#include "shell/win32/CZelvikView.h"

#include <ole2.h>
#include <oleacc.h>

#include <gtest/gtest.h>
#include <vector>

namespace {

VARIANT Child(LONG id)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

class AccessibleView : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        SetServices(CServices {});
        m_document.m_questionView.SetOptions(3, 0, 0, 0);
        ASSERT_TRUE(m_frame.Create());
        Pass();
    }
    void TearDown() override
    {
        if (m_pObject)
            m_pObject->Release();
        CoUninitialize();
    }

    HWND View() const { return m_frame.GetView()->GetSafeHwnd(); }
    void Pass() { SendMessageW(View(), WM_TIMER, CZelvikView::kTimerId, 0); }
    void Key(UINT key) { SendMessageW(View(), WM_KEYDOWN, key, 0); }
    CQuestionView& Test() { return m_document.m_questionView; }

    // What a client gets for the view's client area, the way oleacc asks for it.
    IAccessible* Ask()
    {
        const LRESULT answer = SendMessageW(View(), WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
        EXPECT_GT(answer, 0);
        IAccessible* object = nullptr;
        EXPECT_EQ(
            ObjectFromLresult(answer, __uuidof(IAccessible), 0, reinterpret_cast<void**>(&object)), S_OK);
        return object;
    }
    IAccessible* Object()
    {
        if (!m_pObject)
            m_pObject = Ask();
        return m_pObject;
    }
    // The first question, laid out by its pass.
    void ToFirstQuestion()
    {
        Key(VK_RETURN);
        Pass();
        ASSERT_EQ(Test().GetState(), STATE_ASKING);
    }
    std::vector<LONG> ChildIds()
    {
        long count = 0;
        EXPECT_EQ(Object()->get_accChildCount(&count), S_OK);
        std::vector<VARIANT> children(static_cast<size_t>(count));
        long got = 0;
        EXPECT_EQ(AccessibleChildren(Object(), 0, count, children.data(), &got), S_OK);
        std::vector<LONG> ids;
        for (long i = 0; i < got; ++i) {
            EXPECT_EQ(children[static_cast<size_t>(i)].vt, VT_I4);
            ids.push_back(children[static_cast<size_t>(i)].lVal);
        }
        return ids;
    }
    // The model's own slots, as child ids.
    std::vector<LONG> ModelIds()
    {
        std::vector<LONG> ids;
        for (const CCanvasItem& item : CAccessibleScreen::Capture(Test()).items)
            ids.push_back(item.nSlot + 1);
        return ids;
    }

    CZelvikApp m_app;
    CZelvikDoc m_document;
    CMainFrame m_frame { &m_app, &m_document };
    IAccessible* m_pObject = nullptr;
};

TEST_F(AccessibleView, IsOneObjectByEveryInterfaceAndRefusesOthers)
{
    IAccessible* object = Object();
    IAccessible* again = Ask();
    EXPECT_EQ(again, object) << "a second request made a second object";
    again->Release();

    IUnknown* identity = nullptr;
    ASSERT_EQ(object->QueryInterface(__uuidof(IUnknown), reinterpret_cast<void**>(&identity)), S_OK);
    const IID held[] = { __uuidof(IDispatch), __uuidof(IAccessible), __uuidof(IEnumVARIANT) };
    for (const IID& iid : held) {
        IUnknown* part = nullptr;
        ASSERT_EQ(object->QueryInterface(iid, reinterpret_cast<void**>(&part)), S_OK);
        IUnknown* back = nullptr;
        ASSERT_EQ(part->QueryInterface(__uuidof(IUnknown), reinterpret_cast<void**>(&back)), S_OK);
        EXPECT_EQ(back, identity);
        back->Release();
        part->Release();
    }
    const IID refused[] = { __uuidof(IOleWindow), __uuidof(IServiceProvider), __uuidof(IPersist) };
    for (const IID& iid : refused) {
        void* part = &identity;
        EXPECT_EQ(object->QueryInterface(iid, &part), E_NOINTERFACE);
        EXPECT_EQ(part, nullptr);
    }
    identity->Release();

    // Only the client area is the view's own; the system answers for the rest.
    EXPECT_EQ(SendMessageW(View(), WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_WINDOW)), 0);
    EXPECT_EQ(SendMessageW(View(), WM_GETOBJECT, 0, static_cast<LPARAM>(static_cast<DWORD>(-25))), 0);
}

TEST_F(AccessibleView, OutlivesItsWindowAnsweringThatItIsGoneAndIsFreedByItsLastRelease)
{
    ToFirstQuestion();
    IAccessible* object = Object();
    m_pObject = nullptr;
    BSTR name = nullptr;
    ASSERT_EQ(object->get_accName(Child(CHILDID_SELF), &name), S_OK);
    SysFreeString(name);

    DestroyWindow(m_frame.GetSafeHwnd());
    EXPECT_EQ(object->get_accName(Child(CHILDID_SELF), &name), RPC_E_DISCONNECTED);
    EXPECT_EQ(name, nullptr);
    EXPECT_EQ(object->accDoDefaultAction(Child(kSlotFirstChoice + 1)), RPC_E_DISCONNECTED);
    long count = -1;
    EXPECT_EQ(object->get_accChildCount(&count), RPC_E_DISCONNECTED);
    EXPECT_EQ(count, 0);
    // The view let go of its reference: the client's is the last.
    EXPECT_EQ(object->Release(), 0u);
}

TEST_F(AccessibleView, ChildIdsAreTheSlotsWithTheirGapsAndEnumerateAsADocumentedEnumerator)
{
    EXPECT_EQ(ChildIds(), (std::vector<LONG> { kSlotGameName + 1, kSlotStartButton + 1 }));
    ToFirstQuestion();
    const std::vector<LONG> ids = ChildIds();
    EXPECT_EQ(ids, ModelIds());
    ASSERT_GE(ids.size(), 6u);
    EXPECT_EQ(ids.front(), kSlotProgress + 1);
    EXPECT_EQ(ids.back(), kSlotQuestionButton + 1);

    IEnumVARIANT* items = nullptr;
    ASSERT_EQ(Object()->QueryInterface(__uuidof(IEnumVARIANT), reinterpret_cast<void**>(&items)), S_OK);
    ASSERT_EQ(items->Reset(), S_OK);
    EXPECT_EQ(items->Skip(2), S_OK);
    IEnumVARIANT* copy = nullptr;
    ASSERT_EQ(items->Clone(&copy), S_OK);
    std::vector<VARIANT> rest(ids.size() + 3);
    ULONG fetched = 0;
    // Asked for more than are left: all that are left, and S_FALSE.
    EXPECT_EQ(items->Next(static_cast<ULONG>(rest.size()), rest.data(), &fetched), S_FALSE);
    ASSERT_EQ(fetched, ids.size() - 2);
    EXPECT_EQ(rest[0].lVal, ids[2]);
    EXPECT_EQ(rest[fetched - 1].lVal, ids.back());
    EXPECT_EQ(items->Skip(1), S_FALSE);
    // The copy goes on from where the enumerator stood when copied.
    VARIANT one;
    EXPECT_EQ(copy->Next(1, &one, nullptr), S_OK);
    EXPECT_EQ(one.lVal, ids[2]);
    EXPECT_EQ(copy->Skip(static_cast<ULONG>(ids.size())), S_FALSE);
    EXPECT_EQ(copy->Next(1, &one, nullptr), S_FALSE);
    copy->Release();
    items->Release();
}

TEST_F(AccessibleView, RefusesChildIdsThatNameNothingOnTheScreen)
{
    // On the title: the choices and the question's button are not there.
    const LONG absent[] = { kSlotFirstChoice + 1, kSlotQuestionButton + 1, kSlotCount + 1, -1, 1000 };
    for (const LONG id : absent) {
        BSTR name = nullptr;
        EXPECT_EQ(Object()->get_accName(Child(id), &name), E_INVALIDARG) << id;
        EXPECT_EQ(Object()->accDoDefaultAction(Child(id)), E_INVALIDARG) << id;
    }
    VARIANT text;
    VariantInit(&text);
    text.vt = VT_BSTR;
    text.bstrVal = nullptr;
    VARIANT role;
    EXPECT_EQ(Object()->get_accRole(text, &role), E_INVALIDARG);
    // A simple element is no object of its own, and the static texts have no action.
    IDispatch* child = nullptr;
    EXPECT_EQ(Object()->get_accChild(Child(kSlotStartButton + 1), &child), S_FALSE);
    EXPECT_EQ(child, nullptr);
    EXPECT_EQ(Object()->accDoDefaultAction(Child(kSlotGameName + 1)), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(Object()->accDoDefaultAction(Child(CHILDID_SELF)), DISP_E_MEMBERNOTFOUND);
}

TEST_F(AccessibleView, NavigatesAndHitTestsInTheOrderTheItemsAreDrawn)
{
    ToFirstQuestion();
    const std::vector<LONG> ids = ChildIds();
    VARIANT end;
    ASSERT_EQ(Object()->accNavigate(NAVDIR_FIRSTCHILD, Child(CHILDID_SELF), &end), S_OK);
    EXPECT_EQ(end.lVal, ids.front());
    ASSERT_EQ(Object()->accNavigate(NAVDIR_LASTCHILD, Child(CHILDID_SELF), &end), S_OK);
    EXPECT_EQ(end.lVal, ids.back());
    ASSERT_EQ(Object()->accNavigate(NAVDIR_NEXT, Child(ids[2]), &end), S_OK);
    EXPECT_EQ(end.lVal, ids[3]);
    ASSERT_EQ(Object()->accNavigate(NAVDIR_PREVIOUS, Child(ids[0]), &end), S_FALSE);
    EXPECT_EQ(end.vt, VT_EMPTY);
    EXPECT_EQ(Object()->accNavigate(NAVDIR_NEXT, Child(ids.back()), &end), S_FALSE);

    // The first choice's middle finds it; the view's corner, where nothing is, finds the view; a point
    // outside the view finds nothing.
    long x = 0, y = 0, w = 0, h = 0;
    const LONG first = kSlotFirstChoice + 1;
    ASSERT_EQ(Object()->accLocation(&x, &y, &w, &h, Child(first)), S_OK);
    const CCanvasItem* model = CAccessibleScreen::Capture(Test()).Find(kSlotFirstChoice);
    ASSERT_NE(model, nullptr);
    POINT corner { 0, 0 };
    ClientToScreen(View(), &corner);
    EXPECT_EQ(x, corner.x + model->rc.left);
    EXPECT_EQ(y, corner.y + model->rc.top);
    EXPECT_EQ(w, model->rc.right - model->rc.left);
    VARIANT hit;
    ASSERT_EQ(Object()->accHitTest(x + w / 2, y + h / 2, &hit), S_OK);
    EXPECT_EQ(hit.lVal, first);
    ASSERT_EQ(Object()->accHitTest(corner.x + 1, corner.y + CZelvikView::kClientHeight - 1, &hit), S_OK);
    EXPECT_EQ(hit.lVal, CHILDID_SELF);
    EXPECT_EQ(Object()->accHitTest(corner.x - 50, corner.y - 50, &hit), S_FALSE);
    EXPECT_EQ(hit.vt, VT_EMPTY);
}

TEST_F(AccessibleView, PressesReachTheGameOnlyWhileItsWindowTakesInput)
{
    Object();
    // What a modal dialog or message box does to its owner.
    EnableWindow(m_frame.GetSafeHwnd(), FALSE);
    EXPECT_EQ(Object()->accDoDefaultAction(Child(kSlotStartButton + 1)), E_ACCESSDENIED);
    Pass();
    Pass();
    EXPECT_EQ(Test().GetState(), STATE_TITLE);

    EnableWindow(m_frame.GetSafeHwnd(), TRUE);
    EXPECT_EQ(Object()->accDoDefaultAction(Child(kSlotStartButton + 1)), S_OK);
    Pass();
    Pass();
    EXPECT_EQ(Test().GetState(), STATE_ASKING);

    // An answer by the choice's action alone, then the button's, which shows only after it.
    EXPECT_EQ(Object()->accDoDefaultAction(Child(kSlotQuestionButton + 1)), E_ACCESSDENIED);
    EXPECT_EQ(Object()->accDoDefaultAction(Child(kSlotFirstChoice + 2)), S_OK);
    EXPECT_EQ(Test().GetQuestion(0).m_nAnswer, 1);
    Pass();
    EXPECT_EQ(Object()->accDoDefaultAction(Child(kSlotQuestionButton + 1)), S_OK);
    Pass();
    EXPECT_EQ(Test().GetCurrent(), 1);
}

} // namespace
