# The wizard's order code and price assembly, result details, refusal rules,
# alternate codes and read-back, driven without a window.
add_unit_test(tst_wizard_ordercode SOURCES tst_wizard_ordercode.cpp LIBS qelt_wizard)
# Order codes that can be trusted: the faults that once built wrong codes,
# the command-line statuses, and the round trip of every code built.
add_unit_test(tst_ordercode_trust SOURCES tst_ordercode_trust.cpp LIBS qelt_cli)
add_dependencies(tst_ordercode_trust qelt-gencatalogue)
# A part's rows as one typed model and what every reader of order codes reads
# from it, the search's and the read-back's choice of part included.
add_unit_test(tst_part_model SOURCES tst_part_model.cpp LIBS qelt_cli)
# "ok" means orderable as written: codes with several meanings or parts,
# characters that change with letter case, typed numbers the page refuses,
# prices beyond money, a code that is a part number alone; and the check
# that finds each.
add_unit_test(tst_code_meaning SOURCES tst_code_meaning.cpp LIBS qelt_cli)
# The pages' marks of refused options and the price so far, held to the
# refusal and the price at Finish.
add_unit_test(tst_wizard_conflicts SOURCES tst_wizard_conflicts.cpp LIBS qelt_wizard)
