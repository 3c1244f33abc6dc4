# SPDX-FileCopyrightText: 2026 Quandrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Fails when a core source includes a Qt header that is neither Qt Core's nor
# Qt SQL's (the question memory is an SQLite database).
# cmake -DCORE_DIR=src/core -DQT_HEADERS=/usr/include/.../qt6 -P check_core_includes.cmake
file(GLOB_RECURSE sources "${CORE_DIR}/*.h" "${CORE_DIR}/*.cpp")
set(bad "")
foreach(source IN LISTS sources)
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*<Q")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[^<]*<([^>]+)>.*$" "\\1" header "${line}")
        if(header MATCHES "^Qt[A-Za-z]+/")
            if(NOT header MATCHES "^Qt(Core|Sql)/")
                list(APPEND bad "${source}: ${header}")
            endif()
        elseif(NOT EXISTS "${QT_HEADERS}/QtCore/${header}"
               AND NOT (header MATCHES "^QSql" AND EXISTS "${QT_HEADERS}/QtSql/${header}"))
            list(APPEND bad "${source}: ${header}")
        endif()
    endforeach()
endforeach()
if(bad)
    list(JOIN bad "\n  " text)
    message(FATAL_ERROR "The core may include Qt Core and Qt SQL headers only:\n  ${text}")
endif()
list(LENGTH sources count)
message(STATUS "${count} core files include Qt Core and Qt SQL headers only")
