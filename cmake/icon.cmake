# The program's one icon is data/org.tolmeric.Quarvelle.svg; everything else
# is rendered from it when the program is built.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(IMAGEMAGICK_CONVERT convert REQUIRED)
set(QUARVELLE_ICON_SVG ${PROJECT_SOURCE_DIR}/data/org.tolmeric.Quarvelle.svg)

# OUT: the icon as a PNG SIDE pixels square.
function(quarvelle_icon_png side out)
  add_custom_command(OUTPUT ${out}
    COMMAND ${RSVG_CONVERT} -w ${side} -h ${side} -o ${out} ${QUARVELLE_ICON_SVG}
    DEPENDS ${QUARVELLE_ICON_SVG} VERBATIM)
endfunction()

# OUT: a C++ header of the icon's pixels at each side (BGRA bytes, row by
# row, as a QImage of Format_ARGB32 takes them), so that the program neither
# draws nor decodes its icon at start-up.
function(quarvelle_icon_pixels out)
  set(raws)
  foreach(side ${ARGN})
    set(png ${CMAKE_CURRENT_BINARY_DIR}/icon-${side}.png)
    set(raw ${CMAKE_CURRENT_BINARY_DIR}/icon-${side}.bgra)
    quarvelle_icon_png(${side} ${png})
    add_custom_command(OUTPUT ${raw}
      COMMAND ${IMAGEMAGICK_CONVERT} ${png} -alpha on -depth 8 BGRA:${raw}
      DEPENDS ${png} VERBATIM)
    list(APPEND raws ${raw})
  endforeach()
  string(REPLACE ";" "," sides "${ARGN}")
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DSIDES=${sides} -DDIR=${CMAKE_CURRENT_BINARY_DIR}
            -P ${PROJECT_SOURCE_DIR}/cmake/icon_pixels_header.cmake
    DEPENDS ${raws} ${PROJECT_SOURCE_DIR}/cmake/icon_pixels_header.cmake VERBATIM)
endfunction()
