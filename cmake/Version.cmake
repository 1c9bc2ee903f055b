# The one version of the game, shown by --version, the package, the metadata, the man page and the
# web page: the project's version, with the commit when built from a checkout ("0.1+g1a2b3c4d5").
#   LUGAW_VERSION       the version text
#   LUGAW_VERSION_DATE  the day of that commit (YYYY-MM-DD), else today (SOURCE_DATE_EPOCH is honoured)
# A new commit configures the build again, so the version never lags behind the checkout.

set(LUGAW_VERSION "${PROJECT_VERSION}")
string(TIMESTAMP LUGAW_VERSION_DATE "%Y-%m-%d" UTC)
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse --short=9 HEAD
                  WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" OUTPUT_VARIABLE lugaw_commit
                  ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE lugaw_git_result)
  if(lugaw_git_result EQUAL 0 AND lugaw_commit)
    set(LUGAW_VERSION "${PROJECT_VERSION}+g${lugaw_commit}")
    execute_process(COMMAND "${GIT_EXECUTABLE}" log -1 --format=%cs HEAD
                    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" OUTPUT_VARIABLE LUGAW_VERSION_DATE
                    ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    # HEAD, the branch it names and the packed refs: any of them changes when the commit does.
    foreach(what HEAD packed-refs)
      execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse --path-format=absolute --git-path ${what}
                      WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" OUTPUT_VARIABLE lugaw_git_file
                      ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
      if(lugaw_git_file AND EXISTS "${lugaw_git_file}")
        set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${lugaw_git_file}")
      endif()
    endforeach()
    execute_process(COMMAND "${GIT_EXECUTABLE}" symbolic-ref -q HEAD
                    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" OUTPUT_VARIABLE lugaw_branch
                    ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(lugaw_branch)
      execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse --path-format=absolute --git-path "${lugaw_branch}"
                      WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" OUTPUT_VARIABLE lugaw_git_file
                      ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
      if(lugaw_git_file AND EXISTS "${lugaw_git_file}")
        set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${lugaw_git_file}")
      endif()
    endif()
  endif()
endif()
message(STATUS "lugaw version ${LUGAW_VERSION} (${LUGAW_VERSION_DATE})")

# For the scripts that package the build (scripts/package.sh, scripts/web-build.sh): the version and its day.
file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/version.txt" CONTENT "${LUGAW_VERSION}\n${LUGAW_VERSION_DATE}\n")
configure_file("${PROJECT_SOURCE_DIR}/cmake/LugawVersion.h.in" "${PROJECT_BINARY_DIR}/generated/LugawVersion.h" @ONLY)
