# The model families (the folders of src/models) are siblings: what two of them share lives in
# src/models/common, and no family includes a header of another. The includes between families left
# are listed in cmake/model_family_includes.txt, one "path header" line each; that list only shrinks:
# configuring fails when a file of a family includes a header of another family that the list does
# not name, and warns about listed ones that are gone, so that their lines are taken out.
#
# `cmake -DQUORVANE_SOURCE=<checkout> -P cmake/ModelFamilies.cmake` prints every include between
# families and their count.

include("${CMAKE_CURRENT_LIST_DIR}/ShrinkingList.cmake")

# Every include of a header of another family by a file of src/models/<family>, as "path header"
# entries in path order.
function(quorvane_model_family_includes source out)
  file(GLOB_RECURSE _files RELATIVE "${source}/src/models" "${source}/src/models/*.hpp"
       "${source}/src/models/*.cpp")
  list(SORT _files)
  set(_found "")
  foreach(_rel IN LISTS _files)
    if(NOT _rel MATCHES "^([A-Za-z0-9_]+)/")
      continue()
    endif()
    set(_family "${CMAKE_MATCH_1}")
    file(STRINGS "${source}/src/models/${_rel}" _lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"models/")
    foreach(_line IN LISTS _lines)
      if(_line MATCHES "include[ \t]*\"(models/([A-Za-z0-9_]+)/[^\"]+)\"")
        set(_header "${CMAKE_MATCH_1}")
        set(_their "${CMAKE_MATCH_2}")
        if(NOT _their STREQUAL _family AND NOT _their STREQUAL "common")
          list(APPEND _found "src/models/${_rel} ${_header}")
        endif()
      endif()
    endforeach()
  endforeach()
  set(${out} ${_found} PARENT_SCOPE)
endfunction()

# The configure-time check against cmake/model_family_includes.txt.
function(quorvane_check_model_families)
  quorvane_model_family_includes("${PROJECT_SOURCE_DIR}" _found)
  quorvane_compare_with_list("${PROJECT_SOURCE_DIR}/cmake/model_family_includes.txt" "${_found}" _new _gone)
  if(_gone)
    list(JOIN _gone "\n  " _text)
    message(WARNING "These includes between model families are gone; take their lines out of "
                    "cmake/model_family_includes.txt:\n  ${_text}")
  endif()
  if(_new)
    list(JOIN _new "\n  " _text)
    message(FATAL_ERROR "A model family must not include another family's header (share it through "
                        "src/models/common):\n  ${_text}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND QUORVANE_SOURCE)
  quorvane_model_family_includes("${QUORVANE_SOURCE}" _includes)
  list(LENGTH _includes _count)
  foreach(_i IN LISTS _includes)
    message("${_i}")
  endforeach()
  message("${_count} includes between model families")
endif()
