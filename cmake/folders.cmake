# One library for each source folder, and the record from which the layer rule is checked.

set(PRECOMPILED_HEADER ${PROJECT_SOURCE_DIR}/cmake/precompiled.h)
file(CONFIGURE OUTPUT empty.cpp CONTENT "")
add_library(precompiled OBJECT ${PROJECT_BINARY_DIR}/empty.cpp)
target_link_libraries(precompiled PRIVATE PkgConfig::fmt)
target_precompile_headers(precompiled PRIVATE ${PRECOMPILED_HEADER})

# zibo_folder(<target> [FOLDERS <folder>...] [NEEDS <target>...] [USES <outside library>...])
#
# The target is named after its folder, engine_scene for src/engine/scene, unless FOLDERS says otherwise. Its files may
# include only from the folders that it NEEDS, and from what those need in turn.
function(zibo_folder target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;NEEDS;USES")
  if(NOT arg_FOLDERS)
    string(REPLACE "_" "/" arg_FOLDERS ${target})
  endif()

  list(TRANSFORM arg_FOLDERS APPEND "/*.cpp" OUTPUT_VARIABLE patterns)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(${target} STATIC ${PROJECT_BINARY_DIR}/empty.cpp ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${arg_NEEDS} PkgConfig::fmt PkgConfig::glm PRIVATE ${arg_USES})
  target_precompile_headers(${target} REUSE_FROM precompiled)

  set(visible ${arg_FOLDERS})
  foreach(needed IN LISTS arg_NEEDS)
    get_target_property(inherited ${needed} VISIBLE_FOLDERS)
    list(APPEND visible ${inherited})
  endforeach()
  list(REMOVE_DUPLICATES visible)
  set_target_properties(${target} PROPERTIES LINKER_LANGUAGE CXX FOLDERS "${arg_FOLDERS}" VISIBLE_FOLDERS "${visible}")
  set_property(GLOBAL APPEND PROPERTY FOLDER_TARGETS ${target})

  list(JOIN visible "|" visible)
  list(TRANSFORM arg_FOLDERS APPEND "=${visible}" OUTPUT_VARIABLE rules)
  set_property(GLOBAL APPEND PROPERTY LAYER_RULES ${rules})
endfunction()

# Adds the check_layers target. Call it after the last zibo_folder.
function(zibo_check_layers)
  get_property(rules GLOBAL PROPERTY LAYER_RULES)
  add_custom_target(check_layers ${PROJECT_SOURCE_DIR}/cmake/check_layers.sh ${rules}
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/src COMMENT "Checking the layer rule" VERBATIM)
endfunction()
