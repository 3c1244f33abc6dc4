# SPDX-FileCopyrightText: 2026 Quandrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Fails when a window folder (widgets, results, taking, editor, ui) includes
# the exam store or the history file: every write of an exam's files goes
# through the workspace, and the windows ask it.
# cmake -DSRC_DIR=src -P check_workspace_writes.cmake
cmake_minimum_required(VERSION 3.16)
get_filename_component(SRC_DIR "${SRC_DIR}" ABSOLUTE)
set(bad "")
set(count 0)
foreach(folder widgets results taking editor ui)
    file(GLOB_RECURSE sources "${SRC_DIR}/${folder}/*.h" "${SRC_DIR}/${folder}/*.cpp")
    foreach(source IN LISTS sources)
        math(EXPR count "${count} + 1")
        file(STRINGS "${source}" lines
             REGEX "^[ \t]*#[ \t]*include[ \t]*\"core/(exam/ExamStore|history/HistoryFile)[.]h\"")
        foreach(line IN LISTS lines)
            list(APPEND bad "${source}: ${line}")
        endforeach()
    endforeach()
endforeach()
if(bad)
    list(JOIN bad "\n  " text)
    message(FATAL_ERROR "A window writes the exam's files around the workspace:\n  ${text}")
endif()
message(STATUS "${count} window files leave the exam's files to the workspace")
