# Precompiled headers for the heavy third-party headers every file of a layer
# includes (JSON, Qt, GoogleTest). They only speed up the build: each file
# still includes what it uses.
set(VELARI_PCH_ENGINE <array> <chrono> <map> <optional> <string> <vector> <nlohmann/json.hpp>)
set(VELARI_PCH_APP ${VELARI_PCH_ENGINE} <QObject> <QString>)
set(VELARI_PCH_WIDGETS ${VELARI_PCH_APP} <QHBoxLayout> <QLabel> <QPainter> <QPushButton>
    <QVBoxLayout> <QWidget>)

# velari_precompile(target ENGINE|APP|WIDGETS [TESTS] [OWN] [MOCS])
# The first target of each kind (layer, tests or not, library or executable)
# compiles the header and the other targets of that kind reuse it, as the
# header costs as much as several sources and ten screen libraries and their
# ten test runners each share one. GCC takes a header only where every macro
# it was made with is defined the same way (a definition that no header of it
# reads may be added) and the position-independent code option is the same;
# the -O level may differ, as long as both optimise (-O0 defines no
# __OPTIMIZE__). The targets of a kind carry the same definitions; OWN gives
# a target whose definitions differ its own header.
# VELARI_PCH_REUSE=OFF gives every target its own.
option(VELARI_PCH_REUSE "Share one precompiled header between targets of a kind" ON)
function(velari_precompile target layer)
    cmake_parse_arguments(ARG "TESTS;OWN;MOCS" "" "" ${ARGN})
    set(headers ${VELARI_PCH_${layer}})
    set(kind ${layer})
    if(ARG_TESTS)
        list(APPEND headers <gtest/gtest.h>)
        string(APPEND kind _TESTS)
    endif()
    get_target_property(type ${target} TYPE)
    string(APPEND kind _${type})
    get_property(owner GLOBAL PROPERTY VELARI_PCH_OWNER_${kind})
    if(VELARI_PCH_REUSE AND owner AND NOT ARG_OWN)
        target_precompile_headers(${target} REUSE_FROM ${owner})
    else()
        target_precompile_headers(${target} PRIVATE ${headers})
        if(NOT ARG_OWN)
            set_property(GLOBAL PROPERTY VELARI_PCH_OWNER_${kind} ${target})
        endif()
    endif()
    # Each source whose header declares a moc'ed class includes its moc
    # output at its end, so the moc code compiles in that source's batch and
    # the file AUTOMOC compiles on its own (mocs_compilation.cpp) is empty:
    # loading the header would cost a couple of seconds. MOCS keeps the
    # header there for a target with a moc'ed header that has no source of
    # its name, whose moc output stays in that file.
    if(NOT ARG_MOCS)
        velari_moc_file_without_header(${target})
    endif()
endfunction()

function(velari_moc_file_without_header target)
    get_target_property(binary_dir ${target} BINARY_DIR)
    set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp
        TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# velari_precompile_program(target ENGINE|APP|WIDGETS): a program of one
# batch (the executable, a benchmark, the snapshot program) takes the header
# of the libraries of its layer. Its own would cost as much as the one batch
# it serves; the libraries' is there anyway. The program's definitions must
# include the libraries' (it links them or Qt's same modules), and
# -Winvalid-pch with -Werror stops the build where they do not. Its moc file,
# as above, compiles without the header.
function(velari_precompile_program target layer)
    get_property(owner GLOBAL PROPERTY VELARI_PCH_OWNER_${layer}_STATIC_LIBRARY)
    if(VELARI_PCH_REUSE AND owner)
        target_precompile_headers(${target} REUSE_FROM ${owner})
        velari_moc_file_without_header(${target})
    endif()
endfunction()
