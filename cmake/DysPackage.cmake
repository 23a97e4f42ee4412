# "cmake --install build" and "cpack -G DEB" (run in build/): both programs, the menu entry and
# icon, the Polish manual pages, the sample list with its seal and the schema under
# share/dystanser, the copyright and changelog under share/doc/dystanser. The programs find
# the list in ../share/dystanser/ from themselves, so the package works wherever it is
# unpacked.
include(GNUInstallDirs)

set(DYS_DATA_DESTINATION ${CMAKE_INSTALL_DATADIR}/dystanser)
set(DYS_DOC_DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/dystanser)

install(TARGETS dystanser dystanser-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/dystanser.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/dystanser.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_BINARY_DIR}/bin/Dane/Dys.dat ${CMAKE_BINARY_DIR}/bin/Dane/Dys.dat.sha256
              ${PROJECT_SOURCE_DIR}/db/schema.sql
        DESTINATION ${DYS_DATA_DESTINATION})

# Manual pages and the changelog are installed compressed, as Debian keeps them; "-n" leaves
# the name and time out of the gzip header so that equal sources give equal packages.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(DYS_GZIPPED)
foreach(source packaging/man/dystanser.1 packaging/man/dystanser-cli.1 packaging/changelog)
  get_filename_component(name ${source} NAME)
  set(output ${CMAKE_BINARY_DIR}/packaging/${name}.gz)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND ${GZIP_PROGRAM} -9 -n -c ${PROJECT_SOURCE_DIR}/${source} > ${output}
    DEPENDS ${PROJECT_SOURCE_DIR}/${source}
    COMMENT "Compressing ${name}")
  list(APPEND DYS_GZIPPED ${output})
endforeach()
add_custom_target(packaging_files ALL DEPENDS ${DYS_GZIPPED})
install(FILES ${CMAKE_BINARY_DIR}/packaging/dystanser.1.gz ${CMAKE_BINARY_DIR}/packaging/dystanser-cli.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${DYS_DOC_DESTINATION})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dystanser)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Zespół projektu Dystanser")
set(CPACK_PACKAGE_CONTACT "Zespół projektu Dystanser <dystanser@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "railway tariff distances from the Polish WOT list")
# The long description: lines under 80 characters, as Debian's tools show them.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Dystanser gives Polish railway tariff distances between stations from the\n"
  "official tariff-distance list (WOT) in force on a chosen date: the minimal\n"
  "distance through junction stations and the real distance along a carriage\n"
  "route. The list is read from a Firebird database with the embedded engine\n"
  "or from a Firebird server. The package holds the desktop program, the\n"
  "command-line tool dystanser-cli and a sample list.")
string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the binaries link are found by dpkg-shlibdeps; the embedded engine is a
# plugin the client library loads at run time, so it is named by hand.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "firebird3.0-server-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The build keeps its debugging information; the package does not.
set(CPACK_STRIP_FILES ON)
include(CPack)
