# The header-only libraries from Debian: CLI11 for the command line and
# nlohmann-json for JSON, as the targets loma_cli11 and loma_json.
#
# A cross build (mingw-w64, emscripten) takes the same headers: they are
# plain C++ with no tie to the build machine. Only those two folders are put
# on its include path, through links in the build tree, never the whole of
# /usr/include, whose C library headers belong to the build machine.
add_library(loma_cli11 INTERFACE)
add_library(loma_json INTERFACE)
if(CMAKE_CROSSCOMPILING)
  set(LOMA_HEADER_LINKS ${CMAKE_BINARY_DIR}/header-libraries)
  file(MAKE_DIRECTORY ${LOMA_HEADER_LINKS})
  foreach(folder CLI nlohmann)
    if(NOT EXISTS /usr/include/${folder})
      message(FATAL_ERROR "/usr/include/${folder} missing: install libcli11-dev and nlohmann-json3-dev")
    endif()
    file(CREATE_LINK /usr/include/${folder} ${LOMA_HEADER_LINKS}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(loma_cli11 SYSTEM INTERFACE ${LOMA_HEADER_LINKS})
  target_include_directories(loma_json SYSTEM INTERFACE ${LOMA_HEADER_LINKS})
else()
  find_package(CLI11 CONFIG REQUIRED)
  find_package(nlohmann_json CONFIG REQUIRED)
  target_link_libraries(loma_cli11 INTERFACE CLI11::CLI11)
  target_link_libraries(loma_json INTERFACE nlohmann_json::nlohmann_json)
endif()
