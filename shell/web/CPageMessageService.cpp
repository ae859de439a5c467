/*
 * Shows the game's message boxes through the page's handler. Each icon is mapped to an index into
 * the page's list of icon names. Shift-JIS text is converted to UTF-8 first, and it is logged when
 * the page gives no handler.
 */
#include "shell/web/CPageMessageService.h"

#include "platform/Sjis.h"

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(void, PageShowMessage, (const char* textUtf8, int icon), {
    const show = Module['zelvikShowMessage'];
    const text = UTF8ToString(textUtf8);
    if (show)
        show(text, ['error', 'exclamation', 'information'][icon] || 'exclamation');
    else
        err(text);
});
// clang-format on

int IconIndex(MessageIcon icon)
{
    // The order here matches the JavaScript array in PageShowMessage: 0, 1 and 2 pick the three
    // names in turn.
    switch (icon) {
    case MessageIcon::Error:
        return 0;
    case MessageIcon::Exclamation:
        return 1;
    case MessageIcon::Information:
        return 2;
    }
    // A value outside the enum falls back to the exclamation icon, which is also the JavaScript
    // fallback for an out-of-range index.
    return 1;
}

} // namespace

void CPageMessageService::ShowMessage(const std::string& textSjis, MessageIcon icon)
{
    PageShowMessage(ToUtf8(textSjis).c_str(), IconIndex(icon));
}
