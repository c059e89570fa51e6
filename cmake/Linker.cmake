# Links with LLVM's lld (Debian's lld, which scripts/setup installs): it links
# a test runner in a fifth of the CPU time GNU ld takes, and CI links some
# forty programs. VELARI_LINKER names another linker for -fuse-ld= (gold,
# bfd), or none for the compiler's own; a linker that is not there falls
# back to the compiler's own.
include(CheckLinkerFlag)
set(VELARI_LINKER lld CACHE STRING "Linker for -fuse-ld= (empty: the compiler's own)")
if(VELARI_LINKER)
    check_linker_flag(CXX -fuse-ld=${VELARI_LINKER} VELARI_LINKER_${VELARI_LINKER}_WORKS)
    if(VELARI_LINKER_${VELARI_LINKER}_WORKS)
        add_link_options(-fuse-ld=${VELARI_LINKER})
    else()
        message(STATUS "Linker ${VELARI_LINKER} not found; linking with the compiler's own")
    endif()
endif()
