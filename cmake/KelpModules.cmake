# Module targets and the layer check.
#
# kelp_module(NAME FILES <globs below src/> [EXCLUDE <regex>] [DEPS <modules>] [LIBS <targets>])
# makes the static library kelp_NAME from the files the globs find (but those matching EXCLUDE),
# leaving out *_lua.* files;
# those (the module's script bindings) make kelp_NAME_lua, which links kelp_NAME, kelp_engine_lua
# and the binding targets of NAME's dependencies. A module links only the modules it names.
#
# kelp_check_layers() adds the target `layers`, built with everything: it fails when a file
# includes a header of a module its own module does not depend on (directly or not), or when a
# file outside the Lua layer and the binding files includes the Lua C API.

define_property(GLOBAL PROPERTY KELP_MODULES BRIEF_DOCS "modules" FULL_DOCS "modules in definition order")

function(kelp_module name)
  cmake_parse_arguments(M "" "EXCLUDE" "FILES;DEPS;LIBS" ${ARGN})
  set(files)
  foreach(glob ${M_FILES})
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${glob})
    list(APPEND files ${found})
  endforeach()
  list(REMOVE_DUPLICATES files)
  if(M_EXCLUDE)
    list(FILTER files EXCLUDE REGEX "${M_EXCLUDE}")
  endif()
  set(core ${files})
  list(FILTER core EXCLUDE REGEX "_lua\\.(cpp|h)$")
  set(lua ${files})
  list(FILTER lua INCLUDE REGEX "_lua\\.(cpp|h)$")
  set(sources ${core})
  list(FILTER sources INCLUDE REGEX "\\.cpp$")

  set(target kelp_${name})
  if(sources)
    add_library(${target} STATIC ${core})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    set(scope PUBLIC)
  else()
    add_library(${target} INTERFACE ${core})
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    set(scope INTERFACE)
  endif()
  foreach(dep ${M_DEPS})
    target_link_libraries(${target} ${scope} kelp_${dep})
  endforeach()
  if(M_LIBS)
    target_link_libraries(${target} ${scope} ${M_LIBS})
  endif()

  set(lua_sources ${lua})
  list(FILTER lua_sources INCLUDE REGEX "\\.cpp$")
  if(lua_sources)
    add_library(${target}_lua STATIC ${lua})
    target_link_libraries(${target}_lua PUBLIC ${target} kelp_engine_lua)
    kelp_module_closure_of("${M_DEPS}" below)
    foreach(dep ${below})
      if(TARGET kelp_${dep}_lua)
        target_link_libraries(${target}_lua PUBLIC kelp_${dep}_lua)
      endif()
    endforeach()
    set_property(GLOBAL PROPERTY KELP_MODULE_${name}_HAS_LUA TRUE)
  endif()

  set_property(GLOBAL APPEND PROPERTY KELP_MODULES ${name})
  set_property(GLOBAL PROPERTY KELP_MODULE_${name}_FILES ${core})
  set_property(GLOBAL PROPERTY KELP_MODULE_${name}_LUA_FILES ${lua})
  set_property(GLOBAL PROPERTY KELP_MODULE_${name}_DEPS ${M_DEPS})
endfunction()

# Every module `name` may use: itself and its dependencies, transitively.
function(kelp_module_closure name out)
  kelp_module_closure_of(${name} seen)
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# The modules `roots` and everything they depend on, transitively.
function(kelp_module_closure_of roots out)
  set(seen ${roots})
  set(queue ${roots})
  while(queue)
    list(POP_FRONT queue m)
    get_property(deps GLOBAL PROPERTY KELP_MODULE_${m}_DEPS)
    foreach(d ${deps})
      if(NOT d IN_LIST seen)
        list(APPEND seen ${d})
        list(APPEND queue ${d})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(kelp_check_layers)
  get_property(modules GLOBAL PROPERTY KELP_MODULES)
  set(table "")
  set(all_files)
  foreach(m ${modules})
    kelp_module_closure(${m} closure)
    get_property(files GLOBAL PROPERTY KELP_MODULE_${m}_FILES)
    get_property(lua GLOBAL PROPERTY KELP_MODULE_${m}_LUA_FILES)
    string(REPLACE ";" "," closure_text "${closure}")
    foreach(f ${files})
      file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/src ${f})
      string(APPEND table "${rel}|${m}|${closure_text}|core\n")
    endforeach()
    foreach(f ${lua})
      file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/src ${f})
      string(APPEND table "${rel}|${m}|${closure_text}|lua\n")
    endforeach()
    list(APPEND all_files ${files} ${lua})
  endforeach()
  set(table_file ${CMAKE_BINARY_DIR}/layers.txt)
  file(WRITE ${table_file}.new "${table}")
  file(COPY_FILE ${table_file}.new ${table_file} ONLY_IF_DIFFERENT)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/layers.ok
                     COMMAND ${CMAKE_COMMAND} -DTABLE=${table_file} -DSRC=${PROJECT_SOURCE_DIR}/src
                             -DSTAMP=${CMAKE_BINARY_DIR}/layers.ok -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
                     DEPENDS ${all_files} ${table_file} ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
                     COMMENT "Checking the module layers")
  add_custom_target(layers ALL DEPENDS ${CMAKE_BINARY_DIR}/layers.ok)
endfunction()
