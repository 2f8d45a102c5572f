# Order codes per second through the command-line tool's batch.
add_executable(bench_cli bench_cli.cpp)
target_link_libraries(bench_cli PRIVATE qelt_settings qelt_cli qelt_test_mock)
target_compile_definitions(bench_cli PRIVATE
    QELT_GENCATALOGUE="$<TARGET_FILE:qelt-gencatalogue>"
    QELT_SHIP_DIR="${QELT_SHIP_DIR}")
add_dependencies(bench_cli qelt-gencatalogue qelt_shipped_files)
