# Precompiled headers for the heavy third-party headers every file of a layer
# includes (JSON, Qt, GoogleTest). They only speed up the build: each file
# still includes what it uses.
set(VELARI_PCH_ENGINE <array> <chrono> <map> <optional> <string> <vector> <nlohmann/json.hpp>)
set(VELARI_PCH_APP ${VELARI_PCH_ENGINE} <QObject> <QString>)
set(VELARI_PCH_WIDGETS ${VELARI_PCH_APP} <QHBoxLayout> <QLabel> <QPainter> <QPushButton>
    <QVBoxLayout> <QWidget>)

# velari_precompile(target ENGINE|APP|WIDGETS [TESTS])
# The first library of each layer compiles the header and the other libraries
# of that layer reuse it, as the header costs as much as several sources and
# ten screen libraries share the same one. VELARI_PCH_REUSE=OFF gives every
# target its own. Test runners keep their own: Qt's test module defines the
# runner's folder as a macro, and GCC takes a header only with equal macros.
option(VELARI_PCH_REUSE "Share one precompiled header between targets of a kind" ON)
function(velari_precompile target layer)
    set(headers ${VELARI_PCH_${layer}})
    set(kind ${layer})
    if(ARGN STREQUAL "TESTS")
        list(APPEND headers <gtest/gtest.h>)
        string(APPEND kind _TESTS)
    endif()
    get_target_property(type ${target} TYPE)
    string(APPEND kind _${type})
    get_property(owner GLOBAL PROPERTY VELARI_PCH_OWNER_${kind})
    if(VELARI_PCH_REUSE AND owner AND NOT kind MATCHES "_TESTS_")
        target_precompile_headers(${target} REUSE_FROM ${owner})
    else()
        target_precompile_headers(${target} PRIVATE ${headers})
        set_property(GLOBAL PROPERTY VELARI_PCH_OWNER_${kind} ${target})
    endif()
endfunction()
