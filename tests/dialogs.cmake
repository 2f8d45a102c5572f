add_unit_test(tst_dialogs SOURCES tst_dialogs.cpp LIBS qelt_dialogs)
