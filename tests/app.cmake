add_unit_test(tst_startup SOURCES tst_startup.cpp mock/GuiTestBase.h LIBS qelt_app qelt_app_window qelt_dialogs)
# Copies the shipped files from the build's program folder and runs the program.
add_dependencies(tst_startup qelt_workgroup_file qelt-pricelist)
