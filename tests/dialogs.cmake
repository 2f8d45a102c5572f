add_unit_test(tst_dialogs SOURCES tst_dialogs.cpp mock/GuiTestBase.h LIBS qelt_dialogs)
