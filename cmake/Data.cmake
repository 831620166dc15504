# The program folder's data/: every target that writes into it registers the stamp file
# it touches when done (fen_register_data). After all folders are read, main.pak is
# packed from data/ with the game's own archive builder whenever any stamp moved.
function(fen_register_data target stamp)
  set_property(GLOBAL APPEND PROPERTY FEN_DATA_TARGETS ${target})
  set_property(GLOBAL APPEND PROPERTY FEN_DATA_STAMPS ${stamp})
endfunction()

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
