// The question-file reader on arbitrary bytes: no crash, and the record stays within its limits.
#include "content/CQuestion.h"
#include "fuzz/FuzzSupport.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    InstallSilentServices();
    static CQuestion question; // reused, as the game reuses its records
    question.Load(WriteScratchFile(data, size));
    if (question.m_nLastChoice < -1 || question.m_nLastChoice >= CQuestion::kMaxChoices)
        std::abort();
    return 0;
}
