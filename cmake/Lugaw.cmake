# Shared build settings: one place for warnings and sanitizers, used by every target.

# lugaw_settings(<target> [ALLOW_SDL])
# Every target but the SDL plug-in and its own tests gets the SDL guard (cmake/SdlGuard.cmake) on its
# include path, so that a source outside the plug-in that includes SDL does not compile.
function(lugaw_settings target)
  cmake_parse_arguments(ARG "ALLOW_SDL" "" "" ${ARGN})
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wold-style-cast -Wnon-virtual-dtor
                                             -Woverloaded-virtual -Wshadow)
  if(LUGAW_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 reports overlapping copies inside std::string assignments at -O2 that cannot happen
    # (GCC bug 105329); the warning says nothing about our code there.
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(NOT ARG_ALLOW_SDL)
    target_include_directories(${target} BEFORE PRIVATE "${LUGAW_SDL_GUARD_DIR}")
  endif()
  if(LUGAW_SANITIZE STREQUAL "address")
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer -fno-sanitize-recover=undefined,float-cast-overflow)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined,float-cast-overflow)
  elseif(LUGAW_SANITIZE STREQUAL "fuzzer")
    # Libraries get the coverage hooks; the fuzz entry points add libFuzzer's main (fuzz/CMakeLists.txt).
    target_compile_options(${target} PUBLIC -fsanitize=fuzzer-no-link,address,undefined,float-cast-overflow
                                            -fno-omit-frame-pointer -fno-sanitize-recover=all)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  elseif(LUGAW_SANITIZE STREQUAL "thread")
    target_compile_options(${target} PUBLIC -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(${target} PUBLIC -fsanitize=thread)
  endif()
endfunction()

# A module is one folder: public headers under include/<Module>/, sources under src/.
#   lugaw_module(<name> [ALLOW_SDL] [DEPS <public deps>...] [PRIVATE_DEPS <private deps>...])
function(lugaw_module name)
  cmake_parse_arguments(ARG "ALLOW_SDL" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp")
  if(NOT sources)
    # A module that has only headers so far.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_CURRENT_SOURCE_DIR}/include")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    lugaw_check_headers(${name} "${CMAKE_CURRENT_SOURCE_DIR}/include")
    return()
  endif()
  add_library(${name} STATIC ${sources})
  # src/ holds the module's private headers, included by their path below it.
  target_include_directories(${name} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/include" PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  if(ARG_PRIVATE_DEPS)
    target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_DEPS})
  endif()
  if(ARG_ALLOW_SDL)
    lugaw_settings(${name} ALLOW_SDL)
    lugaw_check_headers(${name} "${CMAKE_CURRENT_SOURCE_DIR}/include" ALLOW_SDL)
  else()
    lugaw_settings(${name})
    lugaw_check_headers(${name} "${CMAKE_CURRENT_SOURCE_DIR}/include")
  endif()
endfunction()

# One test executable per module folder of tests/, and one more for each tier of slower tests in it.
#   lugaw_tests(<name> [ALLOW_SDL] [DIR <folder under tests/>] [EXCLUDE <folders under it>...]
#               [THREADS <files or folders under it>...] [PICTURES <files or folders under it>...] DEPS ...)
# DIR defaults to <name>; EXCLUDE leaves out sub-folders that another test executable builds. THREADS
# names the sources whose tests start threads: they build into <name>ThreadTests, whose tests carry the
# label "threads" that the ThreadSanitizer test preset selects. PICTURES names the sources whose tests
# draw whole pictures and look at them: <name>PictureTests, label "picture". The rest are "unit".
function(lugaw_tests name)
  cmake_parse_arguments(ARG "ALLOW_SDL" "DIR" "DEPS;EXCLUDE;THREADS;PICTURES" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR "${name}")
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.cpp")
  foreach(excluded ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/${excluded}/")
  endforeach()
  string(REPLACE "." "" base "${name}")
  foreach(tier THREADS PICTURES)
    set(tier_sources "")
    foreach(picked_path ${ARG_${tier}})
      set(path "${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/${picked_path}")
      set(picked ${sources})
      list(FILTER picked INCLUDE REGEX "^${path}(/|$)")
      if(NOT picked)
        message(FATAL_ERROR "lugaw_tests(${name}): ${tier} ${picked_path} names no test source")
      endif()
      list(APPEND tier_sources ${picked})
    endforeach()
    if(tier_sources)
      list(REMOVE_ITEM sources ${tier_sources})
      if(tier STREQUAL "THREADS")
        lugaw_test_executable(${base}ThreadTests threads ${tier_sources})
      else()
        lugaw_test_executable(${base}PictureTests picture ${tier_sources})
      endif()
    endif()
  endforeach()
  if(sources)
    lugaw_test_executable(${base}Tests unit ${sources})
  endif()
endfunction()

# Used by lugaw_tests, in its scope: one gtest executable whose tests carry the given labels. Its main
# (tests/Support/TestMain.cpp) gives the process a scratch folder of its own.
macro(lugaw_test_executable exe labels)
  add_executable(${exe} ${ARGN})
  target_link_libraries(${exe} PRIVATE ${ARG_DEPS} TestSupport TestMain GTest::gtest GTest::gmock)
  if(ARG_ALLOW_SDL)
    lugaw_settings(${exe} ALLOW_SDL)
  else()
    lugaw_settings(${exe})
  endif()
  gtest_discover_tests(${exe} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120 LABELS "${labels}")
endmacro()
