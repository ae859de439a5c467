#pragma once

#include "platform/Services.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unistd.h>

// Messages are swallowed so a fuzz run does not flood the terminal.
class CSilentMessages : public IMessageService {
public:
    void ShowMessage(const std::string&, MessageIcon) override { }
};

inline void InstallSilentServices()
{
    static CSilentMessages messages;
    CServices services;
    services.pMessages = &messages;
    SetServices(services);
}

// Writes the input to a scratch file in memory-backed storage and returns its path.
inline const std::string& WriteScratchFile(const uint8_t* data, size_t size)
{
    static const std::string path = "/dev/shm/zelvik-fuzz-" + std::to_string(::getpid());
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f) {
        if (size > 0)
            std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    return path;
}
