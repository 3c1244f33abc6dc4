# SPDX-FileCopyrightText: 2026 Quandrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Fails when a folder of src/ includes from a folder above it:
#   app > ui > taking, results, editor > widgets > core
# taking may include results (the exam window opens the results window), never
# the other way round. Inside the core the folders are layers too:
#   workspace > forecast > memory, interchange > run, edit, history > exam
# cmake -DSRC_DIR=src -P check_layers.cmake
cmake_minimum_required(VERSION 3.16)
get_filename_component(SRC_DIR "${SRC_DIR}" ABSOLUTE)
set(allowed_core core)
set(allowed_widgets core widgets)
set(allowed_results core widgets results)
set(allowed_taking core widgets results taking)
set(allowed_editor core widgets editor)
set(allowed_ui core widgets results taking editor ui)
set(allowed_app core widgets results taking editor ui app)

set(allowed_core_exam exam)
set(allowed_core_run exam run)
set(allowed_core_edit exam edit)
set(allowed_core_history exam history)
set(allowed_core_memory exam run edit history memory)
set(allowed_core_interchange exam run edit history interchange)
set(allowed_core_forecast exam run edit history memory interchange forecast)
set(allowed_core_workspace exam run edit history memory interchange forecast workspace)

set(bad "")
set(count 0)
foreach(folder core widgets results taking editor ui app)
    file(GLOB_RECURSE sources "${SRC_DIR}/${folder}/*.h" "${SRC_DIR}/${folder}/*.cpp")
    foreach(source IN LISTS sources)
        math(EXPR count "${count} + 1")
        file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z]+/")
        # A core file's own layer is the folder below core/; one straight in
        # core/ belongs to none and may include nothing of the core's.
        set(layer "")
        if(folder STREQUAL "core")
            file(RELATIVE_PATH inside "${SRC_DIR}/core" "${source}")
            string(REGEX MATCH "^[a-z]+/" layer "${inside}")
            string(REPLACE "/" "" layer "${layer}")
        endif()
        foreach(line IN LISTS lines)
            string(REGEX REPLACE "^[^\"]*\"([a-z]+)/.*$" "\\1" target "${line}")
            if(NOT target IN_LIST allowed_${folder})
                list(APPEND bad "${source}: ${line}")
            elseif(folder STREQUAL "core")
                string(REGEX REPLACE "^[^\"]*\"core/([a-z]+)/.*$" "\\1" inner "${line}")
                if(inner STREQUAL line OR NOT inner IN_LIST allowed_core_${layer})
                    list(APPEND bad "${source}: ${line}")
                endif()
            endif()
        endforeach()
    endforeach()
endforeach()
if(bad)
    list(JOIN bad "\n  " text)
    message(FATAL_ERROR "A folder includes from one above it:\n  ${text}")
endif()
message(STATUS "${count} source files include only from their own folder or those below")
