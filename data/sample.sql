-- QELT Price List: shipped sample catalogue.
--
-- Executed after schema.sql into one database. INSERT statements only.
--
-- What is in it
--   * 67 parts of the QELT range: signal conditioners (temperature, DC signal,
--     alarm trips, frequency, fieldbus, load cell, potentiometer, AC current
--     and voltage), accessories (DIN rail, power supplies, enclosures, shunts,
--     current transformers), support items (calibration certificates,
--     manuals, warranty) and service items (repair, site service, training).
--   * Product types used: 1 to 8, 12 (a code without a name: the OEM board
--     QFC-490), 18 to 22, 25 and 99. Types 7, 12, 25 and 99 have no check box
--     in the main window, so those parts never show in its lists.
--   * QTX-050 has no ObPartsCat row (its ItemBase points nowhere), so the
--     selection guide, the text search and the part detail never find it,
--     although it has CatIn/CatFun/CatOut rows.
--   * Sq = 0 (not found by the text search): QMT-250, QTB-01, SUP-MAN.
--     Cat = 0 in the ObPartsCat row: QSP-231, QBB-10, SRV-TRAIN.
--   * Yes/no columns hold -1 for Yes (as Access writes it), 1 on a few rows
--     (also Yes), 0 for No.
--   * Prices: P_Sell is the current list price, N_Sell the new list price a
--     few percent higher; AddPrice and N_AddPrice likewise for options. Most
--     are decimal literals, a few integers (QLP-110, DR1, QTB-EC) and a few
--     decimal texts (QPB-520 '1234.5', QLC-600 N_Sell '428.75').
--   * Selection guide: 10 input groups (Typ 'I' in CatProdSearchTilles),
--     6 functions (Typ 'F') and 7 outputs (Typ 'O'). Each kind is numbered
--     from 1, so only the Typ = 'I' filter keeps function and output captions
--     out of the input list. Titles may hold the entity "&gt;" for ">"; the
--     input title of group 4 holds it twice. Every part the guide should find
--     has at least one CatIn, CatFun and CatOut row; accessories, support and
--     service items have none.
--
-- Ordering Wizard data
--   Seven configurable parts carry ObPartsExtention rows:
--     QTX-100  major functional groups (Typ 'A', menus 1-3), menu-filtered
--              sensor list, letter digits, three detail fields,
--              Fill_if_Row_Col / Fill_NotRow_Col defaults
--     QIS-200  lower/upper case step keys, two option-button groups on one
--              step plus check boxes, a 'Double' row, 'Empty' defaults
--     QAT-300  typed number (3 digits) with a surcharge, both refusal rules
--     QFC-400  two-digit option values, superseded options with and
--              without a replacement
--     QMB-500  step keys '01'..'04', an "M" option that never asks, a
--              quantity ("Q") option priced per unit
--     QLC-600  empty separator, letter digits, three-digit option values,
--              mixed-case step keys
--     QLP-110  short wizard: one list and a check-box step ('CB+')
--   QSR-240 has exactly one row (a SuffixWidth row of width 0): the order
--   button treats it as a simple part and shows its price.
--
--   Conventions of the option rows:
--   * Each step has its own Grp key ('1'..'4', 'a'/'B', 'A'..'E', '01'..'04');
--     the rows of one step share the Grp key and the first letter of Typ.
--     Rows come in the order Grp, Typ, SWValue, Switch, compared without
--     regard to letter case.
--   * Every directive row (SuffixWidth, Double, refusal rules, defaults) has
--     a Grp beginning with 'Z', so it sorts after the option steps, and an
--     obpartsoptions row whose Typ begins with 'Z'. The dialogue ends at the
--     first 'Z' row.
--   * SuffixWidth: Switch = number of suffix characters, SwitchDigits = 1,
--     Grp = 'Z' followed by the separator ('Z-' gives "-", 'Z' gives none).
--   * Default rows (obpartsoptions Typ 'ZZZ') fill a position no choice
--     filled: Switch = the position, SwitchDigits and SWValue = what is
--     written. Fill_if_Row_Col / Fill_NotRow_Col read Grp 'Zrow,col':
--     "position row holds (does not hold) value col". Empty always applies.
--     For any one position the default rows present are mutually exclusive,
--     so their order never matters.
--   * Refusal rules: Switch/SWValue = the first option, Grp 'Zrow,col' the
--     second (value equal for RefuseIf_RowCol, greater for Refuse_RowCol>).
--   * Superseded options keep their row with Ns not null: Ns = position of
--     the replacement (0 = none), Nw = its width, Nv = its value.
--   * SWRec: part n of the list above uses n001 and up (QTX-100 1001..,
--     QIS-200 2001.., ... QLP-110 7001.., QSR-240 8001).
--   * Option digits: value V in a position of width D gives the last D
--     characters of "000" & V; in a one-character position V = 10..35 gives
--     the letters A..Z (J = 19, K = 20, N = 23, T = 29).
--
--   The example orders below give the full order code (part number,
--   separator, suffix) and the finished price with the current prices
--   (P_Sell + AddPrice) and with the new prices (N_Sell + N_AddPrice).
--   "Defaults accepted" means every detail question is confirmed with the
--   catalogue's default answers.


-- ===========================================================================
-- Product categories: one row per part base.
-- ===========================================================================

INSERT INTO ObPartsCat (ItemBase, ProdType, Cat, Sort) VALUES
    -- temperature
    ('QTX-100',   1, -1, 10),
    ('QTX-11',    2, -1, 20),   -- shared by QTX-110 and QTX-111
    ('QTX-120',   1, -1, 30),
    ('QTX-121',   2, -1, 31),
    ('QTX-125',   7, -1, 35),
    ('QTH-130',   3, -1, 40),
    ('QTA-140',   4, -1, 50),
    ('QTX-090',  99, -1, 90),
    -- DC signal
    ('QIS-200',   1, -1, 10),
    ('QIS-210',   1, -1, 20),
    ('QIS-211',   2, -1, 21),
    ('QIS-212',   2,  1, 22),
    ('QIS-220',   3, -1, 30),
    ('QSP-230',   1, -1, 40),
    ('QSP-231',   2,  0, 41),
    ('QLP-110',   1, -1, 50),
    ('QLP-111',   2, -1, 51),
    ('QLP-090',   5, -1, 59),
    ('QSR-240',   3, -1, 60),
    ('QMT-250',   3, -1, 70),
    ('QIS-190',  99, -1, 90),
    -- alarm trips
    ('QAT-300',   1, -1, 10),
    ('QAT-310',   2, -1, 20),
    ('QAT-311',   5, -1, 30),
    -- frequency
    ('QFC-400',   1, -1, 10),
    ('QFC-410',   2, -1, 20),
    ('QFC-420',   3,  1, 30),
    ('QFC-490',  12, -1, 90),   -- product type without a name
    -- fieldbus
    ('QMB-500',   1, -1, 10),
    ('QMB-510',   2, -1, 20),
    ('QPB-520',   1, -1, 30),
    ('QAC-840',   3, -1, 40),
    -- load cell
    ('QLC-600',   1, -1, 10),
    ('QLC-610',   2, -1, 20),
    ('QLC-620',   3, -1, 30),
    -- potentiometer
    ('QPT-700',   2, -1, 10),
    ('QPT-710',   4, -1, 20),
    -- AC current and voltage
    ('QAC-800',   1, -1, 10),
    ('QAC-810',   2, -1, 20),
    ('QAC-820',   3, -1, 30),
    ('QAV-830',   2, -1, 40),
    -- accessories
    ('DR1',      21, -1, 10),
    ('QPS-24',   20, -1, 20),   -- shared by QPS-24-1 and QPS-24-25
    ('QPS-24-5', 19, -1, 21),
    ('QPS-12-1', 25, -1, 29),
    ('QEN-104',  18, -1, 30),
    ('QEN-208',  19, -1, 31),
    ('QEN-102',  25, -1, 39),
    ('QBB-10',   18,  0, 40),
    ('QRC-485',  20, -1, 50),
    ('QSW-CFG',  18,  1, 51),
    ('QTB-EC',   21, -1, 60),
    ('QTB-01',   22, -1, 61),
    ('QCT-50',   19, -1, 70),
    ('QSH-10A',  21, -1, 71),
    ('QLC-JB4',  20, -1, 72),
    -- support and service
    ('CAL',       6, -1, 10),   -- shared by CAL-CERT and CAL-CERT5
    ('SUP-MAN',   6, -1, 20),
    ('SUP-EXT',   6, -1, 21),
    ('SRV-REP',   8, -1, 30),
    ('SRV-SITE',  8, -1, 31),
    ('SRV-TRAIN', 8,  0, 32),
    ('SRV-CAL',   8, -1, 33);
    -- No row for 'QTX-050': that part is found nowhere.


-- ===========================================================================
-- Parts.
-- ===========================================================================

INSERT INTO ObParts (Item, Description, P_Sell, N_Sell, ItemBase, Sq, ProdGrp, BoxStock) VALUES
    -- temperature
    ('QTX-100', 'Universal temperature transmitter, isolated, TC/RTD/mV input, DIN rail', 385.00, 399.00, 'QTX-100', -1, 'TEMP', 1),
    ('QTX-110', 'Thermocouple type K to 4-20 mA transmitter, 0-400 degC, DIN rail',       189.00, 196.00, 'QTX-11',  -1, 'TEMP', 2),
    ('QTX-111', 'Thermocouple type J to 4-20 mA transmitter, 0-300 degC, DIN rail',       189.00, 196.00, 'QTX-11',  -1, 'TEMP', 2),
    ('QTX-120', 'Pt100 to 4-20 mA transmitter, 0-100 degC, 3-wire, isolated',            176.00, 183.00, 'QTX-120', -1, 'TEMP', 3),
    ('QTX-121', 'Pt100 to 0-10 V converter, -50 to 150 degC, 3-wire',                    176.00, 183.00, 'QTX-121', -1, 'TEMP', 3),
    ('QTX-125', 'Pt100 transmitter, customer-defined range, made to order',              215.00, 224.00, 'QTX-125', -1, 'TEMP', 9),
    ('QTH-130', 'Head-mount Pt100 transmitter, loop powered 4-20 mA',                     98.50, 102.50, 'QTH-130', -1, 'TEMP', 4),
    ('QTA-140', 'Thermocouple alarm trip, 2 relays, potentiometer setpoints',            264.00, 272.00, 'QTA-140', -1, 'TEMP', 5),
    ('QTX-050', 'Temperature transmitter, first series (no longer catalogued)',          150.00, 150.00, 'QTX-050', -1, 'TEMP', 9),
    ('QTX-090', 'Thermocouple transmitter, non-isolated (discontinued 2019)',            120.00, 120.00, 'QTX-090', -1, 'TEMP', 9),
    -- DC signal: isolators, converters, splitters, loop powered, math
    ('QIS-200', 'DC signal isolator / converter, 3-port isolation, DIN rail',            245.00, 255.00, 'QIS-200', -1, 'DCSIG', 1),
    ('QIS-210', '4-20 mA to 4-20 mA isolator, 24 VDC powered, 6 mm housing',              112.00, 117.00, 'QIS-210', -1, 'DCSIG', 1),
    ('QIS-211', '4-20 mA to 0-10 V isolating converter, 24 VDC',                          118.00, 123.00, 'QIS-211', -1, 'DCSIG', 2),
    ('QIS-212', '0-10 V to 4-20 mA isolating converter, 24 VDC',                          118.00, 123.00, 'QIS-212',  1, 'DCSIG', 2),
    ('QIS-220', 'DC current >20 mA via external 60 mV shunt, to 4-20 mA',                 164.00, 171.00, 'QIS-220', -1, 'DCSIG', 3),
    ('QSP-230', 'Signal splitter, 4-20 mA in, 2 x 4-20 mA out, isolated',                 198.00, 206.00, 'QSP-230', -1, 'DCSIG', 4),
    ('QSP-231', 'Signal splitter, 0-10 V in, 2 x 0-10 V out, isolated',                   198.00, 206.00, 'QSP-231', -1, 'DCSIG', 4),
    ('QLP-110', 'Loop powered isolator, 4-20 mA, no power supply needed',                 148,    154,    'QLP-110', -1, 'DCSIG', 1),
    ('QLP-111', 'Loop powered isolator, 2 channels, 4-20 mA, fixed version',              205.00, 213.00, 'QLP-111',  1, 'DCSIG', 2),
    ('QLP-090', 'Loop powered isolator, first series (phase-out)',                        135.00, 140.00, 'QLP-090', -1, 'DCSIG', 8),
    ('QSR-240', 'Square root extractor, 4-20 mA in and out, isolated',                    229.00, 238.00, 'QSR-240', -1, 'DCSIG', 5),
    ('QMT-250', 'Math module: adder / subtractor / ratio, 2 inputs, 4-20 mA or 0-10 V',   289.00, 299.00, 'QMT-250',  0, 'DCSIG', 6),
    ('QIS-190', 'DC signal isolator, plug-in relay base style (discontinued)',             99.00,  99.00, 'QIS-190', -1, 'DCSIG', 9),
    -- alarm trips
    ('QAT-300', 'Limit alarm trip, 1 or 2 relays, universal input, DIN rail',            295.00, 305.00, 'QAT-300', -1, 'ALARM', 1),
    ('QAT-310', '4-20 mA current alarm trip, 1 relay, 24 VDC',                            149.00, 155.00, 'QAT-310', -1, 'ALARM', 2),
    ('QAT-311', '0-10 V voltage alarm trip, 2 relays, 24 VDC (phase-out)',                169.00, 175.00, 'QAT-311', -1, 'ALARM', 8),
    -- frequency and pulse
    ('QFC-400', 'Frequency / pulse to analog converter, isolated, DIN rail',             335.00, 348.00, 'QFC-400', -1, 'FREQ', 1),
    ('QFC-410', 'Pulse to 4-20 mA converter, 0-10 kHz, NPN/PNP input',                    219.00, 228.00, 'QFC-410', -1, 'FREQ', 2),
    ('QFC-420', 'Speed switch, frequency input, 2 relays',                                254.00, 263.00, 'QFC-420', -1, 'FREQ', 3),
    ('QFC-490', 'Frequency converter, OEM board version without housing',                145.00, 150.00, 'QFC-490', -1, 'FREQ', 9),
    -- fieldbus
    ('QMB-500', 'Fieldbus analog input module, Modbus RTU or Profibus DP, 4/8 channels', 520.00, 540.00, 'QMB-500', -1, 'BUS', 1),
    ('QMB-510', 'Modbus RTU analog input module, 8 x 4-20 mA',                            560.00, 585.00, 'QMB-510', -1, 'BUS', 2),
    ('QPB-520', 'Profibus DP gateway, 16 x 4-20 mA inputs, DIN rail',                     '1234.5', '1289.25', 'QPB-520', -1, 'BUS', 3),
    ('QAC-840', 'AC current transducer with Modbus RTU, 3-phase, 5 A CT inputs',          465.00, 485.00, 'QAC-840', -1, 'BUS', 4),
    -- load cell and strain gauge
    ('QLC-600', 'Strain gauge / load cell amplifier, isolated 4-20 mA or 0-10 V output', 412.50, '428.75', 'QLC-600', -1, 'LOAD', 1),
    ('QLC-610', 'Load cell amplifier, 2 mV/V to 4-20 mA, 10 V excitation',                265.00, 275.00, 'QLC-610', -1, 'LOAD', 2),
    ('QLC-620', 'Load cell trip amplifier, 2 relays, 4-20 mA retransmission',             345.00, 359.00, 'QLC-620', -1, 'LOAD', 3),
    -- potentiometer
    ('QPT-700', 'Potentiometer to 4-20 mA isolator, 0-100 % travel, 1-10 kohm',           172.00, 179.00, 'QPT-700', -1, 'POT', 1),
    ('QPT-710', 'Potentiometer / slidewire to 0-10 V converter',                          155.00, 161.00, 'QPT-710', -1, 'POT', 2),
    -- AC current and voltage
    ('QAC-800', 'AC current transducer, 0-5 A CT input to 4-20 mA, true RMS',             182.00, 189.00, 'QAC-800', -1, 'ACSIG', 1),
    ('QAC-810', 'AC current transducer, 0-5 A to 0-10 V, average sensing',                149.00, 155.00, 'QAC-810', -1, 'ACSIG', 2),
    ('QAC-820', 'AC current alarm relay, 0-5 A, adjustable trip and delay',               176.00, 183.00, 'QAC-820', -1, 'ACSIG', 3),
    ('QAV-830', 'AC voltage transducer, 0-300 VAC to 4-20 mA, true RMS',                  189.00, 197.00, 'QAV-830', -1, 'ACSIG', 4),
    -- accessories
    ('DR1',       'DIN rail, 35 mm top hat, 1 m length',                                  18,     19,     'DR1',      -1, 'ACC', 1),
    ('QPS-24-1',  'Power supply 24 VDC 1 A, DIN rail, 85-265 VAC input',                   69.00,  72.00, 'QPS-24',   -1, 'PSU', 1),
    ('QPS-24-25', 'Power supply 24 VDC 2.5 A, DIN rail, 85-265 VAC input',                 98.00, 102.00, 'QPS-24',   -1, 'PSU', 2),
    ('QPS-24-5',  'Power supply 24 VDC 5 A, DIN rail, redundancy module compatible',      149.00, 155.00, 'QPS-24-5', -1, 'PSU', 3),
    ('QPS-12-1',  'Power supply 12 VDC 1 A, DIN rail (discontinued)',                      59.00,  59.00, 'QPS-12-1', -1, 'PSU', 9),
    ('QEN-104',   'Field enclosure, polycarbonate IP66, 4 modules, with DIN rail',        124.00, 129.00, 'QEN-104',  -1, 'ENCL', 1),
    ('QEN-208',   'Field enclosure, 316 stainless steel IP66, 8 modules',                 386.00, 402.00, 'QEN-208',  -1, 'ENCL', 2),
    ('QEN-102',   'Field enclosure, ABS, 2 modules (discontinued)',                        45.00,  45.00, 'QEN-102',  -1, 'ENCL', 9),
    ('QBB-10',    'DIN rail bus connector for power distribution, pack of 10',             24.00,  25.00, 'QBB-10',   -1, 'ACC', 2),
    ('QRC-485',   'USB to RS-485 configuration adapter with cable',                        89.00,  92.00, 'QRC-485',  -1, 'ACC', 3),
    ('QSW-CFG',   'QELT configuration software, single licence',                           49.00,  52.00, 'QSW-CFG',  -1, 'ACC', 4),
    ('QTB-EC',    'DIN rail end clamps, pack of 10',                                        9,     10,     'QTB-EC',   -1, 'ACC', 5),
    ('QTB-01',    'Terminal marker tags, pack of 100',                                      6.50,   7.00, 'QTB-01',    0, 'ACC', 6),
    ('QCT-50',    'Current transformer 50/5 A, class 1, for the QAC series',               38.00,  40.00, 'QCT-50',   -1, 'ACC', 7),
    ('QSH-10A',   'DC shunt 10 A / 60 mV, class 0.5, for QIS-220',                         32.00,  33.50, 'QSH-10A',  -1, 'ACC', 8),
    ('QLC-JB4',   'Load cell junction and summing box, 4 cells, IP67',                    118.00, 123.00, 'QLC-JB4',  -1, 'ACC', 9),
    -- support items
    ('CAL-CERT',  'Calibration certificate, 3-point, traceable to national standards',    45.00,  48.00, 'CAL',      -1, 'SUP', 1),
    ('CAL-CERT5', 'Calibration certificate, 5-point, traceable to national standards',    75.00,  79.00, 'CAL',      -1, 'SUP', 2),
    ('SUP-MAN',   'Printed instruction manual',                                            12.00,  12.00, 'SUP-MAN',   0, 'SUP', 3),
    ('SUP-EXT',   'Extended warranty, 3 additional years, per module',                     35.00,  37.00, 'SUP-EXT',  -1, 'SUP', 4),
    -- service items
    ('SRV-REP',   'Repair and recalibration of a signal conditioner, fixed price',         95.00,  99.00, 'SRV-REP',  -1, 'SRV', 1),
    ('SRV-SITE',  'Site service engineer, per day plus travel',                           950.00, 990.00, 'SRV-SITE', -1, 'SRV', 2),
    ('SRV-TRAIN', 'Training day at customer site, up to 8 people',                       1200.00, 1250.00, 'SRV-TRAIN', -1, 'SRV', 3),
    ('SRV-CAL',   'On-site loop calibration, per loop',                                    38.00,  40.00, 'SRV-CAL',  -1, 'SRV', 4);


-- ===========================================================================
-- Selection guide captions. Only the input rows (Typ 'I') are read by the
-- guide; function and output captions are kept with the same numbering as
-- CatFun and CatOut use.
-- ===========================================================================

INSERT INTO CatProdSearchTilles (Typ, FunGrp, Title) VALUES
    ('I',  1, 'Thermocouple'),
    ('I',  2, 'RTD (Pt100, Ni120)'),
    ('I',  3, 'DC Current 0/4-20mA'),
    ('I',  4, 'DC Current &gt;20mA (&gt;1A via Shunt)'),
    ('I',  5, 'DC Voltage'),
    ('I',  6, 'Frequency / Pulse'),
    ('I',  7, 'Strain Gauge / Load Cell'),
    ('I',  8, 'Potentiometer / Slidewire'),
    ('I',  9, 'AC Current (CT)'),
    ('I', 10, 'AC Voltage'),
    ('F',  1, 'Isolator'),
    ('F',  2, 'Converter / Transmitter'),
    ('F',  3, 'Alarm Trip'),
    ('F',  4, 'Splitter, 1 In &gt; 2 Out'),
    ('F',  5, 'Loop Powered Isolator'),
    ('F',  6, 'Math / Square Root'),
    ('O',  1, 'DC Current 4-20mA'),
    ('O',  2, 'DC Voltage 0-10V'),
    ('O',  3, 'Relay'),
    ('O',  4, 'Modbus RTU (RS-485)'),
    ('O',  5, 'Profibus DP'),
    ('O',  6, 'Dual Output &gt; 2 x 4-20mA'),
    ('O',  7, 'Current and Relay');


-- ===========================================================================
-- Selection guide classification. A part may sit in several groups.
-- ===========================================================================

INSERT INTO CatIn (Item, FunGrp, Title) VALUES
    ('QTX-100',  1, 'Thermocouple'),
    ('QTX-100',  2, 'RTD (Pt100, Ni120)'),
    ('QTX-100',  8, 'Potentiometer / Slidewire'),
    ('QTX-110',  1, 'Thermocouple'),
    ('QTX-111',  1, 'Thermocouple'),
    ('QTX-120',  2, 'RTD (Pt100, Ni120)'),
    ('QTX-121',  2, 'RTD (Pt100, Ni120)'),
    ('QTH-130',  2, 'RTD (Pt100, Ni120)'),
    ('QTA-140',  1, 'Thermocouple'),
    ('QTX-050',  1, 'Thermocouple'),
    ('QTX-090',  1, 'Thermocouple'),
    ('QIS-200',  3, 'DC Current 0/4-20mA'),
    ('QIS-200',  5, 'DC Voltage'),
    ('QIS-210',  3, 'DC Current 0/4-20mA'),
    ('QIS-211',  3, 'DC Current 0/4-20mA'),
    ('QIS-212',  5, 'DC Voltage'),
    ('QIS-220',  4, 'DC Current &gt;20mA (&gt;1A via Shunt)'),
    ('QSP-230',  3, 'DC Current 0/4-20mA'),
    ('QSP-231',  5, 'DC Voltage'),
    ('QLP-110',  3, 'DC Current 0/4-20mA'),
    ('QLP-111',  3, 'DC Current 0/4-20mA'),
    ('QLP-090',  3, 'DC Current 0/4-20mA'),
    ('QSR-240',  3, 'DC Current 0/4-20mA'),
    ('QMT-250',  3, 'DC Current 0/4-20mA'),
    ('QMT-250',  5, 'DC Voltage'),
    ('QIS-190',  3, 'DC Current 0/4-20mA'),
    ('QAT-300',  1, 'Thermocouple'),
    ('QAT-300',  2, 'RTD (Pt100, Ni120)'),
    ('QAT-300',  3, 'DC Current 0/4-20mA'),
    ('QAT-300',  5, 'DC Voltage'),
    ('QAT-310',  3, 'DC Current 0/4-20mA'),
    ('QAT-311',  5, 'DC Voltage'),
    ('QFC-400',  6, 'Frequency / Pulse'),
    ('QFC-410',  6, 'Frequency / Pulse'),
    ('QFC-420',  6, 'Frequency / Pulse'),
    ('QMB-500',  1, 'Thermocouple'),
    ('QMB-500',  2, 'RTD (Pt100, Ni120)'),
    ('QMB-500',  3, 'DC Current 0/4-20mA'),
    ('QMB-500',  5, 'DC Voltage'),
    ('QMB-510',  3, 'DC Current 0/4-20mA'),
    ('QPB-520',  3, 'DC Current 0/4-20mA'),
    ('QAC-840',  9, 'AC Current (CT)'),
    ('QLC-600',  7, 'Strain Gauge / Load Cell'),
    ('QLC-610',  7, 'Strain Gauge / Load Cell'),
    ('QLC-620',  7, 'Strain Gauge / Load Cell'),
    ('QPT-700',  8, 'Potentiometer / Slidewire'),
    ('QPT-710',  8, 'Potentiometer / Slidewire'),
    ('QAC-800',  9, 'AC Current (CT)'),
    ('QAC-810',  9, 'AC Current (CT)'),
    ('QAC-820',  9, 'AC Current (CT)'),
    ('QAV-830', 10, 'AC Voltage');

INSERT INTO CatFun (Item, FunGrp, Title) VALUES
    ('QTX-100', 2, 'Converter / Transmitter'),
    ('QTX-110', 2, 'Converter / Transmitter'),
    ('QTX-111', 2, 'Converter / Transmitter'),
    ('QTX-120', 2, 'Converter / Transmitter'),
    ('QTX-121', 2, 'Converter / Transmitter'),
    ('QTH-130', 2, 'Converter / Transmitter'),
    ('QTA-140', 3, 'Alarm Trip'),
    ('QTX-050', 2, 'Converter / Transmitter'),
    ('QTX-090', 2, 'Converter / Transmitter'),
    ('QIS-200', 1, 'Isolator'),
    ('QIS-200', 2, 'Converter / Transmitter'),
    ('QIS-210', 1, 'Isolator'),
    ('QIS-211', 1, 'Isolator'),
    ('QIS-211', 2, 'Converter / Transmitter'),
    ('QIS-212', 2, 'Converter / Transmitter'),
    ('QIS-220', 2, 'Converter / Transmitter'),
    ('QSP-230', 4, 'Splitter, 1 In &gt; 2 Out'),
    ('QSP-231', 4, 'Splitter, 1 In &gt; 2 Out'),
    ('QLP-110', 5, 'Loop Powered Isolator'),
    ('QLP-111', 5, 'Loop Powered Isolator'),
    ('QLP-090', 5, 'Loop Powered Isolator'),
    ('QSR-240', 6, 'Math / Square Root'),
    ('QMT-250', 6, 'Math / Square Root'),
    ('QIS-190', 1, 'Isolator'),
    ('QAT-300', 3, 'Alarm Trip'),
    ('QAT-310', 3, 'Alarm Trip'),
    ('QAT-311', 3, 'Alarm Trip'),
    ('QFC-400', 2, 'Converter / Transmitter'),
    ('QFC-410', 2, 'Converter / Transmitter'),
    ('QFC-420', 3, 'Alarm Trip'),
    ('QMB-500', 2, 'Converter / Transmitter'),
    ('QMB-510', 2, 'Converter / Transmitter'),
    ('QPB-520', 2, 'Converter / Transmitter'),
    ('QAC-840', 2, 'Converter / Transmitter'),
    ('QLC-600', 2, 'Converter / Transmitter'),
    ('QLC-610', 2, 'Converter / Transmitter'),
    ('QLC-620', 3, 'Alarm Trip'),
    ('QPT-700', 1, 'Isolator'),
    ('QPT-710', 2, 'Converter / Transmitter'),
    ('QAC-800', 2, 'Converter / Transmitter'),
    ('QAC-810', 2, 'Converter / Transmitter'),
    ('QAC-820', 3, 'Alarm Trip'),
    ('QAV-830', 2, 'Converter / Transmitter');

INSERT INTO CatOut (Item, FunGrp, Title) VALUES
    ('QTX-100', 1, 'DC Current 4-20mA'),
    ('QTX-100', 2, 'DC Voltage 0-10V'),
    ('QTX-110', 1, 'DC Current 4-20mA'),
    ('QTX-111', 1, 'DC Current 4-20mA'),
    ('QTX-120', 1, 'DC Current 4-20mA'),
    ('QTX-121', 2, 'DC Voltage 0-10V'),
    ('QTH-130', 1, 'DC Current 4-20mA'),
    ('QTA-140', 3, 'Relay'),
    ('QTX-050', 1, 'DC Current 4-20mA'),
    ('QTX-090', 1, 'DC Current 4-20mA'),
    ('QIS-200', 1, 'DC Current 4-20mA'),
    ('QIS-200', 2, 'DC Voltage 0-10V'),
    ('QIS-200', 6, 'Dual Output &gt; 2 x 4-20mA'),
    ('QIS-210', 1, 'DC Current 4-20mA'),
    ('QIS-211', 2, 'DC Voltage 0-10V'),
    ('QIS-212', 1, 'DC Current 4-20mA'),
    ('QIS-220', 1, 'DC Current 4-20mA'),
    ('QSP-230', 6, 'Dual Output &gt; 2 x 4-20mA'),
    ('QSP-231', 2, 'DC Voltage 0-10V'),
    ('QLP-110', 1, 'DC Current 4-20mA'),
    ('QLP-111', 1, 'DC Current 4-20mA'),
    ('QLP-090', 1, 'DC Current 4-20mA'),
    ('QSR-240', 1, 'DC Current 4-20mA'),
    ('QMT-250', 1, 'DC Current 4-20mA'),
    ('QMT-250', 2, 'DC Voltage 0-10V'),
    ('QIS-190', 1, 'DC Current 4-20mA'),
    ('QAT-300', 3, 'Relay'),
    ('QAT-300', 7, 'Current and Relay'),
    ('QAT-310', 3, 'Relay'),
    ('QAT-311', 3, 'Relay'),
    ('QFC-400', 1, 'DC Current 4-20mA'),
    ('QFC-400', 2, 'DC Voltage 0-10V'),
    ('QFC-400', 7, 'Current and Relay'),
    ('QFC-410', 1, 'DC Current 4-20mA'),
    ('QFC-420', 3, 'Relay'),
    ('QMB-500', 4, 'Modbus RTU (RS-485)'),
    ('QMB-500', 5, 'Profibus DP'),
    ('QMB-510', 4, 'Modbus RTU (RS-485)'),
    ('QPB-520', 5, 'Profibus DP'),
    ('QAC-840', 4, 'Modbus RTU (RS-485)'),
    ('QLC-600', 1, 'DC Current 4-20mA'),
    ('QLC-600', 2, 'DC Voltage 0-10V'),
    ('QLC-610', 1, 'DC Current 4-20mA'),
    ('QLC-620', 3, 'Relay'),
    ('QLC-620', 7, 'Current and Relay'),
    ('QPT-700', 1, 'DC Current 4-20mA'),
    ('QPT-710', 2, 'DC Voltage 0-10V'),
    ('QAC-800', 1, 'DC Current 4-20mA'),
    ('QAC-810', 2, 'DC Voltage 0-10V'),
    ('QAC-820', 3, 'Relay'),
    ('QAV-830', 1, 'DC Current 4-20mA');


-- ===========================================================================
-- Wizard directives and shared option definitions.
--
-- obpartsoptions is keyed by SWCode, so each directive has one definition
-- that all parts share. Typ begins with 'Z' for every directive; 'ZZZ'
-- marks the default rows of a suffix position.
-- ===========================================================================

INSERT INTO obpartsoptions (SWCode, Typ, SWHeading, SWDesc, AddPrice, N_AddPrice, Hed1, Cal1, Hed2, Cal2, Hed3, Cal3, Helper) VALUES
    ('SuffixWidth',     'ZSW', 'Suffix width',     'Number of suffix characters; the group holds Z and the separator',      0, 0, NULL, NULL, NULL, NULL, NULL, NULL,
        'Directive: Switch is the suffix length, the group after Z is the separator.'),
    ('Double',          'ZD',  'Combined options', 'Value written when two chosen options share one suffix position',      0, 0, NULL, NULL, NULL, NULL, NULL, NULL,
        'Directive: fills a position that two chosen options both claim.'),
    ('RefuseIf_RowCol', 'ZRE', 'Combination rule', 'Refused when the option at position row has the value col',           0, 0, NULL, NULL, NULL, NULL, NULL, NULL,
        'Rule: the option at Switch/SWValue cannot be combined with the option named in the group (Zrow,col).'),
    ('Refuse_RowCol>',  'ZRG', 'Combination rule', 'Refused when the option at position row has a value above col',        0, 0, NULL, NULL, NULL, NULL, NULL, NULL,
        'Rule: the option at Switch/SWValue cannot be combined with a value above col at position row (Zrow,col).'),
    ('Fill_if_Row_Col', 'ZZZ', 'Default',          'Written when position row holds the value col',                        0, 0, NULL, NULL, NULL, NULL, NULL, NULL,
        'Default: fills the position when the position named in the group (Zrow,col) holds that value.'),
    ('Fill_NotRow_Col', 'ZZZ', 'Default',          'Written when position row does not hold the value col',                0, 0, NULL, NULL, NULL, NULL, NULL, NULL,
        'Default: fills the position when the position named in the group (Zrow,col) holds another value.'),
    ('Empty',           'ZZZ', 'Default',          'Written when no option was chosen for the position',                   0, 0, NULL, NULL, NULL, NULL, NULL, NULL,
        'Default: fills a position that no chosen option wrote.'),
    -- Power supply choices shared by several DIN rail modules.
    -- As option buttons (QTX-100, QIS-200, QFC-400):
    ('PWR-24VDC-OB',    'OB-', 'Power supply',     '24 VDC (18-30 VDC)',                                                   0, 0, NULL, NULL, NULL, NULL, NULL, NULL,
        'Standard 24 VDC supply; several modules can share one DIN rail bus connector.'),
    ('PWR-UNIV-OB',     'OB-', 'Power supply',     '85-265 VAC / 100-300 VDC universal',                               38.00, 40.00, NULL, NULL, NULL, NULL, NULL, NULL,
        'Universal mains supply for stand-alone mounting without a 24 VDC supply.'),
    -- As list entries (QAT-300, QMB-500):
    ('PWR-24VDC-L',     'L',   'Power supply',     '24 VDC (18-30 VDC)',                                                   0, 0, NULL, NULL, NULL, NULL, NULL, NULL,
        'Standard 24 VDC supply.'),
    ('PWR-UNIV-L',      'L',   'Power supply',     '85-265 VAC universal',                                             38.00, 40.00, NULL, NULL, NULL, NULL, NULL, NULL,
        'Universal mains supply, 85-265 VAC 50/60 Hz.');


-- ===========================================================================
-- QTX-100  Universal temperature transmitter
--
-- Shows: a major functional group list on the first step whose choice
-- hides options on a later step, letter digits, three detail fields with
-- defaults, conditional defaults (Fill_if_Row_Col / Fill_NotRow_Col).
--
-- Steps (Grp, presentation):
--   '1'  list, Typ 'A' "Input group": 1 Thermocouple (menu 1), 2 RTD (menu 2),
--        3 Millivolt/potentiometer (menu 3, +25.00 / +26.00). The request to
--        pre-select a major functional group is shown on this step.
--   '2'  list, Typ 'L' "Sensor", filtered by the chosen group:
--          menu 2: 2 Pt100 2-wire, 3 Pt100 3-wire, 4 Pt100 4-wire (+8.00 /
--                  +8.50), 5 Ni120 3-wire (+18.00 / +19.00)
--          menu 3: 6 Millivolt, 7 Potentiometer (+10.00 / +10.50)
--          menu 1: J (value 19), K (20), N (23, +12.00 / +12.50), T (29):
--                  the thermocouple letter itself stands in the code.
--        Thermocouple and RTD sensors ask three details: "Input range",
--        "Sensor break" (default "Upscale"), "Tag number" (default
--        "TT-101"); millivolt and potentiometer ask "Input range" only.
--   '3'  list, Typ 'L' "Output" (menu 0): 1 4-20 mA, 2 0-20 mA, 3 0-10 V,
--        4 dual 4-20 mA and 0-10 V (+35.00 / +37.00)
--   '4'  option buttons 'OB-' "Power supply" (menu 0): 1 24 VDC,
--        2 universal AC (+38.00 / +40.00)
--
-- Suffix: 5 characters, separator "-".
--   1  input group (1-3)           3  output (1-4)
--   2  sensor (2-7 or J, K, N, T)  4  cold junction: default only
--                                  5  power supply (1-2)
-- Defaults for position 4: Fill_if_Row_Col 'Z1,1' writes 1 (internal cold
-- junction compensation) when position 1 holds 1 (thermocouple);
-- Fill_NotRow_Col 'Z1,1' writes 0 otherwise.
-- No doubles, rules or superseded options.
--
-- Sensor values of one menu never match a character of another menu, so
-- reading a code back finds the group from position 1 alone.
--
-- Example orders (part price 385.00 / new 399.00):
--   a) Thermocouple, type K, 4-20 mA, 24 VDC; defaults accepted
--      ("0-400 degC", "Upscale", "TT-101"):
--      QTX-100-1K111     385.00   new 399.00
--   b) RTD, Pt100 4-wire, dual output, universal AC; defaults accepted:
--      QTX-100-24402     385.00 + 8.00 + 35.00 + 38.00 = 466.00
--                        new 399.00 + 8.50 + 37.00 + 40.00 = 484.50
--   c) Millivolt/potentiometer group, potentiometer, 0-10 V, 24 VDC; default
--      accepted ("0-100 %"):
--      QTX-100-37301     385.00 + 25.00 + 10.00 = 420.00
--                        new 399.00 + 26.00 + 10.50 = 435.50
--   d) Thermocouple, type N, 0-20 mA, universal AC; defaults accepted:
--      QTX-100-1N212     385.00 + 12.00 + 38.00 = 435.00
--                        new 399.00 + 12.50 + 40.00 = 451.50
--   Reading back 24402 pre-selects group 2 (RTD) and gives the same code.
--   A code beginning with 4 names no group: the read-back waits on the
--   first step for the user to choose one ("Continue").
-- ===========================================================================

INSERT INTO obpartsoptions (SWCode, Typ, SWHeading, SWDesc, AddPrice, N_AddPrice, Hed1, Cal1, Hed2, Cal2, Hed3, Cal3, Helper) VALUES
    ('QTX1-GRP-TC',    'A', 'Input group', 'Thermocouple input (J, K, N, T)',              0,     0,     NULL, NULL, NULL, NULL, NULL, NULL,
        'Thermocouple sensors with internal cold junction compensation. The next step lists thermocouple types only.'),
    ('QTX1-GRP-RTD',   'A', 'Input group', 'RTD input (Pt100, Ni120)',                     0,     0,     NULL, NULL, NULL, NULL, NULL, NULL,
        'Resistance thermometers, 2-, 3- or 4-wire. The next step lists RTD types only.'),
    ('QTX1-GRP-MV',    'A', 'Input group', 'Millivolt or potentiometer input',             25.00, 26.00, NULL, NULL, NULL, NULL, NULL, NULL,
        'Low level DC millivolt signals and potentiometers / slidewires.'),
    ('QTX1-SEN-PT2',   'L', 'Sensor', 'Pt100, 2-wire',                                     0,     0,
        'Input range', '0-100 degC', 'Sensor break', 'Upscale', 'Tag number', 'TT-101',
        'Two-wire connection; lead resistance adds to the reading. Keep leads short.'),
    ('QTX1-SEN-PT3',   'L', 'Sensor', 'Pt100, 3-wire',                                     0,     0,
        'Input range', '0-100 degC', 'Sensor break', 'Upscale', 'Tag number', 'TT-101',
        'Three-wire connection compensates for equal lead resistances. The usual choice.'),
    ('QTX1-SEN-PT4',   'L', 'Sensor', 'Pt100, 4-wire (highest accuracy)',                  8.00,  8.50,
        'Input range', '0-100 degC', 'Sensor break', 'Upscale', 'Tag number', 'TT-101',
        'Four-wire connection; lead resistance has no effect.'),
    ('QTX1-SEN-NI120', 'L', 'Sensor', 'Ni120, 3-wire',                                     18.00, 19.00,
        'Input range', '0-100 degC', 'Sensor break', 'Upscale', 'Tag number', 'TT-101',
        'Nickel 120 ohm sensors as found in older motor windings.'),
    ('QTX1-SEN-MV',    'L', 'Sensor', 'Millivolt, -10 to +100 mV',                         0,     0,
        'Input range', '0-50 mV', NULL, NULL, NULL, NULL,
        'Any DC millivolt source within -10 to +100 mV, minimum span 5 mV.'),
    ('QTX1-SEN-POT',   'L', 'Sensor', 'Potentiometer, 3-wire, 100 ohm to 10 kohm',         10.00, 10.50,
        'Input range', '0-100 %', NULL, NULL, NULL, NULL,
        'Potentiometer or slidewire; the transmitter supplies the excitation.'),
    ('QTX1-SEN-TCJ',   'L', 'Sensor', 'Thermocouple type J',                               0,     0,
        'Input range', '0-300 degC', 'Sensor break', 'Upscale', 'Tag number', 'TT-101',
        'Iron / constantan, -200 to 1200 degC.'),
    ('QTX1-SEN-TCK',   'L', 'Sensor', 'Thermocouple type K',                               0,     0,
        'Input range', '0-400 degC', 'Sensor break', 'Upscale', 'Tag number', 'TT-101',
        'Nickel-chromium / nickel-aluminium, -200 to 1372 degC. The general purpose type.'),
    ('QTX1-SEN-TCN',   'L', 'Sensor', 'Thermocouple type N',                               12.00, 12.50,
        'Input range', '0-800 degC', 'Sensor break', 'Upscale', 'Tag number', 'TT-101',
        'Nicrosil / nisil, stable at high temperature, -200 to 1300 degC.'),
    ('QTX1-SEN-TCT',   'L', 'Sensor', 'Thermocouple type T',                               0,     0,
        'Input range', '-50 to 150 degC', 'Sensor break', 'Upscale', 'Tag number', 'TT-101',
        'Copper / constantan, for low temperatures, -200 to 400 degC.'),
    ('QTX1-OUT-420',   'L', 'Output', '4-20 mA',                                           0,     0,     NULL, NULL, NULL, NULL, NULL, NULL,
        'Live zero current output, 600 ohm maximum load.'),
    ('QTX1-OUT-020',   'L', 'Output', '0-20 mA',                                           0,     0,     NULL, NULL, NULL, NULL, NULL, NULL,
        'Current output, 600 ohm maximum load.'),
    ('QTX1-OUT-010V',  'L', 'Output', '0-10 V',                                            0,     0,     NULL, NULL, NULL, NULL, NULL, NULL,
        'Voltage output, 2 kohm minimum load.'),
    ('QTX1-OUT-DUAL',  'L', 'Output', 'Dual output: 4-20 mA and 0-10 V',                   35.00, 37.00, NULL, NULL, NULL, NULL, NULL, NULL,
        'Two isolated outputs driven from the same input, for a local indicator and the control system.');

INSERT INTO ObPartsExtention (Item, SWRec, Menu, Switch, SwitchDigits, SWValue, SWCode, Grp, Ns, Nw, Nv) VALUES
    -- step '1': major functional groups
    ('QTX-100', 1001, 1, 1, 1,  1, 'QTX1-GRP-TC',     '1', NULL, NULL, NULL),
    ('QTX-100', 1002, 2, 1, 1,  2, 'QTX1-GRP-RTD',    '1', NULL, NULL, NULL),
    ('QTX-100', 1003, 3, 1, 1,  3, 'QTX1-GRP-MV',     '1', NULL, NULL, NULL),
    -- step '2': sensor, one menu per group
    ('QTX-100', 1011, 2, 2, 1,  2, 'QTX1-SEN-PT2',    '2', NULL, NULL, NULL),
    ('QTX-100', 1012, 2, 2, 1,  3, 'QTX1-SEN-PT3',    '2', NULL, NULL, NULL),
    ('QTX-100', 1013, 2, 2, 1,  4, 'QTX1-SEN-PT4',    '2', NULL, NULL, NULL),
    ('QTX-100', 1014, 2, 2, 1,  5, 'QTX1-SEN-NI120',  '2', NULL, NULL, NULL),
    ('QTX-100', 1015, 3, 2, 1,  6, 'QTX1-SEN-MV',     '2', NULL, NULL, NULL),
    ('QTX-100', 1016, 3, 2, 1,  7, 'QTX1-SEN-POT',    '2', NULL, NULL, NULL),
    ('QTX-100', 1017, 1, 2, 1, 19, 'QTX1-SEN-TCJ',    '2', NULL, NULL, NULL),
    ('QTX-100', 1018, 1, 2, 1, 20, 'QTX1-SEN-TCK',    '2', NULL, NULL, NULL),
    ('QTX-100', 1019, 1, 2, 1, 23, 'QTX1-SEN-TCN',    '2', NULL, NULL, NULL),
    ('QTX-100', 1020, 1, 2, 1, 29, 'QTX1-SEN-TCT',    '2', NULL, NULL, NULL),
    -- step '3': output
    ('QTX-100', 1021, 0, 3, 1,  1, 'QTX1-OUT-420',    '3', NULL, NULL, NULL),
    ('QTX-100', 1022, 0, 3, 1,  2, 'QTX1-OUT-020',    '3', NULL, NULL, NULL),
    ('QTX-100', 1023, 0, 3, 1,  3, 'QTX1-OUT-010V',   '3', NULL, NULL, NULL),
    ('QTX-100', 1024, 0, 3, 1,  4, 'QTX1-OUT-DUAL',   '3', NULL, NULL, NULL),
    -- step '4': power supply (writes position 5)
    ('QTX-100', 1031, 0, 5, 1,  1, 'PWR-24VDC-OB',    '4', NULL, NULL, NULL),
    ('QTX-100', 1032, 0, 5, 1,  2, 'PWR-UNIV-OB',     '4', NULL, NULL, NULL),
    -- position 4: 1 for a thermocouple input, else 0
    ('QTX-100', 1081, 0, 4, 1,  1, 'Fill_if_Row_Col', 'Z1,1', NULL, NULL, NULL),
    ('QTX-100', 1082, 0, 4, 1,  0, 'Fill_NotRow_Col', 'Z1,1', NULL, NULL, NULL),
    ('QTX-100', 1090, 0, 5, 1,  0, 'SuffixWidth',     'Z-',   NULL, NULL, NULL);


-- ===========================================================================
-- QIS-200  DC signal isolator / converter
--
-- Shows: step keys in mixed letter case ('a' before 'B', which only holds
-- when keys compare without regard to case; compared as plain bytes the
-- 'Z' directives would come before 'a'), two option-button groups and
-- check boxes on one step, a 'Double' row, 'Empty' defaults, a list entry
-- with two detail fields ("Input range", "Output range").
--
-- Steps (Grp, presentation):
--   'a'  list 'L' "Input signal": 1 4-20 mA, 2 0-20 mA, 3 0-10 V,
--        4 0-5 V or 1-5 V, 5 +/-10 V bipolar (+15.00 / +15.75),
--        6 custom range (+20.00 / +21.00; asks "Input range" default
--        "0-20 mA" and "Output range" default "4-20 mA")
--   'B'  one page:
--        option buttons 'OB-' "Output signal": 1 4-20 mA, 2 0-20 mA,
--          3 0-10 V, 4 dual 2 x 4-20 mA (+30.00 / +31.50)
--        option buttons 'OB-' "Power supply" (second frame): 1 24 VDC,
--          2 universal AC (+38.00 / +40.00). Both groups share Typ 'OB-',
--          so their rows arrive interleaved by value; each row finds its
--          frame by its heading.
--        check boxes 'OX+' "Options": plug-in screw terminals (position 4
--          value 1, +6.00 / +6.50), conformal coating (position 4 value 2,
--          +14.00 / +15.00)
--        check box 'OY+' "Options": stainless steel tag plate (position 5
--          value 1, +4.50 / +4.75; asks "Tag number" default "FT-101")
--
-- Suffix: 5 characters, separator "-".
--   1 input (1-6)   2 output (1-4)   3 power supply (1-2)
--   4 terminals / coating: 1 terminals, 2 coating, 3 both (Double row),
--     0 neither (Empty default)
--   5 tag plate: 1, or 0 (Empty default)
-- Double: position 4 claimed by both check boxes gives 3.
-- No rules or superseded options.
--
-- Example orders (part price 245.00 / new 255.00):
--   a) first entry and first buttons, no boxes: 4-20 mA in, 4-20 mA out,
--      24 VDC:
--      QIS-200-11100     245.00   new 255.00
--   b) 0-10 V in, dual 2 x 4-20 mA out, universal AC, terminals and coating
--      (Double), tag plate (default "FT-101" accepted):
--      QIS-200-34231     245.00 + 30.00 + 38.00 + 6.00 + 14.00 + 4.50 = 337.50
--                        new 255.00 + 31.50 + 40.00 + 6.50 + 15.00 + 4.75 = 352.75
--   c) custom range (defaults accepted), 0-10 V out, 24 VDC, coating only:
--      QIS-200-63120     245.00 + 20.00 + 14.00 = 279.00
--                        new 255.00 + 21.00 + 15.00 = 291.00
--   d) +/-10 V in, 0-20 mA out, 24 VDC, terminals, tag plate (default):
--      QIS-200-52111     245.00 + 15.00 + 6.00 + 4.50 = 270.50
--                        new 255.00 + 15.75 + 6.50 + 4.75 = 282.00
--   Reading back 34231 ticks both boxes of position 4 from the combined
--   value 3 (the "Double" row; neither box writes 3 alone), and rebuilds the
--   same code at the same price.
-- ===========================================================================

INSERT INTO obpartsoptions (SWCode, Typ, SWHeading, SWDesc, AddPrice, N_AddPrice, Hed1, Cal1, Hed2, Cal2, Hed3, Cal3, Helper) VALUES
    ('QIS2-IN-420',    'L',   'Input signal',  '4-20 mA',                                   0,     0,     NULL, NULL, NULL, NULL, NULL, NULL,
        'Standard process current loop, 50 ohm input resistance.'),
    ('QIS2-IN-020',    'L',   'Input signal',  '0-20 mA',                                   0,     0,     NULL, NULL, NULL, NULL, NULL, NULL,
        'Current input without live zero.'),
    ('QIS2-IN-010V',   'L',   'Input signal',  '0-10 V',                                    0,     0,     NULL, NULL, NULL, NULL, NULL, NULL,
        'Voltage input, 1 Mohm input resistance.'),
    ('QIS2-IN-05V',    'L',   'Input signal',  '0-5 V or 1-5 V',                            0,     0,     NULL, NULL, NULL, NULL, NULL, NULL,
        'Voltage input; 1-5 V is set by a DIP switch.'),
    ('QIS2-IN-BIP',    'L',   'Input signal',  '+/-10 V bipolar',                           15.00, 15.75, NULL, NULL, NULL, NULL, NULL, NULL,
        'Bipolar voltage input, for example from drive speed references.'),
    ('QIS2-IN-CUST',   'L',   'Input signal',  'Custom range, 2 to 50 mA or 100 mV to 100 V span', 20.00, 21.00,
        'Input range', '0-20 mA', 'Output range', '4-20 mA', NULL, NULL,
        'Factory set to the range you give; state both the input and the output range.'),
    ('QIS2-OUT-420',   'OB-', 'Output signal', '4-20 mA',                                   0,     0,     NULL, NULL, NULL, NULL, NULL, NULL,
        'Current output, 600 ohm maximum load.'),
    ('QIS2-OUT-020',   'OB-', 'Output signal', '0-20 mA',                                   0,     0,     NULL, NULL, NULL, NULL, NULL, NULL,
        'Current output without live zero.'),
    ('QIS2-OUT-010V',  'OB-', 'Output signal', '0-10 V',                                    0,     0,     NULL, NULL, NULL, NULL, NULL, NULL,
        'Voltage output, 2 kohm minimum load.'),
    ('QIS2-OUT-2X420', 'OB-', 'Output signal', 'Dual output, 2 x 4-20 mA, isolated from each other', 30.00, 31.50, NULL, NULL, NULL, NULL, NULL, NULL,
        'Two isolated 4-20 mA outputs from one input: the module works as a splitter.'),
    ('QIS2-OPT-PLUG',  'OX+', 'Options',       'Plug-in screw terminals',                   6.00,  6.50,  NULL, NULL, NULL, NULL, NULL, NULL,
        'Pluggable terminal blocks: the module can be changed without undoing the wiring.'),
    ('QIS2-OPT-COAT',  'OX+', 'Options',       'Conformal coating for harsh environments',  14.00, 15.00, NULL, NULL, NULL, NULL, NULL, NULL,
        'Protects the circuit boards against humidity, dust and corrosive gases.'),
    ('QIS2-OPT-TAG',   'OY+', 'Options',       'Stainless steel tag plate',                 4.50,  4.75,
        'Tag number', 'FT-101', NULL, NULL, NULL, NULL,
        'Engraved tag plate fixed to the housing front.');

INSERT INTO ObPartsExtention (Item, SWRec, Menu, Switch, SwitchDigits, SWValue, SWCode, Grp, Ns, Nw, Nv) VALUES
    -- step 'a': input signal
    ('QIS-200', 2001, 0, 1, 1, 1, 'QIS2-IN-420',    'a', NULL, NULL, NULL),
    ('QIS-200', 2002, 0, 1, 1, 2, 'QIS2-IN-020',    'a', NULL, NULL, NULL),
    ('QIS-200', 2003, 0, 1, 1, 3, 'QIS2-IN-010V',   'a', NULL, NULL, NULL),
    ('QIS-200', 2004, 0, 1, 1, 4, 'QIS2-IN-05V',    'a', NULL, NULL, NULL),
    ('QIS-200', 2005, 0, 1, 1, 5, 'QIS2-IN-BIP',    'a', NULL, NULL, NULL),
    ('QIS-200', 2006, 0, 1, 1, 6, 'QIS2-IN-CUST',   'a', NULL, NULL, NULL),
    -- step 'B': output (frame 1), power supply (frame 2), check boxes
    ('QIS-200', 2011, 0, 2, 1, 1, 'QIS2-OUT-420',   'B', NULL, NULL, NULL),
    ('QIS-200', 2012, 0, 2, 1, 2, 'QIS2-OUT-020',   'B', NULL, NULL, NULL),
    ('QIS-200', 2013, 0, 2, 1, 3, 'QIS2-OUT-010V',  'B', NULL, NULL, NULL),
    ('QIS-200', 2014, 0, 2, 1, 4, 'QIS2-OUT-2X420', 'B', NULL, NULL, NULL),
    ('QIS-200', 2021, 0, 3, 1, 1, 'PWR-24VDC-OB',   'B', NULL, NULL, NULL),
    ('QIS-200', 2022, 0, 3, 1, 2, 'PWR-UNIV-OB',    'B', NULL, NULL, NULL),
    ('QIS-200', 2031, 0, 4, 1, 1, 'QIS2-OPT-PLUG',  'B', NULL, NULL, NULL),
    ('QIS-200', 2032, 0, 4, 1, 2, 'QIS2-OPT-COAT',  'B', NULL, NULL, NULL),
    ('QIS-200', 2033, 0, 5, 1, 1, 'QIS2-OPT-TAG',   'B', NULL, NULL, NULL),
    -- directives
    ('QIS-200', 2081, 0, 4, 1, 0, 'Empty',          'Z',    NULL, NULL, NULL),
    ('QIS-200', 2082, 0, 5, 1, 0, 'Empty',          'Z',    NULL, NULL, NULL),
    ('QIS-200', 2085, 0, 4, 1, 3, 'Double',         'Z4,3', NULL, NULL, NULL),
    ('QIS-200', 2090, 0, 5, 1, 0, 'SuffixWidth',    'Z-',   NULL, NULL, NULL);


-- ===========================================================================
-- QAT-300  Limit alarm trip
--
-- Shows: a typed number in a three-character position with a surcharge,
-- refusal rules of both kinds, list entries with one detail field.
--
-- Steps (Grp, presentation):
--   'A'  list 'L' "Input": 1 4-20 mA, 2 0-10 V, 3 thermocouple type K
--        (+20.00 / +21.00, asks "Input range" default "0-400 degC"),
--        4 Pt100 3-wire (+20.00 / +21.00, asks "Input range" default
--        "0-100 degC")
--   'B'  list 'L' "Relay outputs": 1 one relay, 2 two relays (+28.00 /
--        +29.50), 3 two relays and 4-20 mA retransmission (+65.00 / +68.00)
--   'C'  option buttons 'OB-' "Alarm action": 1 high, 2 low, 3 high and low
--   'D'  typed number 'TNT' "Trip setpoint, % of span (5 to 95)":
--        minimum 5 (SWValue), maximum 95 (SWDesc), written into positions
--        4 to 6; the factory setting adds +10.00 / +10.50 once.
--        The box starts at 5; 120 is stored as 95, 2 as 5.
--   'E'  list 'L' "Power supply": 1 24 VDC, 2 universal AC (+38.00 / +40.00)
--
-- Suffix: 7 characters, separator "-".
--   1 input (1-4)   2 relays (1-3)   3 alarm action (1-3)
--   4-6 trip setpoint, three digits (005-095)   7 power supply (1-2)
-- Rules:
--   RefuseIf_RowCol: one relay (position 2 value 1) with position 3 value 3
--     (high and low alarm). Message:
--       "Cannot have;" CR LF "Relay outputs 1 relay, SPDT 5 A - with;" CR LF
--       "Alarm action High and low alarm (needs 2 relays)" CR LF
--       "Combination Refused"
--   Refuse_RowCol>: retransmission (position 2 value 3) with position 7
--     above 1 (AC supply). Message:
--       "Cannot have;" CR LF "Relay outputs 2 relays and 4-20 mA
--       retransmission - with;" CR LF "Power supply 85-265 VAC universal"
--       CR LF "Combination Refused"
-- No defaults (every position is always chosen), doubles or superseded
-- options.
--
-- Example orders (part price 295.00 / new 305.00):
--   a) 4-20 mA, two relays, high alarm, setpoint 80, 24 VDC:
--      QAT-300-1210801   295.00 + 28.00 + 10.00 = 333.00
--                        new 305.00 + 29.50 + 10.50 = 345.00
--   b) thermocouple K (default accepted), one relay, low alarm, setpoint
--      left at 5, universal AC:
--      QAT-300-3120052   295.00 + 20.00 + 10.00 + 38.00 = 363.00
--                        new 305.00 + 21.00 + 10.50 + 40.00 = 376.50
--   c) 0-10 V, retransmission, high and low, setpoint 50, 24 VDC:
--      QAT-300-2330501   295.00 + 65.00 + 10.00 = 370.00
--                        new 305.00 + 68.00 + 10.50 = 383.50
--   d) one relay with high and low alarm: refused (first rule).
--   e) retransmission with universal AC: refused (second rule).
-- ===========================================================================

INSERT INTO obpartsoptions (SWCode, Typ, SWHeading, SWDesc, AddPrice, N_AddPrice, Hed1, Cal1, Hed2, Cal2, Hed3, Cal3, Helper) VALUES
    ('QAT3-IN-420',    'L',   'Input',          '4-20 mA',                                0,     0,     NULL, NULL, NULL, NULL, NULL, NULL,
        'Process current loop input, 50 ohm.'),
    ('QAT3-IN-010V',   'L',   'Input',          '0-10 V',                                 0,     0,     NULL, NULL, NULL, NULL, NULL, NULL,
        'Voltage input, 1 Mohm.'),
    ('QAT3-IN-TCK',    'L',   'Input',          'Thermocouple type K',                    20.00, 21.00,
        'Input range', '0-400 degC', NULL, NULL, NULL, NULL,
        'Direct thermocouple input with cold junction compensation; give the range the setpoint refers to.'),
    ('QAT3-IN-PT100',  'L',   'Input',          'Pt100, 3-wire',                          20.00, 21.00,
        'Input range', '0-100 degC', NULL, NULL, NULL, NULL,
        'Direct RTD input; give the range the setpoint refers to.'),
    ('QAT3-REL-1',     'L',   'Relay outputs',  '1 relay, SPDT 5 A',                      0,     0,     NULL, NULL, NULL, NULL, NULL, NULL,
        'One change-over relay: a single high or low alarm.'),
    ('QAT3-REL-2',     'L',   'Relay outputs',  '2 relays, SPDT 5 A',                     28.00, 29.50, NULL, NULL, NULL, NULL, NULL, NULL,
        'Two change-over relays, needed for high and low alarms.'),
    ('QAT3-REL-2RT',   'L',   'Relay outputs',  '2 relays and 4-20 mA retransmission',    65.00, 68.00, NULL, NULL, NULL, NULL, NULL, NULL,
        'Two relays plus an isolated copy of the input signal. 24 VDC supply only.'),
    ('QAT3-ACT-HI',    'OB-', 'Alarm action',   'High alarm',                             0,     0,     NULL, NULL, NULL, NULL, NULL, NULL,
        'The relay trips when the input rises above the setpoint.'),
    ('QAT3-ACT-LO',    'OB-', 'Alarm action',   'Low alarm',                              0,     0,     NULL, NULL, NULL, NULL, NULL, NULL,
        'The relay trips when the input falls below the setpoint.'),
    ('QAT3-ACT-HILO',  'OB-', 'Alarm action',   'High and low alarm (needs 2 relays)',    0,     0,     NULL, NULL, NULL, NULL, NULL, NULL,
        'One relay per alarm; the low alarm is set 10 % below the typed setpoint unless stated otherwise.'),
    ('QAT3-SETPT',     'TNT', 'Trip setpoint, % of span (5 to 95)', '95',                 10.00, 10.50, NULL, NULL, NULL, NULL, NULL, NULL,
        'Type the trip point in percent of the input span, 5 to 95. The unit ships set to it.');

INSERT INTO ObPartsExtention (Item, SWRec, Menu, Switch, SwitchDigits, SWValue, SWCode, Grp, Ns, Nw, Nv) VALUES
    -- step 'A': input
    ('QAT-300', 3001, 0, 1, 1, 1, 'QAT3-IN-420',     'A', NULL, NULL, NULL),
    ('QAT-300', 3002, 0, 1, 1, 2, 'QAT3-IN-010V',    'A', NULL, NULL, NULL),
    ('QAT-300', 3003, 0, 1, 1, 3, 'QAT3-IN-TCK',     'A', NULL, NULL, NULL),
    ('QAT-300', 3004, 0, 1, 1, 4, 'QAT3-IN-PT100',   'A', NULL, NULL, NULL),
    -- step 'B': relays
    ('QAT-300', 3011, 0, 2, 1, 1, 'QAT3-REL-1',      'B', NULL, NULL, NULL),
    ('QAT-300', 3012, 0, 2, 1, 2, 'QAT3-REL-2',      'B', NULL, NULL, NULL),
    ('QAT-300', 3013, 0, 2, 1, 3, 'QAT3-REL-2RT',    'B', NULL, NULL, NULL),
    -- step 'C': alarm action
    ('QAT-300', 3021, 0, 3, 1, 1, 'QAT3-ACT-HI',     'C', NULL, NULL, NULL),
    ('QAT-300', 3022, 0, 3, 1, 2, 'QAT3-ACT-LO',     'C', NULL, NULL, NULL),
    ('QAT-300', 3023, 0, 3, 1, 3, 'QAT3-ACT-HILO',   'C', NULL, NULL, NULL),
    -- step 'D': typed setpoint, minimum 5, positions 4-6
    ('QAT-300', 3031, 0, 4, 3, 5, 'QAT3-SETPT',      'D', NULL, NULL, NULL),
    -- step 'E': power supply (position 7)
    ('QAT-300', 3041, 0, 7, 1, 1, 'PWR-24VDC-L',     'E', NULL, NULL, NULL),
    ('QAT-300', 3042, 0, 7, 1, 2, 'PWR-UNIV-L',      'E', NULL, NULL, NULL),
    -- rules
    ('QAT-300', 3071, 0, 2, 1, 1, 'RefuseIf_RowCol', 'Z3,3', NULL, NULL, NULL),
    ('QAT-300', 3072, 0, 2, 1, 3, 'Refuse_RowCol>',  'Z7,1', NULL, NULL, NULL),
    ('QAT-300', 3090, 0, 7, 1, 0, 'SuffixWidth',     'Z-',   NULL, NULL, NULL);


-- ===========================================================================
-- QFC-400  Frequency / pulse to analog converter
--
-- Shows: two-digit option values, superseded options with and without a
-- replacement, option entries with one detail field.
--
-- Steps (Grp, presentation):
--   'A'  list 'L' "Input sensor": 1 magnetic pickup, 2 NPN, 3 PNP, 4 TTL,
--        5 NAMUR (+18.00 / +19.00)
--   'B'  list 'L' "Frequency range", two digits: 01 0-10 Hz, 02 0-100 Hz,
--        03 0-1 kHz, 04 0-10 kHz, 05 0-20 kHz (+15.00 / +16.00),
--        10 custom range (+25.00 / +26.50, asks "Frequency range" default
--        "0-500 Hz")
--   'C'  list 'L' "Output": 1 4-20 mA, 2 0-10 V, 3 4-20 mA and speed relay
--        (+45.00 / +47.00, asks "Relay trip point" default "90 % of span")
--   'D'  option buttons 'OB-' "Power supply": 1 24 VDC, 2 universal AC
--        (+38.00 / +40.00)
--
-- Suffix: 5 characters, separator "-".
--   1 sensor (1-5)   2-3 frequency range (01-05, 10)   4 output (1-3)
--   5 power supply (1-2)
-- Superseded options (never offered; used when a code is read back):
--   position 1 value 6 "Reed switch contact" (Grp 'A'): no replacement
--     (Ns 0).
--   positions 2-3 value 06 "0-10 kHz with low-pass noise filter" (Grp 'B'):
--     replaced by 04 (Ns 2, Nw 2, Nv 4).
--   position 4 value 4 "0-10 mA" (Grp 'C'): replaced by 1 (Ns 4, Nw 1, Nv 1).
-- No defaults, doubles or rules.
--
-- Example orders (part price 335.00 / new 348.00):
--   a) NPN, 0-1 kHz, 4-20 mA, 24 VDC:
--      QFC-400-20311     335.00   new 348.00
--   b) NAMUR, 0-20 kHz, 4-20 mA and relay (default accepted), universal AC:
--      QFC-400-50532     335.00 + 18.00 + 15.00 + 45.00 + 38.00 = 451.00
--                        new 348.00 + 19.00 + 16.00 + 47.00 + 40.00 = 470.00
--   c) magnetic pickup, custom range (default accepted), 0-10 V, 24 VDC:
--      QFC-400-11021     335.00 + 25.00 = 360.00
--                        new 348.00 + 26.50 = 374.50
-- Reading back old codes:
--   d) 20641: both superseded options stand in it. Notes:
--        "!! Part:  QFC-400-20641 has superseded options !!"
--        "Frequency range  0-10 kHz with low-pass noise filter (withdrawn)"
--        "Output  0-10 mA (withdrawn 2021)"
--      The code read back is QFC-400-20411 (NPN, 0-10 kHz, 4-20 mA, 24 VDC),
--      rebuilt as QFC-400-20411, 335.00 / new 348.00.
--   e) 60311: notes
--        "!! Part:  QFC-400-60311 has superseded options !!"
--        "Input sensor  Reed switch contact, 24 V excitation (withdrawn 2021)"
--        "NO direct replacement, consult factory."
--      No sensor matches 6, so the first entry (magnetic pickup) stays
--      selected: rebuilt as QFC-400-10311, 335.00 / new 348.00.
-- ===========================================================================

INSERT INTO obpartsoptions (SWCode, Typ, SWHeading, SWDesc, AddPrice, N_AddPrice, Hed1, Cal1, Hed2, Cal2, Hed3, Cal3, Helper) VALUES
    ('QFC4-SEN-MAG',    'L', 'Input sensor',    'Magnetic pickup (VR), 20 mV to 50 V',              0,     0,     NULL, NULL, NULL, NULL, NULL, NULL,
        'Variable reluctance pickups on gear teeth; no excitation needed.'),
    ('QFC4-SEN-NPN',    'L', 'Input sensor',    'NPN open collector, 12 V excitation',              0,     0,     NULL, NULL, NULL, NULL, NULL, NULL,
        'Sinking proximity switches and encoders.'),
    ('QFC4-SEN-PNP',    'L', 'Input sensor',    'PNP, 12 V excitation',                             0,     0,     NULL, NULL, NULL, NULL, NULL, NULL,
        'Sourcing proximity switches and encoders.'),
    ('QFC4-SEN-TTL',    'L', 'Input sensor',    'TTL / CMOS square wave',                           0,     0,     NULL, NULL, NULL, NULL, NULL, NULL,
        'Logic level pulses from flow computers and encoders.'),
    ('QFC4-SEN-NAMUR',  'L', 'Input sensor',    'NAMUR proximity switch',                           18.00, 19.00, NULL, NULL, NULL, NULL, NULL, NULL,
        'Two-wire NAMUR sensors with line break and short circuit detection.'),
    ('QFC4-SEN-REED',   'L', 'Input sensor',    'Reed switch contact, 24 V excitation (withdrawn 2021)', 0, 0,    NULL, NULL, NULL, NULL, NULL, NULL,
        'Withdrawn: use a PNP or NAMUR sensor instead.'),
    ('QFC4-RNG-10HZ',   'L', 'Frequency range', '0-10 Hz',                                          0,     0,     NULL, NULL, NULL, NULL, NULL, NULL,
        'Slow pulse trains such as flow meter pulses.'),
    ('QFC4-RNG-100HZ',  'L', 'Frequency range', '0-100 Hz',                                         0,     0,     NULL, NULL, NULL, NULL, NULL, NULL,
        'Full scale 100 Hz.'),
    ('QFC4-RNG-1K',     'L', 'Frequency range', '0-1 kHz',                                          0,     0,     NULL, NULL, NULL, NULL, NULL, NULL,
        'Full scale 1 kHz.'),
    ('QFC4-RNG-10K',    'L', 'Frequency range', '0-10 kHz',                                         0,     0,     NULL, NULL, NULL, NULL, NULL, NULL,
        'Full scale 10 kHz; the low-pass noise filter is standard.'),
    ('QFC4-RNG-20K',    'L', 'Frequency range', '0-20 kHz',                                         15.00, 16.00, NULL, NULL, NULL, NULL, NULL, NULL,
        'Full scale 20 kHz, fast response version.'),
    ('QFC4-RNG-10KF',   'L', 'Frequency range', '0-10 kHz with low-pass noise filter (withdrawn)',  0,     0,     NULL, NULL, NULL, NULL, NULL, NULL,
        'Withdrawn: the filter is now standard on the 0-10 kHz range.'),
    ('QFC4-RNG-CUST',   'L', 'Frequency range', 'Custom range, span 1 Hz to 20 kHz',                25.00, 26.50,
        'Frequency range', '0-500 Hz', NULL, NULL, NULL, NULL,
        'Factory set to the frequency range you give.'),
    ('QFC4-OUT-420',    'L', 'Output',          '4-20 mA',                                          0,     0,     NULL, NULL, NULL, NULL, NULL, NULL,
        'Current output, 600 ohm maximum load.'),
    ('QFC4-OUT-010V',   'L', 'Output',          '0-10 V',                                           0,     0,     NULL, NULL, NULL, NULL, NULL, NULL,
        'Voltage output, 2 kohm minimum load.'),
    ('QFC4-OUT-420R',   'L', 'Output',          '4-20 mA and speed relay',                          45.00, 47.00,
        'Relay trip point', '90 % of span', NULL, NULL, NULL, NULL,
        'Adds an over- or under-speed relay; give the trip point.'),
    ('QFC4-OUT-010MA',  'L', 'Output',          '0-10 mA (withdrawn 2021)',                         0,     0,     NULL, NULL, NULL, NULL, NULL, NULL,
        'Withdrawn: replaced by the 4-20 mA output.');

INSERT INTO ObPartsExtention (Item, SWRec, Menu, Switch, SwitchDigits, SWValue, SWCode, Grp, Ns, Nw, Nv) VALUES
    -- step 'A': sensor
    ('QFC-400', 4001, 0, 1, 1,  1, 'QFC4-SEN-MAG',   'A', NULL, NULL, NULL),
    ('QFC-400', 4002, 0, 1, 1,  2, 'QFC4-SEN-NPN',   'A', NULL, NULL, NULL),
    ('QFC-400', 4003, 0, 1, 1,  3, 'QFC4-SEN-PNP',   'A', NULL, NULL, NULL),
    ('QFC-400', 4004, 0, 1, 1,  4, 'QFC4-SEN-TTL',   'A', NULL, NULL, NULL),
    ('QFC-400', 4005, 0, 1, 1,  5, 'QFC4-SEN-NAMUR', 'A', NULL, NULL, NULL),
    ('QFC-400', 4006, 0, 1, 1,  6, 'QFC4-SEN-REED',  'A', 0,    1,    0),     -- superseded, no replacement
    -- step 'B': frequency range, two digits at positions 2-3
    ('QFC-400', 4011, 0, 2, 2,  1, 'QFC4-RNG-10HZ',  'B', NULL, NULL, NULL),
    ('QFC-400', 4012, 0, 2, 2,  2, 'QFC4-RNG-100HZ', 'B', NULL, NULL, NULL),
    ('QFC-400', 4013, 0, 2, 2,  3, 'QFC4-RNG-1K',    'B', NULL, NULL, NULL),
    ('QFC-400', 4014, 0, 2, 2,  4, 'QFC4-RNG-10K',   'B', NULL, NULL, NULL),
    ('QFC-400', 4015, 0, 2, 2,  5, 'QFC4-RNG-20K',   'B', NULL, NULL, NULL),
    ('QFC-400', 4016, 0, 2, 2,  6, 'QFC4-RNG-10KF',  'B', 2,    2,    4),     -- superseded by 04
    ('QFC-400', 4017, 0, 2, 2, 10, 'QFC4-RNG-CUST',  'B', NULL, NULL, NULL),
    -- step 'C': output
    ('QFC-400', 4021, 0, 4, 1,  1, 'QFC4-OUT-420',   'C', NULL, NULL, NULL),
    ('QFC-400', 4022, 0, 4, 1,  2, 'QFC4-OUT-010V',  'C', NULL, NULL, NULL),
    ('QFC-400', 4023, 0, 4, 1,  3, 'QFC4-OUT-420R',  'C', NULL, NULL, NULL),
    ('QFC-400', 4024, 0, 4, 1,  4, 'QFC4-OUT-010MA', 'C', 4,    1,    1),     -- superseded by 1
    -- step 'D': power supply
    ('QFC-400', 4031, 0, 5, 1,  1, 'PWR-24VDC-OB',   'D', NULL, NULL, NULL),
    ('QFC-400', 4032, 0, 5, 1,  2, 'PWR-UNIV-OB',    'D', NULL, NULL, NULL),
    ('QFC-400', 4090, 0, 5, 1,  0, 'SuffixWidth',    'Z-', NULL, NULL, NULL);


-- ===========================================================================
-- QMB-500  Fieldbus analog input module
--
-- Shows: two-digit step keys '01'..'04', an "M" option (Typ 'LM') whose
-- definition has a detail heading but never asks, a quantity option
-- (Typ 'LQ') whose surcharge is multiplied by the quantity answered.
--
-- Steps (Grp, presentation):
--   '01' list 'L' "Fieldbus": 1 Modbus RTU, 2 Profibus DP (+85.00 / +90.00)
--   '02' list 'L' "Input channels": 1 4 x 0/4-20 mA, 2 8 x 0/4-20 mA
--        (+95.00 / +99.00), 3 4 x 0-10 V, 4 4 x universal TC/RTD
--        (+120.00 / +126.00)
--   '03' list "Accessories", entries in Typ order L, LM, LQ:
--        0 no accessories ('L')
--        1 starter kit ('LM', +65.00 / +68.00): has "Software licence
--          holder" as Hed1 but asks nothing
--        2 spare plug-in terminal set ('LQ', 12.50 / 13.00 per set): asks
--          "Quantity" (default "1") and "Terminal colour" (default "Grey");
--          the surcharge is quantity x price, e.g. with 3 sets the line
--          reads "Accessories 03 Spare plug-in terminal set ( 3 x $12.50 =
--          $37.50)" in the tree view with a dollar currency format.
--   '04' list 'L' "Power supply": 1 24 VDC, 2 redundant 24 VDC
--        (+22.00 / +23.00)
--
-- Suffix: 4 characters, separator "-".
--   1 fieldbus (1-2)   2 channels (1-4)   3 accessories (0-2)
--   4 power supply (1-2)
-- No defaults, doubles, rules or superseded options.
--
-- Example orders (part price 520.00 / new 540.00):
--   a) Modbus, 8 x mA, no accessories, 24 VDC:
--      QMB-500-1201      520.00 + 95.00 = 615.00
--                        new 540.00 + 99.00 = 639.00
--   b) Profibus, universal TC/RTD, terminal sets with quantity 3, redundant
--      supply:
--      QMB-500-2422      520.00 + 85.00 + 120.00 + 3 x 12.50 + 22.00 = 784.50
--                        new 540.00 + 90.00 + 126.00 + 3 x 13.00 + 23.00 = 818.00
--   c) Modbus, 4 x 0-10 V, starter kit (no question), 24 VDC:
--      QMB-500-1311      520.00 + 65.00 = 585.00
--                        new 540.00 + 68.00 = 608.00
--   d) Modbus, 4 x mA, terminal sets with the default quantity 1, redundant:
--      QMB-500-1122      520.00 + 12.50 + 22.00 = 554.50
--                        new 540.00 + 13.00 + 23.00 = 576.00
--   An order code handed in by a caller is read back without questions,
--   so the quantity option counts once: QMB-500-2422 handed in comes back
--   as QMB-500-2422 at 520.00 + 85.00 + 120.00 + 12.50 + 22.00 = 759.50
--   (new 540.00 + 90.00 + 126.00 + 13.00 + 23.00 = 792.00).
-- ===========================================================================

INSERT INTO obpartsoptions (SWCode, Typ, SWHeading, SWDesc, AddPrice, N_AddPrice, Hed1, Cal1, Hed2, Cal2, Hed3, Cal3, Helper) VALUES
    ('QMB5-BUS-MODBUS', 'L',  'Fieldbus',       'Modbus RTU, RS-485, up to 115.2 kbit/s',           0,      0,      NULL, NULL, NULL, NULL, NULL, NULL,
        'Modbus RTU slave; node address and baud rate set by rotary switches.'),
    ('QMB5-BUS-PROFI',  'L',  'Fieldbus',       'Profibus DP, up to 12 Mbit/s',                     85.00,  90.00,  NULL, NULL, NULL, NULL, NULL, NULL,
        'Profibus DP-V0 slave with GSD file on the configuration CD.'),
    ('QMB5-CH-4MA',     'L',  'Input channels', '4 x 0/4-20 mA',                                    0,      0,      NULL, NULL, NULL, NULL, NULL, NULL,
        'Four current inputs, individually isolated.'),
    ('QMB5-CH-8MA',     'L',  'Input channels', '8 x 0/4-20 mA',                                    95.00,  99.00,  NULL, NULL, NULL, NULL, NULL, NULL,
        'Eight current inputs, isolated in two groups of four.'),
    ('QMB5-CH-4V',      'L',  'Input channels', '4 x 0-10 V',                                       0,      0,      NULL, NULL, NULL, NULL, NULL, NULL,
        'Four voltage inputs, individually isolated.'),
    ('QMB5-CH-4TC',     'L',  'Input channels', '4 x universal thermocouple / RTD',                 120.00, 126.00, NULL, NULL, NULL, NULL, NULL, NULL,
        'Each channel set by software to thermocouple J, K, N, T or Pt100.'),
    ('QMB5-ACC-NONE',   'L',  'Accessories',    'No accessories',                                   0,      0,      NULL, NULL, NULL, NULL, NULL, NULL,
        'Module only.'),
    ('QMB5-ACC-KIT',    'LM', 'Accessories',    'Starter kit: USB to RS-485 adapter and configuration software', 65.00, 68.00,
        'Software licence holder', 'Purchaser', NULL, NULL, NULL, NULL,
        'Everything needed to set up the first module from a PC. The licence is issued to the purchaser.'),
    ('QMB5-ACC-TERM',   'LQ', 'Accessories',    'Spare plug-in terminal set',                       12.50,  13.00,
        'Quantity', '1', 'Terminal colour', 'Grey', NULL, NULL,
        'Price per set; give the number of sets.'),
    ('QMB5-PWR-RED',    'L',  'Power supply',   '24 VDC, redundant dual input',                     22.00,  23.00,  NULL, NULL, NULL, NULL, NULL, NULL,
        'Two supply inputs with diodes; the module keeps running when one supply fails.');

INSERT INTO ObPartsExtention (Item, SWRec, Menu, Switch, SwitchDigits, SWValue, SWCode, Grp, Ns, Nw, Nv) VALUES
    ('QMB-500', 5001, 0, 1, 1, 1, 'QMB5-BUS-MODBUS', '01', NULL, NULL, NULL),
    ('QMB-500', 5002, 0, 1, 1, 2, 'QMB5-BUS-PROFI',  '01', NULL, NULL, NULL),
    ('QMB-500', 5011, 0, 2, 1, 1, 'QMB5-CH-4MA',     '02', NULL, NULL, NULL),
    ('QMB-500', 5012, 0, 2, 1, 2, 'QMB5-CH-8MA',     '02', NULL, NULL, NULL),
    ('QMB-500', 5013, 0, 2, 1, 3, 'QMB5-CH-4V',      '02', NULL, NULL, NULL),
    ('QMB-500', 5014, 0, 2, 1, 4, 'QMB5-CH-4TC',     '02', NULL, NULL, NULL),
    ('QMB-500', 5021, 0, 3, 1, 0, 'QMB5-ACC-NONE',   '03', NULL, NULL, NULL),
    ('QMB-500', 5022, 0, 3, 1, 1, 'QMB5-ACC-KIT',    '03', NULL, NULL, NULL),
    ('QMB-500', 5023, 0, 3, 1, 2, 'QMB5-ACC-TERM',   '03', NULL, NULL, NULL),
    ('QMB-500', 5031, 0, 4, 1, 1, 'PWR-24VDC-L',     '04', NULL, NULL, NULL),
    ('QMB-500', 5032, 0, 4, 1, 2, 'QMB5-PWR-RED',    '04', NULL, NULL, NULL),
    ('QMB-500', 5090, 0, 4, 1, 0, 'SuffixWidth',     'Z-', NULL, NULL, NULL);


-- ===========================================================================
-- QLC-600  Strain gauge / load cell amplifier
--
-- Shows: an empty separator (SuffixWidth Grp 'Z'), letter digits from a
-- list (values 10 and 11 give A and B), three-digit option values, step
-- keys in mixed letter case ('A', 'b', 'C'), option buttons that ask two
-- details, a check box on the same page with an 'Empty' default.
--
-- Steps (Grp, presentation):
--   'A'  list 'L' "Bridge excitation": A (10) 5 VDC, B (11) 10 VDC
--   'b'  list 'L' "Sensitivity", three digits: 010 1.0 mV/V, 020 2.0 mV/V,
--        030 3.0 mV/V, 100 10 mV/V (+30.00 / +31.00)
--   'C'  one page:
--        option buttons 'OB-' "Output": 1 4-20 mA, 2 0-10 V, 3 4-20 mA and
--          0-10 V (+32.00 / +33.50); each asks "Load cell capacity"
--          (default "500 kg") and "Output at full load" (default "20 mA",
--          "10 V", "20 mA and 10 V")
--        check box 'OX+' "Options": remote shunt calibration input
--          (+18.00 / +19.00, asks "Shunt resistor" default "59 kohm")
--
-- Suffix: 6 characters, no separator.
--   1 excitation (A or B)   2-4 sensitivity (010, 020, 030, 100)
--   5 output (1-3)          6 shunt calibration: 1, or 0 (Empty default)
-- No doubles, rules or superseded options.
--
-- Example orders (part price 412.50 / new 428.75):
--   a) 10 V, 2.0 mV/V, 4-20 mA (defaults accepted), no shunt calibration:
--      QLC-600B02010     412.50   new 428.75
--   b) 5 V, 10 mV/V, dual output (defaults accepted), shunt calibration
--      (default accepted):
--      QLC-600A10031     412.50 + 30.00 + 32.00 + 18.00 = 492.50
--                        new 428.75 + 31.00 + 33.50 + 19.00 = 512.25
--   c) first entries throughout (5 V, 1.0 mV/V, 4-20 mA), no shunt:
--      QLC-600A01010     412.50   new 428.75
--   Reading back the suffix "b02010" (lower case) reads it as B02010 and
--   rebuilds QLC-600B02010.
-- ===========================================================================

INSERT INTO obpartsoptions (SWCode, Typ, SWHeading, SWDesc, AddPrice, N_AddPrice, Hed1, Cal1, Hed2, Cal2, Hed3, Cal3, Helper) VALUES
    ('QLC6-EXC-5V',    'L',   'Bridge excitation', '5 VDC, drives up to 4 x 350 ohm load cells',   0,     0,     NULL, NULL, NULL, NULL, NULL, NULL,
        'For weighing platforms with several load cells in parallel.'),
    ('QLC6-EXC-10V',   'L',   'Bridge excitation', '10 VDC, single 350 ohm load cell',              0,     0,     NULL, NULL, NULL, NULL, NULL, NULL,
        'Higher excitation for better resolution with a single load cell.'),
    ('QLC6-SENS-1',    'L',   'Sensitivity',       '1.0 mV/V',                                      0,     0,     NULL, NULL, NULL, NULL, NULL, NULL,
        'Full scale output of the load cell per volt of excitation.'),
    ('QLC6-SENS-2',    'L',   'Sensitivity',       '2.0 mV/V',                                      0,     0,     NULL, NULL, NULL, NULL, NULL, NULL,
        'The most common load cell sensitivity.'),
    ('QLC6-SENS-3',    'L',   'Sensitivity',       '3.0 mV/V',                                      0,     0,     NULL, NULL, NULL, NULL, NULL, NULL,
        'High output load cells.'),
    ('QLC6-SENS-10',   'L',   'Sensitivity',       '10 mV/V, semiconductor strain gauges',          30.00, 31.00, NULL, NULL, NULL, NULL, NULL, NULL,
        'Semiconductor gauges and pressure sensors with high output.'),
    ('QLC6-OUT-420',   'OB-', 'Output',            '4-20 mA',                                       0,     0,
        'Load cell capacity', '500 kg', 'Output at full load', '20 mA', NULL, NULL,
        'Current output; give the load that is to produce full output.'),
    ('QLC6-OUT-010V',  'OB-', 'Output',            '0-10 V',                                        0,     0,
        'Load cell capacity', '500 kg', 'Output at full load', '10 V', NULL, NULL,
        'Voltage output; give the load that is to produce full output.'),
    ('QLC6-OUT-DUAL',  'OB-', 'Output',            '4-20 mA and 0-10 V',                            32.00, 33.50,
        'Load cell capacity', '500 kg', 'Output at full load', '20 mA and 10 V', NULL, NULL,
        'Both outputs at once, for a local display and the control system.'),
    ('QLC6-OPT-SHUNT', 'OX+', 'Options',           'Remote shunt calibration input',                18.00, 19.00,
        'Shunt resistor', '59 kohm', NULL, NULL, NULL, NULL,
        'A contact input switches a shunt resistor across the bridge to check the calibration.');

INSERT INTO ObPartsExtention (Item, SWRec, Menu, Switch, SwitchDigits, SWValue, SWCode, Grp, Ns, Nw, Nv) VALUES
    ('QLC-600', 6001, 0, 1, 1,  10, 'QLC6-EXC-5V',    'A', NULL, NULL, NULL),
    ('QLC-600', 6002, 0, 1, 1,  11, 'QLC6-EXC-10V',   'A', NULL, NULL, NULL),
    ('QLC-600', 6011, 0, 2, 3,  10, 'QLC6-SENS-1',    'b', NULL, NULL, NULL),
    ('QLC-600', 6012, 0, 2, 3,  20, 'QLC6-SENS-2',    'b', NULL, NULL, NULL),
    ('QLC-600', 6013, 0, 2, 3,  30, 'QLC6-SENS-3',    'b', NULL, NULL, NULL),
    ('QLC-600', 6014, 0, 2, 3, 100, 'QLC6-SENS-10',   'b', NULL, NULL, NULL),
    ('QLC-600', 6021, 0, 5, 1,   1, 'QLC6-OUT-420',   'C', NULL, NULL, NULL),
    ('QLC-600', 6022, 0, 5, 1,   2, 'QLC6-OUT-010V',  'C', NULL, NULL, NULL),
    ('QLC-600', 6023, 0, 5, 1,   3, 'QLC6-OUT-DUAL',  'C', NULL, NULL, NULL),
    ('QLC-600', 6031, 0, 6, 1,   1, 'QLC6-OPT-SHUNT', 'C', NULL, NULL, NULL),
    ('QLC-600', 6081, 0, 6, 1,   0, 'Empty',          'Z', NULL, NULL, NULL),
    ('QLC-600', 6090, 0, 6, 1,   0, 'SuffixWidth',    'Z', NULL, NULL, NULL);


-- ===========================================================================
-- QLP-110  Loop powered isolator
--
-- Shows: a short wizard, a list followed by a page of check boxes ('CB+')
-- each writing its own position, with 'Empty' defaults.
--
-- Steps (Grp, presentation):
--   'A'  list 'L' "Channels": 1 one channel, 2 two channels (+62.00 / +65.00)
--   'B'  check boxes 'CB+' "Options": Ex ia approval (position 2,
--        +45.00 / +47.00), printed tag label (position 3, +3.00 / +3.20,
--        asks "Tag number" default "LI-101")
--
-- Suffix: 3 characters, separator "-".
--   1 channels (1-2)   2 Ex approval: 1, or 0 (Empty)   3 tag label: 1, or 0
-- No doubles, rules or superseded options.
--
-- Example orders (part price 148 / new 154):
--   a) one channel, no boxes:
--      QLP-110-100       148.00   new 154.00
--   b) two channels, Ex approval, tag label (default accepted):
--      QLP-110-211       148.00 + 62.00 + 45.00 + 3.00 = 258.00
--                        new 154.00 + 65.00 + 47.00 + 3.20 = 269.20
--   c) one channel, tag label only:
--      QLP-110-101       148.00 + 3.00 = 151.00
--                        new 154.00 + 3.20 = 157.20
-- ===========================================================================

INSERT INTO obpartsoptions (SWCode, Typ, SWHeading, SWDesc, AddPrice, N_AddPrice, Hed1, Cal1, Hed2, Cal2, Hed3, Cal3, Helper) VALUES
    ('QLP1-CH-1',      'L',   'Channels', '1 channel',                                            0,     0,     NULL, NULL, NULL, NULL, NULL, NULL,
        'One isolated 4-20 mA loop, powered from the loop itself.'),
    ('QLP1-CH-2',      'L',   'Channels', '2 channels',                                           62.00, 65.00, NULL, NULL, NULL, NULL, NULL, NULL,
        'Two independent isolated loops in one 12.5 mm housing.'),
    ('QLP1-OPT-EX',    'CB+', 'Options',  'ATEX / IECEx Ex ia approval (intrinsically safe input)', 45.00, 47.00, NULL, NULL, NULL, NULL, NULL, NULL,
        'For loops that come from a hazardous area.'),
    ('QLP1-OPT-LABEL', 'CB+', 'Options',  'Printed tag label',                                    3.00,  3.20,
        'Tag number', 'LI-101', NULL, NULL, NULL, NULL,
        'Self-adhesive label with the loop tag number.');

INSERT INTO ObPartsExtention (Item, SWRec, Menu, Switch, SwitchDigits, SWValue, SWCode, Grp, Ns, Nw, Nv) VALUES
    ('QLP-110', 7001, 0, 1, 1, 1, 'QLP1-CH-1',      'A',  NULL, NULL, NULL),
    ('QLP-110', 7002, 0, 1, 1, 2, 'QLP1-CH-2',      'A',  NULL, NULL, NULL),
    ('QLP-110', 7011, 0, 2, 1, 1, 'QLP1-OPT-EX',    'B',  NULL, NULL, NULL),
    ('QLP-110', 7012, 0, 3, 1, 1, 'QLP1-OPT-LABEL', 'B',  NULL, NULL, NULL),
    ('QLP-110', 7081, 0, 2, 1, 0, 'Empty',          'Z',  NULL, NULL, NULL),
    ('QLP-110', 7082, 0, 3, 1, 0, 'Empty',          'Z',  NULL, NULL, NULL),
    ('QLP-110', 7090, 0, 3, 1, 0, 'SuffixWidth',    'Z-', NULL, NULL, NULL);


-- ===========================================================================
-- QSR-240  Square root extractor
--
-- One row only: a SuffixWidth row of no width (Switch 0, SwitchDigits 0,
-- no separator). The order button counts one row and treats the part as
-- simple, showing its price ($229.00). Run through the wizard it goes
-- straight to the result: order code QSR-240, 229.00 / new 238.00; the
-- order code reader reports that the part uses no suffix code.
-- ===========================================================================

INSERT INTO ObPartsExtention (Item, SWRec, Menu, Switch, SwitchDigits, SWValue, SWCode, Grp, Ns, Nw, Nv) VALUES
    ('QSR-240', 8001, 0, 0, 0, 0, 'SuffixWidth', 'Z', NULL, NULL, NULL);
