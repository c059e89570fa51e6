# Precompiled headers for the heavy third-party headers every file of a layer
# includes (JSON, Qt, GoogleTest). They only speed up the build: each file
# still includes what it uses.
set(VELARI_PCH_ENGINE <array> <chrono> <map> <optional> <string> <vector> <nlohmann/json.hpp>)
set(VELARI_PCH_APP ${VELARI_PCH_ENGINE} <QObject> <QString>)
set(VELARI_PCH_WIDGETS ${VELARI_PCH_APP} <QHBoxLayout> <QLabel> <QPainter> <QPushButton>
    <QVBoxLayout> <QWidget>)

# velari_precompile(target ENGINE|APP|WIDGETS [TESTS] [OWN])
# The first target of each kind (layer, tests or not, library or executable)
# compiles the header and the other targets of that kind reuse it, as the
# header costs as much as several sources and ten screen libraries and their
# ten test runners each share one. GCC takes a header only where every macro
# given on the command line is as it was when the header was made, so the
# targets of a kind carry the same definitions; OWN gives a target with a
# definition of its own (the shell's tests name the executable) its own
# header. VELARI_PCH_REUSE=OFF gives every target its own.
option(VELARI_PCH_REUSE "Share one precompiled header between targets of a kind" ON)
function(velari_precompile target layer)
    cmake_parse_arguments(ARG "TESTS;OWN" "" "" ${ARGN})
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
endfunction()
