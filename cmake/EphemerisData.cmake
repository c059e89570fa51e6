# Copies the three Swiss Ephemeris data files into the build's assets/ephe.
# They come from Debian's swe-basic-data package; VELARI_EPHE_SOURCE_DIR
# points elsewhere when they live in another folder.
set(VELARI_EPHE_SOURCE_DIR "/usr/share/libswe/ephe" CACHE PATH
    "Folder holding seas_18.se1, semo_18.se1 and sepl_18.se1")
set(VELARI_EPHE_FILES seas_18.se1 semo_18.se1 sepl_18.se1)

foreach(ephe_file IN LISTS VELARI_EPHE_FILES)
    if(NOT EXISTS "${VELARI_EPHE_SOURCE_DIR}/${ephe_file}")
        message(FATAL_ERROR
            "Swiss Ephemeris data file ${ephe_file} not found in ${VELARI_EPHE_SOURCE_DIR}. "
            "Install Debian's swe-basic-data package (scripts/setup does) or set "
            "VELARI_EPHE_SOURCE_DIR to the folder that holds it.")
    endif()
    configure_file("${VELARI_EPHE_SOURCE_DIR}/${ephe_file}"
        "${VELARI_ASSETS_DIR}/ephe/${ephe_file}" COPYONLY)
endforeach()
