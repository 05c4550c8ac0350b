# `make package`: a Debian package of what `make install` installs, under /usr. Its
# dependencies are read from the executable's libraries, which on Debian 12 are the Qt 6
# runtime packages.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessaly)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "assistant for writing grant proposals")
set(CPACK_PACKAGE_CONTACT "Tessaly developers")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Spelling marks nothing without a dictionary; the American English one is the one it looks for.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS hunspell-en-us)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tessaly walks its user through the parts of a grant proposal, from the cover letter
to the bibliography, and shows a guideline, an example and an outline for each.
Around that guidance it offers text documents with a live word count, a palette of
finished parts, a budget spreadsheet, background worksheets, a collaborators table,
donor lists and a final check list.")
# The Makefile builds before it installs or packages; cpack need not walk the whole build again.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)
