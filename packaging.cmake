# `cpack -G DEB` in the build folder makes a Debian package of the install;
# `bash scripts/release` makes the one that is published, with Debian's
# build flags and reproducibly.
include(GNUInstallDirs)
set(CPACK_PACKAGE_NAME quarvelle)
set(CPACK_PACKAGE_VENDOR Tolmeric)
set(CPACK_PACKAGE_CONTACT "Tolmeric <quarvelle@tolmeric.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "draw and compare the graphs of y = ax² in a mathematics lesson")
set(CPACK_PACKAGE_DESCRIPTION
    "Quarvelle plots parabolas y = ax² on a fixed grid for mathematics lessons on\nlarge classroom displays, keyed on a large Japanese on-screen keypad.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The captions need a Japanese Gothic face; any of these serves.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic | fonts-noto-cjk, qt6-qpa-plugins")
set(CPACK_STRIP_FILES ON)
# Directories 0755 and files 0644 or 0755, whatever the umask of the build.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

# What Debian asks of every package beside the program: the terms it is
# under, its release notes as a changelog, and a manual page.
set(doc ${CMAKE_INSTALL_DATADIR}/doc/quarvelle)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/packaging)
set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(copyright ${PROJECT_BINARY_DIR}/packaging/copyright)
set(changelog ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${copyright}
  COMMAND /usr/bin/python3 ${packaging}/debian_copyright.py ${PROJECT_SOURCE_DIR}/LICENSE
          ${CPACK_PACKAGE_CONTACT} ${copyright}
  DEPENDS ${packaging}/debian_copyright.py ${PROJECT_SOURCE_DIR}/LICENSE VERBATIM)
add_custom_command(OUTPUT ${changelog}
  COMMAND /usr/bin/python3 ${packaging}/release_notes.py debian ${PROJECT_VERSION} ${PROJECT_SOURCE_DIR}/NEWS.md
          ${CPACK_PACKAGE_CONTACT} ${changelog}
  DEPENDS ${packaging}/release_notes.py ${PROJECT_SOURCE_DIR}/NEWS.md VERBATIM)
set(package_docs ${copyright} ${changelog})
install(FILES ${copyright} ${changelog} DESTINATION ${doc})

# The manual page is the program's own --help and --version, put in a
# manual's form by help2man (dated by SOURCE_DATE_EPOCH where set). Read as
# UTF-8 whatever the build's locale: in its default C locale help2man writes
# "??" for ax² and for the quit key's caption.
find_program(HELP2MAN help2man)
if(HELP2MAN)
  set(manual ${PROJECT_BINARY_DIR}/packaging/quarvelle.1)
  add_custom_command(OUTPUT ${manual}.gz
    COMMAND ${HELP2MAN} --no-info --section=1 --locale=C.UTF-8 --name=${CPACK_PACKAGE_DESCRIPTION_SUMMARY}
            --output=${manual} $<TARGET_FILE:quarvelle>
    COMMAND gzip -9nf ${manual}
    DEPENDS quarvelle VERBATIM)
  list(APPEND package_docs ${manual}.gz)
  install(FILES ${manual}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  message(STATUS "help2man not found: the package is made without its manual page")
endif()
add_custom_target(package_docs ALL DEPENDS ${package_docs})
