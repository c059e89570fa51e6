# The engine, the foundation, the assistant, the reports, the screens, the
# shell and their tests compile as batches of sixteen sources (thirty-two for
# a test runner, measured 8% less CPU for the runners than sixteen): each batch
# reads the precompiled header once instead of once a file, which more than
# halves their build (the engine and the foundation are built twice in CI,
# plain and sanitized).
#
# The rule for every file of a batched target: its file-local names (those in
# an anonymous namespace, static functions, namespace-scope constants and
# macros) must be unique within the whole target, not only within the file.
# A batch is one translation unit, and which files share a batch changes
# whenever a file is added. Give a helper a name of its own, move a helper
# that several files repeat into one shared header, or, where neither fits,
# list the file with velari_unity_alone().
#
# The sources that read the chart (engine/chart/vedic_chart.h, through any
# project header) are batched first, the others after them: the chart is the
# header most of the code reads, and with its readers in as few batches as
# they fill, a change to it recompiles those batches and not every batch of
# the target. Which file reads it is found when CMake runs, from the include
# lines of the project's files.
option(VELARI_UNITY "Compile the libraries and their tests in batches" ON)
# A test runner's batches are larger: its files include the heavier headers
# (GoogleTest's matchers, the fixtures, the screens under test), which a batch
# parses once. The runners still give a CI machine's cores work enough beside
# the libraries.
set(VELARI_UNITY_TEST_BATCH_SIZE 32 CACHE STRING "Sources per batch of a test runner")

function(velari_unity target)
    if(VELARI_UNITY)
        set(size 16)
        get_target_property(runner ${target} VELARI_TEST_RUNNER)
        if(runner)
            set(size ${VELARI_UNITY_TEST_BATCH_SIZE})
        endif()
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${size})
        # A test fixture in a file-local namespace is fine inside a batch.
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
        # Once every directory has added its sources to the target (a deferred
        # call reads its arguments' variables when it runs, so the name is
        # written in now).
        cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]]
            CALL _velari_unity_chart_readers_first [[${target}]])")
    endif()
endfunction()

# Sets result to ON when the project file includes the chart's header, itself
# or through the project headers it includes. Each file is read once.
function(_velari_reads_chart file result)
    string(MAKE_C_IDENTIFIER "${file}" key)
    get_property(known GLOBAL PROPERTY VELARI_READS_CHART_${key} SET)
    if(known)
        get_property(reads GLOBAL PROPERTY VELARI_READS_CHART_${key})
        set(${result} ${reads} PARENT_SCOPE)
        return()
    endif()
    # A header met again while its own includes are read counts as not reading it.
    set_property(GLOBAL PROPERTY VELARI_READS_CHART_${key} OFF)
    set(reads OFF)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    get_filename_component(folder "${file}" DIRECTORY)
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
        if(header STREQUAL "engine/chart/vedic_chart.h")
            set(reads ON)
            break()
        endif()
        set(path "${PROJECT_SOURCE_DIR}/${header}")
        if(NOT EXISTS "${path}")
            set(path "${folder}/${header}")
        endif()
        if(EXISTS "${path}" AND NOT IS_DIRECTORY "${path}")
            _velari_reads_chart("${path}" included)
            if(included)
                set(reads ON)
                break()
            endif()
        endif()
    endforeach()
    set_property(GLOBAL PROPERTY VELARI_READS_CHART_${key} ${reads})
    set(${result} ${reads} PARENT_SCOPE)
endfunction()

function(_velari_unity_chart_readers_first target)
    get_target_property(sources ${target} SOURCES)
    get_target_property(folder ${target} SOURCE_DIR)
    set(readers)
    set(others)
    foreach(source IN LISTS sources)
        set(reads OFF)
        if(source MATCHES "\\.cpp$" AND NOT source MATCHES "^\\$<")
            if(IS_ABSOLUTE "${source}")
                set(path "${source}")
            else()
                set(path "${folder}/${source}")
            endif()
            if(EXISTS "${path}")
                _velari_reads_chart("${path}" reads)
            endif()
        endif()
        if(reads)
            list(APPEND readers "${source}")
        else()
            list(APPEND others "${source}")
        endif()
    endforeach()
    set_property(TARGET ${target} PROPERTY SOURCES ${readers} ${others})
endfunction()

# velari_unity_alone(target files...): these sources of a batched target
# compile on their own, as their file-local names clash with another file's.
# Paths are relative to the calling CMakeLists.txt.
function(velari_unity_alone target)
    set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target}
        PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
