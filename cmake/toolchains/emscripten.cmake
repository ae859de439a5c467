# The web edition: WebAssembly with Debian's emscripten. Its own toolchain file does the work; the
# tests run under node, which loads a .wasm file only with its experimental fetch turned off.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

find_program(ZELVIK_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${ZELVIK_NODE};--no-experimental-fetch" CACHE STRING
    "Runs the WebAssembly test programs" FORCE)

# Exceptions are part of the game's error handling (file errors); the heap grows with the texts.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -sALLOW_MEMORY_GROWTH=1")
# Linking at -O3 runs the whole WebAssembly optimiser on every test program; they link at -O1, and
# the page's module sets its own level.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-O1")
