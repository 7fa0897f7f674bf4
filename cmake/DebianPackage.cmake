# The Debian package: loma_<version>_amd64.deb with the program, its tables in
# the folder it reads them from when the current directory has none, the
# manual page, the bash completion and the JSON key reference. Made by
#   cmake --build --preset native --target package
# into the top of the build tree.
#
# Everything goes into one component of its own, so that install rules made
# elsewhere for other purposes never end up in the package.
include(GNUInstallDirs)
set(LOMA_PACKAGE_COMPONENT loma)

install(TARGETS loma RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ${LOMA_PACKAGE_COMPONENT})
# Relative to the prefix, so that cmake --install --prefix and CPack place
# them; loma reads them from LOMA_DATA_DIR, <prefix>/share/loma unless told.
if(NOT LOMA_DATA_DIR STREQUAL "${CMAKE_INSTALL_FULL_DATADIR}/loma")
  message(WARNING "LOMA_DATA_DIR is ${LOMA_DATA_DIR}, but the tables are installed to "
                  "${CMAKE_INSTALL_FULL_DATADIR}/loma: an installed loma will not find them there")
endif()
install(FILES ${CMAKE_SOURCE_DIR}/data/coeff.txt ${CMAKE_SOURCE_DIR}/data/nagaoka.txt
        DESTINATION ${CMAKE_INSTALL_DATADIR}/loma COMPONENT ${LOMA_PACKAGE_COMPONENT})
install(FILES ${CMAKE_SOURCE_DIR}/docs/loma.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
        COMPONENT ${LOMA_PACKAGE_COMPONENT})
install(FILES ${CMAKE_SOURCE_DIR}/console/completion/loma DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        COMPONENT ${LOMA_PACKAGE_COMPONENT})
install(FILES ${CMAKE_SOURCE_DIR}/docs/json.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT ${LOMA_PACKAGE_COMPONENT})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME loma)
set(CPACK_PACKAGE_VENDOR "the loma developers")
set(CPACK_PACKAGE_CONTACT "the loma developers <loma@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Designer for the feed of a vertical antenna")
set(CPACK_COMPONENT_LOMA_DESCRIPTION
    "Designer for the feed of a vertical antenna\n"
    "loma computes the feed-point impedance of a monopole over ground, every L-network that matches it to the\n"
    "transceiver with the losses of the coil and the capacitor, the loading coil to wind, the efficiency and\n"
    "the 2:1 SWR bandwidth, as text, JSON or CSV.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${LOMA_PACKAGE_COMPONENT})
set(CPACK_DEBIAN_LOMA_PACKAGE_NAME loma)
set(CPACK_DEBIAN_LOMA_FILE_NAME loma_${PROJECT_VERSION}_amd64.deb)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
# loma is linked statically: the package depends on nothing.
include(CPack)
