# The Ordering Wizard's window: rendering the engine's state, forwarding the
# user's events, and whole runs through the modal window with real widget
# events (offscreen).
add_unit_test(tst_wizard_view SOURCES tst_wizard_view.cpp LIBS qelt_wizard_view qelt_dialogs)

# Figures for how long the window takes to render and to turn a page (a
# benchmark program: prints, never fails).
add_executable(bench_wizard_view ${CMAKE_SOURCE_DIR}/bench/bench_wizard_view.cpp)
set_target_properties(bench_wizard_view PROPERTIES QELT_TEST ON)
target_link_libraries(bench_wizard_view PRIVATE qelt_settings qelt_wizard_view qelt_dialogs)
target_compile_definitions(bench_wizard_view PRIVATE QELT_SHIP_DIR="${QELT_SHIP_DIR}")
add_dependencies(bench_wizard_view qelt_shipped_files)
