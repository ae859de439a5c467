#include "app/SupportSite.h"

#include "content/Globals.h"
#include "platform/Services.h"

void OpenSupportSite(const CString& address)
{
    const CString failure = ToSjis("ブラウザが起動できません");
    // Only a web address goes to the system's "open", whatever the build was given.
    if (!IsWebAddress(address)) {
        ShowMessage(failure, MessageIcon::Exclamation);
        return;
    }
    LaunchDefault(address, failure);
}
