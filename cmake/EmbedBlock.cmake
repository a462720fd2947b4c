# SPDX-FileCopyrightText: 2026 The chengyu authors
# SPDX-License-Identifier: MIT

# chengyu_embed_block(<target> <symbol> <file> [DEPENDS <targets>...])
# Adds to <target> an assembler source that carries <file> byte for byte as the constant block
# <symbol> .. <symbol>_end. The object is rebuilt whenever <file> changes.
function(chengyu_embed_block target symbol file)
    cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
    set(BLOCK_SYMBOL ${symbol})
    set(BLOCK_FILE ${file})
    set(out ${CMAKE_CURRENT_BINARY_DIR}/${symbol}.S)
    configure_file(${PROJECT_SOURCE_DIR}/src/store/embedded_block.S.in ${out} @ONLY)
    target_sources(${target} PRIVATE ${out})
    set_source_files_properties(${out} PROPERTIES OBJECT_DEPENDS "${file}")
    if(ARG_DEPENDS)
        add_dependencies(${target} ${ARG_DEPENDS})
    endif()
endfunction()

# A cross build cannot run the programs it builds, but the prepared blocks hold the same bytes
# wherever they are made (fixed widths, little-endian, as every target of this project runs): the
# preparing programs are then built for the build machine, from the same sources, in a build of
# their own (host-tools in the build folder), and run there.
if(CMAKE_CROSSCOMPILING)
    include(ExternalProject)
    set(CHENGYU_HOST_TOOLS_DIR ${PROJECT_BINARY_DIR}/host-tools)
    ExternalProject_Add(chengyu_host_tools
        SOURCE_DIR ${PROJECT_SOURCE_DIR}
        BINARY_DIR ${CHENGYU_HOST_TOOLS_DIR}
        CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCHENGYU_BUILD_GUI=OFF -DCHENGYU_BUILD_TESTS=OFF
            -DCHENGYU_BUILD_BENCH=OFF
        BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target chengyu-prepare-index chengyu-prepare-readings
        BUILD_ALWAYS ON
        BUILD_BYPRODUCTS ${CHENGYU_HOST_TOOLS_DIR}/src/store/chengyu-prepare-index
            ${CHENGYU_HOST_TOOLS_DIR}/src/features/chengyu-prepare-readings
        INSTALL_COMMAND ""
        EXCLUDE_FROM_ALL ON)
endif()

# chengyu_embed_prepared_block(target symbol tool output): runs the preparing program `tool` (a
# target of the folder that calls this; in a cross build, the same program built for the build
# machine) on the idiom database to make `output`, and carries that file in `target` as the constant
# block `symbol`.
function(chengyu_embed_prepared_block target symbol tool output)
    if(CMAKE_CROSSCOMPILING)
        file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
        set(program ${CHENGYU_HOST_TOOLS_DIR}/${folder}/${tool})
        set(program_target chengyu_host_tools)
    else()
        set(program ${tool})
        set(program_target ${tool})
    endif()
    add_custom_command(OUTPUT ${output}
        COMMAND ${program} ${CHENGYU_DATABASE_FILE} ${output}
        DEPENDS ${program_target} ${program} ${CHENGYU_DATABASE_FILE}
        COMMENT "Preparing ${symbol} from the idiom database" VERBATIM)
    add_custom_target(${symbol}_file DEPENDS ${output})
    chengyu_embed_block(${target} ${symbol} ${output} DEPENDS ${symbol}_file)
endfunction()
