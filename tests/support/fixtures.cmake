# Fixture builders (support/fixture_*.cpp): files and designs built in code. They need no test
# framework, so the fuzz seeds use them too.
file(GLOB FIXTURE_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/fixture_*.cpp
     ${CMAKE_CURRENT_LIST_DIR}/fixture_*.h)
add_library(pavelor_fixtures STATIC ${FIXTURE_SOURCES})
target_include_directories(pavelor_fixtures PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(pavelor_fixtures PUBLIC pavelor_model)
# The reference drawing, like the renderer it checks, decides every pixel by comparisons that the
# fuzz build need not trace: the edge counters are kept.
if(PAVELOR_FUZZ)
    set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/fixture_reference_drawing.cpp
                                PROPERTIES COMPILE_OPTIONS -fno-sanitize-coverage=trace-cmp)
endif()
