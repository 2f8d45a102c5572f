# The price list as CSV through the command-line tool.
add_executable(bench_pricelist bench_pricelist.cpp)
target_link_libraries(bench_pricelist PRIVATE qelt_settings qelt_cli)
target_compile_definitions(bench_pricelist PRIVATE QELT_GENCATALOGUE="$<TARGET_FILE:qelt-gencatalogue>")
add_dependencies(bench_pricelist qelt-gencatalogue)
