# The program folder's data/: every asset folder makes its outputs with custom commands and
# hands them to fen_data, which gives the folder one stamp and one target. After all folders
# are read, main.pak is packed from data/ with the game's own archive builder whenever any
# registered stamp moved.

# fen_data(TARGET OUTPUTS file... [NOT_PACKED] [BEFORE target...])
# The folder's stamp (touched when every output is made), the target TARGET (part of ALL)
# that makes it and, unless NOT_PACKED (files beside the game rather than in data/), its
# registration for main.pak. The targets named after BEFORE (test programs that read these
# outputs) are built after it; they may be defined later, so that is settled at the end of
# the configuration.
function(fen_data target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "NOT_PACKED" "" "OUTPUTS;BEFORE")
  if(NOT ARG_OUTPUTS)
    message(FATAL_ERROR "fen_data(${target}): no OUTPUTS")
  endif()
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${ARG_OUTPUTS}
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${stamp})
  if(NOT ARG_NOT_PACKED)
    set_property(GLOBAL APPEND PROPERTY FEN_DATA_TARGETS ${target})
    set_property(GLOBAL APPEND PROPERTY FEN_DATA_STAMPS ${stamp})
  endif()
  foreach(reader ${ARG_BEFORE})
    set_property(GLOBAL APPEND PROPERTY FEN_DATA_READERS "${reader}:${target}")
  endforeach()
endfunction()

# fen_slice(OUT_VAR MODE DIR drawing.svg... [SHARED file...] [LANG CODE TABLE])
# Every drawing (but the shared "_*.svg" pieces) sliced by layoutslicer: MODE LAYOUT makes
# the layout folder DIR/<drawing name>/, MODE SPRITES writes the pictures below DIR by their
# layer names. With LANG (layouts only), the same run draws the layers whose words TABLE
# translates a second time into DIR/<drawing name>/CODE/. A drawing is sliced again when it,
# a shared piece, the table or the slicer changes. OUT_VAR gets the stamps to hand to fen_data.
function(fen_slice out_var mode dir)
  cmake_parse_arguments(PARSE_ARGV 3 ARG "" "" "SHARED;LANG")
  set(lang_args)
  set(lang_depends)
  if(ARG_LANG)
    list(GET ARG_LANG 0 lang_code)
    list(GET ARG_LANG 1 lang_table)
    set(lang_args --lang ${lang_code} ${lang_table})
    set(lang_depends ${lang_table})
  endif()
  set(stamps)
  foreach(svg ${ARG_UNPARSED_ARGUMENTS})
    get_filename_component(name ${svg} NAME_WE)
    if(name MATCHES "^_")
      continue()
    endif()
    if(mode STREQUAL "SPRITES")
      set(command layoutslicer --sprites ${svg} ${dir})
      set(comment "Drawing pictures of ${name}")
    else()
      set(command layoutslicer ${lang_args} ${svg} ${dir}/${name})
      set(comment "Slicing layout ${name}")
    endif()
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}.stamp)
    add_custom_command(
      OUTPUT ${stamp}
      COMMAND ${command}
      COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
      DEPENDS layoutslicer ${svg} ${ARG_SHARED} ${lang_depends}
      COMMENT "${comment}"
      VERBATIM)
    list(APPEND stamps ${stamp})
  endforeach()
  set(${out_var} ${stamps} PARENT_SCOPE)
endfunction()

function(fen_order_data_readers)
  get_property(pairs GLOBAL PROPERTY FEN_DATA_READERS)
  foreach(pair ${pairs})
    string(REPLACE ":" ";" parts ${pair})
    list(GET parts 0 reader)
    list(GET parts 1 target)
    if(TARGET ${reader})
      add_dependencies(${reader} ${target})
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL fen_order_data_readers)

function(fen_pack_data)
  get_property(targets GLOBAL PROPERTY FEN_DATA_TARGETS)
  get_property(stamps GLOBAL PROPERTY FEN_DATA_STAMPS)
  if(NOT targets)
    return()
  endif()
  add_custom_command(
    OUTPUT ${FEN_BIN_DIR}/main.pak
    COMMAND fentool pak build ${FEN_BIN_DIR}/data ${FEN_BIN_DIR}/main.pak.tmp
    COMMAND ${CMAKE_COMMAND} -E rename ${FEN_BIN_DIR}/main.pak.tmp ${FEN_BIN_DIR}/main.pak
    DEPENDS fentool ${stamps}
    WORKING_DIRECTORY ${FEN_BIN_DIR}
    COMMENT "Packing main.pak"
    VERBATIM)
  add_custom_target(fen_pak ALL DEPENDS ${FEN_BIN_DIR}/main.pak)
  add_dependencies(fen_pak ${targets})
endfunction()
