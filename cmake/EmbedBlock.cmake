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

# chengyu_embed_prepared_block(target symbol tool output): runs the build's own program `tool` on the
# idiom database to make `output`, and carries that file in `target` as the constant block `symbol`.
# Only where the build can run its own programs: the caller checks CMAKE_CROSSCOMPILING.
function(chengyu_embed_prepared_block target symbol tool output)
    add_custom_command(OUTPUT ${output}
        COMMAND ${tool} ${CHENGYU_DATABASE_FILE} ${output}
        DEPENDS ${tool} ${CHENGYU_DATABASE_FILE}
        COMMENT "Preparing ${symbol} from the idiom database" VERBATIM)
    add_custom_target(${symbol}_file DEPENDS ${output})
    chengyu_embed_block(${target} ${symbol} ${output} DEPENDS ${symbol}_file)
endfunction()
