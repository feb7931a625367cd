# Builds whose core is compared with the Release build's need that build's
# transcript tool (and its facts, beside it). A setup test builds it before the comparisons run, so that
# the order is stated here and not left to whoever runs the tests.
set(QUARVELLE_REFERENCE_TRANSCRIPT "" CACHE FILEPATH "lesson_transcript of another build to compare this one with")
set(QUARVELLE_REFERENCE_PRESET "" CACHE STRING "the configure preset that builds QUARVELLE_REFERENCE_TRANSCRIPT")

function(quarvelle_compares_with_reference test)
  if(NOT QUARVELLE_REFERENCE_PRESET)
    return()
  endif()
  if(NOT TEST reference_transcript_tool)
    add_test(NAME reference_transcript_tool
      COMMAND sh -c "\"$0\" --preset \"$1\" >/dev/null && \"$0\" --build --preset \"$1\" --target lesson_transcript core_facts"
              ${CMAKE_COMMAND} ${QUARVELLE_REFERENCE_PRESET}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    set_tests_properties(reference_transcript_tool PROPERTIES
      FIXTURES_SETUP reference_transcript LABELS parity TIMEOUT 900)
  endif()
  set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED reference_transcript)
endfunction()
