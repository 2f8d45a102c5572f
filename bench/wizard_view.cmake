# How long the wizard window takes to render and to turn a page.
add_executable(bench_wizard_view bench_wizard_view.cpp)
set_target_properties(bench_wizard_view PROPERTIES QELT_TEST ON)
target_link_libraries(bench_wizard_view PRIVATE qelt_settings qelt_wizard_view qelt_dialogs qelt_test_mock)
target_compile_definitions(bench_wizard_view PRIVATE QELT_SHIP_DIR="${QELT_SHIP_DIR}")
add_dependencies(bench_wizard_view qelt_shipped_files)
