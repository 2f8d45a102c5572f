# What a click on an option page costs the engine: marks and price so far.
add_executable(bench_wizard_marks bench_wizard_marks.cpp)
set_target_properties(bench_wizard_marks PROPERTIES QELT_TEST ON)
target_link_libraries(bench_wizard_marks PRIVATE qelt_settings qelt_wizard qelt_test_mock)
target_compile_definitions(bench_wizard_marks PRIVATE QELT_SOURCE_DIR="${CMAKE_SOURCE_DIR}" QELT_SHIP_DIR="${QELT_SHIP_DIR}")
