# The wizard's order code and price assembly, result details, refusal rules,
# alternate codes and read-back, driven without a window.
add_unit_test(tst_wizard_ordercode SOURCES tst_wizard_ordercode.cpp LIBS qelt_wizard)
