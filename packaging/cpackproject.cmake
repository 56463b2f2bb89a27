# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# Read by cpack after CPackConfig.cmake. The DEB generator puts
# CPACK_PACKAGE_DESCRIPTION_SUMMARY in front of every package's description; here each
# package's description (CPACK_DEBIAN_<COMPONENT>_DESCRIPTION) brings its own first line.
if(CPACK_GENERATOR STREQUAL "DEB")
    set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
endif()
