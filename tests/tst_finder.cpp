/*
 * Tests the part finder window (QsgForm) and the layers beneath it: the guide's step queries, the
 * text search, part look-up, the in-memory indexes and the background loader. Catalogues come from
 * SQL scripts (the shared schema, the small kFixture and per-test additions), from the shipped
 * sample file, or from a larger catalogue generated once in initTestCase. Window bundles a
 * catalogue, a RecordingInteraction and a FakeWizard with a form, so a test can tick boxes, pick
 * lines and type text as a user would and then read the form's State. Most checks compare what the
 * window lists with what the catalogue's own queries return (queryLines, inputLinesByQuery), or
 * with the lower-level classes run directly. Further tests cover damaged catalogues, typing while
 * searches run or wait, the order and history buttons, product pages, the output pane, help texts
 * and layout.
 */
#include "catalogue/Catalogue.h"
#include "catalogue/JetSql.h"
#include "catalogue/ProductTypes.h"
#include "catalogue/TextCompare.h"
#include "common/Interaction.h"
#include "common/TextFields.h"
#include "mock/RecordingInteraction.h"
#include "search/GuideIndex.h"
#include "search/GuideQueries.h"
#include "search/PartLookup.h"
#include "search/PartQueries.h"
#include "search/PartSearch.h"
#include "search/PartSearchIndex.h"
#include "search/SearchLoader.h"
#include "window/HelpTexts.h"
#include "window/QsgForm.h"

#include <QScopeGuard>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QtTest>

#include "mock/DamagedCatalogues.h"
#include "mock/TestCatalogues.h"

namespace {

// A small catalogue: three input groups (one unused), functions and outputs
// with the greater-than entity, parts of several types.
const char *kFixture = R"SQL(
INSERT INTO ObPartsCat VALUES ('A1', 1, -1, 1), ('A2', 2, -1, 2), ('A3', 3, -1, 3), ('A4', 4, -1, 4),
 ('A5', 99, -1, 5), ('ACC1', 20, -1, 1), ('ACC2', 25, -1, 2), ('S1', 6, -1, 1), ('X12', 12, -1, 1), ('N1', 1, 0, 9);
INSERT INTO ObParts VALUES
 ('QA-100', 'Thermocouple transmitter, isolated', 100, 110, 'A1', -1, 'G1', 1),
 ('QA-200', 'RTD transmitter', 200, 210, 'A2', -1, 'G1', 2),
 ('QA-300', 'Thermocouple alarm trip', '1234.5', 1300, 'A3', -1, 'G2', 1),
 ('QA-400', 'Old style transmitter', 50, 50, 'A4', -1, 'G2', 2),
 ('QA-500', 'Discontinued transmitter', 40, 40, 'A5', -1, 'G2', 3),
 ('ACC-10', 'Power supply 24 VDC, DIN rail, 1 A', 69, 72, 'ACC1', -1, 'G3', 1),
 ('ACC-20', 'Old power supply', 59, 59, 'ACC2', -1, 'G3', 2),
 ('DR1', 'DIN rail', 18, 19, 'ACC1', -1, 'G3', 3),
 ('SUP-1', 'Calibration certificate', 45, 48, 'S1', -1, 'G4', 1),
 ('OEM-12', 'Board without housing', 145, 150, 'X12', -1, 'G4', 2),
 ('NC-1', 'Not in the catalogue', 10, 10, 'N1', -1, 'G4', 3);
INSERT INTO CatProdSearchTilles VALUES ('I', 1, 'Thermocouple'), ('I', 2, 'RTD &gt; Pt100'), ('I', 3, 'Unused input'),
 ('F', 1, 'Isolator');
INSERT INTO CatIn VALUES ('QA-100', 1, 'Thermocouple'), ('QA-100', 2, 'RTD &gt; Pt100'), ('QA-200', 2, 'RTD &gt; Pt100'),
 ('QA-300', 1, 'Thermocouple'), ('QA-400', 1, 'Thermocouple');
INSERT INTO CatFun VALUES ('QA-100', 2, 'Converter &gt; Transmitter'), ('QA-100', 1, 'Isolator'),
 ('QA-200', 2, 'Converter &gt; Transmitter'), ('QA-300', 3, 'Alarm Trip'), ('QA-400', 2, 'Converter &gt; Transmitter');
INSERT INTO CatOut VALUES ('QA-100', 1, '4-20 mA'), ('QA-100', 2, '0-10 V'), ('QA-200', 1, '4-20 mA'),
 ('QA-300', 3, 'Relay'), ('QA-400', 1, '4-20 mA');
INSERT INTO ObPartsExtention VALUES ('QA-100', 1, 0, 3, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),
 ('QA-100', 2, 0, 1, 1, 1, 'OPT1', '1', NULL, NULL, NULL), ('QA-100', 3, 0, 1, 1, 2, 'OPT2', '1', NULL, NULL, NULL);
INSERT INTO obpartsoptions (SWCode, Typ, SWHeading, SWDesc, AddPrice, N_AddPrice) VALUES
 ('SuffixWidth', 'ZSW', '', '', 0, 0), ('OPT1', 'L', 'Input', 'Type K', 0, 0), ('OPT2', 'L', 'Input', 'Type J', 5, 6);
)SQL";

// Added to the fixture: the rows of one input group whose titles differ
// only in letter case.
const char *kCaseInputTitles = R"SQL(
UPDATE CatIn SET Title = 'THERMOCOUPLE' WHERE Item = 'QA-300';
INSERT INTO CatIn VALUES ('QA-200', 1, 'thermocouple'), ('QA-400', 2, 'rtd &gt; PT100');
)SQL";

// Added to the fixture: functions and outputs whose titles differ only in
// letter case, under codes of their own and under one code.
const char *kCaseTitles = R"SQL(
INSERT INTO CatFun VALUES ('QA-200', 1, 'isolator'), ('QA-300', 4, 'ISOLATOR'), ('QA-400', 5, 'isolator');
INSERT INTO CatOut VALUES ('QA-200', 4, '4-20 MA'), ('QA-300', 5, '4-20 mA'), ('QA-100', 6, '0-10 v');
)SQL";

using TestCatalogues::fromScripts;

// Every script list given to fromScripts starts with this schema, so the inserts that follow have
// their tables and columns.
QString schema()
{
    // The schema text itself lives in TestCatalogues, so these tests and the catalogue helpers
    // build on one table layout.
    return TestCatalogues::schemaSql();
}

// Runs the schema and kFixture into a new catalogue object on each call, so a test can change its
// catalogue without touching any other test's.
std::unique_ptr<Catalogue> fixture()
{
    // The fixture's rows need the schema's tables, so the schema must come first in the list.
    return fromScripts({schema(), QString::fromUtf8(kFixture)});
}

// Opens a catalogue file; any failure ends the whole run through qFatal, so callers never receive
// a null catalogue and need no check of their own.
std::unique_ptr<Catalogue> openFile(const QString &path)
{
    QString err;
    // On failure open() returns null and fills err, which the fatal message then names together
    // with the path.
    auto cat = Catalogue::open(path, &err);
    if (!cat)
        qFatal("cannot open %s: %s", qPrintable(path), qPrintable(err));
    return cat;
}

// Brings a description to exactly 60 characters, as the window's lines show it: "DIN rail" (8
// characters) gains 52 blanks, and a description of 70 characters loses its last 10.
QString padded(const QString &desc)
{
    // Appending 60 blanks before cutting to 60 covers every shorter text, the empty one included,
    // with a single expression.
    return (desc + QString(60, u' ')).left(60);
}

// Builds one list line in the window's format: item, tab, 60-character description, tab, product
// type, and a trailing tab.
QString partLine(const QString &item, const QString &desc, const QString &type)
{
    // For partLine("DR1", "DIN rail", "20") this gives "DR1", a tab, "DIN rail" with 52 blanks, a
    // tab, "20" and a final tab; guideSteps checks the line's ending "\t1\t".
    return item + u'\t' + padded(desc) + u'\t' + type + u'\t';
}

// The text search's result as the catalogue answers its query directly.
QStringList queryLines(Catalogue &db, const QString &typeFilter, const QString &text)
{
    // Blanks around the text are dropped first, so "  rail  " searches exactly like "rail", as the
    // window does.
    const QString trimmed = text.trimmed();
    QList<Value> params;
    // Empty text means no LIKE clause in the SQL at all, and so no parameters; textSearchSql
    // learns this through its second argument.
    if (!trimmed.isEmpty())
        params = {Value::text(JetSql::containsPattern(trimmed)), Value::text(JetSql::containsPattern(trimmed))};
    Recordset rs;
    QString err;
    // A failing query ends the run, because the tests that call this expect the catalogue to
    // answer.
    if (!db.query(PartQueries::textSearchSql(typeFilter, !trimmed.isEmpty()), params, rs, &err))
        qFatal("query: %s", qPrintable(err));
    QStringList lines;
    // The column names PartDes and PT are the aliases that textSearchSql gives (see
    // textSearchQueryText); each row becomes one partLine.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        lines << partLine(FieldText(rs.field(QStringLiteral("Item"))), FieldText(rs.field(QStringLiteral("PartDes"))),
                          FieldText(rs.field(QStringLiteral("PT"))));
    // Lines come in the query's own ORDER BY order, so callers can compare lists directly, order
    // included.
    return lines;
}

// The input list as the guide's own query and its rules give it: converted
// titles, each once, with the code of its first row.
QStringList inputLinesByQuery(QsgForm &form, Catalogue &db)
{
    Recordset rs;
    QString err;
    // The query takes the form's current product type fragment, so the expected list follows
    // whatever boxes the test has ticked.
    if (!db.query(GuideQueries::startQsgSql(form.AndCatProductType()), {}, rs, &err))
        qFatal("query: %s", qPrintable(err));
    QStringList lines;
    QStringList listed;
    // Only the first row of each converted title makes a line, so "RTD &gt; Pt100" and a literal
    // "RTD > Pt100" under two codes show once, with the code of whichever comes first in the
    // query.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        // Titles are compared after the form's own entity conversion, the same rule the window
        // applies.
        const QString title = form.ConvertHTMLtoText(FieldText(rs.field(QStringLiteral("Title"))));
        if (!listed.contains(title)) {
            listed << title;
            // The line is the trimmed title, a tab and the FunGrp code, e.g. "Thermocouple\t1" for
            // input group 1 of the fixture.
            lines << title.trimmed() + u'\t' + FieldText(rs.field(QStringLiteral("FunGrp")));
        }
    }
    // The lines keep the query's order, which is the order the window's input list must show.
    return lines;
}

// The wizard as the order button sees it.
struct FakeWizard
{
    // Every part handed to the wizard, in call order; tests compare it with the parts they expect
    // the order button to send.
    QStringList parts;
    // The order code each call received; orderButton expects every one of them to be empty.
    QStringList orderCodes;
    // Set to false to act as a cancelled wizard: the output text is left untouched and the call
    // returns false.
    bool finish = true;
    // The text a finished run writes out, which the window then appends to its output pane.
    QString details = QStringLiteral("QA-100-12 Thermocouple transmitter\r\nPrice 105.00\r\n");
    // The returned function captures this, so the FakeWizard must outlive every form that holds
    // the function; Window declares its wizard before its form for that reason.
    QsgForm::TreeRunFunction function()
    {
        // Each call is recorded before finish is checked, so a cancelled run still shows up in
        // parts.
        return [this](const QString &part, QString &orderCode, QString &out) {
            parts << part;
            orderCodes << orderCode;
            // The output is written only on a finished run, so a cancelled one leaves the caller's
            // text as it was.
            if (finish)
                out = details;
            // The result tells the form whether the wizard finished, which decides whether
            // anything is appended.
            return finish;
        };
    }
};

struct Window
{
    // Members are built in declaration order (db, ui, wizard, form), and the form takes *db, ui
    // and the wizard's function; moving form above any of these would hand it objects that are not
    // yet built.
    explicit Window(std::unique_ptr<Catalogue> c) : db(std::move(c)), form(*db, ui, wizard.function()) {}
    // Owns the catalogue; the form holds a reference, and queryLines uses it directly for the
    // expected results.
    std::unique_ptr<Catalogue> db;
    // Records message boxes, messages, shell calls and the busy flag, and lets tests hook the
    // form's event processing.
    RecordingInteraction ui;
    FakeWizard wizard;
    // Declared last, so it is destroyed first, while the catalogue, interaction and wizard it
    // refers to still exist.
    QsgForm form;
    // A reference to the form's live state; tests keep it as `const auto &s` and see every later
    // change without asking again.
    const QsgForm::State &s() const { return form.state(); }
    // List 0 holds the inputs, 1 the functions, 2 the outputs and 3 the products, as the guide
    // tests use them.
    QStringList lines(int list) const { return s().lstQSG[size_t(list)].model->lines(); }
    // The text search's result list, which also shows every searchable part after the first
    // activation.
    QStringList list1() const { return s().list1.model->lines(); }
    // Sets all twelve boxes, ticking exactly those listed; it does not click, so the caller must
    // follow with a click, a typed text or a refresh for anything to be searched again.
    void check(const QList<int> &boxes)
    {
        // Boxes not in the list are cleared, so check({}) leaves no product type ticked at all.
        for (int i = 0; i < 12; ++i)
            form.setProdTypeChecked(i, boxes.contains(i));
    }
    // Chooses a line and then clicks, in the same order the user's click gives the form.
    void pick(int list, int row)
    {
        // The index is set before the click handler runs, because that handler reads the chosen
        // line.
        form.setListIndex(list, row);
        form.lstQSG_Click(list);
    }
    // Sets the filter text and fires the change handler, just as a keystroke in the filter box
    // would.
    void type(const QString &text)
    {
        form.setFilterText(text);
        form.Filter_Change();
    }
    // Lets the deferral timer fire until no search waits any more.
    void settle()
    {
        // At most 100 ticks, so a timer that never stops fails the test's later checks instead of
        // hanging the run; the ticks are called directly, with no event loop.
        for (int i = 0; i < 100 && form.timer1().isActive(); ++i)
            form.Timer1_Timer();
    }
};

// The fragment the form builds before any box is changed; the types come in the order the form
// holds its starting set, not sorted by number.
const QString kDefaultTypes =
    QStringLiteral(" AND ( (ObPartsCat.ProdType = 1) OR (ObPartsCat.ProdType = 2) OR (ObPartsCat.ProdType = 3) OR "
                   "(ObPartsCat.ProdType = 20) OR (ObPartsCat.ProdType = 18) OR (ObPartsCat.ProdType = 19))");

} // namespace

class TestFinder : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Created in initTestCase inside m_dir and opened by every test that asks for the generated
    // catalogue.
    QString m_generated; // a generated catalogue of a few thousand parts

private Q_SLOTS:
    void initTestCase();
    void inputListEqualsQuery_data();
    void inputListEqualsQuery();
    void inputTitleListedOnce_data();
    void inputTitleListedOnce();
    void andCatProductType_data();
    void andCatProductType();
    void textSearchQueryText();
    void guideQueryStatus_data();
    void guideQueryStatus();
    void partSearchStatus_data();
    void partSearchStatus();
    void partLookup_data();
    void partLookup();
    void startUpSequence();
    void startUpRunsOnce();
    void filterIgnoredBeforeFirstActivation();
    void guideSteps();
    void guideStepsFollowProductTypes();
    void guideChosenLineWithoutNumericKey();
    void guideApplyAndDoubleClick();
    void guideFromMemoryEqualsQueries_data();
    void guideFromMemoryEqualsQueries();
    void convertHtmlToText_data();
    void convertHtmlToText();
    void noProductTypeCheckedInGuide();
    void noProductTypeCheckedInSearch();
    void searchModeSwitch();
    void textSearchEqualsQuery_data();
    void textSearchEqualsQuery();
    void textSearchEqualsQueryOnGeneratedCatalogue();
    void textSearchOrderAndKeys_data();
    void textSearchOrderAndKeys();
    void folding_data();
    void folding();
    void textSearchWithoutMatch();
    void orderCodeFindsItsPart_data();
    void orderCodeFindsItsPart();
    void longestOrderCodePart_data();
    void longestOrderCodePart();
    void partQueriesEqualTheList();
    void textSearchFailure();
    void damageNamedByEveryReader_data();
    void damageNamedByEveryReader();
    void damageShownByTheWindow();
    void catalogueCheckedBesideTheWindow_data();
    void catalogueCheckedBesideTheWindow();
    void typingDuringLongSearch();
    void typingBeforeTheSearchIsReady();
    void loaderHandsOverInOrder();
    void loaderCancelled();
    void deferralTimer();
    void searchListClickEnablesButtons();
    void orderButton_data();
    void orderButton();
    void typeLineAtItsBoundaries_data();
    void typeLineAtItsBoundaries();
    void orderButtonWizardCancelled();
    void historyEntriesAndDuplicates();
    void historyShortPartNumbers();
    void historyPartNumberLength_data();
    void historyPartNumberLength();
    void historyButtons();
    void productPage_data();
    void productPage();
    void productPageWithoutChosenPart();
    void productPageDoesNotWaitForTheBrowser();
    void outputPaneTrimming_data();
    void outputPaneTrimming();
    void outputPaneKeepsTypedText();
    void helpTexts_data();
    void helpTexts();
    void helpLineFollowsMouse();
    void closingQuestion();
    void layout();
};

// Runs once before all tests; the generated catalogue it makes is shared by them all.
void TestFinder::initTestCase()
{
    // Without a usable temporary directory there is nowhere to write the generated catalogue.
    QVERIFY(m_dir.isValid());
    // The file lives inside m_dir, so it goes away together with that directory.
    m_generated = m_dir.filePath(QStringLiteral("gen.db"));
    // Builds the catalogue of 4000 parts; if that fails, every test that opens m_generated would
    // fail in its turn.
    QVERIFY(TestCatalogues::generate(m_generated, 4000, 4));
}

// The rows mix the shipped sample with the generated catalogue and several box sets, so the
// comparison is made on real data and on larger data alike.
void TestFinder::inputListEqualsQuery_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QList<int>>("boxes");
    // The sample's directory comes from the QELT_SHIP_DIR macro set by the build.
    const QString sample = QStringLiteral(QELT_SHIP_DIR "/QELT2023-6.mdb");
    QTest::newRow("sample, default types") << sample << QList<int>{0, 1, 2, 5, 10, 11};
    QTest::newRow("sample, traditional") << sample << QList<int>{3};
    QTest::newRow("sample, support") << sample << QList<int>{8};
    QTest::newRow("sample, all types") << sample << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    // An empty catalogue name stands for the generated file in the test body.
    QTest::newRow("generated, default types") << QString() << QList<int>{0, 1, 2, 5, 10, 11};
    QTest::newRow("generated, phase out") << QString() << QList<int>{4};
    QTest::newRow("generated, accessories") << QString() << QList<int>{5, 6, 7};
}

void TestFinder::inputListEqualsQuery()
{
    QFETCH(QString, catalogue);
    QFETCH(QList<int>, boxes);
    // The generated catalogue is chosen whenever the row gives no path.
    Window w(openFile(catalogue.isEmpty() ? m_generated : catalogue));
    // Activation runs the start-up, which fills the lists for the default types first.
    w.form.Form_Activate();
    // Sets all twelve boxes from the row; the click that follows makes the form read them.
    for (int i = 0; i < 12; ++i)
        w.form.setProdTypeChecked(i, boxes.contains(i));
    // One click, whatever its index, makes the form rebuild the input list from every box's
    // current state.
    w.form.chkProdTypes_Click(0);
    // The window's input list must match the guide's own query line for line, codes included.
    QCOMPARE(w.lines(0), inputLinesByQuery(w.form, *w.db));
    // An empty status shows that the step neither failed nor refused.
    QCOMPARE(w.s().reportStatus, QString());
}

// Each script adds input groups whose titles read the same once converted, so the window must
// merge them.
void TestFinder::inputTitleListedOnce_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("titles");
    // Group 4 repeats the title of group 1, so the list still has two lines, and Thermocouple
    // keeps the code of its first row.
    QTest::newRow("two groups, one title") << "INSERT INTO CatProdSearchTilles VALUES ('I', 4, 'Thermocouple');"
                                              "INSERT INTO CatIn VALUES ('QA-200', 4, 'Thermocouple');"
                                           << QStringList{"RTD > Pt100", "Thermocouple"};
    // The literal ">" title and the fixture's "&gt;" one read alike after conversion, so they make
    // a single line.
    QTest::newRow("entity against its character") << "INSERT INTO CatProdSearchTilles VALUES ('I', 5, 'RTD > Pt100');"
                                                     "INSERT INTO CatIn VALUES ('QA-300', 5, 'RTD > Pt100');"
                                                  << QStringList{"RTD > Pt100", "Thermocouple"};
    // "RTD 2-wire" sorts between the entity ('&') and its character ('>').
    QTest::newRow("entity and its character apart")
        << "INSERT INTO CatProdSearchTilles VALUES ('I', 5, 'RTD > Pt100'), ('I', 6, 'RTD 2-wire');"
           "INSERT INTO CatIn VALUES ('QA-300', 5, 'RTD > Pt100'), ('QA-200', 6, 'RTD 2-wire');"
        << QStringList{"RTD > Pt100", "RTD 2-wire", "Thermocouple"};
}

void TestFinder::inputTitleListedOnce()
{
    // Input groups that read the same in the list make one line, with the
    // code of the first of them in the guide's query.
    QFETCH(QString, script);
    QFETCH(QStringList, titles);
    // The row's script runs after the fixture, so it can add rows to the fixture's tables.
    Window w(fromScripts({schema(), QString::fromUtf8(kFixture), script}));
    w.form.Form_Activate();
    QStringList shown;
    // Only the title part before the first tab is kept, leaving the codes to the comparison with
    // the query.
    for (const QString &line : w.lines(0))
        shown << line.section(u'\t', 0, 0);
    QCOMPARE(shown, titles);
    // Comparing the whole lines checks that the merged line carries the code the query gives
    // first.
    QCOMPARE(w.lines(0), inputLinesByQuery(w.form, *w.db));
}

// The rows show how the boxes map to types: box 0 to type 1, 2 to 3, 8 to 6, 11 to 20, 9 to 8 and
// 5 to 19.
void TestFinder::andCatProductType_data()
{
    QTest::addColumn<QList<int>>("boxes");
    QTest::addColumn<QString>("fragment");
    // No box ticked gives an empty string rather than an empty AND group, so the SQL stays valid.
    QTest::newRow("none") << QList<int>{} << QString();
    // Several types are joined with OR inside one group that begins with " AND (", the form the
    // step queries append.
    QTest::newRow("premier and niche") << QList<int>{0, 2}
                                       << " AND ( (ObPartsCat.ProdType = 1) OR (ObPartsCat.ProdType = 3))";
    QTest::newRow("support only") << QList<int>{8} << " AND ( (ObPartsCat.ProdType = 6))";
    QTest::newRow("index order, not type order") << QList<int>{11, 9, 5}
                                                 << " AND ( (ObPartsCat.ProdType = 20) OR (ObPartsCat.ProdType = 8) OR "
                                                    "(ObPartsCat.ProdType = 19))";
}

// The same fragment must come from the form and from TickedTypes, so the window and the command
// line filter parts alike.
void TestFinder::andCatProductType()
{
    QFETCH(QList<int>, boxes);
    QFETCH(QString, fragment);
    Window w(fixture());
    // Before any box changes, the form holds the default set.
    QCOMPARE(w.form.AndCatProductType(), kDefaultTypes);
    // All twelve boxes are set, so a box left ticked by default does not stay in the fragment.
    for (int i = 0; i < 12; ++i)
        w.form.setProdTypeChecked(i, boxes.contains(i));
    QCOMPARE(w.form.AndCatProductType(), fragment);
    // The tool names product types, not boxes: the same condition.
    QList<int> types;
    // Each box is turned into its product type through the same ProductTypeBoxes table the form
    // reads.
    for (int box : std::as_const(boxes))
        types.append(ProductTypeBoxes[box].prodType);
    // Built from type numbers alone, the condition must read the same, order included.
    QCOMPARE(TickedTypes::ofTypes(types).sqlFilter(), fragment);
}

// The fixture with one of the guide's tables or columns missing, so that a
// step's query fails.
std::unique_ptr<Catalogue> fixtureWithout(const QString &change)
{
    // The change runs after the fixture, so a DROP or RENAME acts on the fixture's own tables.
    return fromScripts({schema(), QString::fromUtf8(kFixture), change});
}

void TestFinder::guideQueryStatus_data()
{
    // Empty means the plain fixture; otherwise SQL that breaks the step's query.
    QTest::addColumn<QString>("change"); // SQL run on the fixture first
    QTest::addColumn<QList<int>>("boxes");
    // The number of codes picks the step: none for the inputs, one for the functions, two for the
    // outputs, three for the products.
    QTest::addColumn<QStringList>("codes"); // input, function, output: as many as the step needs
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("said"); // the status line, or how it begins
    QTest::addColumn<QStringList>("lines");
    const QList<int> all{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    // Renaming BoxStock makes the function, output and product steps fail while the input step
    // still works, as the rows that use it show.
    const QString noSort = QStringLiteral("ALTER TABLE ObParts RENAME COLUMN BoxStock TO Stock;");
    // The input step lists titles with their group codes, sorted by title.
    QTest::newRow("inputs") << QString() << all << QStringList{} << int(FinderStatus::Found) << QString()
                            << QStringList{"RTD > Pt100\t2", "Thermocouple\t1"};
    // With no type ticked the inputs refuse with a message of their own, different from the later
    // steps' message.
    QTest::newRow("inputs, no type ticked")
        << QString() << QList<int>{} << QStringList{} << int(FinderStatus::NoProductType)
        << "Must select at least one Product Type!" << QStringList{};
    // Dropping the titles table makes the input query fail; the status line starts with the step's
    // heading.
    QTest::newRow("inputs, query fails") << "DROP TABLE CatProdSearchTilles;" << all << QStringList{}
                                         << int(FinderStatus::QueryFailed) << "Start QSG Error." << QStringList{};
    // Input 1 has rows from QA-100 (Isolator, Converter), QA-300 (Alarm Trip) and QA-400
    // (Converter); the Converter title shows once and the lines sort by title.
    QTest::newRow("functions") << QString() << all << QStringList{"1"} << int(FinderStatus::Found) << QString()
                               << QStringList{"Alarm Trip\t3", "Converter > Transmitter\t2", "Isolator\t1"};
    // Box 0 is type 1, so only QA-100's functions remain among the parts of input 1.
    QTest::newRow("functions of the ticked types only")
        << QString() << QList<int>{0} << QStringList{"1"} << int(FinderStatus::Found) << QString()
        << QStringList{"Converter > Transmitter\t2", "Isolator\t1"};
    // Input 3 has a title but no CatIn rows, so the step finds nothing, which is no failure.
    QTest::newRow("functions of an input without parts")
        << QString() << all << QStringList{"3"} << int(FinderStatus::NothingFound) << QString() << QStringList{};
    QTest::newRow("functions, no type ticked")
        << QString() << QList<int>{} << QStringList{"1"} << int(FinderStatus::NoProductType)
        << "One or more product types need to be selected!" << QStringList{};
    QTest::newRow("functions, query fails") << noSort << all << QStringList{"1"} << int(FinderStatus::QueryFailed)
                                            << "Select Functions Error." << QStringList{};
    // Input 1 with function 2 reaches QA-100 and QA-400; QA-400's 4-20 mA repeats QA-100's,
    // leaving two output lines.
    QTest::newRow("outputs") << QString() << all << QStringList{"1", "2"} << int(FinderStatus::Found) << QString()
                             << QStringList{"0-10 V\t2", "4-20 mA\t1"};
    // The output step's failure uses its own heading.
    QTest::newRow("outputs, query fails") << noSort << all << QStringList{"1", "2"} << int(FinderStatus::QueryFailed)
                                          << "Select Outputs Error." << QStringList{};
    // Output 1 (4-20 mA) of input 1 and function 2 holds QA-100 (type 1) and QA-400 (type 4); with
    // every type ticked both are listed, in that order.
    QTest::newRow("products") << QString() << all << QStringList{"1", "2", "1"} << int(FinderStatus::Found) << QString()
                              << QStringList{partLine("QA-100", "Thermocouple transmitter, isolated", "1"),
                                             partLine("QA-400", "Old style transmitter", "4")};
    // A group code that is not a number finds no products, and is not reported as a query failure.
    QTest::newRow("products of a group code that is no number")
        << QString() << all << QStringList{"1", "2", "x"} << int(FinderStatus::NothingFound) << QString()
        << QStringList{};
    // The product step's failure carries the output step's heading, as the expected text shows.
    QTest::newRow("products, query fails")
        << noSort << all << QStringList{"1", "2", "1"} << int(FinderStatus::QueryFailed) << "Select Outputs Error."
        << QStringList{};
}

// Runs one step of GuideQueries straight on the catalogue, without a window.
void TestFinder::guideQueryStatus()
{
    // Each step of the guide without the window: its rows as the window's
    // lines show them, and how it ended in the words of the status line.
    QFETCH(QString, change);
    QFETCH(QList<int>, boxes);
    QFETCH(QStringList, codes);
    QFETCH(int, status);
    QFETCH(QString, said);
    QFETCH(QStringList, lines);
    // The plain fixture, or the fixture with the row's breaking change applied.
    auto db = change.isEmpty() ? fixture() : fixtureWithout(change);
    QList<int> types;
    // Boxes become product types through the same table the form uses.
    for (int box : std::as_const(boxes))
        types.append(ProductTypeBoxes[box].prodType);
    // The guide object sees only the ticked types, and every step filters by them.
    const GuideQueries guide(*db, TickedTypes::ofTypes(types));
    QStringList got;
    // Returning true lets the step go on with the next group; returning false would stop it, which
    // the damage test relies on.
    const auto group = [&got](const GuideQueries::Group &g) {
        got.append(GuideQueries::line(g));
        return true;
    };
    FinderResult result;
    GuideQueries::Step step = GuideQueries::Step::Inputs;
    // The number of codes decides which step runs, and so which heading statusText uses.
    switch (codes.size()) {
    case 0: result = guide.inputs(group); break;
    case 1:
        step = GuideQueries::Step::Functions;
        result = guide.functions(codes.at(0), group);
        break;
    case 2:
        step = GuideQueries::Step::Outputs;
        result = guide.outputs(codes.at(0), codes.at(1), group);
        break;
    default:
        step = GuideQueries::Step::Products;
        // The product step hands over part rows instead of groups, so its lines are built with
        // partLine.
        result = guide.products(codes.at(0), codes.at(1), codes.at(2), [&got](const PartQueries::Row &r) {
            got.append(partLine(r.item, r.description, r.type));
            return true;
        });
    }
    // Statuses are compared as ints so the data rows can hold plain numbers.
    QCOMPARE(int(result.status), status);
    QCOMPARE(got, lines);
    // A failed query's line goes on with the engine's message.
    const QString text = GuideQueries::statusText(step, result);
    if (result.status == FinderStatus::QueryFailed)
        QVERIFY2(text.startsWith(said) && text.size() > said.size(), qPrintable(text));
    else
        QCOMPARE(text, said);
}

// Runs PartSearch directly against the fixture or a catalogue whose parts table lacks the search
// flag.
void TestFinder::partSearchStatus_data()
{
    // The broken catalogue's ObParts has no Sq column, so the search query cannot run.
    QTest::addColumn<bool>("broken"); // the parts table lacks the search flag
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("said");
    QTest::addColumn<QStringList>("items");
    // The types ticked at start, the same set the window begins with.
    const QList<int> standard = ProductTypesTickedAtStart();
    // "rail" matches DR1's description and ACC-10's "DIN rail"; both are in group G3 and sort by
    // description, so "DIN rail" comes first.
    QTest::newRow("text") << false << standard << "rail" << int(FinderStatus::Found) << QString()
                          << QStringList{"DR1", "ACC-10"};
    QTest::newRow("nothing found") << false << standard << "zzzz" << int(FinderStatus::NothingFound) << QString()
                                   << QStringList{};
    // The blanks are trimmed and the text is taken as QA-100's order code, whose suffix rule
    // begins "QA-100-", so QA-100 alone is found.
    QTest::newRow("whole order code") << false << standard << " QA-100-12 " << int(FinderStatus::Found) << QString()
                                      << QStringList{"QA-100"};
    // With no type the search refuses before querying and lists nothing.
    QTest::newRow("no type ticked") << false << QList<int>{} << "rail" << int(FinderStatus::NoProductType)
                                    << "One or more product types need to be selected!" << QStringList{};
    // The query fails on the missing Sq column; the status starts with "Error.".
    QTest::newRow("query fails") << true << standard << "a" << int(FinderStatus::QueryFailed) << "Error."
                                 << QStringList{};
}

void TestFinder::partSearchStatus()
{
    QFETCH(bool, broken);
    QFETCH(QList<int>, types);
    QFETCH(QString, text);
    QFETCH(int, status);
    QFETCH(QString, said);
    QFETCH(QStringList, items);
    // The broken catalogue has only the few columns it needs, and leaves out Sq on purpose.
    auto db = broken ? fromScripts(
                  {QStringLiteral("CREATE TABLE ObParts (Item TEXT, Description TEXT, ItemBase TEXT, ProdGrp TEXT);"
                                  "CREATE TABLE ObPartsCat (ItemBase TEXT, ProdType INTEGER, Cat INTEGER);"
                                  "INSERT INTO ObParts VALUES ('A', 'a', 'B', 'G');"
                                  "INSERT INTO ObPartsCat VALUES ('B', 1, -1);")})
                     : fixture();
    QStringList got;
    const FinderResult result =
        PartSearch::run(*db, TickedTypes::ofTypes(types), text, [&got](const PartQueries::Row &r) {
            got.append(r.item);
            return true;
        });
    QCOMPARE(int(result.status), status);
    QCOMPARE(got, items);
    const QString line = PartSearch::statusText(result);
    // An empty expected text means the status line must be empty; otherwise it must begin with the
    // expected words.
    QVERIFY2(said.isEmpty() ? line.isEmpty() : line.startsWith(said), qPrintable(line));
    // The engine's message names the missing column, so the failure text points at its cause.
    if (result.status == FinderStatus::QueryFailed)
        QVERIFY2(line.contains(QStringLiteral("Sq")), qPrintable(line));
}

// One part of each kind the look-up tells apart, plus one whose price is a word.
void TestFinder::partLookup_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typeLine");
    QTest::addColumn<QString>("said"); // what the details or the error hold
    // Type 2 names its kind in the type line; the details end with the description, part number
    // and the price formatted from P_Sell 200.
    QTest::newRow("simple part") << "QA-200" << int(PartLookup::Kind::Priced) << "Item: QA-200 is a Standard"
                                 << "RTD transmitter\r\nPart Number: QA-200\r\n Price: $200.00\r\n";
    // Type 20 gives no type line, only the description, part number and price.
    QTest::newRow("accessory: no type line")
        << "ACC-10" << int(PartLookup::Kind::Priced) << QString() << "Part Number: ACC-10\r\n Price: $69.00\r\n";
    // QA-100 has order-code extension rows, so it counts as configurable and has no priced
    // details.
    QTest::newRow("configurable") << "QA-100" << int(PartLookup::Kind::Configurable) << "Item: QA-100 is a Premier"
                                  << QString();
    // Type 99 makes the part discontinued, with the details worded that way and no type line.
    QTest::newRow("discontinued") << "QA-500" << int(PartLookup::Kind::Discontinued) << QString()
                                  << "Item: QA-500\r\n is discontinued. Use alternate or call for quote\r\n";
    // An item not in the catalogue yields the Missing kind with empty texts.
    QTest::newRow("missing") << "NO-SUCH" << int(PartLookup::Kind::Missing) << QString() << QString();
    // BAD-1 is added by the test with P_Sell holding the word "ask", so the price cannot be read
    // and the error quotes the column and its value.
    QTest::newRow("price in words") << "BAD-1" << int(PartLookup::Kind::PriceUnreadable) << "Item: BAD-1 is a Premier"
                                    << "P_Sell holds \"ask\"";
}

void TestFinder::partLookup()
{
    QFETCH(QString, item);
    QFETCH(int, kind);
    QFETCH(QString, typeLine);
    QFETCH(QString, said);
    // The extra row places BAD-1 in base A1 (type 1), which gives it the Premier type line.
    auto db = fromScripts({schema(), QString::fromUtf8(kFixture),
                           QStringLiteral("INSERT INTO ObParts VALUES ('BAD-1', 'Priced in words', 'ask', 1, 'A1', "
                                          "-1, 'G1', 9);")});
    // find reads the part's type, price and extension rows in one call.
    const PartLookup part = PartLookup::find(*db, item);
    QCOMPARE(int(part.kind), kind);
    QCOMPARE(part.typeLine, typeLine);
    // An unreadable price reports through error; every other kind reports through details.
    const QString text = part.kind == PartLookup::Kind::PriceUnreadable ? part.error : part.details;
    // An empty expectation needs an empty text; otherwise the words must end the text or appear in
    // it.
    QVERIFY2(said.isEmpty() ? text.isEmpty() : text.endsWith(said) || text.contains(said), qPrintable(text));
}

void TestFinder::textSearchQueryText()
{
    // The query whose result the search must equal, with the text bound.
    QCOMPARE(PartQueries::textSearchSql(QStringLiteral(" AND ( (ObPartsCat.ProdType = 1))"), true),
             QStringLiteral("SELECT ObParts.Item, ObParts.Description AS PartDes, ObPartsCat.ProdType as PT "
                            "FROM ObParts INNER JOIN ObPartsCat ON ObParts.ItemBase = ObPartsCat.ItemBase "
                            "WHERE (ObParts.Sq = True And ObPartsCat.ProdType <> 99 And ObPartsCat.Cat = True) "
                            "AND ( (ObPartsCat.ProdType = 1))"
                            "AND (ObParts.Item Like ? OR ObParts.Description Like ?) "
                            "ORDER BY ObParts.ProdGrp, ObParts.Description;"));
}

// Checks the form's state before and after the first activation, as a user would find the window
// on opening.
void TestFinder::startUpSequence()
{
    Window w(fixture());
    const auto &s = w.s();
    // Before activation the caption has no file name.
    QCOMPARE(s.caption, QStringLiteral("QELT Price List"));
    // Before activation the status holds its placeholder text.
    QCOMPARE(s.reportStatus, QStringLiteral("ReportStatus"));
    QVERIFY(s.FirstActivate);
    // The first activation runs the start-up and clears FirstActivate, so a later activation does
    // not run it again.
    w.form.Form_Activate();
    QVERIFY(!s.FirstActivate);
    // After start-up the caption names the catalogue file.
    QCOMPARE(s.caption, QStringLiteral("QELT Price List - QELT2023-6.mdb"));
    // Every searchable part of the ticked types, by product group and description.
    QCOMPARE(w.list1(),
             (QStringList{partLine("QA-200", "RTD transmitter", "2"),
                          partLine("QA-100", "Thermocouple transmitter, isolated", "1"),
                          partLine("QA-300", "Thermocouple alarm trip", "3"), partLine("DR1", "DIN rail", "20"),
                          partLine("ACC-10", "Power supply 24 VDC, DIN rail, 1 A", "20")}));
    // The list above holds five of the fixture's eleven parts: QA-400 (4), SUP-1 (6), OEM-12 (12)
    // and ACC-20 (25) are not ticked types, the query drops QA-500 (type 99) and NC-1 (Cat 0), and
    // G1 sorts "RTD" before "Thermocouple".
    QCOMPARE(s.list1.tabChars, 4);
    // The guide's inputs, converted, sorted by their catalogue titles.
    QCOMPARE(w.lines(0), (QStringList{"RTD > Pt100\t2", "Thermocouple\t1"}));
    // The guide lists use wider tab stops than the part lists, which use 4.
    QCOMPARE(s.lstQSG[0].tabChars, 26);
    QVERIFY(s.lstQSG[0].visible);
    // The guide panel is shown and usable at start, and the search panel stays hidden.
    QVERIFY(s.picQSG[0].visible && s.picQSG[0].enabled);
    QVERIFY(!s.picQSG[1].visible);
    // With no product chosen, the order button of the product step is neither shown nor enabled.
    QVERIFY(!s.cmdOrder[1].visible && !s.cmdOrder[1].enabled);
    QVERIFY(!s.cmdProdPage[1].visible);
    // The history starts empty, so all three history buttons are disabled.
    QVERIFY(!s.cmdHistory[0].enabled && !s.cmdHistory[1].enabled && !s.cmdHistory[2].enabled);
    QCOMPARE(s.reportStatus, QString());
    QVERIFY(!s.QueryBusy);
    QVERIFY(!w.ui.busy);
    // No part is chosen yet, so all three fields of the active item are empty.
    QCOMPARE(s.activeItem, (std::array<QString, 3>{}));
    QCOMPARE(s.optSelect[0].caption, QStringLiteral("(1) Input"));
    // A normal start-up shows no message box.
    QVERIFY(w.ui.messageBoxes().isEmpty());
}

// A second activation, as after a dialog closes, must not run the start-up again and wipe the
// user's progress.
void TestFinder::startUpRunsOnce()
{
    Window w(fixture());
    w.form.Form_Activate();
    w.pick(0, 1);
    // QsgStep(0) runs the input step for the chosen input, filling the functions list.
    w.form.QsgStep(0);
    const QStringList functions = w.lines(1);
    QVERIFY(!functions.isEmpty());
    // Text in the output pane must survive the second activation as well.
    w.form.AppendWizardResult(QStringLiteral("kept"));
    // If the start-up ran again it would reset the lists, the status and the pane that the checks
    // below expect unchanged.
    w.form.Form_Activate(); // activated again after a dialog
    QCOMPARE(w.lines(1), functions);
    QCOMPARE(w.s().reportStatus, QStringLiteral("Select function.."));
    // AppendWizardResult ends each addition with CR LF.
    QCOMPARE(w.s().wizardResults, QStringLiteral("kept\r\n"));
    QVERIFY(w.s().lstQSG[1].visible);
}

// Typing before the window is first shown must not search or change the status.
void TestFinder::filterIgnoredBeforeFirstActivation()
{
    Window w(fixture());
    // The typed text is kept even though no search runs.
    w.type(QStringLiteral("rail"));
    QVERIFY(w.list1().isEmpty());
    // The status still holds its placeholder, showing nothing ran.
    QCOMPARE(w.s().reportStatus, QStringLiteral("ReportStatus"));
    w.form.Form_Activate();
    // The first search takes the text typed so far.
    QCOMPARE(w.list1(), (QStringList{partLine("DR1", "DIN rail", "20"),
                                     partLine("ACC-10", "Power supply 24 VDC, DIN rail, 1 A", "20")}));
}

// Walks the guide step by step through input, function, output and product, with the controls'
// states at each point.
void TestFinder::guideSteps()
{
    Window w(fixture());
    const auto &s = w.s();
    w.form.Form_Activate();

    // A click on an input readies Apply.
    w.pick(0, 1);
    // Clicking an input only readies Apply; the function list is not filled until Apply.
    QCOMPARE(s.reportStatus, QStringLiteral("Select input.."));
    QVERIFY(s.cmdNext.enabled && s.cmdNext.visible);
    // Apply runs the step of the selected option, here the input step.
    w.form.cmdNext_Click();
    // Row 1 of the sorted inputs is Thermocouple, and its title becomes the option's caption.
    QCOMPARE(s.optSelect[0].caption, QStringLiteral("Thermocouple"));
    // The code of the chosen input is kept for the later steps' queries.
    QCOMPARE(s.inputCode, QStringLiteral("1"));
    QCOMPARE(s.reportStatus, QStringLiteral("Select function.."));
    // Each function once, by title, though the input has several rows of one.
    QCOMPARE(w.lines(1), (QStringList{"Alarm Trip\t3", "Converter > Transmitter\t2", "Isolator\t1"}));
    // The function list uses the same wide tab stops as the input list.
    QCOMPARE(s.lstQSG[1].tabChars, 26);
    // The function option becomes usable and is selected, so its list shows.
    QVERIFY(s.optSelect[1].enabled && s.optSelect[1].value);
    QVERIFY(!s.optSelect[2].enabled);
    // The output option says "none" until an output has been chosen.
    QCOMPARE(s.optSelect[2].caption, QStringLiteral("none"));
    QVERIFY(!s.lstQSG[0].visible && s.lstQSG[1].visible && !s.lstQSG[3].visible);
    // Apply is disabled again until a line of the new list is chosen.
    QVERIFY(!s.cmdNext.enabled);

    // Row 1 of the functions is "Converter > Transmitter", code 2.
    w.pick(1, 1);
    QVERIFY(s.cmdNext.enabled);
    QCOMPARE(s.reportStatus, QStringLiteral("Select function.."));
    w.form.cmdNext_Click();
    QCOMPARE(s.optSelect[1].caption, QStringLiteral("Converter > Transmitter"));
    QCOMPARE(s.reportStatus, QStringLiteral("Select Output.."));
    // Only QA-100 has outputs here; QA-400 also has 4-20 mA but its type 4 is not ticked by
    // default.
    QCOMPARE(w.lines(2), (QStringList{"0-10 V\t2", "4-20 mA\t1"}));
    QVERIFY(s.optSelect[2].enabled && s.optSelect[2].value && s.lstQSG[2].visible);

    // A single click on an output runs its step.
    w.pick(2, 1);
    // Choosing an output runs the product step at once, with no Apply.
    QCOMPARE(s.optSelect[2].caption, QStringLiteral("4-20 mA"));
    QCOMPARE(s.reportStatus, QStringLiteral("Select product.."));
    const QStringList products = w.lines(3);
    // Of the 4-20 mA parts only QA-100 is of a ticked type, so one product line shows.
    QCOMPARE(products, QStringList{partLine("QA-100", "Thermocouple transmitter, isolated", "1")});
    QVERIFY(products.first().endsWith(QStringLiteral("\t1\t")));
    // The product list uses the part lists' narrow tab stops.
    QCOMPARE(s.lstQSG[3].tabChars, 4);
    QVERIFY(s.lstQSG[3].visible);
    // The order and product page buttons are shown but wait for a product to be chosen.
    QVERIFY(s.cmdOrder[1].visible && !s.cmdOrder[1].enabled);
    QVERIFY(s.cmdProdPage[1].visible && !s.cmdProdPage[1].enabled);
    // Apply has no step after the products, so it is hidden.
    QVERIFY(!s.cmdNext.visible);

    // Choosing the product shows it and enables both buttons.
    w.pick(3, 0);
    // The active item holds the item, its padded description and its kind in words.
    QCOMPARE(s.activeItem[0], QStringLiteral("QA-100"));
    QCOMPARE(s.activeItem[1], padded(QStringLiteral("Thermocouple transmitter, isolated")));
    QCOMPARE(s.activeItem[2], QStringLiteral("Premier product."));
    // The product type comes from the chosen line's type field.
    QCOMPARE(s.CurProdType, QStringLiteral("1"));
    // The status now points at the two buttons a chosen product enables.
    QCOMPARE(s.reportStatus, QStringLiteral("Select Wizard or product page."));
    QVERIFY(s.cmdOrder[1].enabled && s.cmdProdPage[1].enabled);
    QVERIFY(!s.QueryBusy && !w.ui.busy);

    // Going back to the inputs starts the chain over.
    w.form.optSelect_Click(0);
    QVERIFY(s.lstQSG[0].visible && !s.lstQSG[3].visible);
    // Picking another input, RTD > Pt100 in row 0, clears the chosen part and hides the product
    // buttons.
    w.pick(0, 0);
    QCOMPARE(s.activeItem[0], QString());
    QCOMPARE(s.CurProdType, QStringLiteral("1")); // kept until another part is chosen
    QVERIFY(!s.cmdOrder[1].visible && !s.cmdProdPage[1].visible && !s.cmdOrder[1].enabled);
    w.form.cmdNext_Click();
    // Input 2 (RTD) reaches QA-100 and QA-200, whose functions are Converter and Isolator only.
    QCOMPARE(w.lines(1), (QStringList{"Converter > Transmitter\t2", "Isolator\t1"}));
    QCOMPARE(s.optSelect[2].caption, QStringLiteral("none"));
    // The output option goes back to "none" and off, since the chain restarted.
    QVERIFY(!s.optSelect[2].enabled);
}

// Shows that every guide step filters by the ticked product types and that ticking a box restarts
// the guide.
void TestFinder::guideStepsFollowProductTypes()
{
    Window w(fixture());
    w.form.Form_Activate();
    // Adding the Traditional box brings QA-400 (type 4) into the steps.
    w.form.setProdTypeChecked(3, true); // Traditional
    // The click rebuilds the input list from all boxes' states.
    w.form.chkProdTypes_Click(3);
    QCOMPARE(w.lines(0), (QStringList{"RTD > Pt100\t2", "Thermocouple\t1"}));
    // Same path as guideSteps: Thermocouple, Converter, then row 1 of the outputs, 4-20 mA.
    w.pick(0, 1);
    w.form.cmdNext_Click();
    w.pick(1, 1);
    w.form.cmdNext_Click();
    w.pick(2, 1);
    // Ties in the titles go by product type.
    QCOMPARE(w.lines(3), (QStringList{partLine("QA-100", "Thermocouple transmitter, isolated", "1"),
                                      partLine("QA-400", "Old style transmitter", "4")}));

    // Premier only: the products of type 1 only.
    w.check({0});
    w.form.chkProdTypes_Click(0);
    QCOMPARE(w.lines(0), (QStringList{"RTD > Pt100\t2", "Thermocouple\t1"}));
    w.pick(0, 1);
    w.form.cmdNext_Click();
    QCOMPARE(w.lines(1), (QStringList{"Converter > Transmitter\t2", "Isolator\t1"}));
    // Row 0 is "Converter > Transmitter"; Isolator sorts after it.
    w.pick(1, 0);
    w.form.cmdNext_Click();
    // Row 1 of the outputs is 4-20 mA, so only QA-100 (type 1) remains.
    w.pick(2, 1);
    QCOMPARE(w.lines(3), QStringList{partLine("QA-100", "Thermocouple transmitter, isolated", "1")});

    // Support only: no input has parts; the guide shows an empty list, no failure.
    w.check({8});
    w.form.chkProdTypes_Click(8);
    // The empty list comes from a query that finds nothing, so no failure is reported.
    QVERIFY(w.lines(0).isEmpty());
    QCOMPARE(w.s().reportStatus, QString());
    QVERIFY(w.s().picQSG[0].visible);
}

// A step run with no line chosen must reset the later steps but must not query.
void TestFinder::guideChosenLineWithoutNumericKey()
{
    Window w(fixture());
    w.form.Form_Activate();
    w.pick(0, 1);
    // Advances through input and function so that the output option is enabled before the reset.
    w.form.cmdNext_Click();
    w.pick(1, 1);
    w.form.cmdNext_Click();
    QVERIFY(w.s().optSelect[2].enabled);
    // Step 0 without a chosen line: the resets happen, nothing is queried.
    w.form.setListIndex(0, -1);
    w.form.QsgStep(0);
    // The chosen input's caption is cleared.
    QCOMPARE(w.s().optSelect[0].caption, QString());
    QVERIFY(!w.s().optSelect[1].enabled && !w.s().optSelect[2].enabled);
    QCOMPARE(w.s().optSelect[1].caption, QStringLiteral("none"));
    // The function list keeps its three lines because no query ran to replace them.
    QCOMPARE(w.lines(1).size(), 3); // not refilled
    // The status is the one left by the last real step.
    QCOMPARE(w.s().reportStatus, QStringLiteral("Select Output.."));
    // No busy state is left behind by the step that did nothing.
    QVERIFY(!w.s().QueryBusy && !w.ui.busy);
}

// Covers the two other ways to advance: double-clicking a line, and Apply on a later option.
void TestFinder::guideApplyAndDoubleClick()
{
    Window w(fixture());
    const auto &s = w.s();
    w.form.Form_Activate();
    // A double click steps on and selects the next step's option.
    w.form.setListIndex(0, 1);
    // The double click runs the step for the chosen line and selects the next step's option.
    w.form.lstQSG_DblClick(0);
    QVERIFY(s.optSelect[1].value);
    // Thermocouple's three functions, as in guideSteps.
    QCOMPARE(w.lines(1).size(), 3);
    w.form.setListIndex(1, 1);
    w.form.lstQSG_DblClick(1);
    QVERIFY(s.optSelect[2].value);
    // Converter's two outputs for the default types.
    QCOMPARE(w.lines(2).size(), 2);
    // Apply runs the step of the selected option: here the output step.
    w.form.setListIndex(2, 0);
    // Apply runs the step of the selected option, which the double click set to the output step.
    w.form.cmdNext_Click();
    QCOMPARE(s.optSelect[2].caption, QStringLiteral("0-10 V"));
    // Only QA-100 has 0-10 V, so the product list has one line.
    QCOMPARE(w.lines(3), QStringList{partLine("QA-100", "Thermocouple transmitter, isolated", "1")});
    // Showing a list hides the others.
    w.form.optSelect_Click(1);
    QVERIFY(!s.lstQSG[0].visible && s.lstQSG[1].visible && !s.lstQSG[2].visible && !s.lstQSG[3].visible);
}

// Each row names a catalogue: a sample path, an empty name for the generated file, or a tag for a
// fixture variant built in the test.
void TestFinder::guideFromMemoryEqualsQueries_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QList<int>>("boxes");
    const QString sample = QStringLiteral(QELT_SHIP_DIR "/QELT2023-6.mdb");
    QTest::newRow("sample, default types") << sample << QList<int>{0, 1, 2, 5, 10, 11};
    QTest::newRow("sample, all types") << sample << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    QTest::newRow("generated, default types") << QString() << QList<int>{0, 1, 2, 5, 10, 11};
    QTest::newRow("generated, standard") << QString() << QList<int>{1};
    // FIXTURE, CASE and INPUT CASE are tags resolved by the test body's open lambda, not file
    // names.
    QTest::newRow("fixture") << "FIXTURE" << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    QTest::newRow("titles differing in letter case") << "CASE" << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    QTest::newRow("input titles differing in letter case")
        << "INPUT CASE" << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
}

void TestFinder::guideFromMemoryEqualsQueries()
{
    // Every step of every input, function and output: the lists from the
    // classification in memory equal those of the steps' queries.
    QFETCH(QString, catalogue);
    QFETCH(QList<int>, boxes);
    // Builds the row's catalogue afresh on each call, so the two windows never share one.
    const auto open = [&] {
        if (catalogue == QLatin1String("CASE"))
            return fromScripts({schema(), QString::fromUtf8(kFixture), QString::fromUtf8(kCaseTitles)});
        if (catalogue == QLatin1String("INPUT CASE"))
            return fromScripts({schema(), QString::fromUtf8(kFixture), QString::fromUtf8(kCaseInputTitles),
                                QString::fromUtf8(kCaseTitles)});
        return catalogue == QLatin1String("FIXTURE") ? fixture()
                                                     : openFile(catalogue.isEmpty() ? m_generated : catalogue);
    };
    // queried answers each step with SQL; memory is given the classification index and must reach
    // the same lists.
    Window queried(open()), memory(open());
    QString err;
    // The index is loaded before the first activation, so every step of memory uses it.
    QVERIFY2(memory.form.loadGuideIndex(&err), qPrintable(err));
    // Without a load, the window must report that it has no index and so use its queries.
    QVERIFY(!queried.form.guideIndexReady());
    for (Window *w : {&queried, &memory}) {
        w->form.Form_Activate();
        // Both windows get the same boxes before the refresh.
        w->check(boxes);
        // RefreshSearch rebuilds the lists for the new boxes in each window.
        w->form.RefreshSearch();
    }
    QCOMPARE(memory.lines(0), queried.lines(0));
    int compared = 0;
    // Every input, every function of it and every output of that is chosen in both windows, and
    // each step's list is compared.
    for (int in = 0; in < queried.lines(0).size(); ++in) {
        for (Window *w : {&queried, &memory}) {
            w->form.setListIndex(0, in);
            w->form.QsgStep(0);
        }
        QCOMPARE(memory.lines(1), queried.lines(1));
        // The functions list is read again after each input step, since its size changes with the
        // input.
        for (int fun = 0; fun < queried.lines(1).size(); ++fun) {
            for (Window *w : {&queried, &memory}) {
                w->form.setListIndex(1, fun);
                w->form.QsgStep(1);
            }
            QCOMPARE(memory.lines(2), queried.lines(2));
            for (int out = 0; out < queried.lines(2).size(); ++out) {
                for (Window *w : {&queried, &memory}) {
                    w->form.setListIndex(2, out);
                    w->form.QsgStep(2);
                }
                QCOMPARE(memory.lines(3), queried.lines(3));
                // The product lines are counted so the test can tell that products were reached at
                // all.
                compared += int(queried.lines(3).size());
            }
        }
    }
    // A walk that never reached a product would compare only empty lists, so at least one product
    // line is required.
    QVERIFY(compared > 0);
}

// Only "&gt;" is known; any other code is dropped with an "unknown code" message, and an '&' with
// no ';' after it drops the rest of the text.
void TestFinder::convertHtmlToText_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("plain") << "Relay"
                           << "Relay" << QStringList{};
    QTest::newRow("empty") << ""
                           << "" << QStringList{};
    QTest::newRow("between words") << "In &gt; Out"
                                   << "In > Out" << QStringList{};
    QTest::newRow("twice") << "DC Current &gt;20mA (&gt;1A via Shunt)"
                           << "DC Current >20mA (>1A via Shunt)" << QStringList{};
    QTest::newRow("adjacent") << "a&gt;&gt;b"
                              << "a>>b" << QStringList{};
    QTest::newRow("at the end") << "ab&gt;"
                                << "ab>" << QStringList{};
    // "&amp;" is removed, leaving both blanks around it, and one message names the code.
    QTest::newRow("unknown entity dropped") << "Tom &amp; Jerry"
                                            << "Tom  Jerry" << QStringList{"unknown code: amp"};
    // Codes are matched with their letter case, so "&GT;" is unknown.
    QTest::newRow("case matters") << "a &GT; b"
                                  << "a  b" << QStringList{"unknown code: GT"};
    // With no ';' after the '&', the rest of the text is lost and a message says so.
    QTest::newRow("no end") << "A & B"
                            << "A " << QStringList{"Start of code with no end"};
    // "&;" is an empty code: it is removed and the message names it with nothing after the colon.
    QTest::newRow("empty code") << "x&;y"
                                << "xy" << QStringList{"unknown code: "};
    // A ';' before any '&' is plain text and stays.
    QTest::newRow("semicolon before") << "a;b &gt; c"
                                      << "a;b > c" << QStringList{};
}

// Each conversion runs in a fresh window, so the recorded message boxes belong to this input
// alone.
void TestFinder::convertHtmlToText()
{
    QFETCH(QString, input);
    QFETCH(QString, result);
    QFETCH(QStringList, messages);
    Window w(fixture());
    QCOMPARE(w.form.ConvertHTMLtoText(input), result);
    // Every message the conversion showed is recorded in order and must match the row's list.
    QCOMPARE(w.ui.messageBoxes(), messages);
}

// In guide mode, a click that leaves no box ticked hides the guide and refuses further steps until
// a box is ticked again.
void TestFinder::noProductTypeCheckedInGuide()
{
    Window w(fixture());
    const auto &s = w.s();
    w.form.Form_Activate();
    const QStringList inputs = w.lines(0);
    // Clears all twelve boxes without clicking; the click that follows makes the form notice.
    w.check({});
    w.form.chkProdTypes_Click(0);
    // The guide's refusal wording, which differs from the search's.
    QCOMPARE(s.reportStatus, QStringLiteral("Must select at least one Product Type!"));
    QVERIFY(!s.picQSG[0].visible && !s.picQSG[0].enabled);
    QVERIFY(!s.picQSG[1].visible);
    // The input list is left as it was, not emptied.
    QCOMPARE(w.lines(0), inputs);
    // All three step captions go back to "none".
    for (int i = 0; i < 3; ++i)
        QCOMPARE(s.optSelect[size_t(i)].caption, QStringLiteral("none"));
    // The input option is selected again, ready for the guide's return.
    QVERIFY(s.optSelect[0].enabled && s.optSelect[0].value);
    QVERIFY(!s.QueryBusy && !w.ui.busy);

    // A step now refuses and changes no list.
    w.form.setListIndex(0, 1);
    // A step run now refuses before querying.
    w.form.QsgStep(0);
    QCOMPARE(s.reportStatus, QStringLiteral("One or more product types need to be selected!"));
    // No list is filled by the refused step.
    QVERIFY(w.lines(1).isEmpty());
    QVERIFY(!s.QueryBusy && !w.ui.busy);

    // Ticking a type brings the guide back with a fresh input list.
    w.form.setProdTypeChecked(1, true);
    w.form.chkProdTypes_Click(1);
    // The guide panel comes back, usable, with a fresh input list and an empty status.
    QVERIFY(s.picQSG[0].visible && s.picQSG[0].enabled);
    QCOMPARE(w.lines(0), QStringList{"RTD > Pt100\t2"});
    QCOMPARE(s.reportStatus, QString());
}

// In search mode, unticking every box empties the list but keeps the search panel.
void TestFinder::noProductTypeCheckedInSearch()
{
    Window w(fixture());
    const auto &s = w.s();
    w.form.Form_Activate();
    // Switches to the text search panel.
    w.form.optSearchType_Click(1);
    w.type(QStringLiteral("rail"));
    // "rail" finds DR1 and ACC-10.
    QCOMPARE(w.list1().size(), 2);
    w.check({});
    // Any box's click makes the form read all of them, here all unticked.
    w.form.chkProdTypes_Click(5);
    QCOMPARE(s.reportStatus, QStringLiteral("One or more product types need to be selected!"));
    // Unlike the guide, the search empties its list when it refuses.
    QVERIFY(w.list1().isEmpty());
    QVERIFY(s.picQSG[1].visible);
    // Ticking a type searches again with the current text.
    w.form.setProdTypeChecked(5, true);
    w.form.chkProdTypes_Click(5);
    QCOMPARE(w.list1(), (QStringList{partLine("DR1", "DIN rail", "20"),
                                     partLine("ACC-10", "Power supply 24 VDC, DIN rail, 1 A", "20")}));
    QCOMPARE(s.reportStatus, QString());
}

// Switching to the search keeps the list and status as they were; switching back restarts the
// guide, and each switch moves the focus.
void TestFinder::searchModeSwitch()
{
    Window w(fixture());
    const auto &s = w.s();
    // Collects every control the form asks to focus, in order.
    QList<QsgControl> focus;
    connect(&w.form, &QsgForm::focusRequested, this, [&](QsgControl control) { focus << control; });
    w.form.Form_Activate();
    const QStringList all = w.list1();
    w.pick(0, 1);
    w.form.cmdNext_Click();
    // Switching to the search runs no search, as the checks below show.
    w.form.optSearchType_Click(1);
    QVERIFY(!s.picQSG[0].visible && !s.picQSG[0].enabled);
    QVERIFY(s.picQSG[1].visible && s.picQSG[1].enabled);
    // The focus goes to the filter box, ready for typing.
    QCOMPARE(focus.last(), QsgControl::Filter);
    // No search runs: the list and the status stay.
    QCOMPARE(w.list1(), all);
    QCOMPARE(s.reportStatus, QStringLiteral("Select function.."));

    // Going back to the guide resets its steps.
    w.form.optSearchType_Click(0);
    QVERIFY(s.picQSG[0].visible && !s.picQSG[1].visible && !s.picQSG[1].enabled);
    // The guide starts over.
    QVERIFY(s.optSelect[0].value && s.lstQSG[0].visible);
    QCOMPARE(s.optSelect[1].caption, QStringLiteral("none"));
    QVERIFY(!s.optSelect[1].enabled);
    QCOMPARE(s.reportStatus, QString());
    // The focus goes to the input list.
    QCOMPARE(focus.last(), QsgControl::lstQSG_0);
}

// The texts include letters in both cases, characters with a meaning in LIKE patterns, quotes and
// letters beyond ASCII, so the window's matching must agree with the query's on each one.
void TestFinder::textSearchEqualsQuery_data()
{
    QTest::addColumn<QString>("text");
    for (const char *t :
         {"",    "e", "E",    "tx", "QTX-1", "qtx-1", "rail", "  rail  ", "20 mA", "über", "ÜBER", "%",   "_",
          "50%", "'", "it's", "*",  "[",     "[a]",   "#",    "?",        ",",     "µa",   "°c",   "zzzz"})
        QTest::newRow(t) << QString::fromUtf8(t);
}

// On the sample, the window's search must list exactly what the query finds, for three box sets in
// turn.
void TestFinder::textSearchEqualsQuery()
{
    QFETCH(QString, text);
    // The shipped sample is opened from the build's ship directory.
    Window w(openFile(QStringLiteral(QELT_SHIP_DIR "/QELT2023-6.mdb")));
    w.form.Form_Activate();
    w.form.optSearchType_Click(1);
    // The default boxes, box 0 alone, and every box.
    const QList<QList<int>> typeSets = {{0, 1, 2, 5, 10, 11}, {0}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}};
    for (const auto &set : typeSets) {
        // The boxes change before the text is typed, so the search runs with the new set.
        w.check(set);
        w.type(text);
        // Lines are compared whole, order included, against the query run with the form's current
        // fragment.
        QCOMPARE(w.list1(), queryLines(*w.db, w.form.AndCatProductType(), text));
        QCOMPARE(w.s().reportStatus, QString());
    }
}

// The same agreement on the larger generated catalogue, with texts chosen to match many parts.
void TestFinder::textSearchEqualsQueryOnGeneratedCatalogue()
{
    const QString path = m_generated;
    Window w(openFile(path));
    w.form.Form_Activate();
    // Every box is ticked so that every searchable part can match.
    w.check({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    w.form.optSearchType_Click(1);
    int matched = 0;
    for (const char *t :
         {"", "a", "A", "ser", "SERIES 12", "qtx-10", "°c", "über", "±10", "µa", "Μa", "100 %", "%", "_", "zzz"}) {
        const QString text = QString::fromUtf8(t);
        // Each text is typed in turn, so each search replaces the last one's result.
        w.type(text);
        const QStringList expected = queryLines(*w.db, w.form.AndCatProductType(), text);
        QCOMPARE(w.list1(), expected);
        // Sums the expected counts so that the final check can tell the texts really matched
        // parts.
        matched += int(expected.size());
    }
    QVERIFY(matched > 4000); // the texts do find parts
    // A narrower box set, with upper-case text.
    w.check({1, 10});
    w.type(QStringLiteral("RAIL"));
    QCOMPARE(w.list1(), queryLines(*w.db, w.form.AndCatProductType(), QStringLiteral("RAIL")));
    // The narrower set must still find parts, so the comparison is not between two empty lists.
    QVERIFY(!w.list1().isEmpty());
}

void TestFinder::textSearchOrderAndKeys_data()
{
    QTest::addColumn<QString>("schemaText");
    QTest::addColumn<QString>("rows");
    // Groups and descriptions that differ in letter case only, Nulls, letters
    // beyond ASCII, part bases in another letter case than their category.
    const QString mixed = QStringLiteral(
        "INSERT INTO ObPartsCat VALUES ('b1', 1, -1, 1), ('B2', 2, 1, 2), ('b3', 3, -1, 3), ('B4', 99, -1, 4);"
        "INSERT INTO ObParts VALUES ('P1', 'x ray', 1, 1, 'B1', -1, 'b', 1), ('P2', 'X Ray 2', 1, 1, 'b2', -1, 'B', 1),"
        " ('P3', 'École', 1, 1, 'b1', -1, 'Ä', 1), ('P4', 'ecole', 1, 1, 'b3', -1, 'ä', 1),"
        " ('P5', NULL, 1, 1, 'b1', -1, NULL, 1), ('P6', 'Zed', 1, 1, 'b2', -1, NULL, 1),"
        " ('P7', 'alpha', 1, 1, 'b3', -1, 'a', 1), ('P8', 'Alpha 2', 1, 1, 'b3', 0, 'a', 1),"
        " ('P9', 'gone', 1, 1, 'B4', -1, 'a', 1), ('P10', 'orphan', 1, 1, 'nope', -1, 'a', 1),"
        " ('p11', 'Über', 1, 1, 'B1', 1, 'b', 1), ('P12', 'uber', 1, 1, 'b1', -1, 'b', 1);");
    // The standard schema with the mixed rows.
    QTest::newRow("text keys") << schema() << mixed;
    // Keys and groups held as numbers, as an imported Access catalogue may have them.
    const QString numericSchema = QStringLiteral(
        "CREATE TABLE ObPartsCat (ItemBase INTEGER, ProdType INTEGER, Cat YESNO, Sort INTEGER);"
        "CREATE TABLE ObParts (Item TEXT COLLATE NOCASE, Description TEXT COLLATE NOCASE, P_Sell CURRENCY, "
        "N_Sell CURRENCY, ItemBase INTEGER, Sq YESNO, ProdGrp INTEGER, BoxStock INTEGER);");
    // The same kinds of keys held as numbers; N6's base 2.0 must join the integer base 2.
    QTest::newRow("numeric keys")
        << numericSchema
        << QStringLiteral(
               "INSERT INTO ObPartsCat VALUES (1, 1, -1, 1), (2, 20, -1, 2), (3, 3, -1, 3), (4, 99, -1, 4);"
               "INSERT INTO ObParts VALUES ('N1', 'beta', 1, 1, 1, -1, 10, 1), ('N2', 'Alpha', 1, 1, 2, -1, 9, 1),"
               " ('N3', 'alpha 2', 1, 1, 3, -1, 10, 1), ('N4', 'gamma', 1, 1, 4, -1, 9, 1),"
               " ('N5', 'delta', 1, 1, 1, -1, NULL, 1), ('N6', 'eps', 1, 1, 2.0, -1, 2, 1);");
}

// The order and the joins of the window's search must equal the query's even on awkward keys.
void TestFinder::textSearchOrderAndKeys()
{
    QFETCH(QString, schemaText);
    QFETCH(QString, rows);
    // The schema comes from the row, so the standard schema is not added here.
    Window w(fromScripts({schemaText, rows}));
    // Switches to the search before the first activation.
    w.form.optSearchType_Click(1);
    // Every box ticked, so no part is left out by its type.
    w.check({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    for (const char *t : {"", "a", "É", "x r", "ü", "2"}) {
        const QString text = QString::fromUtf8(t);
        // Typing before the first activation is ignored; the activation below then searches with
        // the text typed so far.
        w.type(text);
        // After the first pass, activation no longer runs the start-up, and the typed text alone
        // has already searched.
        w.form.Form_Activate();
        QCOMPARE(w.list1(), queryLines(*w.db, w.form.AndCatProductType(), text));
        // The empty text lists every searchable part, so its comparison must cover at least five
        // rows.
        if (text.isEmpty())
            QVERIFY(w.list1().size() >= 5);
    }
}

void TestFinder::folding_data()
{
    QTest::addColumn<QString>("text");
    for (const char *t :
         {"", "ABC xyz 09 -_[]@`{", "QTX-100", "Über", "ÉCOLE", "µA", "ΣΑΣ", "ǅ", "İ", "ß", "Ⅻ", "ＡＢ"})
        QTest::newRow(t) << QString::fromUtf8(t);
    // Every letter on both sides of the ASCII ranges' ends, one by one.
    for (char16_t c = u'@'; c <= u'['; ++c)
        QTest::addRow("letter %c", char(c)) << QString(QChar(c));
    // From '`' to '{' covers 'a' to 'z' and the characters just outside them.
    for (char16_t c = u'`'; c <= u'{'; ++c)
        QTest::addRow("letter %c", char(c)) << QString(QChar(c));
    // Letters of Latin-1 and Cyrillic, at the ends of their ranges.
    for (const char *t : {"À", "Þ", "à", "þ", "Ā", "ā", "Ж", "ж"})
        QTest::newRow(t) << QString::fromUtf8(t);
}

void TestFinder::folding()
{
    // The search folds texts as the catalogue compares them: code point by
    // code point (Qt's case folding), from UTF-16 and from UTF-8 alike.
    QFETCH(QString, text);
    // Folding from UTF-16 must equal Qt's own case folding.
    QCOMPARE(TextCompare::fold(text), text.toCaseFolded());
    // Folding from UTF-8 bytes must give the same text as folding the decoded string.
    QCOMPARE(TextCompare::foldUtf8(text.toUtf8()), text.toCaseFolded());
}

// A search without matches lists nothing, and is no failure.
void TestFinder::textSearchWithoutMatch()
{
    Window w(fixture());
    w.form.Form_Activate();
    // No part's item or description holds this text.
    w.type(QStringLiteral("no such part"));
    // A search that finds nothing is no failure.
    QVERIFY(w.list1().isEmpty());
    QCOMPARE(w.s().reportStatus, QString());
    QVERIFY(!w.s().QueryBusy && !w.ui.busy);
    // Discontinued parts, hidden parts and unticked types are never found.
    for (const char *t : {"Discontinued", "Not in the catalogue", "Old style", "Old power", "Calibration", "Board"}) {
        w.type(QString::fromLatin1(t));
        QVERIFY2(w.list1().isEmpty(), t);
    }
}

// Runs on the sample catalogue, whose parts carry order-code extensions.
void TestFinder::orderCodeFindsItsPart_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("boxes");
    QTest::addColumn<QStringList>("items"); // empty: the plain search's result
    const QList<int> usual{0, 1, 2, 5, 10, 11};
    QTest::newRow("whole code") << "QTX-100-1K111" << usual << QStringList{"QTX-100"};
    QTest::newRow("any case, blanks") << "  qtx-100-1k111 " << usual << QStringList{"QTX-100"};
    QTest::newRow("separator only") << "QAT-300-" << usual << QStringList{"QAT-300"};
    QTest::newRow("empty separator") << "QLC-600AB1234" << usual << QStringList{"QLC-600"};
    // "/" is not this part's separator, so the text is only an ordinary search, which finds
    // nothing.
    QTest::newRow("wrong separator") << "QTX-100/1K111" << usual << QStringList{};
    QTest::newRow("part without order code") << "QLC-610-1" << usual << QStringList{};
    QTest::newRow("type not ticked") << "QTX-100-1K111" << QList<int>{1} << QStringList{};
    // The part number alone is an ordinary search, compared with the query.
    QTest::newRow("part number alone") << "QTX-100" << usual << QStringList{};
    QTest::newRow("text that finds parts") << "QTX-1" << usual << QStringList{};
    QTest::newRow("nothing") << "zzzz" << usual << QStringList{};
}

// A whole order code typed in the search lists the part it was built from, though the query alone
// finds nothing.
void TestFinder::orderCodeFindsItsPart()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, boxes);
    QFETCH(QStringList, items);
    // Opens the sample through TestCatalogues rather than by path.
    Window w(TestCatalogues::openSample());
    w.form.Form_Activate();
    w.form.optSearchType_Click(1);
    // The boxes are set before typing, so the order-code match respects them.
    w.check(boxes);
    w.type(text);
    QStringList listed;
    // Keeps only each line's item field.
    for (const QString &line : w.list1())
        listed << line.section(u'\t', 0, 0);
    // The status stays empty either way.
    QCOMPARE(w.s().reportStatus, QString());
    if (items.isEmpty()) {
        // Every other search lists exactly what its query finds.
        QCOMPARE(w.list1(), queryLines(*w.db, w.form.AndCatProductType(), text));
    } else {
        QCOMPARE(listed, items);
        // The query itself finds nothing for an order code, so the line comes from the order-code
        // matching alone.
        QVERIFY(queryLines(*w.db, w.form.AndCatProductType(), text).isEmpty());
        // The line is the part's own line, ready to be chosen and deciphered.
        w.form.setList1Index(0);
        w.form.List1_Click();
        QCOMPARE(w.s().activeItem[0], items.first());
        // Choosing the line enables the search panel's order button.
        QVERIFY(w.s().cmdOrder[2].enabled);
    }
}

void TestFinder::longestOrderCodePart_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("parts"); // the parts whose codes it begins, longest first
    QTest::addColumn<QString>("listed");
    QTest::addColumn<QString>("description");
    // QA-100's code begins "QA-100-"; QA-100-5's begins "QA-100-5/": both
    // part numbers begin the code "QA-100-5/12", the longer one is meant.
    QTest::newRow("other separator") << "qa-100-5/12" << QStringList{"QA-100-5", "QA-100"} << "QA-100-5"
                                     << "Transmitter, five";
    QTest::newRow("shorter part only") << "QA-100-9" << QStringList{"QA-100"} << "QA-100"
                                       << "Thermocouple transmitter, isolated";
    // QA-100-5's code needs "/" after "QA-100-5", so "QA-100-512" matches QA-100 alone.
    QTest::newRow("shorter part, other separator") << "QA-100-512" << QStringList{"QA-100"} << "QA-100"
                                                   << "Thermocouple transmitter, isolated";
    // AB's code begins "AB-" and AB-1's "AB-1-", with the same separator.
    QTest::newRow("one part number begins another") << "AB-1-23" << QStringList{"AB-1", "AB"} << "AB-1"
                                                    << "Base unit, one";
    // AB-1's code begins "AB-1-", which "AB-23" does not, so only AB matches.
    QTest::newRow("the shorter one's code") << "AB-23" << QStringList{"AB"} << "AB"
                                            << "Base unit";
}

// Checks the order-code rule at three levels: the part list, the command line's search and the
// window.
void TestFinder::longestOrderCodePart()
{
    // A whole order code in the text search lists only the longest part it
    // begins with.
    QFETCH(QString, typed);
    QFETCH(QStringList, parts);
    QFETCH(QString, listed);
    QFETCH(QString, description);
    // The added parts are of base A1 (type 1, group G1); their extension rows give each one its
    // separator.
    auto db = fromScripts(
        {schema(), QString::fromUtf8(kFixture),
         QStringLiteral("INSERT INTO ObParts VALUES ('QA-100-5', 'Transmitter, five', 100, 110, 'A1', -1, 'G1', 9),"
                        " ('AB', 'Base unit', 10, 11, 'A1', -1, 'G1', 10),"
                        " ('AB-1', 'Base unit, one', 20, 21, 'A1', -1, 'G1', 11);"
                        "INSERT INTO ObPartsExtention VALUES ('QA-100-5', 50, 0, 2, 1, 0, 'SuffixWidth', 'Z/', NULL, "
                        "NULL, NULL), ('AB', 60, 0, 2, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),"
                        " ('AB-1', 61, 0, 2, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL);")});
    // orderCodeParts returns every part whose code the text begins, longest first.
    QCOMPARE(PartQueries::orderCodeParts(*db, typed, nullptr), parts);
    // The command line's search lists the same one part.
    QStringList byQuery;
    // PartSearch, the command line's search, must list only the longest of them.
    const FinderResult found =
        PartSearch::run(*db, TickedTypes::ofTypes(ProductTypesTickedAtStart()), typed, [&](const PartQueries::Row &r) {
            byQuery << partLine(r.item, r.description, r.type);
            return true;
        });
    // Finding the part is a Found status, not an ordinary text search with no match.
    QCOMPARE(found.status, FinderStatus::Found);
    // Type "1" comes from base A1.
    QCOMPARE(byQuery, QStringList{partLine(listed, description, "1")});
    // The catalogue moves into the window, so db is not used after this line.
    Window w(std::move(db));
    w.form.Form_Activate();
    w.form.optSearchType_Click(1);
    w.type(typed);
    QCOMPARE(w.list1(), QStringList{partLine(listed, description, "1")});
}

// Compares PartQueries::textSearch with the window's list on the sample and the generated
// catalogue, for two box sets and many texts.
void TestFinder::partQueriesEqualTheList()
{
    // The command line's rows come straight from the catalogue: the same
    // parts in the same order as the window's list, descriptions whole.
    for (const QString &path : {QStringLiteral(QELT_SHIP_DIR "/QELT2023-6.mdb"), m_generated}) {
        Window w(openFile(path));
        w.form.Form_Activate();
        w.form.optSearchType_Click(1);
        for (const QList<int> &boxes :
             {QList<int>{0, 1, 2, 5, 10, 11}, QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}) {
            // The boxes change before each text is typed, so the window's list follows the set.
            w.check(boxes);
            for (const char *t : {"",  "e", "QTX-1", "qtx-10", "20 mA", "über", "ÜBER", "µa", "Μa",    "°c",  "±10",
                                  "%", "_", "[",     "[a]",    "*",     "?",    "#",    "'",  "100 %", "zzzz"}) {
                const QString text = QString::fromUtf8(t);
                // Typing fills the window's list for the comparison below.
                w.type(text);
                QStringList lines;
                bool longDescription = false;
                QString err;
                // The text is trimmed the way the window trims it before the direct query runs.
                QVERIFY(PartQueries::textSearch(
                    *w.db, w.form.AndCatProductType(), TextFields::trimBlanks(text),
                    [&](const PartQueries::Row &r) {
                        lines << partLine(r.item, r.description, r.type);
                        // Records whether any description passed on is longer than the 60
                        // characters a line shows.
                        longDescription = longDescription || r.description.size() > 60;
                        return true;
                    },
                    &err));
                // Lines built from the rows, padded and cut as the window does, must equal the
                // window's list.
                QCOMPARE(lines, w.list1());
                // The full list must include at least one description over 60 characters, so the
                // rows are shown to carry descriptions whole.
                if (text.isEmpty())
                    QVERIFY(longDescription);
            }
        }
    }
}

// A failing search query reports in the status and leaves the window ready for the next search.
void TestFinder::textSearchFailure()
{
    // A catalogue whose parts table lacks the search flag.
    Window w(
        fromScripts({QStringLiteral("CREATE TABLE ObParts (Item TEXT, Description TEXT, ItemBase TEXT, ProdGrp TEXT);"
                                    "CREATE TABLE ObPartsCat (ItemBase TEXT, ProdType INTEGER, Cat INTEGER);"
                                    "INSERT INTO ObParts VALUES ('A', 'a', 'B', 'G');"
                                    "INSERT INTO ObPartsCat VALUES ('B', 1, -1);")}));
    // Activation's start-up search also meets the broken table.
    w.form.Form_Activate();
    w.form.optSearchType_Click(1);
    w.type(QStringLiteral("a"));
    // The status starts with "Error." and goes on with the engine's words.
    QVERIFY(w.s().reportStatus.startsWith(QStringLiteral("Error.")));
    QVERIFY2(w.s().reportStatus.contains(QStringLiteral("Sq")), qPrintable(w.s().reportStatus));
    QVERIFY(w.list1().isEmpty());
    // A failure leaves no busy state behind.
    QVERIFY(!w.s().QueryBusy && !w.ui.busy);
    // The window stays usable: the next search fails the same way, no more.
    w.type(QStringLiteral("b"));
    QVERIFY(w.s().reportStatus.startsWith(QStringLiteral("Error.")));
    QVERIFY(!w.s().QueryBusy);
}

namespace {

// A reader of the catalogue that meets damage: it calls damage() when the
// file is to go bad (after what it holds in memory is read) and returns
// what it reports, or a text saying that it did not report damage.
using DamagedRead = std::function<QString(Catalogue &db, const std::function<void()> &damage)>;

// Each box's product type, in box order; built once on the first call and reused.
const std::vector<int> &boxTags()
{
    // The static lambda runs on the first call only, so later calls return the same vector.
    static const std::vector<int> tags = [] {
        std::vector<int> t;
        for (const ProductTypeBox &b : ProductTypeBoxes)
            t.push_back(b.prodType);
        return t;
    }();
    return tags;
}

// Returns the status text only for an Unreadable result; any other status becomes "status N", so a
// wrong status fails the caller's check with a readable text.
QString unreadableStatus(const FinderResult &r, const QString &text)
{
    return r.status == FinderStatus::Unreadable ? text : QStringLiteral("status %1").arg(int(r.status));
}

// A copy of the sample, whole when opened.
struct SampleCopy
{
    // The copy lives in its own temporary directory, which goes away with the SampleCopy.
    QTemporaryDir dir;
    // dir is declared first, so it exists when path is built from it.
    QString path = dir.filePath(QStringLiteral("cat.mdb"));
    SampleCopy()
    {
        // Copies the sample, so damaging it never touches the shipped file.
        if (!QFile::copy(TestCatalogues::samplePath(), path))
            qFatal("cannot copy the sample");
        // Makes the copy readable and writable by its owner, so damage() can overwrite it.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
    // Zeroes every page of the file but the first, which leaves it open-able but unreadable beyond
    // that.
    void damage() const
    {
        if (!DamagedCatalogues::zeroAllButFirstPage(path))
            qFatal("cannot damage %s", qPrintable(path));
    }
};

} // namespace

// Each row is a reader that meets the damage in the middle of its work, with the heading its
// report should carry.
void TestFinder::damageNamedByEveryReader_data()
{
    QTest::addColumn<DamagedRead>("read");
    QTest::addColumn<QString>("before"); // what the report says before the catalogue's words
    // All readers use the types ticked at start.
    const TickedTypes types = TickedTypes::ofTypes(ProductTypesTickedAtStart());
    // A callback that accepts every row, for readers whose rows are not checked.
    const auto nothing = [](const auto &) { return true; };
    // The damage comes before the query, after the file was opened.
    QTest::newRow("guide: inputs") << DamagedRead([=](Catalogue &db, const auto &damage) {
        damage();
        const FinderResult r = GuideQueries(db, types).inputs(nothing);
        return unreadableStatus(r, GuideQueries::statusText(GuideQueries::Step::Inputs, r));
    }) << "Start QSG Error. ";
    QTest::newRow("guide: functions") << DamagedRead([=](Catalogue &db, const auto &damage) {
        damage();
        const FinderResult r = GuideQueries(db, types).functions(QStringLiteral("1"), nothing);
        return unreadableStatus(r, GuideQueries::statusText(GuideQueries::Step::Functions, r));
    }) << "Select Functions Error. ";
    QTest::newRow("guide: outputs") << DamagedRead([=](Catalogue &db, const auto &damage) {
        damage();
        const FinderResult r = GuideQueries(db, types).outputs(QStringLiteral("1"), QStringLiteral("1"), nothing);
        return unreadableStatus(r, GuideQueries::statusText(GuideQueries::Step::Outputs, r));
    }) << "Select Outputs Error. ";
    // The product step's report carries the output step's heading.
    QTest::newRow("guide: products") << DamagedRead([=](Catalogue &db, const auto &damage) {
        damage();
        const FinderResult r =
            GuideQueries(db, types).products(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), nothing);
        return unreadableStatus(r, GuideQueries::statusText(GuideQueries::Step::Products, r));
    }) << "Select Outputs Error. ";
    // The classification in memory names the products; their descriptions
    // come from the file.
    QTest::newRow("guide: products beside its index") << DamagedRead([=](Catalogue &db, const auto &damage) {
        // The index is loaded before the damage, so only the product descriptions must come from
        // the damaged file.
        GuideIndex index;
        QString error;
        // With no usable index the row cannot test what it means to, and says so in its result.
        if (!index.load(db, boxTags(), &error) || !index.usable())
            return QStringLiteral("no index: ") + error;
        const GuideQueries guide(db, types, &index);
        // The first input, function and output that list products.
        QStringList keys;
        // Each callback returns false after its first group, so the nesting stops at the first
        // input, function and output that list anything.
        guide.inputs([&](const GuideQueries::Group &in) {
            guide.functions(in.key, [&](const GuideQueries::Group &fun) {
                guide.outputs(in.key, fun.key, [&](const GuideQueries::Group &out) {
                    keys = QStringList{in.key, fun.key, out.key};
                    return false;
                });
                return false;
            });
            return false;
        });
        // No path to products would leave the damage untested, so this is reported instead.
        if (keys.size() != 3)
            return QStringLiteral("no products listed");
        // Damage comes only after the index has answered, so the product step reads the damaged
        // file.
        damage();
        const FinderResult r = guide.products(keys.at(0), keys.at(1), keys.at(2), nothing);
        const QString report = unreadableStatus(r, GuideQueries::statusText(GuideQueries::Step::Products, r));
        return report;
    }) << "Select Outputs Error. ";
    // The index load itself meets the damage; its error starts with the path, with no heading.
    QTest::newRow("guide: its index") << DamagedRead([=](Catalogue &db, const auto &damage) {
        damage();
        GuideIndex index;
        QString error;
        // A load that succeeds returns "read", which fails the caller's check.
        return index.load(db, boxTags(), &error) ? QStringLiteral("read") : error;
    }) << "";
    QTest::newRow("text search: its index") << DamagedRead([=](Catalogue &db, const auto &damage) {
        damage();
        PartSearchIndex index;
        QString error;
        return index.load(db, boxTags(), &error) ? QStringLiteral("read") : error;
    }) << "";
    QTest::newRow("text search: queries") << DamagedRead([=](Catalogue &db, const auto &damage) {
        damage();
        // "4-20" is searched in a damaged file.
        const FinderResult r = PartSearch::run(db, types, QStringLiteral("4-20"), nothing);
        return unreadableStatus(r, PartSearch::statusText(r));
    }) << "Error. ";
    QTest::newRow("part look-up") << DamagedRead([=](Catalogue &db, const auto &damage) {
        damage();
        const PartLookup part = PartLookup::find(db, QStringLiteral("QTX-100"));
        // Any kind other than Unreadable is reported by its number, so a wrong kind fails
        // readably.
        return part.kind == PartLookup::Kind::Unreadable ? part.error : QStringLiteral("kind %1").arg(int(part.kind));
    }) << "";
}

// Each row's reader must name the damage after its heading: the heading, the file's path, then " :
// the catalogue is damaged (".
void TestFinder::damageNamedByEveryReader()
{
    // Damage met in the middle of the work is named as the catalogue names
    // it: the file and "damaged", after the status line's heading.
    QFETCH(DamagedRead, read);
    QFETCH(QString, before);
    // Each row damages its own copy of the sample.
    const SampleCopy copy;
    auto db = openFile(copy.path);
    // The reader decides when the damage happens, by calling the lambda.
    const QString said = read(*db, [&copy] { copy.damage(); });
    const QString words = before + copy.path + QStringLiteral(" : the catalogue is damaged (");
    // Only the start is fixed; the engine's detail follows the opening bracket.
    QVERIFY2(said.startsWith(words), qPrintable(said));
}

// Damage during a guide step shows in one dialog and in the status line, and a later reader does
// not show another dialog.
void TestFinder::damageShownByTheWindow()
{
    // The window shows damage in the attention dialog (once), and its status
    // line names it.
    const SampleCopy copy;
    Window w(openFile(copy.path));
    w.form.Form_Activate();
    // More than one input is read before the damage, so the start-up itself was whole.
    QVERIFY(w.lines(0).size() > 1);
    QVERIFY(w.ui.messages().isEmpty());
    // The file is damaged after the start-up read, so the next step meets it.
    copy.damage();
    w.pick(0, 0);
    w.form.QsgStep(0);
    const QString words = copy.path + QStringLiteral(" : the catalogue is damaged (");
    QVERIFY2(w.s().reportStatus.startsWith(QStringLiteral("Select Functions Error. ") + words),
             qPrintable(w.s().reportStatus));
    // Exactly one message was shown.
    QCOMPARE(w.ui.messages().size(), 1);
    QVERIFY2(w.ui.messages().constFirst().startsWith(QStringLiteral("Select Functions Error. ") + words),
             qPrintable(w.ui.messages().constFirst()));
    // The failed step lists no functions.
    QVERIFY(w.lines(1).isEmpty());
    QVERIFY(!w.s().QueryBusy && !w.ui.busy);
    // The order button says so rather than that the part is missing.
    QString details;
    // The order button's look-up fails on the damage and returns false.
    QVERIFY(!w.form.OrderWizardRun(QStringLiteral("QTX-100"), details));
    // The part's error names the damage rather than a missing part.
    QVERIFY2(w.s().partError.startsWith(words), qPrintable(w.s().partError));
    // Still one message: the second report shows no further dialog.
    QCOMPARE(w.ui.messages().size(), 1);
}

// A whole copy, and one whose index disagrees with its table.
void TestFinder::catalogueCheckedBesideTheWindow_data()
{
    QTest::addColumn<bool>("damaged");
    QTest::newRow("whole") << false;
    QTest::newRow("an index disagrees with its table") << true;
}

// A catalogue opened with its full check deferred is checked beside the window while the window
// lists nothing from it.
void TestFinder::catalogueCheckedBesideTheWindow()
{
    // The window works at once while the catalogue is checked on a thread of
    // its own, and lists nothing from it before the check has passed.
    QFETCH(bool, damaged);
    const SampleCopy copy;
    // Changes the item of CatIn's first row so that the index CatIn_Item no longer matches its
    // table.
    if (damaged)
        QVERIFY(DamagedCatalogues::indexDisagreeing(
            copy.path, "CatIn_Item",
            "UPDATE CatIn SET Item = 'QZZ-999' WHERE rowid = (SELECT min(rowid) FROM CatIn);"));
    QString error;
    // Check::Later opens the file without the full check, leaving it for the form to start.
    Window w(Catalogue::open(copy.path, &error, {}, nullptr, Catalogue::Check::Later));
    QVERIFY2(w.db, qPrintable(error));
    // A deferred check leaves the catalogue marked as needing its full check.
    QVERIFY(w.db->needsFullCheck());
    // The check (and the reading beside it) wait until released; once open,
    // the gate stays open.
    QSemaphore gate;
    w.form.setBackgroundIndex(true);
    // The gate blocks until the test releases it once; each pass then releases again, so every
    // later pass goes through.
    w.form.setIndexLoadGate([&gate] {
        gate.acquire();
        gate.release();
    });
    // Releases the gate if the test ends early, so the background work is not left blocked.
    auto release = qScopeGuard([&gate] { gate.release(); });
    w.form.Form_Activate();
    // The check has started but is held at the gate.
    QVERIFY(w.form.checkingCatalogue());
    QCOMPARE(w.s().reportStatus, QsgForm::kCheckingCatalogue);
    // Whatever the user does meanwhile lists nothing.
    w.form.optSearchType_Click(1);
    // A search typed during the check lists nothing yet.
    w.type(QStringLiteral("4-20"));
    w.form.chkProdTypes_Click(0);
    w.form.optSearchType_Click(0);
    w.form.QsgStep(0);
    QString details;
    // The order button refuses during the check too.
    QVERIFY(!w.form.OrderWizardRun(QStringLiteral("QTX-100"), details));
    // Every list stays empty while the check waits.
    QVERIFY(w.lines(0).isEmpty() && w.lines(1).isEmpty() && w.list1().isEmpty());
    // The guard is dismissed because the gate is released by hand just below.
    release.dismiss();
    gate.release();
    // Waits up to 20 seconds for the check to finish.
    QTRY_VERIFY_WITH_TIMEOUT(!w.form.checkingCatalogue(), 20000);
    if (damaged) {
        const QString refusal =
            copy.path + QStringLiteral(" : the catalogue is damaged (row 1 missing from index CatIn_Item).");
        // A failed check refuses the catalogue for good: one message box, the same words in the
        // status.
        QVERIFY(w.form.catalogueRefused());
        QCOMPARE(w.ui.messageBoxes(), QStringList{refusal});
        QCOMPARE(w.s().reportStatus, refusal);
        w.type(QStringLiteral("4-20"));
        // Even starting the guide again lists nothing from a refused catalogue.
        w.form.StartQSG();
        QVERIFY(w.lines(0).isEmpty() && w.list1().isEmpty());
        return;
    }
    QVERIFY(!w.form.catalogueRefused());
    // A passed check clears the catalogue's mark.
    QVERIFY(!w.db->needsFullCheck());
    QVERIFY(w.lines(0).size() > 1);
    // The search typed meanwhile runs once the parts are read.
    w.form.optSearchType_Click(1);
    // The parts are read beside the window; once they are, the search typed earlier fills the
    // list.
    QTRY_VERIFY_WITH_TIMEOUT(w.form.searchIndexReady() && !w.list1().isEmpty(), 20000);
    QVERIFY(w.ui.messageBoxes().isEmpty());
}

// Typing while a long search runs: searches overtaken by a newer text stop early and never list
// their result.
void TestFinder::typingDuringLongSearch()
{
    Window w(openFile(QStringLiteral(QELT_SHIP_DIR "/QELT2023-6.mdb")));
    w.form.Form_Activate();
    w.form.optSearchType_Click(1);
    // Every box ticked, so a search of the sample is long enough to be overtaken.
    w.check({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    // Every row lets events run; the user types "trans", a letter every
    // third time, so searches are overtaken half-way through their rows.
    w.form.setYieldSlice(std::chrono::milliseconds(0));
    // The user types the word one letter at a time.
    const QString word = QStringLiteral("trans");
    int typed = 1;
    int events = 0;
    bool deferred = false;
    // Called whenever the form lets events run; every third call types the next letter.
    w.ui.onProcessEvents = [&] {
        if (++events % 3 == 0 && typed < word.size()) {
            ++typed;
            w.type(word.left(typed));
            // Records whether a keystroke found a search under way, deferred to the timer.
            deferred = deferred || (w.form.timer1().isActive() && w.s().SearchPending);
        }
    };
    QList<QStringList> fills;
    // Records every fill of the search list.
    connect(w.s().list1.model, &QAbstractItemModel::modelReset, this, [&] { fills << w.list1(); });
    w.type(word.left(1));
    // Fires the deferred searches until none waits.
    w.settle();
    QVERIFY(deferred);
    // Overtaken searches stopped early: only the last text's result was ever listed.
    QVERIFY(!fills.isEmpty());
    // Every fill is either empty or the final result, so no overtaken result was ever listed.
    for (const QStringList &fill : std::as_const(fills))
        QVERIFY(fill.isEmpty() || fill == w.list1());
    // All five letters were typed during the searches.
    QCOMPARE(typed, int(word.size()));
    QVERIFY(!w.form.timer1().isActive());
    // The final list equals the query for the whole word.
    QCOMPARE(w.list1(), queryLines(*w.db, w.form.AndCatProductType(), word));
    QVERIFY(w.list1().size() > 3);
    QCOMPARE(w.s().reportStatus, QString());
    // Nothing busy or pending is left.
    QVERIFY(!w.s().QueryBusy && !w.s().SearchPending && !w.ui.busy);
}

// Searches typed while the parts are read in the background wait, and only the last text is
// listed.
void TestFinder::typingBeforeTheSearchIsReady()
{
    // The parts are read beside the window and held back until released;
    // texts typed meanwhile end in the list of the last one.
    Window w(openFile(m_generated));
    QSemaphore gate;
    w.form.setBackgroundIndex(true);
    // The gate blocks the reading until one release from the test.
    w.form.setIndexLoadGate([&gate] { gate.acquire(); });
    // Releases the gate if the test ends early, so the reading does not wait for ever.
    const auto release = qScopeGuard([&gate] { gate.release(); });
    w.form.Form_Activate();
    QVERIFY(!w.form.searchIndexReady());
    QVERIFY(!w.s().QueryBusy);
    // The guide's input list does not wait for the search's parts.
    QVERIFY(w.s().lstQSG[0].model->count() > 0);
    QVERIFY(w.list1().isEmpty());
    // Every box ticked, so many parts match "series 1".
    w.check({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    w.form.optSearchType_Click(1);
    for (const char *t : {"s", "se", "ser", "seri", "series 1"})
        w.type(QString::fromLatin1(t));
    // Nothing is listed while the parts are held back.
    QVERIFY(w.list1().isEmpty());
    // The status says the search waits for its parts.
    QCOMPARE(w.s().reportStatus, QStringLiteral("Searching fields....."));
    gate.release();
    QTRY_VERIFY_WITH_TIMEOUT(w.form.searchIndexReady(), 20000);
    // Waits until the deferred search has run and the timer stopped.
    QTRY_VERIFY(!w.s().QueryBusy && !w.form.timer1().isActive());
    // The last text typed decides the list.
    const QStringList expected = queryLines(*w.db, w.form.AndCatProductType(), QStringLiteral("series 1"));
    QVERIFY(!expected.isEmpty());
    QCOMPARE(w.list1(), expected);
    QCOMPARE(w.s().reportStatus, QString());
    // A catalogue without a file is read by the first search itself.
    Window memory(fixture());
    memory.form.setBackgroundIndex(true);
    memory.form.Form_Activate();
    // A catalogue with no file needs no background reading, so the search is ready right away.
    QVERIFY(memory.form.searchIndexReady());
    // Its first search lists every searchable part.
    QCOMPARE(memory.list1(), queryLines(*memory.db, memory.form.AndCatProductType(), QString()));
}

// The loader reads the parts and then the classification, and hands each over by signal in that
// order.
void TestFinder::loaderHandsOverInOrder()
{
    // The parts first, then the classification: what is read here.
    const auto db = openFile(m_generated);
    SearchLoader loader;
    QStringList stages;
    std::shared_ptr<PartSearchIndex> parts;
    FinderResult failure;
    std::shared_ptr<GuideIndex> guide;
    // Keeps the parts handed over and the result that came with them.
    connect(&loader, &SearchLoader::partsReady, this, [&](const auto &p, const FinderResult &f) {
        stages << QStringLiteral("parts");
        parts = p;
        failure = f;
    });
    connect(&loader, &SearchLoader::classificationReady, this, [&](const auto &g) {
        stages << QStringLiteral("classification");
        guide = g;
    });
    // A catalogue backed by a file can be read in the background.
    QVERIFY(loader.start(*db));
    // Until its signal comes, the parts are pending.
    QVERIFY(loader.partsPending());
    // A second start joins the reading under way.
    QVERIFY(loader.start(*db));
    // Waits up to 20 seconds for both hand-overs, in order and each once, though start was called
    // twice.
    QTRY_COMPARE_WITH_TIMEOUT(stages, (QStringList{"parts", "classification"}), 20000);
    QVERIFY(!loader.partsPending());
    // The reading succeeded.
    QCOMPARE(failure.status, FinderStatus::Found);
    PartSearchIndex here;
    QString error;
    // Reads the parts here on the test's thread, for comparison with the handed-over index.
    QVERIFY2(here.load(*db, TickedTypes::boxTypes(), &error), qPrintable(error));
    QVERIFY(parts->isLoaded());
    // Both readings give the same lines.
    QCOMPARE(*parts->lines(), *here.lines());
    // The classification handed over is usable.
    QVERIFY(guide->usable());
    // A catalogue without a file is read by its user.
    const auto memory = fixture();
    // A catalogue without a file is not read by the loader.
    QVERIFY(!loader.start(*memory));
    QVERIFY(!loader.partsPending());
}

// Cancelling the loader at any point hands nothing over, and a later start still reads.
void TestFinder::loaderCancelled()
{
    // Once cancelled, nothing more is handed over, wherever the reading was;
    // a new start reads afresh.
    const auto db = openFile(m_generated);
    SearchLoader loader;
    QSemaphore entered, proceed;
    // The gate signals that the reading reached it, then waits for the test's permission.
    loader.setGate([&] {
        entered.release();
        proceed.acquire();
    });
    int handed = 0;
    // Both signals count as one hand-over each.
    connect(&loader, &SearchLoader::partsReady, this, [&] { ++handed; });
    connect(&loader, &SearchLoader::classificationReady, this, [&] { ++handed; });
    for (int round = 0; round < 3; ++round) {
        QVERIFY(loader.start(*db));
        // Waits until the reading has begun.
        QVERIFY(entered.tryAcquire(1, 20000));
        // Lets the reading go on, then cancels it at once.
        proceed.release();
        loader.cancel();
        // A cancelled loader has nothing pending.
        QVERIFY(!loader.partsPending());
        // Delivers any queued signals, so a hand-over that slipped past the cancel would show in
        // the count.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(handed, 0);
    }
    // Without a gate, the next start reads straight through.
    loader.setGate({});
    QVERIFY(loader.start(*db));
    // Both hand-overs arrive this time.
    QTRY_COMPARE_WITH_TIMEOUT(handed, 2, 20000);
}

// A keystroke while a guide step runs is deferred to Timer1, which searches only when the window
// is no longer busy.
void TestFinder::deferralTimer()
{
    Window w(fixture());
    const auto &s = w.s();
    w.form.Form_Activate();
    w.form.optSearchType_Click(1);
    // A zero slice makes the form let events run as often as it can.
    w.form.setYieldSlice(std::chrono::milliseconds(0));
    // A keystroke while a guide step runs waits for the timer.
    bool sawBusyTick = false;
    // Runs when the guide step lets events run; it types once, during the first busy moment.
    w.ui.onProcessEvents = [&] {
        if (!s.QueryBusy || sawBusyTick)
            return;
        // The keystroke arrives while the guide is busy, so it must wait.
        w.type(QStringLiteral("rail"));
        QVERIFY(s.SearchPending);
        QVERIFY(w.form.timer1().isActive());
        // The timer's interval is 100 ms.
        QCOMPARE(w.form.timer1().interval(), 100);
        // A tick while busy keeps waiting.
        w.form.Timer1_Timer();
        // A tick during the busy step does not run the search.
        QVERIFY(w.form.timer1().isActive());
        sawBusyTick = true;
    };
    // The guide step sets the busy flag and lets events run.
    w.form.setListIndex(0, 1);
    w.form.QsgStep(0);
    // The hook is removed so that later event processing types nothing.
    w.ui.onProcessEvents = nullptr;
    QVERIFY(sawBusyTick);
    // The list still holds the five parts from start-up.
    QCOMPARE(w.list1().size(), 5); // not searched yet
    // A tick while idle runs the waiting search and stops the timer.
    w.form.Timer1_Timer();
    QVERIFY(!w.form.timer1().isActive());
    QVERIFY(!s.SearchPending);
    QCOMPARE(w.list1(), (QStringList{partLine("DR1", "DIN rail", "20"),
                                     partLine("ACC-10", "Power supply 24 VDC, DIN rail, 1 A", "20")}));
    // The real timer fires by itself once the window is idle again.
    w.form.setYieldSlice(std::chrono::milliseconds(8));
    w.form.timer1().start();
    // The typed text waits for the running timer.
    w.type(QStringLiteral("RTD"));
    // QTRY_VERIFY runs the event loop, so the real timer fires by itself.
    QTRY_VERIFY(!w.form.timer1().isActive());
    // "RTD" matches only QA-200's description; the search reads items and descriptions, not input
    // titles.
    QCOMPARE(w.list1(), QStringList{partLine("QA-200", "RTD transmitter", "2")});
}

// Clicking a search result chooses the part and enables its buttons; a new search keeps that
// choice.
void TestFinder::searchListClickEnablesButtons()
{
    Window w(fixture());
    const auto &s = w.s();
    w.form.Form_Activate();
    w.form.optSearchType_Click(1);
    // Both buttons start disabled in the search panel.
    QVERIFY(!s.cmdOrder[2].enabled && !s.cmdProdPage[2].enabled);
    // Row 4 of the start list is ACC-10, its fifth and last line.
    w.form.setList1Index(4);
    w.form.List1_Click();
    QCOMPARE(s.activeItem[0], QStringLiteral("ACC-10"));
    QCOMPARE(s.activeItem[1], padded(QStringLiteral("Power supply 24 VDC, DIN rail, 1 A")));
    // Type 20's kind is worded as a preferred accessory.
    QCOMPARE(s.activeItem[2], QStringLiteral("Preferred Accessory product."));
    QCOMPARE(s.reportStatus, QStringLiteral("Select Wizard or product page."));
    QVERIFY(s.cmdOrder[2].enabled && s.cmdProdPage[2].enabled);
    // "qa-" matches QA-100, QA-200 and QA-300; QA-400 and QA-500 are not in the search's reach.
    w.type(QStringLiteral("qa-"));
    QCOMPARE(w.list1().size(), 3);
    // The new list has no chosen line, but the part chosen earlier keeps the buttons enabled.
    QCOMPARE(s.list1.listIndex, -1);
    QVERIFY(s.cmdOrder[2].enabled && s.cmdProdPage[2].enabled);
}

// Each row gives a list line, the text the order button adds to the pane, the parts the wizard
// receives and whether the part enters the history.
void TestFinder::orderButton_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("pane");
    QTest::addColumn<QStringList>("wizardRuns");
    QTest::addColumn<bool>("inHistory");
    // Type 20 has no type line; the pane gets the description, part number and price, then an
    // empty line.
    QTest::newRow("simple premier part") << partLine(
        "ACC-10", "Power supply 24 VDC, DIN rail, 1 A",
        "20") << "Power supply 24 VDC, DIN rail, 1 A\r\nPart Number: ACC-10\r\n Price: $69.00\r\n\r\n"
                                         << QStringList{} << true;
    // The price stored as the text "1234.5" shows as $1,234.50, with a thousands separator.
    QTest::newRow("simple niche part with a price over a thousand")
        << partLine("QA-300", "Thermocouple alarm trip", "3")
        << "Item: QA-300 is a Niche\r\nThermocouple alarm trip\r\nPart Number: QA-300\r\n Price: $1,234.50\r\n\r\n"
        << QStringList{} << true;
    // QA-100 has extensions, so the wizard runs with "QA-100" and its details follow the type
    // line.
    QTest::newRow("configurable part") << partLine(
        "QA-100", "Thermocouple transmitter, isolated",
        "1") << "Item: QA-100 is a Premier\r\nQA-100-12 Thermocouple transmitter\r\nPrice 105.00\r\n\r\n"
                                       << QStringList{"QA-100"} << true;
    // Type 99 gives the discontinued wording with no price.
    QTest::newRow("discontinued") << partLine("QA-500", "Discontinued transmitter", "99")
                                  << "Discontinued transmitter\r\nItem: QA-500\r\n is discontinued. Use alternate or "
                                     "call for quote\r\n\r\n"
                                  << QStringList{} << true;
    // Type 25 has a wording of its own for discontinued accessories.
    QTest::newRow("discontinued accessory")
        << partLine("ACC-20", "Old power supply", "25")
        << "Old power supply\r\nItem: ACC-20\r\n is a discontinued accessory. Use alternate or call for quote\r\n\r\n"
        << QStringList{} << true;
    // Type 12 has no kind name, so there is no type line.
    QTest::newRow("type without a name") << partLine("OEM-12", "Board without housing", "12")
                                         << "Board without housing\r\nPart Number: OEM-12\r\n Price: $145.00\r\n\r\n"
                                         << QStringList{} << true;
    // An unknown part adds nothing to the pane and nothing to the history.
    QTest::newRow("unknown part") << partLine("NOPE-1", "Nothing", "1") << "" << QStringList{} << false;
}

// Runs the search panel's order button on one line.
void TestFinder::orderButton()
{
    QFETCH(QString, line);
    QFETCH(QString, pane);
    QFETCH(QStringList, wizardRuns);
    QFETCH(bool, inHistory);
    Window w(fixture());
    w.form.Form_Activate();
    // Shows the line as if it had been clicked, making it the active part.
    w.form.DisplayPartDetail(line);
    // Index 2 is the search panel's order button; index 1 is the guide's.
    w.form.cmdOrder_Click(2);
    QCOMPARE(w.s().wizardResults, pane);
    QCOMPARE(w.wizard.parts, wizardRuns);
    // The wizard always receives an empty order code.
    for (const QString &code : std::as_const(w.wizard.orderCodes))
        QCOMPARE(code, QString());
    // A part that was found enters the history, and the wizard button of the history is enabled.
    QCOMPARE(w.s().combo1.model->count(), inHistory ? 1 : 0);
    QCOMPARE(w.s().cmdHistory[1].enabled, inHistory);
}

void TestFinder::typeLineAtItsBoundaries_data()
{
    // The product types that name their kind in the pane (1 to 8), those on
    // both sides of that range, and the discontinued ones.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("pane");
    for (int t : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 18, 19, 20, 21, 22, 25, 99}) {
        QString pane;
        // Types 1 to 8 name their kind in the pane's first line.
        if (t >= 1 && t <= 8)
            pane = QStringLiteral("Item: PT-100 is a ") + ProdTypeName(t) + QStringLiteral("\r\nTyped part\r\n");
        else if (t == 25)
            pane = QStringLiteral("Typed part\r\nItem: PT-100\r\n is a discontinued accessory.");
        else if (t == 99)
            pane = QStringLiteral("Typed part\r\nItem: PT-100\r\n is discontinued.");
        else
            pane = QStringLiteral("Typed part\r\nPart Number: PT-100\r\n");
        // Each type gets its own row named after it.
        QTest::addRow("type %d", t) << t << pane;
    }
}

// The part of each type gets the pane opening its type calls for.
void TestFinder::typeLineAtItsBoundaries()
{
    QFETCH(int, type);
    QFETCH(QString, pane);
    // A one-part catalogue of the row's type.
    Window w(fromScripts(
        {schema(), QStringLiteral("INSERT INTO ObPartsCat VALUES ('PT', %1, -1, 1);"
                                  "INSERT INTO ObParts VALUES ('PT-100', 'Typed part', 5, 5, 'PT', -1, 'G', 1);")
                       .arg(type)}));
    w.form.Form_Activate();
    // The line carries the type as its number.
    w.form.DisplayPartDetail(partLine("PT-100", "Typed part", QString::number(type)));
    w.form.cmdOrder_Click(2);
    // Only the start is checked, since priced and discontinued texts go on differently.
    QVERIFY2(w.s().wizardResults.startsWith(pane), qPrintable(w.s().wizardResults));
}

// A cancelled wizard leaves only the type line in the pane and nothing in the history.
void TestFinder::orderButtonWizardCancelled()
{
    Window w(fixture());
    w.form.Form_Activate();
    // The wizard now returns false and writes nothing.
    w.wizard.finish = false;
    w.form.DisplayPartDetail(partLine("QA-100", "Thermocouple transmitter, isolated", "1"));
    // Index 1 is the guide panel's order button.
    w.form.cmdOrder_Click(1);
    QCOMPARE(w.wizard.parts, QStringList{"QA-100"});
    // Only the type line, written before the wizard opened; no history.
    QCOMPARE(w.s().wizardResults, QStringLiteral("Item: QA-100 is a Premier\r\n"));
    QCOMPARE(w.s().combo1.model->count(), 0);
    // The sample's configurable part goes to the wizard as well.
    Window sample(openFile(QStringLiteral(QELT_SHIP_DIR "/QELT2023-6.mdb")));
    QString details;
    // The sample's configurable part goes to the wizard too, and its details are returned.
    QVERIFY(sample.form.OrderWizardRun(QStringLiteral("QTX-100"), details));
    QCOMPARE(sample.wizard.parts, QStringList{"QTX-100"});
    QCOMPARE(details, sample.wizard.details);
}

// The history takes one entry per part, selects the line for a repeated part, and the clear button
// empties it.
void TestFinder::historyEntriesAndDuplicates()
{
    Window w(fixture());
    const auto &s = w.s();
    w.form.Form_Activate();
    w.form.DisplayPartDetail(partLine("ACC-10", "Power supply 24 VDC, DIN rail, 1 A", "20"));
    w.form.cmdOrder_Click(2);
    // The entry is the item, ", ", the padded 60-character description, 50 blanks, "," and the
    // type, e.g. "ACC-10, " followed by 110 characters and ",20".
    const QString accEntry = QStringLiteral("ACC-10, ") + padded(QStringLiteral("Power supply 24 VDC, DIN rail, 1 A"))
                             + QString(50, u' ') + QStringLiteral(",20");
    QCOMPARE(s.combo1.model->lines(), QStringList{accEntry});
    // The new entry is selected.
    QCOMPARE(s.combo1.listIndex, 0);
    w.form.DisplayPartDetail(partLine("QA-300", "Thermocouple alarm trip", "3"));
    // The product page button also adds to the history.
    w.form.cmdProdPage_Click(2);
    QCOMPARE(s.combo1.model->count(), 2);
    QCOMPARE(s.combo1.listIndex, 1);
    // The same part again selects its line instead of adding one.
    w.form.DisplayPartDetail(partLine("ACC-10", "Power supply 24 VDC, DIN rail, 1 A", "20"));
    // A repeated part selects its line at index 0 instead of adding one.
    w.form.cmdOrder_Click(2);
    QCOMPARE(s.combo1.model->count(), 2);
    QCOMPARE(s.combo1.listIndex, 0);
    // With entries present, all three history buttons are enabled.
    QVERIFY(s.cmdHistory[0].enabled && s.cmdHistory[1].enabled && s.cmdHistory[2].enabled);
    QVERIFY(s.combo1.enabled);
    // Clearing empties the list and disables the buttons.
    w.form.cmdHistory_Click(0);
    QCOMPARE(s.combo1.model->count(), 0);
    QCOMPARE(s.combo1.listIndex, -1);
    QVERIFY(!s.cmdHistory[0].enabled && !s.cmdHistory[1].enabled && !s.cmdHistory[2].enabled);
}

// The desktop's answers held back until the test hands them over, as a
// browser that takes its time gives them.
class SlowShell : public RecordingInteraction
{
public:
    // Records the shell request but holds its answer until the test calls the stored function.
    void shellExecuteLater(const QString &file, std::function<void(int)> answered) override
    {
        // The request is recorded as a shell call, with the file as its text.
        shown.append({Shown::Shell, file, {}, {}, {}, {}});
        pending.push_back(std::move(answered));
    }
    // Answers waiting, in the order the pages were asked for.
    std::vector<std::function<void(int)>> pending;
};

// Opening a product page must not wait for the desktop's answer, and a late refusal must still be
// reported.
void TestFinder::productPageDoesNotWaitForTheBrowser()
{
    auto db = fixture();
    SlowShell ui;
    FakeWizard wizard;
    // Built by hand, since Window's interaction cannot be swapped for SlowShell.
    QsgForm form(*db, ui, wizard.function());
    form.Form_Activate();
    form.DisplayPartDetail(partLine("QA-300", "Thermocouple alarm trip", "3"));
    form.cmdProdPage_Click(2);
    // The page is asked for and the history has the part before the desktop
    // has answered.
    QCOMPARE(ui.pending.size(), size_t(1));
    QCOMPARE(ui.shown.last().text, QStringLiteral("https://www.qelt.com.au/products/qa-300.html"));
    // The history already holds the part.
    QCOMPARE(form.state().combo1.model->count(), 1);
    QVERIFY(ui.messages().isEmpty());
    // A second page while the first is still on its way.
    form.DisplayPartDetail(partLine("ACC-10", "Power supply 24 VDC, DIN rail, 1 A", "20"));
    form.cmdProdPage_Click(2);
    // A second page is asked for, and the history grows, while the first answer is still pending.
    QCOMPARE(form.state().combo1.model->count(), 2);
    // The refusal, when it comes, is told in the usual words.
    ui.pending[0](31);
    QCOMPARE(ui.messages(), QStringList{"No application is associated with this file type\r\n"
                                        "https://www.qelt.com.au/products/qa-300.html"});
    // Any other code shows a message box naming it, and a message with the address.
    ui.pending[1](11);
    QCOMPARE(ui.messageBoxes(), QStringList{"Unknown error code11"});
    QCOMPARE(ui.messages().size(), 2);
    QCOMPARE(ui.messages().last(), QStringLiteral("\r\nhttps://www.qelt.com.au/accessories/acc-10.html"));
}

// A short part number opens its page but stays out of the history.
void TestFinder::historyShortPartNumbers()
{
    Window w(fixture());
    w.form.Form_Activate();
    w.form.DisplayPartDetail(partLine("DR1", "DIN rail", "20"));
    // DR1 has three characters.
    w.form.cmdProdPage_Click(2);
    // The page opens, but the short part number stays out of the history.
    QCOMPARE(w.ui.shown.last().kind, RecordingInteraction::Shown::Shell);
    QCOMPARE(w.ui.shown.last().text, QStringLiteral("https://www.qelt.com.au/accessories/dr1.html"));
    // The history stays empty, so its wizard button stays off.
    QCOMPARE(w.s().combo1.model->count(), 0);
    QVERIFY(!w.s().cmdHistory[1].enabled);
    QVERIFY(!w.s().historyBusy);
    w.form.DisplayPartDetail(partLine("QA-300", "Thermocouple alarm trip", "3"));
    // A part number of six characters does enter the history.
    w.form.cmdProdPage_Click(2);
    QCOMPARE(w.s().combo1.model->count(), 1);
    QVERIFY(w.s().combo1.model->line(0).startsWith(QStringLiteral("QA-300, Thermocouple alarm trip")));
}

void TestFinder::historyPartNumberLength_data()
{
    // Part numbers shorter than five characters stay out of the history.
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("kept");
    QTest::newRow("4 characters") << "AB-1" << false;
    QTest::newRow("5 characters") << "AB-12" << true;
    QTest::newRow("6 characters") << "AB-123" << true;
}

// Runs the product page button with part numbers of the row's length.
void TestFinder::historyPartNumberLength()
{
    QFETCH(QString, item);
    QFETCH(bool, kept);
    // A one-part catalogue whose part number comes from the row.
    Window w(fromScripts(
        {schema(), QStringLiteral("INSERT INTO ObPartsCat VALUES ('H', 20, -1, 1);"
                                  "INSERT INTO ObParts VALUES ('%1', 'History part', 5, 5, 'H', -1, 'G', 1);")
                       .arg(item)}));
    w.form.Form_Activate();
    w.form.DisplayPartDetail(partLine(item, "History part", "20"));
    w.form.cmdProdPage_Click(2);
    // Four characters or fewer stay out; five or more go in.
    QCOMPARE(w.s().combo1.model->count(), kept ? 1 : 0);
}

// The history's page and wizard buttons act on the selected entry.
void TestFinder::historyButtons()
{
    Window w(fixture());
    const auto &s = w.s();
    w.form.Form_Activate();
    w.form.DisplayPartDetail(partLine("ACC-10", "Power supply 24 VDC, DIN rail, 1 A", "20"));
    w.form.cmdProdPage_Click(2);
    w.form.DisplayPartDetail(partLine("QA-100", "Thermocouple transmitter, isolated", "1"));
    w.form.cmdProdPage_Click(2);
    QCOMPARE(s.combo1.model->count(), 2);
    // Clears the record, so the checks below see only the history buttons' calls.
    w.ui.clearRecord();

    // The page of the first entry: its type is the entry's last field, even
    // though its description holds commas.
    w.form.setCombo1Index(0);
    // Index 2 opens the page of the selected entry.
    w.form.cmdHistory_Click(2);
    QCOMPARE(w.ui.shown.size(), 1);
    QCOMPARE(w.ui.shown.first().text, QStringLiteral("https://www.qelt.com.au/accessories/acc-10.html"));
    w.form.setCombo1Index(1);
    w.form.cmdHistory_Click(2);
    QCOMPARE(w.ui.shown.last().text, QStringLiteral("https://www.qelt.com.au/products/qa-100.html"));

    // The wizard for the selected entry; the history stays as it is.
    w.form.cmdHistory_Click(1);
    QCOMPARE(w.wizard.parts, QStringList{"QA-100"});
    QCOMPARE(s.wizardResults,
             QStringLiteral("Item: QA-100 is a Premier\r\nQA-100-12 Thermocouple transmitter\r\nPrice 105.00\r\n\r\n"));
    // The wizard run from the history adds no entry and keeps the selection.
    QCOMPARE(s.combo1.model->count(), 2);
    QCOMPARE(s.combo1.listIndex, 1);
    w.form.setCombo1Index(0);
    // ACC-10 has no extensions, so the pane gets its priced details.
    w.form.cmdHistory_Click(1);
    QVERIFY(s.wizardResults.endsWith(
        QStringLiteral("Power supply 24 VDC, DIN rail, 1 A\r\nPart Number: ACC-10\r\n Price: $69.00\r\n\r\n")));
}

// Types 1 and 8 lead to the products folder, 18, 20 and 22 to accessories, 25 and 99 to
// discontinued; any other type, an empty one or a word leads to none.
void TestFinder::productPage_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("address");
    const QString base = QStringLiteral("https://www.qelt.com.au/");
    QTest::newRow("premier") << "QTX-100"
                             << "1" << base + "products/qtx-100.html";
    QTest::newRow("service") << "SRV-Rep"
                             << "8" << base + "products/srv-rep.html";
    QTest::newRow("preferred accessory") << "QPS-24-1"
                                         << "20" << base + "accessories/qps-24-1.html";
    QTest::newRow("qelt accessory") << "QEN-104"
                                    << "18" << base + "accessories/qen-104.html";
    QTest::newRow("phase out accessory") << "QTB-01"
                                         << "22" << base + "accessories/qtb-01.html";
    QTest::newRow("discontinued accessory") << "QPS-12-1"
                                            << "25" << base + "discontinued/qps-12-1.html";
    QTest::newRow("discontinued") << "QTX-090"
                                  << "99" << base + "discontinued/qtx-090.html";
    QTest::newRow("type without a folder") << "QFC-490"
                                           << "12" << QString();
    QTest::newRow("type 23") << "X-23"
                             << "23" << QString();
    QTest::newRow("no type") << "X-0"
                             << "" << QString();
    QTest::newRow("not a number") << "X-1"
                                  << "abc" << QString();
}

// OpenPage works without activation.
void TestFinder::productPage()
{
    QFETCH(QString, item);
    QFETCH(QString, type);
    QFETCH(QString, address);
    Window w(fixture());
    w.form.OpenPage(item, type);
    if (address.isEmpty()) {
        // A type with no folder shows this status and opens nothing.
        QCOMPARE(w.s().reportStatus, QStringLiteral("Unknown item type ") + item);
        QCOMPARE(w.ui.count(RecordingInteraction::Shown::Shell), 0);
    } else {
        QCOMPARE(w.ui.count(RecordingInteraction::Shown::Shell), 1);
        QCOMPARE(w.ui.shown.first().text, address);
        // A page that opens leaves the status unchanged.
        QCOMPARE(w.s().reportStatus, QStringLiteral("ReportStatus"));
    }
}

// A part chosen in the search but cleared by the guide opens no page, though the button stays
// enabled.
void TestFinder::productPageWithoutChosenPart()
{
    Window w(fixture());
    w.form.Form_Activate();
    w.form.optSearchType_Click(1);
    w.form.setList1Index(0);
    // Chooses the search list's first line.
    w.form.List1_Click();
    w.form.optSearchType_Click(0);
    w.pick(0, 0); // clears the chosen part
    w.form.optSearchType_Click(1);
    // The search panel's product page button is still enabled.
    QVERIFY(w.s().cmdProdPage[2].enabled);
    w.form.cmdProdPage_Click(2);
    // With the chosen part cleared, the click opens nothing and adds no history.
    QCOMPARE(w.ui.count(RecordingInteraction::Shown::Shell), 0);
    QCOMPARE(w.s().combo1.model->count(), 0);
    // A failing shell is reported by the document opening.
    w.ui.shellAnswers = {31};
    w.form.OpenPage(QStringLiteral("QA-100"), QStringLiteral("1"));
    QCOMPARE(w.ui.messages(), QStringList{"No application is associated with this file type\r\n"
                                          "https://www.qelt.com.au/products/qa-100.html"});
}

// Each row gives the pane's length before, the added text's length, the length after and the
// characters cut from the front; each addition also adds CR LF.
void TestFinder::outputPaneTrimming_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("added");
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("removed");
    // 21001 + 300 + 2 = 21303 characters, less 1999 cut from the front, leaves 19304.
    QTest::newRow("one over the limit") << 21001 << 300 << 19304 << 1999;
    // 21000 is not over the limit, so 21000 + 302 = 21302 and nothing is cut.
    QTest::newRow("at the limit") << 21000 << 300 << 21302 << 0;
    // 30000 + 10 + 2 = 30012, less 1999 cut once, leaves 28013; only one cut per addition.
    QTest::newRow("far over") << 30000 << 10 << 28013 << 1999;
    // An empty pane gets 5 + 2 = 7 characters.
    QTest::newRow("empty pane") << 0 << 5 << 7 << 0;
}

// The pane is cut at the front when it is over its limit before an addition, and the caret ends at
// the end.
void TestFinder::outputPaneTrimming()
{
    QFETCH(int, before);
    QFETCH(int, added);
    QFETCH(int, after);
    QFETCH(int, removed);
    Window w(fixture());
    QString pane;
    // A pane of repeating digits, so the tail that stays can be checked exactly.
    for (int i = 0; pane.size() < before; ++i)
        pane += QString::number(i % 10);
    pane.truncate(before);
    const QString text(added, u'x');
    // The caret starts at 0, so the checks show it moved.
    w.form.setWizardResults(pane, 0);
    // Counts event processing calls before the addition.
    const int yields = w.ui.processEventsCalls;
    w.form.AppendWizardResult(text);
    QCOMPARE(w.s().wizardResults.size(), after);
    QCOMPARE(w.s().wizardResults, pane.mid(removed) + text + QStringLiteral("\r\n"));
    // The caret goes to the end of the pane.
    QCOMPARE(w.s().wizardResultsCaret, after);
    QCOMPARE(w.ui.processEventsCalls, yields + 1); // the pane repaints before anything else runs
}

// Text the user typed into the pane stays, and the next addition goes after it.
void TestFinder::outputPaneKeepsTypedText()
{
    Window w(fixture());
    w.form.AppendWizardResult(QStringLiteral("first"));
    // The user's edit with the caret at 3.
    w.form.setWizardResults(QStringLiteral("first\r\nmy note: two pieces"), 3);
    w.form.AppendWizardResult(QStringLiteral("second"));
    // The addition goes at the end, not at the caret, and no CR LF is put before it.
    QCOMPARE(w.s().wizardResults, QStringLiteral("first\r\nmy note: two pieces") + QStringLiteral("second\r\n"));
}

// Each row pairs a control name with its help text as shown on hover.
void TestFinder::helpTexts_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    // The guide's text ends both the guide option's help and the guide panel's.
    const QString guideEnding = QStringLiteral(
        "The QSG can find products by selecting 1 Input, 2 Function, 3 Output and finally select a product. "
        "The ordering wizard button will be available after a product is selected.");
    const QString searchEnding = QStringLiteral(
        "Enter any part of a description or part number to get a list of products  The ordering wizard button will "
        "be available after a product is selected.");
    QTest::newRow("input list") << "lstQSG(0)"
                                << "Select a product input.";
    QTest::newRow("function list") << "lstQSG(1)"
                                   << "Select a product function";
    QTest::newRow("output list") << "lstQSG(2)"
                                 << "Select a product output";
    QTest::newRow("product list") << "lstQSG(3)"
                                  << "Select a product to enable the ordering wizard button.";
    QTest::newRow("search list") << "List1"
                                 << "Select a product to enable the ordering wizard button.";
    QTest::newRow("guide option") << "optSearchType(0)"
                                  << QStringLiteral("Select to use the quick selection guide. ") + guideEnding;
    QTest::newRow("search option") << "optSearchType(1)"
                                   << QStringLiteral("Select to use the text search function. ") + searchEnding;
    QTest::newRow("guide panel") << "picQSG(0)" << guideEnding;
    QTest::newRow("search panel") << "picQSG(1)" << searchEnding;
    QTest::newRow("order button")
        << "cmdOrder(2)"
        << "The ordering wizard will build the full QELT order code and prompt for any calibration details required.  "
           "If a password is supplied then the results will also contain the Australian recommended retail price.  "
           "Please enquire with your distributor for discounted prices if ordering qualifying quantities";
    QTest::newRow("output pane")
        << "WizardResults"
        << "Output from the ordering wizard is added to the end of this text.  You may add copy "
           "and paste in this window however the contents is not saved, you must save your "
           "work elsewhere.";
    QTest::newRow("premier") << "chkProdTypes(0)"
                             << "Premier products represent the best value for the selected function and have faster "
                                "delivery times, typically 4 days.";
    // The trailing blank is part of this text.
    QTest::newRow("niche, ends with a blank")
        << "chkProdTypes(2)"
        << "Niche products are usually designed to perform less common functions and may contain made to order "
           "assemblies. Niche products have longer delivery times, typically 10 days. ";
    QTest::newRow("traditional")
        << "chkProdTypes(3)"
        << "Traditional products usually contain the same functionally as standard and premier "
           "products but have a different connection, part number or specifications. "
           "Traditional products are still available as a service to our customers that have "
           "them specified in their plants.  Delivery is typically 12 days.";
    QTest::newRow("support") << "chkProdTypes(8)"
                             << "QELT support products, are made to solve a particular problem not necessarily related "
                                "to our standard products.";
    QTest::newRow("service") << "chkProdTypes(9)"
                             << "Service items include support, repairs, reports. Times vary.";
    QTest::newRow("preferred accessory")
        << "chkProdTypes(5)"
        << "Accessory items are not manufactured by QELT. Accessory items only have 1 year warranty and may not be "
           "returned for credit. Accessory have a different discount structure to QELT manufactured  items by QELT.  "
           "Delivery is typically 12 days.";
    QTest::newRow("phase out accessory")
        << "chkProdTypes(7)"
        << "Phase Out Accessory are not recommended for new designs. Accessory items may not be manufactured by QELT "
           "and only have 1 year warranty. Accessory have a different discount structure to QELT manufactured  items "
           "by QELT.  Delivery is typically 12 days.";
    QTest::newRow("value added accessory") << "chkProdTypes(11)"
                                           << "Value Added Accessory items are purchased items that QELT has added our "
                                              "own assemblies to suit the customer requirement.";
}

// Hovering each control shows its text, in white.
void TestFinder::helpTexts()
{
    QFETCH(QString, control);
    QFETCH(QString, text);
    Window w(fixture());
    // The help line starts with its placeholder.
    QCOMPARE(w.s().helper, QStringLiteral("Helper"));
    // The name must resolve to a control, and that control's name must give back the same text.
    const std::optional<QsgControl> named = controlNamed(control);
    QVERIFY(named);
    QCOMPARE(controlName(*named), control);
    w.form.mouseMove(*named);
    QCOMPARE(w.s().helper, text);
    // Help from hovering is shown in white.
    QVERIFY(w.s().helperWhite);
}

// Hovering follows the help codes: a repeated code or a control without help changes nothing.
void TestFinder::helpLineFollowsMouse()
{
    Window w(fixture());
    const auto &s = w.s();
    w.form.mouseMove(QsgControl::lstQSG_0);
    QCOMPARE(s.helper, QStringLiteral("Select a product input."));
    w.form.mouseMove(QsgControl::lstQSG_3);
    QCOMPARE(s.helper, QStringLiteral("Select a product to enable the ordering wizard button."));
    // The product list's help code is "prodlist".
    QCOMPARE(s.lastHelpCode, QStringLiteral("prodlist"));
    // The same code again changes nothing; neither does a control without help.
    int changes = 0;
    // Counts every change of the form's state.
    connect(&w.form, &QsgForm::changed, this, [&] { ++changes; });
    w.form.mouseMove(QsgControl::List1);
    w.form.mouseMove(QsgControl::Filter);
    // List1 shares the product list's code, and Filter and Combo1 have no help, so none of the
    // three changes anything.
    w.form.mouseMove(QsgControl::Combo1);
    QCOMPARE(changes, 0);
    // Codes without a text blank the line; the table is exact about codes.
    w.form.ShowHelper(QStringLiteral("01"));
    QCOMPARE(s.helper, QString());
    w.form.ShowHelper(QStringLiteral("helper"));
    QCOMPARE(s.helper, QStringLiteral("Hover the mouse over the screen and the help appears here."));
    QCOMPARE(HelpTexts::text(QStringLiteral("close")), QStringLiteral("Good by !"));
    QCOMPARE(HelpTexts::text(QStringLiteral("25")),
             QStringLiteral("Discontinued Accessory are not generally no longer available and alternate products are "
                            "usually listed."));
    // Code "99" has no text, though "25" has.
    QCOMPARE(HelpTexts::text(QStringLiteral("99")), QString());
}

// Closing asks first; answering no keeps the window and its pane.
void TestFinder::closingQuestion()
{
    Window w(fixture());
    w.form.Form_Activate();
    w.form.AppendWizardResult(QStringLiteral("work"));
    // The answers are used in order: first no, then yes.
    w.ui.questionAnswers = {false, true};
    // A no keeps the window open.
    QVERIFY(!w.form.queryClose());
    QCOMPARE(w.s().wizardResults, QStringLiteral("work\r\n"));
    QVERIFY(w.form.queryClose());
    // Each close attempt asked once.
    QCOMPARE(w.ui.count(RecordingInteraction::Shown::Question), 2);
    QCOMPARE(w.ui.shown.last().text, QStringLiteral("Do you wish to close the QELT price list"));
}

// The layout is set on activation, and the guide's option rows are evenly placed.
void TestFinder::layout()
{
    Window w(fixture());
    // No layout before activation.
    QVERIFY(w.s().layout.isEmpty());
    w.form.Form_Activate();
    const auto &g = w.s().layout;
    // The window width is in the same units as the rectangles below.
    QCOMPARE(w.s().windowWidth, 12450);
    QCOMPARE(g.value(QsgControl::picSearchType), QRect(80, 80, 5400, 2620));
    QCOMPARE(g.value(QsgControl::picOutput).topLeft(), QPoint(5560, 80));
    QCOMPARE(g.value(QsgControl::picQSG_0), QRect(80, 2700, 5400, 6885));
    // Both panels share one place, shown one at a time.
    QCOMPARE(g.value(QsgControl::picQSG_1), g.value(QsgControl::picQSG_0));
    QCOMPARE(g.value(QsgControl::labBackground_3), QRect(0, 0, 5400, 300));
    QCOMPARE(g.value(QsgControl::LabInstruct_3), QRect(240, 50, 4860, 195));
    for (int i = 0; i < 3; ++i) {
        const QRect option = g.value(qsgControl(QsgControl::optSelect_0, i));
        const QRect title = g.value(qsgControl(QsgControl::labQSGtitle_0, i));
        // Options sit 440 units apart: the third (i = 2) is at 330 + 880 = 1210.
        QCOMPARE(option, QRect(1343, 330 + 440 * i, 3829, 400));
        // Titles are 90 units lower than their option; the third is at 1300, ending at 1554,
        // within its option's 1210 to 1609.
        QCOMPARE(title, QRect(99, 420 + 440 * i, 1140, 255));
        // Each title stands level with its option.
        QVERIFY(title.top() > option.top() && title.bottom() < option.bottom());
    }
}

// Runs the tests with no GUI application; the moc include below is needed because TestFinder is
// declared in this file with Q_OBJECT.
QTEST_GUILESS_MAIN(TestFinder)
#include "tst_finder.moc"
