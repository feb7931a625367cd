# Fails when a C++ file of the tree is not as clang-format leaves it, with
# the tree's .clang-format, and names the file and line.
#   cmake -DCLANG_FORMAT=clang-format -DSOURCE_DIR=<tree> -P check.cmake
# With -DSAMPLE=<file> it checks that one file instead: the test that the
# check can fail hands it a file written badly on purpose.
cmake_minimum_required(VERSION 3.25)
if(NOT CLANG_FORMAT)
  message(FATAL_ERROR "clang-format not found: install it (apt-get install clang-format)")
endif()
set(style "--style=file:${SOURCE_DIR}/.clang-format")

if(SAMPLE)
  set(files "${SAMPLE}")
else()
  # The files git tracks; in a tree without git, the folders that hold them.
  find_program(GIT git)
  if(GIT AND EXISTS "${SOURCE_DIR}/.git")
    execute_process(COMMAND "${GIT}" ls-files -- "*.cpp" "*.h" WORKING_DIRECTORY "${SOURCE_DIR}"
                    OUTPUT_VARIABLE listed RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "git ls-files failed in ${SOURCE_DIR}")
    endif()
    string(REPLACE "\n" ";" files "${listed}")
    list(FILTER files EXCLUDE REGEX "^$")
  else()
    file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/src/*.h"
         "${SOURCE_DIR}/tests/*.cpp" "${SOURCE_DIR}/tests/*.h" "${SOURCE_DIR}/tools/*.cpp"
         "${SOURCE_DIR}/bench/*.cpp" "${SOURCE_DIR}/bench/*.h" "${SOURCE_DIR}/installer/*.cpp")
  endif()
  if(NOT files)
    message(FATAL_ERROR "no C++ files found in ${SOURCE_DIR}")
  endif()
endif()

execute_process(COMMAND "${CLANG_FORMAT}" --dry-run --Werror "${style}" ${files}
                WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "not formatted (see above); format with: "
                      "git ls-files -- '*.cpp' '*.h' | xargs clang-format -i")
endif()
list(LENGTH files count)
message(STATUS "${count} files formatted")
