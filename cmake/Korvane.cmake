# One static library per source folder; every source file of the folder belongs to it.
# The precompiled Qt headers are built once and shared by every library and test.

add_library(korvane_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(korvane_pch PUBLIC Qt6::Widgets Qt6::Sql Qt6::PrintSupport Qt6::Network)
target_precompile_headers(korvane_pch PUBLIC ${PROJECT_SOURCE_DIR}/cmake/pch.h)

function(korvane_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC korvane_pch ${ARG_DEPS})
  target_precompile_headers(${name} REUSE_FROM korvane_pch)
endfunction()

# One test executable per folder, run headless by CTest.
function(korvane_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
    ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE korvane_testsupport ${ARG_DEPS})
  target_precompile_headers(${name} REUSE_FROM korvane_pch)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KORVANE_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    TIMEOUT 900)
endfunction()
