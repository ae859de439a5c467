// The dialogs as a screen reader finds them: every control has a name, the controls that show no
// text of their own (the count's field and its arrows, the icon) included.
#include "shell/win32/CAboutDlg.h"
#include "shell/win32/CEditOptionDlg.h"
#include "shell/win32/Resource.h"
#include "shell/win32/SystemLibrary.h"

#include <ole2.h>
#include <oleacc.h>

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

// Role stays 0 when the role is not a VT_I4 or the call fails, and the name stays empty when
// get_accName fails or returns null.
struct CControlName {
    LONG role = 0;
    std::wstring name;
};

// Every child control by its id, with the role and name a reader gets through oleacc.
std::map<int, CControlName> ReaderNames(HWND dialog)
{
    // Keyed by control id, so a later control with the same id replaces an earlier one in the map.
    std::map<int, CControlName> names;
    // Walks only the dialog's direct children, in z-order; controls nested inside a child are not
    // visited.
    for (HWND control = GetWindow(dialog, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
        IAccessible* object = nullptr;
        EXPECT_EQ(AccessibleObjectFromWindow(
                      control, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&object)),
            S_OK);
        // A control whose object could not be had is recorded as a failure and then left out of
        // the map.
        if (!object)
            continue;
        VARIANT self;
        VariantInit(&self);
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        CControlName entry;
        BSTR name = nullptr;
        // The copy takes SysStringLen characters rather than stopping at the first null.
        if (object->get_accName(self, &name) == S_OK && name)
            entry.name.assign(name, SysStringLen(name));
        SysFreeString(name);
        VARIANT role;
        VariantInit(&role);
        if (object->get_accRole(self, &role) == S_OK && role.vt == VT_I4)
            entry.role = role.lVal;
        // The entry holds its own copies, so the object is released before the entry is stored.
        object->Release();
        names[GetDlgCtrlID(control)] = entry;
    }
    return names;
}

class DialogNames : public testing::Test {
protected:
    void SetUp() override
    {
        // AccessibleObjectFromWindow needs COM on this thread; TearDown's CoUninitialize pairs
        // with this call.
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        // The options dialog's spin control is a common control, so the common controls are loaded
        // before any dialog is created.
        LoadCommonControls();
    }
    void TearDown() override { CoUninitialize(); }
};

TEST_F(DialogNames, OptionsDialogNamesTheCountFieldAndItsArrows)
{
    CEditOptionDlg dialog;
    dialog.m_nCount = 5;
    ASSERT_TRUE(dialog.Create(nullptr));
    const std::map<int, CControlName> names = ReaderNames(dialog.GetSafeHwnd());
    for (const auto& [id, entry] : names)
        EXPECT_FALSE(entry.name.empty()) << "control " << id << " (role " << entry.role << ") has no name";
    // Checked first because map::at throws on a missing id.
    ASSERT_TRUE(names.count(IDC_EDIT_COUNT));
    EXPECT_EQ(names.at(IDC_EDIT_COUNT).name, L"出題する問題数 ( 1 - 25 )");
    ASSERT_TRUE(names.count(IDC_SPIN_COUNT));
    EXPECT_EQ(names.at(IDC_SPIN_COUNT).name, L"出題する問題数を増やす・減らす");
    EXPECT_EQ(names.at(IDC_CHECK_PRINTER).name, L"印刷 ( B5用紙 )");
    DestroyWindow(dialog.GetSafeHwnd());
}

TEST_F(DialogNames, AboutBoxNamesItsIcon)
{
    // Built straight from the resource with the box's own procedure, so the test holds the window
    // and must destroy it itself.
    HWND about = CreateDialogParamW(
        GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_ABOUTBOX), nullptr, CAboutDlg::DialogProc, 0);
    ASSERT_TRUE(about);
    const std::map<int, CControlName> names = ReaderNames(about);
    for (const auto& [id, entry] : names)
        EXPECT_FALSE(entry.name.empty()) << "control " << id << " (role " << entry.role << ") has no name";
    ASSERT_TRUE(names.count(IDC_ABOUT_ICON));
    EXPECT_EQ(names.at(IDC_ABOUT_ICON).name, L"カナリエのアイコン");
    DestroyWindow(about);
}

} // namespace
