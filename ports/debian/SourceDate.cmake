# Read by CPack before it packages (CPACK_PROJECT_CONFIG_FILE). Every time
# the package records (the .deb's members, the files in it) is
# SOURCE_DATE_EPOCH, so that one commit packaged in any folder at any time
# gives the same bytes. Where the environment does not set it, it is the
# last commit's date, and outside a git checkout the release date.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(COMMAND git -C "${CPACK_TOLVANI_SOURCE_DIR}" log -1 --format=%ct
                    OUTPUT_VARIABLE date OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE status ERROR_QUIET)
    if(NOT status EQUAL 0 OR NOT date MATCHES "^[0-9]+$")
        set(date "${CPACK_TOLVANI_RELEASE_EPOCH}")
    endif()
    set(ENV{SOURCE_DATE_EPOCH} "${date}")
endif()
