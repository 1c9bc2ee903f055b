# The browser build (emcmake, from scripts/web-build.sh): the games as lugaw.js, lugaw.wasm and
# lugaw.data, over SDL, FreeType, SDL2_ttf and SDL2_image built for the browser into LUGAW_WEB_PREFIX.
# No threads: workers run their routine on the main thread (LUGAW_SINGLE_THREADED).

set(LUGAW_WEB_PREFIX "" CACHE PATH "The prefix of SDL and its libraries built for the browser")
set(LUGAW_WEB_FONT_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH "Where DejaVuSans.ttf and DejaVuSans-Bold.ttf are")
if(NOT EXISTS "${LUGAW_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "LUGAW_WEB_PREFIX (${LUGAW_WEB_PREFIX}) holds no libSDL2.a: run scripts/web-deps.sh")
endif()
# The page downloads the program: optimised for size, but for the pictures' and sounds' drawing, which
# keeps its own level (Game/Content).
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG")
set(LUGAW_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(LUGAW_BUILD_BENCH OFF CACHE BOOL "" FORCE)
set(LUGAW_CHECK_HEADERS OFF CACHE BOOL "" FORCE)
# Caught exceptions are part of the code's error handling.
add_compile_options(-fexceptions)
# Coroutines come from <experimental/coroutine> here (Engine/Core/Compat.h), which clang 14 calls deprecated.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

function(lugaw_web_sdl_target)
  set(lib "${LUGAW_WEB_PREFIX}/lib")
  add_library(LugawWebSdl INTERFACE)
  # Ours before emscripten's own SDL 1.2 headers.
  target_include_directories(LugawWebSdl SYSTEM BEFORE INTERFACE "${LUGAW_WEB_PREFIX}/include/SDL2" "${LUGAW_WEB_PREFIX}/include")
  target_link_libraries(LugawWebSdl INTERFACE "${lib}/libSDL2_ttf.a" "${lib}/libSDL2_image.a" "${lib}/libfreetype.a"
                                              "${lib}/libSDL2.a")
  add_library(PkgConfig::LUGAW_SDL ALIAS LugawWebSdl)
  set(LUGAW_SDL_INCLUDE_DIRS "${LUGAW_WEB_PREFIX}/include/SDL2" PARENT_SCOPE)
endfunction()

# The page's program: the app's web entry point, its data and fonts packed into lugaw.data.
function(lugaw_web_program)
  add_executable(lugaw-web "${PROJECT_SOURCE_DIR}/App/web/WebMain.cpp")
  set_target_properties(lugaw-web PROPERTIES OUTPUT_NAME lugaw SUFFIX ".js")
  target_link_libraries(lugaw-web PRIVATE App)
  lugaw_settings(lugaw-web)
  set(web "${PROJECT_SOURCE_DIR}/web")
  get_property(marker_list GLOBAL PROPERTY LUGAW_TEXT_ASSET_MARKERS)
  set(markers "")
  foreach(marker ${marker_list})
    string(APPEND markers ",${marker}")
  endforeach()
  target_link_options(lugaw-web PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sENVIRONMENT=web
    -sEXIT_RUNTIME=0
    -sFORCE_FILESYSTEM=1
    "-sEXPORTED_FUNCTIONS=_main,_lugaw_web_start,_lugaw_web_pause,_lugaw_web_file_arrived,_lugaw_web_frames,_lugaw_web_step_milliseconds,_lugaw_web_drawn_frames,_lugaw_web_run_script,_lugaw_web_player_input,_lugaw_web_set_text,_lugaw_web_end_text,_lugaw_web_focus_text,_malloc,_free${markers}"
    "-sEXPORTED_RUNTIME_METHODS=FS,ccall,lengthBytesUTF8,stringToUTF8,UTF8ToString"
    "SHELL:--pre-js ${web}/pre.js"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data@/data"
    "SHELL:--preload-file ${LUGAW_WEB_FONT_DIR}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
    "SHELL:--preload-file ${LUGAW_WEB_FONT_DIR}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf")
  set_property(TARGET lugaw-web APPEND PROPERTY LINK_DEPENDS "${web}/pre.js")
  # The page and its files beside the program, so that the build folder is what is served.
  foreach(file index.html)
    add_custom_command(TARGET lugaw-web POST_BUILD COMMAND ${CMAKE_COMMAND} -E copy_if_different
                       "${web}/${file}" "$<TARGET_FILE_DIR:lugaw-web>/${file}")
  endforeach()
endfunction()
