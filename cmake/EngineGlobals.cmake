# Mutable program-wide variables in the engine folders.
#
# Engines read the settings they are handed, so the engine folders (every folder of src/ except the
# ui/ folders, src/eventsui and src/program) gain no new mutable global. The ones left are listed in
# cmake/engine_globals.txt, one "path name" line each; that list only shrinks: configuring fails when
# an engine folder holds a mutable global the list does not name, and warns about listed ones that
# are gone, so that their lines are taken out.
#
# A line of a .hpp or .cpp is taken for a mutable global when its declaration ends in "=", "{" or
# ";" on that line (or is made with parentheses, T X("a", 1);), and it is one of
#   - at namespace scope (the line starts at its first column): an "inline" or "static" variable, or
#     a plain variable definition of a source file (class statics defined there too; an "extern"
#     declaration is counted where its variable is defined);
#   - indented: a "static" variable of a source file (a function's static), an "inline static"
#     variable of a header (a class static defined in its class), or a "static" variable of a header
#     with an initialiser (a function's static: a class static with an initialiser is const or
#     inline), or a static that opens a function's body in a header;
# and the variable itself is not const: its type says constexpr or thread_local, or says const with
# no "*" after its last const (outside template arguments: const char* X is a mutable pointer), or it
# is a reference, or one of the synchronisation types (std::mutex, std::shared_mutex,
# std::recursive_mutex, std::once_flag, std::atomic, std::condition_variable). A variable made with
# parentheses is told from a function declaration by its arguments: a literal, nullptr, true or false
# first, a call, or an operator between blanks (template arguments, as in std::function<void(int)>,
# are no parentheses of the declaration). Each declarator of "static int a, b;" counts. Declarations
# spread over several lines, and a header's function static without an initialiser below the first
# line of its body, are not seen: write them on one line.
#
# The compiler's view is the reference: scripts/mutable_globals.py BUILD --all --compare lists the
# variables of static storage that clang's syntax tree of every source file (the build's compile
# commands) gives as mutable, and the ones this scan and clang disagree on.
#
# The same scan answers `cmake -DQUORVANE_SOURCE=<checkout> -P cmake/EngineGlobals.cmake`, which
# prints every mutable global of the engine folders and their count (with -DQUORVANE_ALL_FOLDERS=1,
# of every folder of src/).

include("${CMAKE_CURRENT_LIST_DIR}/ShrinkingList.cmake")

# Whether <folder> (relative to src/) is an engine folder.
function(quorvane_is_engine_folder folder out)
  if("/${folder}/" MATCHES "/ui/" OR "/${folder}/" MATCHES "^/(eventsui|program)/")
    set(${out} FALSE PARENT_SCOPE)
  else()
    set(${out} TRUE PARENT_SCOPE)
  endif()
endfunction()

# The mutable globals of <file> as "name" entries.
function(quorvane_file_globals file out)
  set(_found "")
  if(file MATCHES "\\.cpp$")
    set(_source TRUE)
  else()
    set(_source FALSE)
  endif()
  # Semicolons and square brackets would split or join CMake's list items: they stand as the
  # characters 1, 2 and 3 while the lines are read.
  string(ASCII 1 _semi)
  string(ASCII 2 _open)
  string(ASCII 3 _close)
  file(READ "${file}" _text)
  string(REPLACE ";" "${_semi}" _text "${_text}")
  string(REPLACE "[" "${_open}" _text "${_text}")
  string(REPLACE "]" "${_close}" _text "${_text}")
  string(REGEX MATCHALL "\n([A-Za-z_]|[ \t]+(static|inline)[ \t])[^\n]*" _lines "\n${_text}")
  # A header's statics that open a function's body (the line after a lone "{" that follows a ")").
  set(_body_statics "")
  if(NOT _source)
    string(REGEX MATCHALL "\\)[^\n;{}]*\n[ \t]*{[ \t]*\n[ \t]+static[ \t][^\n]*" _opened "${_text}")
    foreach(_o IN LISTS _opened)
      string(REGEX REPLACE "^.*\n" "" _o "${_o}")
      list(APPEND _body_statics "${_o}")
    endforeach()
  endif()
  foreach(_line IN LISTS _lines)
    string(SUBSTRING "${_line}" 1 -1 _line)
    string(REGEX MATCH "^[^={${_semi}]*" _head "${_line}")
    string(LENGTH "${_head}" _n)
    string(LENGTH "${_line}" _all)
    if(_n EQUAL _all)
      continue() # no declaration ends on this line
    endif()
    string(SUBSTRING "${_line}" ${_n} 1 _end)
    set(_initialised FALSE)
    if(NOT _end STREQUAL "${_semi}")
      set(_initialised TRUE)
    endif()
    # Template arguments taken out: std::function<void(int)> is a type, not a function's head.
    set(_bare "${_head}")
    while(_bare MATCHES "<[^<>]*>")
      string(REGEX REPLACE "<[^<>]*>" "" _bare "${_bare}")
    endwhile()
    if(_bare MATCHES "[()]")
      # A variable made with parentheses: a name, then arguments that start with a literal, call a
      # function or compute (an operator between blanks); a function's parameters do neither.
      if(_bare MATCHES "^([^()]*[ \t*&][A-Za-z_][A-Za-z0-9_:]*)[ \t]*\\((.*)\\)[ \t]*$")
        set(_before "${CMAKE_MATCH_1}")
        set(_args "${CMAKE_MATCH_2}")
        if(_args MATCHES "^[ \t]*(\"|'|-?[0-9]|nullptr|true|false)" OR _args MATCHES "[A-Za-z0-9_]\\("
           OR _args MATCHES "[A-Za-z0-9_)] [-+*/] [A-Za-z0-9_(]")
          set(_head "${_before}")
          set(_initialised TRUE)
        else()
          continue() # a function
        endif()
      else()
        continue() # a function
      endif()
    endif()
    list(FIND _body_statics "${_line}" _at_body)
    if(_head MATCHES "^[ \t]")
      # Indented: a function's static in a source, an inline class static in either, an
      # initialised static of a header (a function's: a class's would be const or inline).
      if(_head MATCHES "^[ \t]+(inline[ \t]+static|static[ \t]+inline)[ \t]")
      elseif(_source AND _head MATCHES "^[ \t]+static[ \t]")
      elseif(_head MATCHES "^[ \t]+static[ \t]" AND (_initialised OR NOT _at_body LESS 0))
      else()
        continue()
      endif()
    elseif(_head MATCHES "^extern[ \t]")
      continue() # declared here, counted where it is defined
    elseif(_head MATCHES "^(inline|static)[ \t]")
      if(_head MATCHES "^inline[ \t]+namespace")
        continue()
      endif()
    elseif(_source)
      if(_head MATCHES "^(return|using|namespace|typedef|template|friend|class|struct|enum|union|case|default|public|private|protected|goto|delete|throw|operator|Q_[A-Z_]+)([ \t:]|$)")
        continue()
      endif()
    else()
      continue()
    endif()
    if(_head MATCHES "(^|[^A-Za-z0-9_])(constexpr|consteval|constinit|thread_local)([^A-Za-z0-9_]|$)")
      continue()
    endif()
    # The variable's own const: template arguments taken out, a const after which no "*" follows.
    set(_type "${_head}")
    while(_type MATCHES "<[^<>]*>")
      string(REGEX REPLACE "<[^<>]*>" "" _type "${_type}")
    endwhile()
    if(_type MATCHES "(^|[^A-Za-z0-9_])const([^A-Za-z0-9_][^*]*)?$" OR _type MATCHES "&")
      continue()
    endif()
    if(_head MATCHES "std::(mutex|shared_mutex|recursive_mutex|once_flag|atomic|condition_variable)")
      continue()
    endif()
    # The names: the last word of each declarator (static int a, b;), after any array bounds; the
    # first one needs a type before it.
    set(_decls "${_head}")
    while(_decls MATCHES "<[^<>]*>")
      string(REGEX REPLACE "<[^<>]*>" "" _decls "${_decls}")
    endwhile()
    string(REPLACE "," ";" _decls "${_decls}")
    set(_first TRUE)
    foreach(_decl IN LISTS _decls)
      string(REGEX REPLACE "(${_open}[^${_close}]*${_close}[ \t]*)+$" "" _decl "${_decl}")
      string(STRIP "${_decl}" _decl)
      if(_first)
        set(_pattern "[ \t*&]([A-Za-z_][A-Za-z0-9_:]*)$") # a single word: no type and name
      else()
        set(_pattern "^[*& \t]*([A-Za-z_][A-Za-z0-9_:]*)$")
      endif()
      if(NOT _decl MATCHES "${_pattern}")
        break()
      endif()
      set(_name "${CMAKE_MATCH_1}")
      set(_first FALSE)
      if(_name MATCHES "(^|:)operator$" OR _name MATCHES "^(public|private|protected|default|delete)$")
        break()
      endif()
      list(APPEND _found "${_name}")
    endforeach()
  endforeach()
  set(${out} ${_found} PARENT_SCOPE)
endfunction()

# Every mutable global of the engine folders under <source>/src (ALL_FOLDERS: of every folder), as
# "path name" entries in path order.
function(quorvane_engine_globals source out)
  file(GLOB_RECURSE _files RELATIVE "${source}/src" "${source}/src/*.hpp" "${source}/src/*.cpp")
  list(SORT _files)
  set(_all "")
  foreach(_rel IN LISTS _files)
    get_filename_component(_folder "${_rel}" DIRECTORY)
    quorvane_is_engine_folder("${_folder}" _engine)
    if(NOT _engine AND ARGC LESS 3)
      continue()
    endif()
    quorvane_file_globals("${source}/src/${_rel}" _names)
    foreach(_name IN LISTS _names)
      list(APPEND _all "src/${_rel} ${_name}")
    endforeach()
  endforeach()
  set(${out} ${_all} PARENT_SCOPE)
endfunction()

# The configure-time check against cmake/engine_globals.txt.
function(quorvane_check_engine_globals)
  quorvane_engine_globals("${PROJECT_SOURCE_DIR}" _found)
  quorvane_compare_with_list("${PROJECT_SOURCE_DIR}/cmake/engine_globals.txt" "${_found}" _new _gone)
  if(_gone)
    list(JOIN _gone "\n  " _text)
    message(WARNING "These mutable globals are gone; take their lines out of cmake/engine_globals.txt:\n  ${_text}")
  endif()
  if(_new)
    list(JOIN _new "\n  " _text)
    message(FATAL_ERROR "An engine takes its settings as a record it is handed, not from a new mutable "
                        "global (see cmake/EngineGlobals.cmake):\n  ${_text}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND QUORVANE_SOURCE)
  if(QUORVANE_ALL_FOLDERS)
    quorvane_engine_globals("${QUORVANE_SOURCE}" _globals ALL_FOLDERS)
    set(_where "every folder")
  else()
    quorvane_engine_globals("${QUORVANE_SOURCE}" _globals)
    set(_where "the engine folders")
  endif()
  list(LENGTH _globals _count)
  foreach(_g IN LISTS _globals)
    message("${_g}")
  endforeach()
  message("${_count} mutable globals in ${_where}")
endif()
