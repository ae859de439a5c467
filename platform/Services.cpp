/*
 * Keeps one process-wide set of service pointers and routes messages, launches and printing
 * through them, doing the fallback when a service is absent.
 */
#include "platform/Services.h"

#include "platform/Sjis.h"

#include <cstdio>

namespace {

CServices g_services;

} // namespace

CServices& Services()
{
    return g_services;
}

void SetServices(const CServices& services)
{
    // Only the pointers are copied, so each installed service must outlive its use.
    g_services = services;
}

void ShowMessage(const std::string& textSjis, MessageIcon icon)
{
    if (g_services.pMessages) {
        g_services.pMessages->ShowMessage(textSjis, icon);
        return;
    }
    // With no message service, the text goes to standard error as UTF-8 so a terminal shows it
    // readably.
    std::fprintf(stderr, "%s\n", ToUtf8(textSjis).c_str());
}

void LaunchDefault(const std::string& target, const std::string& failureMessageSjis)
{
    if (g_services.pLauncher)
        g_services.pLauncher->Open(target, failureMessageSjis);
}

CDC* OpenDefaultPrinter()
{
    if (g_services.pPrinter)
        return g_services.pPrinter->OpenDefaultPrinter();
    return nullptr;
}
