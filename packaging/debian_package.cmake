# The Debian package: `cpack -G DEB` in a build folder makes recordia_VERSION_ARCH.deb of what
# the install rules put in /usr: the program, the gzipped man page, RCPR.DAT and the demo data
# file in /usr/share/recordia, the bash completion, the copyright file and the changelog. Its
# Depends come from the shared libraries the program links (dpkg-shlibdeps).

# The man page and the changelog, compressed as Debian keeps them (-n: no name or time stamp,
# so the same text gives the same bytes).
set(RECORDIA_MAN_PAGE_GZ "${PROJECT_BINARY_DIR}/recordia.1.gz")
set(RECORDIA_CHANGELOG_GZ "${PROJECT_BINARY_DIR}/changelog.gz")
add_custom_command(OUTPUT "${RECORDIA_MAN_PAGE_GZ}"
  COMMAND gzip -9n -c "${PROJECT_SOURCE_DIR}/docs/recordia.1" > "${RECORDIA_MAN_PAGE_GZ}"
  DEPENDS "${PROJECT_SOURCE_DIR}/docs/recordia.1" VERBATIM)
add_custom_command(OUTPUT "${RECORDIA_CHANGELOG_GZ}"
  COMMAND gzip -9n -c "${CMAKE_CURRENT_LIST_DIR}/changelog" > "${RECORDIA_CHANGELOG_GZ}"
  DEPENDS "${CMAKE_CURRENT_LIST_DIR}/changelog" VERBATIM)
add_custom_target(recordia_compressed_docs ALL
  DEPENDS "${RECORDIA_MAN_PAGE_GZ}" "${RECORDIA_CHANGELOG_GZ}")

install(FILES "${RECORDIA_MAN_PAGE_GZ}" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES "${CMAKE_CURRENT_LIST_DIR}/copyright" "${RECORDIA_CHANGELOG_GZ}"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/recordia)
install(FILES "${CMAKE_CURRENT_LIST_DIR}/recordia.bash-completion"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME recordia)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME recordia)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "RECORDIA-PRO maintainers <maintainers@recordia.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen text-mode record manager")
# The extended description, in lines of Debian's width.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "RECORDIA-PRO keeps mailing lists, small inventories and maintenance logs as"
  "data files of records of six fields, in any terminal of at least 80 x 25."
  "Records are added, browsed, edited, searched, sorted and printed as mailing"
  "labels, envelope inserts, return-address labels, a one-record report and"
  "listings, on an Epson-compatible printer or as PDF. Records are exported as"
  "CSV and imported from CSV and vCard.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The PDF printouts draw in DejaVu Sans Mono, found through fontconfig; print queues go
# through libcups, which the program loads when it first uses one (so shlibdeps cannot see it);
# so does --sync with libcurl, whose TLS checks the system's certificates, and libxml2.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libcups2, libcurl4, ca-certificates, libxml2")
set(CPACK_STRIP_FILES ON)
# The control files with the permissions Debian's tools expect (0644, scripts 0755).
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
