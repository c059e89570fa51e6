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
# A source whose header declares a moc'ed class (Q_OBJECT, Q_GADGET) ends
# with #include "moc_<header name>.cpp": its moc code then compiles in the
# source's batch instead of in a file of the target's moc outputs of its own.
#
# Batches follow the order of each target's source list; no header decides
# which files share one. A header that many files read should be read only
# by the files that need it (the chart's and the cast kundli's forward
# declarations serve the headers that take them by reference), so that a
# change to it recompiles few batches.
option(VELARI_UNITY "Compile the libraries and their tests in batches" ON)
# A test runner's batches are larger: its files include the heavier headers
# (GoogleTest's matchers, the fixtures, the screens under test), which a batch
# parses once. At 64 most runners are one batch: the foundation's runner
# builds in a sixth less CPU time as one batch than as two, and the runners
# still give a CI machine's cores work enough beside the libraries.
set(VELARI_UNITY_TEST_BATCH_SIZE 64 CACHE STRING "Sources per batch of a test runner")
set(VELARI_UNITY_BATCH_SIZE 16 CACHE STRING "Sources per batch of a library")

function(velari_unity target)
    if(VELARI_UNITY)
        set(size ${VELARI_UNITY_BATCH_SIZE})
        get_target_property(runner ${target} VELARI_TEST_RUNNER)
        if(runner)
            set(size ${VELARI_UNITY_TEST_BATCH_SIZE})
        endif()
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${size})
        # A test fixture in a file-local namespace is fine inside a batch.
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
endfunction()

# velari_unity_alone(target files...): these sources of a batched target
# compile on their own, as their file-local names clash with another file's.
# Paths are relative to the calling CMakeLists.txt.
function(velari_unity_alone target)
    set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target}
        PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
