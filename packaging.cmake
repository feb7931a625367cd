# `cpack -G DEB` in the build folder makes a Debian package of the install.
set(CPACK_PACKAGE_NAME quarvelle)
set(CPACK_PACKAGE_VENDOR Tolmeric)
set(CPACK_PACKAGE_CONTACT "Tolmeric <quarvelle@tolmeric.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "draw and compare the graphs of y = ax² in a mathematics lesson")
set(CPACK_PACKAGE_DESCRIPTION
    "Quarvelle plots parabolas y = ax² on a fixed grid for mathematics lessons on large\nclassroom displays, keyed on a large Japanese on-screen keypad.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The captions need a Japanese Gothic face; any of these serves.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic | fonts-noto-cjk, qt6-qpa-plugins")
set(CPACK_STRIP_FILES ON)
include(CPack)
