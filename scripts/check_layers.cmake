# SPDX-FileCopyrightText: 2026 Quandrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Fails when a folder of src/ includes from a folder above it:
#   app > ui > taking, results, editor > widgets > core
# taking may include results (the exam window opens the results window), never
# the other way round. Inside the core the folders are layers too:
#   workspace > forecast > topics > memory, interchange > run, edit, history > exam > base
# and inside interchange its rooms, below the files at its top:
#   top > qti, moodle, gift, aiken, csv > xml, package, bank, records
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

set(allowed_core_base base)
set(allowed_core_exam base exam)
set(allowed_core_run base exam run)
set(allowed_core_edit base exam edit)
set(allowed_core_history base exam history)
set(allowed_core_memory base exam run edit history memory)
set(allowed_core_interchange base exam run edit history interchange)
set(allowed_core_topics base exam run edit history memory interchange topics)
set(allowed_core_forecast base exam run edit history memory interchange topics forecast)
set(allowed_core_workspace base exam run edit history memory interchange topics forecast
    workspace)

# The rooms of interchange; "top" is its files straight inside it, the
# entry points the windows and the command line use.
set(lower_rooms xml package bank records)
set(format_rooms qti moodle gift aiken csv)
foreach(room IN LISTS lower_rooms)
    set(allowed_room_${room} ${room})
endforeach()
foreach(room IN LISTS format_rooms)
    set(allowed_room_${room} ${lower_rooms} ${room})
endforeach()
set(allowed_room_top ${lower_rooms} ${format_rooms} top)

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
        set(room "")
        if(folder STREQUAL "core")
            file(RELATIVE_PATH inside "${SRC_DIR}/core" "${source}")
            string(REGEX MATCH "^[a-z]+/" layer "${inside}")
            string(REPLACE "/" "" layer "${layer}")
            # A file of interchange is in the room below it, or at its top.
            if(layer STREQUAL "interchange")
                set(room top)
                if(inside MATCHES "^interchange/([a-z]+)/")
                    set(room "${CMAKE_MATCH_1}")
                endif()
            endif()
        endif()
        foreach(line IN LISTS lines)
            string(REGEX REPLACE "^[^\"]*\"([a-z]+)/.*$" "\\1" target "${line}")
            if(NOT target IN_LIST allowed_${folder})
                list(APPEND bad "${source}: ${line}")
            elseif(folder STREQUAL "core")
                string(REGEX REPLACE "^[^\"]*\"core/([a-z]+)/.*$" "\\1" inner "${line}")
                if(inner STREQUAL line OR NOT inner IN_LIST allowed_core_${layer})
                    list(APPEND bad "${source}: ${line}")
                elseif(room AND inner STREQUAL "interchange")
                    set(target_room top)
                    if(line MATCHES "\"core/interchange/([a-z]+)/")
                        set(target_room "${CMAKE_MATCH_1}")
                    endif()
                    if(NOT target_room IN_LIST allowed_room_${room})
                        list(APPEND bad "${source}: ${line}")
                    endif()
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
