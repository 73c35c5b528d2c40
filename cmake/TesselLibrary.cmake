# The program's folders, one static library each, in one order: each folder uses only the
# folders before it in TESSEL_FOLDER_ORDER (and the platform layer), never one after it.
#
# The include views keep the order: each library compiles against a folder in the build tree
# holding links to its own source folder and to those below it, and nothing else. An include of a
# higher folder's header ("bookwindow/Pages.h" from book/) is then a missing file, and the build
# stops there.
#
# Each library links only the library just before it (and so, transitively, all those below).
# That sets the link order and keeps nothing out: the program links every library, so a higher
# folder's function declared by hand in a lower folder links there (only an executable that takes
# nothing else from the object file defining it, as a lower folder's test may, fails to link).
#
# startup/, the composition root (start-up and the splash hand-over), is the last folder: the
# executable's entry (startup/main.cpp, outside the library) links it.

set(TESSEL_FOLDER_ORDER
    app book tools tracking media assessment authoring hotspots bookwindow startup)
set(TESSEL_VIEWS_DIR ${CMAKE_BINARY_DIR}/include-views)

# A link `view/name` to the source folder `source`, made once. A real folder in its place, left
# by an older layout of the views, is taken away first, so the link always shows the whole folder.
function(_tessel_view_link view name source)
  if(IS_DIRECTORY ${view}/${name} AND NOT IS_SYMLINK ${view}/${name})
    file(REMOVE_RECURSE ${view}/${name})
  endif()
  if(NOT EXISTS ${view}/${name} AND NOT IS_SYMLINK ${view}/${name})
    file(CREATE_LINK ${source} ${view}/${name} SYMBOLIC)
  endif()
endfunction()

# Makes the include view of `target` for the given folders and sets TESSEL_VIEW to its path.
function(tessel_include_view target)
  set(view ${TESSEL_VIEWS_DIR}/${target})
  file(MAKE_DIRECTORY ${view})
  foreach(folder ${ARGN})
    if(EXISTS ${CMAKE_SOURCE_DIR}/${folder})
      _tessel_view_link(${view} ${folder} ${CMAKE_SOURCE_DIR}/${folder})
    endif()
  endforeach()
  set(TESSEL_VIEW ${view} PARENT_SCOPE)
endfunction()

# The sources of a program folder (sub-folders included, the executable's entry excepted).
function(_tessel_folder_sources folder out)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  list(FILTER sources EXCLUDE REGEX "/startup/main\\.cpp$")
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# Every program folder's library, each linked to the one before it. A folder without sources yet
# is an interface library that passes the link on.
function(tessel_program_libraries)
  set(below framework)
  set(visible framework)
  foreach(folder ${TESSEL_FOLDER_ORDER})
    list(APPEND visible ${folder})
    tessel_include_view(${folder} ${visible})
    _tessel_folder_sources(${folder} sources)
    set(cpp ${sources})
    list(FILTER cpp INCLUDE REGEX "\\.cpp$")
    if(cpp)
      add_library(${folder} STATIC ${sources})
      target_compile_options(${folder} PRIVATE ${TESSEL_WARNINGS})
      target_include_directories(${folder} PUBLIC ${TESSEL_VIEW})
      target_link_libraries(${folder} PUBLIC ${below})
    else()
      add_library(${folder} INTERFACE)
      target_include_directories(${folder} INTERFACE ${TESSEL_VIEW})
      target_link_libraries(${folder} INTERFACE ${below})
    endif()
    set(below ${folder})
  endforeach()

  # The whole program, for the executable, the tests, the benchmarks and the developer tools.
  add_library(tessel_program INTERFACE)
  target_link_libraries(tessel_program INTERFACE ${below})
  target_include_directories(tessel_program INTERFACE ${CMAKE_SOURCE_DIR})
endfunction()
