# The wizard's dialogue engine: option data, steps, pages, navigation and
# entry points, driven without a window.
add_unit_test(tst_wizard_dialogue SOURCES tst_wizard_dialogue.cpp LIBS qelt_wizard)
