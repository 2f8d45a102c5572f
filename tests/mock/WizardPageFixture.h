#pragma once

// Wizard fixtures shared by the tests of the wizard window and of how the
// windows look.
namespace WizardPageFixture {

// A part whose first page holds a list, two option-button groups and check
// boxes, followed by a typed-number page; and a part without option rows.
inline constexpr char kFixture[] = R"SQL(
INSERT INTO ObParts (Item, Description, P_Sell, N_Sell, ItemBase, Sq, ProdGrp, BoxStock) VALUES
    ('QVW-900', 'Multifunction isolator, universal input, DIN rail', 500.00, 520.00, 'QVW-900', -1, 'DCSIG', 1),
    ('QVW-901', 'Isolator without wizard data', 100.00, 104.00, 'QVW-901', -1, 'DCSIG', 1);
INSERT INTO obpartsoptions (SWCode, Typ, SWHeading, SWDesc, AddPrice, N_AddPrice, Hed1, Cal1, Hed2, Cal2, Hed3, Cal3, Helper) VALUES
    ('SuffixWidth', 'ZSW', 'Suffix width', 'Suffix length', 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    ('Empty',       'ZZZ', 'Default', 'Unused position', 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    ('V-IN-420',  'O',   'Input signal',  '4-20 mA', 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, 'Current input help.'),
    ('V-IN-010',  'O',   'Input signal',  '0-10 V', 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, 'Voltage input help.'),
    ('V-IN-TC',   'O',   'Input signal',  'Thermocouple K, J & N, cold junction compensated', 12.50, 13.00, NULL, NULL, NULL, NULL, NULL, NULL, 'Thermocouple help.'),
    ('V-OUT-420', 'OB-', 'Output signal', '4-20 mA', 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, 'Current output help.'),
    ('V-OUT-020', 'OB-', 'Output signal', '0-20 mA', 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    ('V-OUT-010', 'OB-', 'Output signal', '0-10 V', 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    ('V-OUT-DUAL','OB-', 'Output signal', 'Dual output, 2 x 4-20 mA', 30.00, 31.50, NULL, NULL, NULL, NULL, NULL, NULL, 'Dual output help.'),
    ('V-PWR-24',  'OB-', 'Power supply',  '24 VDC', 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    ('V-PWR-AC',  'OB-', 'Power supply',  '85-265 VAC universal', 38.00, 40.00, NULL, NULL, NULL, NULL, NULL, NULL, 'Mains supply help.'),
    ('V-OPT-PLUG','OX+', 'Options',       'Plug-in terminals & cover', 6.00, 6.50, NULL, NULL, NULL, NULL, NULL, NULL, 'Terminal help.'),
    ('V-OPT-COAT','OX+', 'Options',       'Conformal coating', 14.00, 15.00, NULL, NULL, NULL, NULL, NULL, NULL, 'Coating help.'),
    ('V-SPAN',    'NNT', 'Span (mm)',     '500', 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, 'Span help.');
INSERT INTO ObPartsExtention (Item, SWRec, Menu, Switch, SwitchDigits, SWValue, SWCode, Grp, Ns, Nw, Nv) VALUES
    ('QVW-900', 9001, 0, 1, 1, 1, 'V-IN-420',   '1', NULL, NULL, NULL),
    ('QVW-900', 9002, 0, 1, 1, 2, 'V-IN-010',   '1', NULL, NULL, NULL),
    ('QVW-900', 9003, 0, 1, 1, 3, 'V-IN-TC',    '1', NULL, NULL, NULL),
    ('QVW-900', 9011, 0, 2, 1, 1, 'V-OUT-420',  '1', NULL, NULL, NULL),
    ('QVW-900', 9012, 0, 2, 1, 2, 'V-OUT-020',  '1', NULL, NULL, NULL),
    ('QVW-900', 9013, 0, 2, 1, 3, 'V-OUT-010',  '1', NULL, NULL, NULL),
    ('QVW-900', 9014, 0, 2, 1, 4, 'V-OUT-DUAL', '1', NULL, NULL, NULL),
    ('QVW-900', 9021, 0, 3, 1, 1, 'V-PWR-24',   '1', NULL, NULL, NULL),
    ('QVW-900', 9022, 0, 3, 1, 2, 'V-PWR-AC',   '1', NULL, NULL, NULL),
    ('QVW-900', 9031, 0, 4, 1, 1, 'V-OPT-PLUG', '1', NULL, NULL, NULL),
    ('QVW-900', 9032, 0, 5, 1, 1, 'V-OPT-COAT', '1', NULL, NULL, NULL),
    ('QVW-900', 9041, 0, 6, 3, 10, 'V-SPAN',    '2', NULL, NULL, NULL),
    ('QVW-900', 9081, 0, 4, 1, 0, 'Empty',      'Z', NULL, NULL, NULL),
    ('QVW-900', 9082, 0, 5, 1, 0, 'Empty',      'Z', NULL, NULL, NULL),
    ('QVW-900', 9090, 0, 8, 1, 0, 'SuffixWidth','Z-', NULL, NULL, NULL);
)SQL";

// The part of kFixture again with refusal rules: the thermocouple input
// with the dual output; the 85-265 VAC supply with an output above 0-20 mA;
// the coating with the 4-20 mA input; the plug-in terminals with any
// output.
inline constexpr char kConflictRows[] = R"SQL(
INSERT INTO ObParts (Item, Description, P_Sell, N_Sell, ItemBase, Sq, ProdGrp, BoxStock) VALUES
    ('QVW-902', 'Multifunction isolator with combinations refused', 500.00, 520.00, 'QVW-902', -1, 'DCSIG', 1);
INSERT INTO obpartsoptions (SWCode, Typ, SWHeading, SWDesc, AddPrice, N_AddPrice, Hed1, Cal1, Hed2, Cal2, Hed3, Cal3, Helper) VALUES
    ('RefuseIf_RowCol', 'ZRE', 'Rule', 'Refused', 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    ('Refuse_RowCol>',  'ZRG', 'Rule', 'Refused', 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO ObPartsExtention (Item, SWRec, Menu, Switch, SwitchDigits, SWValue, SWCode, Grp, Ns, Nw, Nv) VALUES
    ('QVW-902', 9201, 0, 1, 1, 1, 'V-IN-420',   '1', NULL, NULL, NULL),
    ('QVW-902', 9202, 0, 1, 1, 2, 'V-IN-010',   '1', NULL, NULL, NULL),
    ('QVW-902', 9203, 0, 1, 1, 3, 'V-IN-TC',    '1', NULL, NULL, NULL),
    ('QVW-902', 9211, 0, 2, 1, 1, 'V-OUT-420',  '1', NULL, NULL, NULL),
    ('QVW-902', 9212, 0, 2, 1, 2, 'V-OUT-020',  '1', NULL, NULL, NULL),
    ('QVW-902', 9213, 0, 2, 1, 3, 'V-OUT-010',  '1', NULL, NULL, NULL),
    ('QVW-902', 9214, 0, 2, 1, 4, 'V-OUT-DUAL', '1', NULL, NULL, NULL),
    ('QVW-902', 9221, 0, 3, 1, 1, 'V-PWR-24',   '1', NULL, NULL, NULL),
    ('QVW-902', 9222, 0, 3, 1, 2, 'V-PWR-AC',   '1', NULL, NULL, NULL),
    ('QVW-902', 9231, 0, 4, 1, 1, 'V-OPT-PLUG', '1', NULL, NULL, NULL),
    ('QVW-902', 9232, 0, 5, 1, 1, 'V-OPT-COAT', '1', NULL, NULL, NULL),
    ('QVW-902', 9241, 0, 6, 3, 10, 'V-SPAN',    '2', NULL, NULL, NULL),
    ('QVW-902', 9251, 0, 1, 1, 3, 'RefuseIf_RowCol', 'Z2,4', NULL, NULL, NULL),
    ('QVW-902', 9252, 0, 3, 1, 2, 'Refuse_RowCol>',  'Z2,2', NULL, NULL, NULL),
    ('QVW-902', 9253, 0, 5, 1, 1, 'RefuseIf_RowCol', 'Z1,1', NULL, NULL, NULL),
    ('QVW-902', 9254, 0, 4, 1, 1, 'Refuse_RowCol>',  'Z2,0', NULL, NULL, NULL),
    ('QVW-902', 9281, 0, 4, 1, 0, 'Empty',      'Z', NULL, NULL, NULL),
    ('QVW-902', 9282, 0, 5, 1, 0, 'Empty',      'Z', NULL, NULL, NULL),
    ('QVW-902', 9290, 0, 8, 1, 0, 'SuffixWidth','Z-', NULL, NULL, NULL);
)SQL";

} // namespace WizardPageFixture
