# Precompiled headers for the heavy third-party headers every file of a layer
# includes (JSON, Qt, GoogleTest). They only speed up the build: each file
# still includes what it uses.
set(VELARI_PCH_ENGINE <array> <chrono> <map> <optional> <string> <vector> <nlohmann/json.hpp>)
set(VELARI_PCH_APP ${VELARI_PCH_ENGINE} <QObject> <QString>)
set(VELARI_PCH_WIDGETS ${VELARI_PCH_APP} <QHBoxLayout> <QLabel> <QPainter> <QPushButton>
    <QVBoxLayout> <QWidget>)

# velari_precompile(target ENGINE|APP|WIDGETS [TESTS])
function(velari_precompile target layer)
    set(headers ${VELARI_PCH_${layer}})
    if(ARGN STREQUAL "TESTS")
        list(APPEND headers <gtest/gtest.h>)
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
