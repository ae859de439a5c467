#pragma once

#include <cstddef>
#include <span>
#include <string_view>

// The bitmap resources compiled into the program (the table is generated at build time).
struct EmbeddedResource {
    std::string_view name;
    std::span<const unsigned char> bytes;
};

extern const EmbeddedResource g_embeddedResources[];
extern const std::size_t g_embeddedResourceCount;
