# The Windows program (built by `make windows`; docs/windows.md): what makes
# it a Windows program, and the portable folder players unpack. Everything
# that differs from the Linux build is here, but for the run time's Windows
# room (runtime/platform/windows/) and the picture's section in PE's terms
# (window/FinePictureSectionWindows.cpp), which the build picks by system.

# A windowed program: no console opens beside it.
set_target_properties(tolvani PROPERTIES WIN32_EXECUTABLE ON)

# Its icon and version information, shown by Explorer and the task bar.
string(REPLACE "." "," numeric_version "${PROJECT_VERSION},0")
configure_file(${CMAKE_CURRENT_LIST_DIR}/tolvani.rc.in ${CMAKE_CURRENT_BINARY_DIR}/tolvani.rc @ONLY)
target_sources(tolvani PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/tolvani.rc)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/tolvani.rc PROPERTIES OBJECT_DEPENDS ${TOLVANI_WINDOWS_ICON})
add_dependencies(tolvani art)

# MinGW's stack protector and fortified functions live in libssp, which the
# compiler links in when told at the link too. Address space layout
# randomisation (64-bit) and no executable data: the linker's defaults
# today, asked for all the same.
set(windows_link_options -fstack-protector-strong -Wl,--dynamicbase -Wl,--high-entropy-va -Wl,--nxcompat)
target_link_options(tolvani PRIVATE ${windows_link_options})

# The folder: the program, Qt's libraries, the two plugins it loads (the
# platform, and the native style its boxes and buttons are drawn in), Qt's
# translations of its own words (the boxes' OK), and MinGW's C and C++ run
# time.
# qt.conf tells Qt where these are, beside the program.
install(TARGETS tolvani RUNTIME DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets> DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION plugins/platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION plugins/styles)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/qt.conf DESTINATION .)
# From the build machine's Qt of the same version (Debian's
# qt6-translations-l10n): translations are the same on every system.
file(GLOB qt_translations ${QT_HOST_PATH}/share/qt6/translations/qtbase_*.qm)
if(NOT qt_translations)
    message(FATAL_ERROR "No Qt translations in ${QT_HOST_PATH}/share/qt6/translations: install qt6-translations-l10n")
endif()
install(FILES ${qt_translations} DESTINATION translations)
# (libssp: the stack protector's.)
foreach(library libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll libssp-0.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}")
        message(FATAL_ERROR "MinGW's ${library} not found")
    endif()
    install(FILES ${path} DESTINATION .)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)

# For the test under Wine alone, not in the folder: draws texts as the
# program's Qt draws them there (draw_texts.cpp).
add_executable(draw_texts ${CMAKE_CURRENT_LIST_DIR}/draw_texts.cpp)
target_include_directories(draw_texts PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(draw_texts PRIVATE window)
target_link_options(draw_texts PRIVATE ${windows_link_options})
