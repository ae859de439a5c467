/*
 * Opens a target through the shell. A name ending in .txt, matched without regard to ASCII case,
 * goes to Notepad as a quoted argument; anything else is handed to the shell as the file to open.
 * Open shows the given failure message when ShellExecuteW cannot be found or reports a failure.
 */
#include "shell/win32/CWinLauncher.h"

#include "platform/win32/Wide.h"
#include "shell/win32/SystemLibrary.h"

#include <shellapi.h>

namespace {

bool IsTextFile(const std::string& target)
{
    constexpr std::string_view kExtension = ".txt";
    // The size check keeps the loop from reading before the start of a name shorter than the
    // extension. For example, "A.TXT" lowers its last four characters to ".txt" and matches.
    if (target.size() < kExtension.size())
        return false;
    for (size_t i = 0; i < kExtension.size(); ++i) {
        const char c = target[target.size() - kExtension.size() + i];
        if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != kExtension[i])
            return false;
    }
    return true;
}

} // namespace

CWinLauncher::CLaunch CWinLauncher::LaunchFor(const std::string& target)
{
    if (IsTextFile(target))
        return { L"notepad.exe", L"\"" + WideFromUtf8(target) + L"\"" };
    return { WideFromUtf8(target), std::wstring() };
}

void CWinLauncher::Open(const std::string& target, const std::string& failureMessageSjis)
{
    const CLaunch launch = LaunchFor(target);
    // An owner that is unset or already destroyed is replaced by no owner at all.
    HWND owner = m_hOwner && IsWindow(m_hOwner) ? m_hOwner : nullptr;
    using Execute
        = HINSTANCE(WINAPI*)(HWND, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, INT);
    static const auto execute = SystemFunction<Execute>(L"shell32.dll", "ShellExecuteW");
    if (!execute) {
        ShowMessage(failureMessageSjis, MessageIcon::Exclamation);
        return;
    }
    InitialiseComForShell();
    // The opened window is asked to show maximised.
    const HINSTANCE result = execute(owner, L"open", launch.file.c_str(),
        launch.parameters.empty() ? nullptr : launch.parameters.c_str(), nullptr, SW_SHOWMAXIMIZED);
    // The shell's old convention: a value above 32 is success.
    if (reinterpret_cast<INT_PTR>(result) <= 32)
        ShowMessage(failureMessageSjis, MessageIcon::Exclamation);
}
