# Prepares the save folder of a high-score play: cmake -DMODE=empty|full|corrupt -DDIR=<folder> -P ScoreFile.cmake
#   empty   no score file at all
#   full    ten voter plays scoring 10 down to 1
#   corrupt a file that is not a score list
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
if(MODE STREQUAL "full")
  set(names Ten Nine Eight Seven Six Five Four Three Two One)
  set(text "LugawScores 1\n")
  foreach(i RANGE 1 10)
    math(EXPR score "11 - ${i}")
    math(EXPR index "${i} - 1")
    list(GET names ${index} name)
    string(APPEND text "Voter\t${score}\t${i}\t2026-01-0${index}\t${name}\n")
  endforeach()
  file(WRITE "${DIR}/Scores.txt" "${text}")
elseif(MODE STREQUAL "corrupt")
  file(WRITE "${DIR}/Scores.txt" "<html>not a score list</html>\n")
elseif(NOT MODE STREQUAL "empty")
  message(FATAL_ERROR "ScoreFile.cmake: MODE is empty, full or corrupt, not '${MODE}'")
endif()
