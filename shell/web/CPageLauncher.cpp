/*
 * Turns the shared launcher service into a call to the page's own open handler. The message is
 * converted from Shift-JIS to UTF-8, and it is logged when the page gives no handler.
 */
#include "shell/web/CPageLauncher.h"

#include "platform/Sjis.h"

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(void, PageOpen, (const char* target, const char* failureUtf8), {
    const open = Module['zelvikOpen'];
    if (open)
        open(UTF8ToString(target), UTF8ToString(failureUtf8));
    else
        err(UTF8ToString(failureUtf8));
});
// clang-format on

} // namespace

void CPageLauncher::Open(const std::string& target, const std::string& failureMessageSjis)
{
    // The target string is passed through unchanged; only the message is converted.
    PageOpen(target.c_str(), ToUtf8(failureMessageSjis).c_str());
}
