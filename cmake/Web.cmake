# The browser build (the `web` preset, Emscripten): the libraries come from build-web/deps/,
# built from Debian's source packages by tools/build-web; SQLite stays out (the page keeps
# progress in the browser's local storage). Included early by the top level, which then calls
# wb_web_targets() once its targets exist.
set(WB_WEB_PREFIX ${CMAKE_SOURCE_DIR}/build-web/deps/prefix CACHE PATH
    "Where tools/build-web installed SDL2, Bullet and FreeType for Emscripten")
if(NOT EXISTS ${WB_WEB_PREFIX}/lib/libSDL2.a)
  message(FATAL_ERROR "${WB_WEB_PREFIX}: no libraries built for the browser; run tools/build-web")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH ${WB_WEB_PREFIX})

add_library(wb_web_bullet INTERFACE)
target_include_directories(wb_web_bullet SYSTEM INTERFACE ${WB_WEB_PREFIX}/include/bullet)
target_link_libraries(wb_web_bullet INTERFACE ${WB_WEB_PREFIX}/lib/libBulletDynamics.a
                      ${WB_WEB_PREFIX}/lib/libBulletCollision.a ${WB_WEB_PREFIX}/lib/libLinearMath.a)
add_library(PkgConfig::BULLET ALIAS wb_web_bullet)

add_library(wb_web_sdl2 INTERFACE)
target_include_directories(wb_web_sdl2 SYSTEM INTERFACE ${WB_WEB_PREFIX}/include/SDL2)
target_link_libraries(wb_web_sdl2 INTERFACE ${WB_WEB_PREFIX}/lib/libSDL2.a)
add_library(PkgConfig::SDL2 ALIAS wb_web_sdl2)

add_library(wb_web_freetype INTERFACE)
target_include_directories(wb_web_freetype SYSTEM INTERFACE ${WB_WEB_PREFIX}/include/freetype2)
target_link_libraries(wb_web_freetype INTERFACE ${WB_WEB_PREFIX}/lib/libfreetype.a)
add_library(Freetype::Freetype ALIAS wb_web_freetype)

# WebGL 2 is OpenGL ES 3.0; the browser provides it, so there is nothing to link.
add_library(wb_web_gl INTERFACE)
target_compile_definitions(wb_web_gl INTERFACE WB_GLES=1)
add_library(OpenGL::GL ALIAS wb_web_gl)

# Both pages and Node need C++ exceptions caught, as natively. The tool chain's library has
# coroutines only as the TS (platform/runtime/Coroutine.h), which its compiler calls deprecated.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
# Its clang counts sign changes under -Wconversion, which GCC's does not: the native build's
# warnings are the ones kept (CI builds both with -Werror).
target_compile_options(wb_warnings INTERFACE -Wno-sign-conversion)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)

function(wb_web_targets)
  # No SQLite in the browser: the store is RecordSettingsStore on local storage (app/main.cpp).
  get_target_property(sources wb_platform_store SOURCES)
  list(FILTER sources EXCLUDE REGEX "/SqliteSettingsStore\\.cpp$")
  set_property(TARGET wb_platform_store PROPERTY SOURCES ${sources})
  foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(libraries wb_platform_store ${property})
    list(REMOVE_ITEM libraries SQLite::SQLite3 $<LINK_ONLY:SQLite::SQLite3>)
    set_property(TARGET wb_platform_store PROPERTY ${property} ${libraries})
  endforeach()
  target_compile_definitions(wb_platform_store PUBLIC WB_BROWSER_STORE=1)

  # The page: wavebreak.js/.wasm with the content and the font packed in wavebreak.data and the
  # saved records' script (platform/store/BrowserRecordStorage.js), and index.html beside them.
  # The content keeps its build-time path, so it is found unchanged.
  # SDL's browser audio calls two JavaScript helpers the tool chain adds only for its own SDL
  # (their names start with $, which the build files cannot pass through, so a file names them).
  # A run that ends (a scenario, --help, a bad option) ends the page's runtime too, flushing
  # the output and handing the exit code to Module.onExit. Tests query the running game
  # through wavebreak_query (platform/window/PageConsole.h).
  target_link_options(wavebreak PRIVATE -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2
                      -sMAX_WEBGL_VERSION=2 -sEXIT_RUNTIME=1
                      -sEXPORTED_FUNCTIONS=_main,_wavebreak_query -sEXPORTED_RUNTIME_METHODS=ccall
                      -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl-helpers.json
                      "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/platform/store/BrowserRecordStorage.js"
                      "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@${CMAKE_SOURCE_DIR}/content"
                      "SHELL:--preload-file ${CMAKE_BINARY_DIR}/assets@/assets")
  add_dependencies(wavebreak wb_assets)
  set_property(TARGET wavebreak APPEND PROPERTY LINK_DEPENDS
                                               ${CMAKE_SOURCE_DIR}/platform/store/BrowserRecordStorage.js)

  # Around it: the page, the web app manifest with icons drawn by tools/make-icons, and the
  # service worker that keeps all of these for offline starts, stamped with their hash.
  set(page ${CMAKE_BINARY_DIR})
  set(page_files index.html manifest.webmanifest icon-192.png icon-512.png wavebreak.js
                 wavebreak.wasm wavebreak.data)
  foreach(file index.html manifest.webmanifest)
    configure_file(${CMAKE_SOURCE_DIR}/web/${file} ${page}/${file} COPYONLY)
  endforeach()
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_custom_command(OUTPUT ${page}/icon-192.png ${page}/icon-512.png
                     COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/make-icons ${page} 192 512
                     DEPENDS ${CMAKE_SOURCE_DIR}/tools/make-icons
                     COMMENT "Drawing the web app's icons" VERBATIM)
  add_custom_command(OUTPUT ${page}/sw.js
                     COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/web/sw.js -DPAGE_DIR=${page}
                             "-DFILES=${page_files}" -P ${CMAKE_SOURCE_DIR}/cmake/WebServiceWorker.cmake
                     DEPENDS wavebreak ${CMAKE_SOURCE_DIR}/web/sw.js ${page}/index.html
                             ${page}/manifest.webmanifest ${page}/icon-192.png ${page}/icon-512.png
                             ${CMAKE_SOURCE_DIR}/cmake/WebServiceWorker.cmake
                     COMMENT "Stamping the service worker with the page's hash" VERBATIM)
  add_custom_target(wb_web_page ALL DEPENDS ${page}/sw.js)

  # The same game for Node: headless play and scenarios, reading the real file system.
  get_target_property(app_sources wavebreak SOURCES)
  get_target_property(app_libraries wavebreak LINK_LIBRARIES)
  list(REMOVE_ITEM app_libraries wb_platform_window)
  add_executable(wavebreak_node ${app_sources})
  target_include_directories(wavebreak_node PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(wavebreak_node PRIVATE ${app_libraries})
  target_link_options(wavebreak_node PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)

  # ctest --preset web: every scenario under Node, and the page in headless Chromium. This
  # tool chain predates the Node on the machine, whose own fetch would shadow its loader.
  find_program(WB_NODE node REQUIRED)
  file(GLOB scenarios CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/scenarios/*.scenario)
  foreach(scenario ${scenarios})
    get_filename_component(name ${scenario} NAME_WE)
    add_test(NAME web.scenario.${name}
             COMMAND ${WB_NODE} --no-experimental-fetch $<TARGET_FILE:wavebreak_node> --headless
                     --scenario ${scenario})
    set_tests_properties(web.scenario.${name} PROPERTIES LABELS "web;scenario")
  endforeach()
  # The browser tests (label browser): every scenario again in the page a player gets, through
  # tools/browser-run, and the page played as a person would (tests/browser/*.test.js). They
  # drive Debian's Chromium with playwright-core from tests/browser/node_modules (./test
  # installs it with npm ci).
  foreach(scenario ${scenarios})
    get_filename_component(name ${scenario} NAME_WE)
    add_test(NAME browser.scenario.${name}
             COMMAND ${CMAKE_SOURCE_DIR}/tools/browser-run --scenario ${scenario})
    set_tests_properties(browser.scenario.${name} PROPERTIES LABELS "web;browser;scenario")
  endforeach()
  file(GLOB browser_tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/browser/*.test.js)
  foreach(test ${browser_tests})
    get_filename_component(name ${test} NAME)
    string(REPLACE ".test.js" "" name ${name})
    add_test(NAME browser.${name} COMMAND ${WB_NODE} --test-reporter=spec ${test})
    set_tests_properties(browser.${name} PROPERTIES LABELS "web;browser" SKIP_RETURN_CODE 77
                         ENVIRONMENT "WB_NATIVE_GAME=${CMAKE_SOURCE_DIR}/build/wavebreak")
  endforeach()
  add_test(NAME web.browser_smoke
           COMMAND ${CMAKE_SOURCE_DIR}/tools/web-smoke ${CMAKE_BINARY_DIR}/smoke.png)
  set_tests_properties(web.browser_smoke PROPERTIES LABELS "web;browser")
endfunction()
