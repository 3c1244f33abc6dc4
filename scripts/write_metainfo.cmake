# SPDX-FileCopyrightText: 2026 Quandrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the AppStream metainfo that is installed: the one in resources/ (IN),
# with the project's web address (WEBSITE) as its homepage when one is set,
# to OUT. Without an address the metainfo names none.
#   cmake -DIN=<metainfo.xml> -DOUT=<file> [-DWEBSITE=https://...] -P write_metainfo.cmake
file(READ "${IN}" metainfo)
if(NOT "${WEBSITE}" STREQUAL "")
    set(anchor "</launchable>\n")
    string(FIND "${metainfo}" "${anchor}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${IN} has no <launchable> line to put the homepage after")
    endif()
    set(address "${WEBSITE}")
    string(REPLACE "&" "&amp;" address "${address}")
    string(REPLACE "<" "&lt;" address "${address}")
    string(REPLACE "${anchor}" "${anchor}  <url type=\"homepage\">${address}</url>\n"
           metainfo "${metainfo}")
endif()
file(WRITE "${OUT}" "${metainfo}")
