// The option-file reader on arbitrary bytes: the count always ends up within 1 to 25.
#include "content/OptionFile.h"
#include "fuzz/FuzzSupport.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    InstallSilentServices();
    COptions options;
    ReadOptionFile(options, WriteScratchFile(data, size));
    if (options.m_nQuestionCount < 1 || options.m_nQuestionCount > 25)
        std::abort();
    return 0;
}
