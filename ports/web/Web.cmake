# The page (make web): the program built for the browser and the files it
# is served with, installed as one folder of static files (ports/web/build
# makes it, with the service worker's list of them and the archive).

# The floor the page's start is measured against (make bench-web).
qt_add_executable(floor EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/floor.cpp)
target_link_libraries(floor PRIVATE Qt6::Widgets)

# What the page hands each program as it starts (page/start.js): its file
# system, and the count of files it still waits for. No JavaScript made at
# run time: the page's security policy allows none.
foreach(program tolvani floor)
    set_target_properties(${program} PROPERTIES QT_WASM_EXTRA_EXPORTED_METHODS "FS,addRunDependency,removeRunDependency")
    target_link_options(${program} PRIVATE "SHELL:-s DYNAMIC_EXECUTION=0")
    # The whole program optimised for size as it is linked: what a phone
    # downloads is what it waits for.
    target_link_options(${program} PRIVATE -Oz)
endforeach()

# The faces the forms are set in, which a browser does not lend a page: AR
# PL UMing TW and Liberation Sans from this machine, cut down at build time
# to the characters the program can show or a player can type.
set(translation /usr/share/qt6/translations/qtbase_zh_TW.qm)
file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/window/*.cpp ${PROJECT_SOURCE_DIR}/quiz/*.cpp ${PROJECT_SOURCE_DIR}/runtime/*.cpp)
set(faces ${CMAKE_BINARY_DIR}/page/faces)
add_custom_command(
    OUTPUT ${faces}/characters.txt
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/face-characters ${faces}/characters.txt ${translation} ${text_sources}
    DEPENDS ${text_sources} ${translation} ${CMAKE_CURRENT_LIST_DIR}/face-characters
    VERBATIM)
add_custom_command(
    OUTPUT ${faces}/uming-tw.ttf ${faces}/liberation-sans.ttf
    COMMAND /usr/bin/python3 -m fontTools.subset /usr/share/fonts/truetype/arphic/uming.ttc --font-number=2
            --text-file=${faces}/characters.txt --output-file=${faces}/uming-tw.ttf
    COMMAND /usr/bin/python3 -m fontTools.subset /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf
            --text-file=${faces}/characters.txt --output-file=${faces}/liberation-sans.ttf
    DEPENDS ${faces}/characters.txt
    COMMENT "Cutting the faces down to the program's characters"
    VERBATIM)

# The icons a phone's home screen and the browser's tab show, drawn as the
# desktop's are.
set(icons ${CMAKE_BINARY_DIR}/page/icons)
add_custom_command(
    OUTPUT ${icons}/icon-32.png ${icons}/icon-192.png ${icons}/icon-512.png
    COMMAND draw_art ${icons} 32 192 512
    DEPENDS draw_art
    COMMENT "Drawing the page's icons"
    VERBATIM)
add_custom_target(page ALL DEPENDS ${faces}/uming-tw.ttf ${faces}/liberation-sans.ttf
                  ${icons}/icon-32.png ${icons}/icon-192.png ${icons}/icon-512.png)

set(page ${CMAKE_CURRENT_LIST_DIR}/page)
install(FILES ${page}/index.html ${page}/page.css ${page}/start.js ${page}/service-worker.js ${page}/manifest.webmanifest
        ${CMAKE_BINARY_DIR}/tolvani.js ${CMAKE_BINARY_DIR}/tolvani.wasm
        ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)
# Qt and the libraries it carries (FreeType, HarfBuzz, libpng, PCRE2, zlib)
# are built into the program: their licences, as Debian's source names them.
install(FILES /usr/share/doc/libqt6core6/copyright RENAME qt.copyright DESTINATION .)
install(FILES ${faces}/uming-tw.ttf ${faces}/liberation-sans.ttf DESTINATION faces)
install(FILES /usr/share/doc/fonts-arphic-uming/copyright RENAME uming-tw.copyright DESTINATION faces)
install(FILES /usr/share/doc/fonts-liberation2/copyright RENAME liberation-sans.copyright DESTINATION faces)
install(FILES ${translation} DESTINATION translations)
install(FILES ${icons}/icon-32.png ${icons}/icon-192.png ${icons}/icon-512.png DESTINATION icons)

# The ways the program raises and catches exceptions, as cases for a browser
# to run (make web-test): built as the program is, and once more with
# WebAssembly's own exceptions, to see whether a browser still loses some
# (docs/web.md). Not part of the page.
foreach(build program wasm)
    set(target exception_cases_${build})
    add_executable(${target} ${CMAKE_CURRENT_LIST_DIR}/exception_cases.cpp)
    set_target_properties(${target} PROPERTIES OUTPUT_NAME exception_cases
                          RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/exception-cases/${build})
    target_link_options(${target} PRIVATE -Oz)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/exception_cases.html
                   ${CMAKE_BINARY_DIR}/exception-cases/${build}/exception_cases.html COPYONLY)
endforeach()
foreach(property COMPILE_OPTIONS LINK_OPTIONS)
    get_target_property(options exception_cases_wasm ${property})
    list(REMOVE_ITEM options ${TOLVANI_WEB_EXCEPTIONS})
    set_target_properties(exception_cases_wasm PROPERTIES ${property} "${options};-fwasm-exceptions")
endforeach()
