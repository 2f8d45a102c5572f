# The catalogue check's pace, and the round trip's.
add_executable(bench_check bench_check.cpp)
target_link_libraries(bench_check PRIVATE qelt_settings qelt_check qelt_wizard)
target_compile_definitions(bench_check PRIVATE
    QELT_GENCATALOGUE="$<TARGET_FILE:qelt-gencatalogue>"
    QELT_SHIP_DIR="${QELT_SHIP_DIR}")
add_dependencies(bench_check qelt-gencatalogue qelt_shipped_files)
