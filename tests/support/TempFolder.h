#pragma once

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace testing_support {

// Makes a folder of a new name under the system's temporary folder ("<prefix><random digits>").
inline std::filesystem::path MakeTempFolder(const std::string& prefix)
{
    std::random_device device;
    std::mt19937_64 random(device());
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path folder = base / (prefix + std::to_string(random() % 1000000000));
        std::error_code error;
        if (std::filesystem::create_directory(folder, error))
            return folder;
    }
    throw std::runtime_error("cannot make a temporary folder");
}

} // namespace testing_support
