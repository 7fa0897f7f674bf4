# WebAssembly build of the page's module with Debian's Emscripten (3.1.x).
#
# Emscripten's own platform file does the work; this adds what Debian's
# packaging needs: the compiler's JavaScript passes require Node modules such
# as acorn, which Debian installs under /usr/share/nodejs, where a Node that
# does not come from Debian does not look.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

set(LOMA_NODE_PATH /usr/share/nodejs)
set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${LOMA_NODE_PATH})
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${LOMA_NODE_PATH})
set(ENV{NODE_PATH} ${LOMA_NODE_PATH})
