# The main window at scale: keystroke to complete search list, the naive
# query for comparison, and start-up time against a bare window.
add_executable(bench_finder bench_finder.cpp)
target_link_libraries(bench_finder PRIVATE qelt_settings qelt_window_view qelt_test_mock PkgConfig::SQLITE3)
target_compile_definitions(bench_finder PRIVATE QELT_GENCATALOGUE="$<TARGET_FILE:qelt-gencatalogue>"
    QELT_CLI="$<TARGET_FILE:qelt>" QELT_SCHEMA="${CMAKE_SOURCE_DIR}/data/schema.sql")
add_dependencies(bench_finder qelt-gencatalogue qelt)
