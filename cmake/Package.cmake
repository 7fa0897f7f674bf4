# The Windows package: one zip with both programs, the two tables they read
# from their folder, a read-me, and the page in a web/ folder (built before
# by the web preset: cmake --build --preset web). Made by
#   cmake --build --preset windows --target package
# into the top of the build tree (build/windows/loma-<version>-win64.zip).
#
# Everything goes into one component of its own, so that install rules made
# elsewhere for other purposes never end up in the zip.
set(LOMA_PACKAGE_COMPONENT windowspackage)

install(TARGETS wloma loma RUNTIME DESTINATION . COMPONENT ${LOMA_PACKAGE_COMPONENT})
install(FILES ${CMAKE_SOURCE_DIR}/data/coeff.txt ${CMAKE_SOURCE_DIR}/data/nagaoka.txt
        DESTINATION . COMPONENT ${LOMA_PACKAGE_COMPONENT})
install(FILES ${CMAKE_SOURCE_DIR}/docs/windows-readme.txt DESTINATION . RENAME readme.txt
        COMPONENT ${LOMA_PACKAGE_COMPONENT})

# The page: static files that open from any web server.
set(LOMA_WEB_SITE_DIR ${CMAKE_SOURCE_DIR}/build/web/web/site CACHE PATH "the built page that the zip carries in web/")
install(DIRECTORY ${LOMA_WEB_SITE_DIR}/ DESTINATION web COMPONENT ${LOMA_PACKAGE_COMPONENT})

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME loma)
set(CPACK_PACKAGE_VENDOR "the loma developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Designer for the feed of a vertical antenna: loma and wloma")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME loma-${PROJECT_VERSION}-win64)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${LOMA_PACKAGE_COMPONENT})
set(CPACK_ARCHIVE_WINDOWSPACKAGE_FILE_NAME ${CPACK_PACKAGE_FILE_NAME})
# The zip holds one folder, loma-<version>-win64, with the five files and web/.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
include(CPack)
