# The engine and the foundation compile as batches of sixteen sources: each
# batch reads the precompiled header once instead of once a file, which more
# than halves their build (they are built twice in CI, plain and sanitized).
# A batch shares one translation unit, so file-local names must not clash.
option(VELARI_UNITY "Compile the engine, the foundation and their tests in batches" ON)

function(velari_unity target)
    if(VELARI_UNITY)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
        # A test fixture in a file-local namespace is fine inside a batch.
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
endfunction()
