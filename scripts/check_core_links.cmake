# SPDX-FileCopyrightText: 2026 Quandrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Fails when a program needs a window or GUI library at run time, directly or
# through another library: the core's tests link the core alone.
# cmake -DPROGRAM=build/tests/test_core -P check_core_links.cmake
cmake_minimum_required(VERSION 3.16)
file(GET_RUNTIME_DEPENDENCIES
     EXECUTABLES "${PROGRAM}"
     RESOLVED_DEPENDENCIES_VAR resolved
     UNRESOLVED_DEPENDENCIES_VAR unresolved)
set(bad "")
foreach(library IN LISTS resolved unresolved)
    get_filename_component(name "${library}" NAME)
    if(name MATCHES "^libQt6(Widgets|Gui|Charts|PrintSupport|Svg|OpenGL)")
        list(APPEND bad "${name}")
    endif()
endforeach()
if(bad)
    list(JOIN bad ", " text)
    message(FATAL_ERROR "${PROGRAM} links a window library: ${text}")
endif()
list(LENGTH resolved count)
message(STATUS "${PROGRAM} needs ${count} libraries, none of a window system")
