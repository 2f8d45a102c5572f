/*
 * Unit tests for the shared helpers, each data-driven: a slot named X_data builds a table of rows,
 * and X fetches the row's columns by name and compares the helper's result. The tables cover
 * text-field splitting, the Vb-style conversions (Str, Val, IsNumeric, CInt, CLng), the
 * fixed-point Currency type's parsing, formatting and checked arithmetic, ShellOpen reporting
 * through a recording interaction, and what UnattendedInteraction answers without a user. Each
 * test function builds its own objects, so no state carries from one row or slot to the next.
 */
#include "common/Currency.h"
#include "common/ShellOpen.h"
#include "common/TextFields.h"
#include "common/UnattendedInteraction.h"
#include "common/VbConvert.h"
#include "mock/RecordingInteraction.h"

#include <QtTest>

using namespace TextFields;

// Qt runs each private slot as a test function; a slot whose name ends in _data runs first, and
// its partner is then called once per row it added.
class TestCommon : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void splitText_data();
    void splitText();
    void nthField_data();
    void nthField();
    void str_data();
    void str();
    void val_data();
    void val();
    void isNumeric_data();
    void isNumeric();
    void rounding();
    void currencyParse_data();
    void currencyParse();
    void currencyFormat_data();
    void currencyFormat();
    void currencyOverflow();
    void currencyFromNumericText_data();
    void currencyFromNumericText();
    void shellOpen_data();
    void shellOpen();
    void unattendedAnswers_data();
    void unattendedAnswers();
};

void TestCommon::splitText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("delim");
    QTest::addColumn<bool>("left");
    QTest::addColumn<QString>("expected");
    // Blanks around the whole text go, but blanks next to the delimiter stay: the left side of "
    // abc , def  " at "," is "abc " and the right side is " def".
    const QString t = QStringLiteral("  abc , def  ");
    QTest::newRow("comma left") << t << "," << true << "abc ";
    QTest::newRow("comma right") << t << "," << false << " def";
    // Without the delimiter in the text, both sides give back the whole trimmed text.
    QTest::newRow("absent left") << t << ";" << true << "abc , def";
    QTest::newRow("absent right") << t << ";" << false << "abc , def";
    QTest::newRow("tab key") << "Thermocouple\t12"
                             << "\t" << false << "12";
    // The delimiter "x" matches the "X" in "fooXbar", so SplitText ignores case when it finds the
    // delimiter.
    QTest::newRow("case-insensitive delim") << "fooXbar"
                                            << "x" << false << "bar";
    QTest::newRow("empty") << "   "
                           << "," << true << "";
    // Only blanks are trimmed; the leading tab survives, giving "\tA" for the left side.
    QTest::newRow("tabs stay") << "\tA,B\t"
                               << "," << true << "\tA";
}

void TestCommon::splitText()
{
    QFETCH(QString, text);
    QFETCH(QString, delim);
    QFETCH(bool, left);
    QFETCH(QString, expected);
    QCOMPARE(SplitText(text, delim, left), expected);
}

void TestCommon::nthField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("delim");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("endDelim");
    QTest::addColumn<QString>("expected");
    // Fields count from 0 after each delimiter: in "a,b,c", n=1 gives "b", n=2 gives "c", and n=3,
    // past the last field, gives "".
    QTest::newRow("a,b,c N=2") << "a,b,c"
                               << "," << 2 << ","
                               << "c";
    QTest::newRow("a,b,c N=3") << "a,b,c"
                               << "," << 3 << ","
                               << "";
    QTest::newRow("a,b,c N=1") << "a,b,c"
                               << "," << 1 << ","
                               << "b";
    // With "|" absent, the field runs to the end of the text, and its surrounding blanks are
    // trimmed to "rest of it".
    QTest::newRow("rest trimmed") << "x\t  rest of it  "
                                  << "\t" << 1 << "|"
                                  << "rest of it";
    QTest::newRow("NthWord") << "Title\t1234 more"
                             << "\t" << 1 << " "
                             << "1234";
    // With n=0 and no delimiter, the text up to the end delimiter comes back ("abc"); the next row
    // shows n=0 gives "" once the delimiter is present.
    QTest::newRow("N=0 no delim") << "abc def"
                                  << "," << 0 << " "
                                  << "abc";
    QTest::newRow("N=0 with delim") << "abc,def"
                                    << "," << 0 << " "
                                    << "";
    // Unlike SplitText, the delimiter here matches case: only the lowercase x splits "aXbxc", so
    // field 1 is "c".
    QTest::newRow("case-sensitive delim") << "aXbxc"
                                          << "x" << 1 << "|"
                                          << "c";
    QTest::newRow("history type") << "TX100, desc   ,1"
                                  << "," << 2 << ","
                                  << "1";
    // Trailing blanks inside a field are kept when the end delimiter follows them: "b  ".
    QTest::newRow("blanks before end delim stay") << "a,b  ,c"
                                                  << "," << 1 << ","
                                                  << "b  ";
}

void TestCommon::nthField()
{
    QFETCH(QString, text);
    QFETCH(QString, delim);
    QFETCH(int, n);
    QFETCH(QString, endDelim);
    QFETCH(QString, expected);
    QCOMPARE(NthField(text, delim, n, endDelim), expected);
    // NthWord is checked against the same rows only where the end delimiter is a blank, since
    // NthWord(text, delim, n) must agree with NthField(text, delim, n, " ").
    if (endDelim == QLatin1String(" "))
        QCOMPARE(NthWord(text, delim, n), expected);
}

void TestCommon::str_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    // Str puts a blank where a minus sign would go, so non-negative values start with a blank and
    // negative ones with "-".
    QTest::newRow("positive") << 1234.0 << " 1234";
    QTest::newRow("zero") << 0.0 << " 0";
    QTest::newRow("negative") << -5.0 << "-5";
    QTest::newRow("fraction") << 1.5 << " 1.5";
    QTest::newRow("negative fraction") << -0.25 << "-0.25";
}

void TestCommon::str()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(Vb::Str(value), expected);
    // The int64_t overload is tried only for whole values; 1.5 and -0.25 fail this test and are
    // skipped.
    if (value == static_cast<int64_t>(value))
        QCOMPARE(Vb::Str(static_cast<int64_t>(value)), expected);
}

void TestCommon::val_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    // Val reads the longest leading number, skipping blanks anywhere in it ("1 2 3" gives 123) and
    // stopping at the first other character ("12a" gives 12, "1,234" gives 1); text with no number
    // gives 0.
    QTest::newRow("plain") << "42" << 42.0;
    QTest::newRow("leading blank") << " 1234" << 1234.0;
    QTest::newRow("prefix") << "12a" << 12.0;
    QTest::newRow("none") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("blanks inside") << "1 2 3" << 123.0;
    QTest::newRow("decimal") << "3.75kg" << 3.75;
    QTest::newRow("comma stops") << "1,234" << 1.0;
    QTest::newRow("negative") << "-7" << -7.0;
    QTest::newRow("negative, blanks around") << " -7 " << -7.0;
    QTest::newRow("leading zeros") << "007" << 7.0;
    QTest::newRow("exponent") << "1e3" << 1000.0;
    // The &H and &O prefixes read hex and octal; "&HFFFF" giving -1 shows four hex digits are read
    // as a signed 16-bit value.
    QTest::newRow("hex") << "&H1F" << 31.0;
    QTest::newRow("hex 16-bit signed") << "&HFFFF" << -1.0;
    QTest::newRow("octal") << "&O17" << 15.0;
}

void TestCommon::val()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(Vb::Val(text), expected);
}

void TestCommon::isNumeric_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("numeric");
    QTest::newRow("int") << "12" << true;
    QTest::newRow("blank padded") << " 12 " << true;
    QTest::newRow("decimal") << "12.5" << true;
    QTest::newRow("currency") << "$1,234.50" << true;
    QTest::newRow("negative currency") << "-$5.00" << true;
    QTest::newRow("parentheses") << "($5.00)" << true;
    QTest::newRow("trailing sign") << "5-" << true;
    QTest::newRow("letters") << "12a" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blank") << "  " << false;
    QTest::newRow("sign only") << "-" << false;
    QTest::newRow("two points") << "1.2.3" << false;
    QTest::newRow("exponent") << "1e5" << true;
    QTest::newRow("hex") << "&H10" << true;
}

void TestCommon::isNumeric()
{
    QFETCH(QString, text);
    QFETCH(bool, numeric);
    // The locale is fixed to US English so "$", "," grouping and "." decimals are recognised
    // whatever the machine's locale is.
    QCOMPARE(Vb::IsNumeric(text, QLocale(QLocale::English, QLocale::UnitedStates)), numeric);
}

void TestCommon::rounding()
{
    // CInt rounds halves to the even neighbour: 2.5 to 2, 3.5 to 4, -2.5 to -2.
    QCOMPARE(Vb::CInt(2.5).value(), int16_t(2));
    QCOMPARE(Vb::CInt(3.5).value(), int16_t(4));
    QCOMPARE(Vb::CInt(-2.5).value(), int16_t(-2));
    QCOMPARE(Vb::CInt(32767.4).value(), int16_t(32767));
    // 32767.5 rounds to 32768, outside int16_t, so CInt returns an empty optional rather than a
    // wrapped value; CLng does the same at the int32_t limit.
    QVERIFY(!Vb::CInt(32767.5).has_value());
    QVERIFY(!Vb::CInt(-40000).has_value());
    QCOMPARE(Vb::CLng(2147483647.0).value(), int32_t(2147483647));
    QVERIFY(!Vb::CLng(2147483648.0).has_value());
    // The saturated conversions clamp to the type's ends instead of failing, and NaN gives 0.
    QCOMPARE(Vb::toInt16Saturated(1e9), int16_t(32767));
    QCOMPARE(Vb::toInt16Saturated(-1e9), int16_t(-32768));
    QCOMPARE(Vb::toInt32Saturated(std::nan("")), int32_t(0));
}

void TestCommon::currencyParse_data()
{
    QTest::addColumn<QString>("text");
    // Currency stores whole units of one ten-thousandth: "12" is 120000 units and "1234.5" is
    // 12345000.
    QTest::addColumn<qint64>("units");
    QTest::addColumn<bool>("valid");
    QTest::newRow("int") << "12" << qint64(120000) << true;
    QTest::newRow("decimal") << "1234.5" << qint64(12345000) << true;
    QTest::newRow("four decimals") << "0.0001" << qint64(1) << true;
    // A fifth decimal rounds half away from zero: 0.00005 becomes 1 unit and -0.00005 becomes -1.
    QTest::newRow("rounded half away") << "0.00005" << qint64(1) << true;
    QTest::newRow("negative rounded") << "-0.00005" << qint64(-1) << true;
    QTest::newRow("exponent") << "1.5e2" << qint64(1500000) << true;
    QTest::newRow("real text") << "0.1" << qint64(1000) << true;
    // The largest amount is INT64_MAX units, 922337203685477.5807; one unit more is rejected
    // instead of wrapping.
    QTest::newRow("max") << "922337203685477.5807" << qint64(INT64_MAX) << true;
    QTest::newRow("too big") << "922337203685477.5808" << qint64(0) << false;
    QTest::newRow("garbage") << "12x" << qint64(0) << false;
    QTest::newRow("empty") << "" << qint64(0) << false;
}

void TestCommon::currencyParse()
{
    QFETCH(QString, text);
    QFETCH(qint64, units);
    QFETCH(bool, valid);
    const auto c = Currency::parseDecimal(text);
    QCOMPARE(c.has_value(), valid);
    // Invalid rows only check that no value came back; their units column is not read.
    if (valid)
        QCOMPARE(c->units(), units);
}

void TestCommon::currencyFormat_data()
{
    QTest::addColumn<qint64>("units");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("dollar");
    QTest::addColumn<QString>("plain");
    QTest::newRow("us") << qint64(12345000) << "en_US"
                        << "$1,234.50"
                        << "$1,234.50"
                        << "1234.5000";
    QTest::newRow("us negative") << qint64(-50000) << "en_US"
                                 << "($5.00)"
                                 << "-$5.00"
                                 << "-5.0000";
    // 1197550 units is 119.7550; cut to cents the half rounds up, giving 119.76.
    QTest::newRow("half cent up") << qint64(1197550) << "en_US"
                                  << "$119.76"
                                  << "$119.76"
                                  << "119.7550";
    QTest::newRow("millions") << qint64(12345678900000) << "en_US"
                              << "$1,234,567,890.00"
                              << "$1,234,567,890.00"
                              << "1234567890.0000";
    // The German currency form puts the euro sign after a no-break space, while the dollar form
    // keeps "$" but takes the German "." grouping and "," decimals.
    QTest::newRow("german") << qint64(12345000) << "de_DE"
                            << "1.234,50\u00A0€"
                            << "$1.234,50"
                            << "1234.5000";
    QTest::newRow("zero") << qint64(0) << "en_US"
                          << "$0.00"
                          << "$0.00"
                          << "0.0000";
}

void TestCommon::currencyFormat()
{
    QFETCH(qint64, units);
    QFETCH(QString, locale);
    QFETCH(QString, currency);
    QFETCH(QString, dollar);
    QFETCH(QString, plain);
    const Currency c = Currency::fromUnits(units);
    const QLocale loc(locale);
    QCOMPARE(c.toCurrencyString(loc), currency);
    QCOMPARE(c.toDollarString(loc), dollar);
    QCOMPARE(c.toPlainString(), plain);
}

void TestCommon::currencyOverflow()
{
    // Five units below the top: adding 10 overflows and returns nothing, adding 5 lands exactly on
    // INT64_MAX.
    const Currency big = Currency::fromUnits(INT64_MAX - 5);
    QVERIFY(!big.checkedAdd(Currency::fromUnits(10)).has_value());
    QCOMPARE(big.checkedAdd(Currency::fromUnits(5))->units(), INT64_MAX);
    QVERIFY(!big.checkedMulInt(2).has_value());
    const Currency price = *Currency::parseDecimal(QStringLiteral("12.50"));
    // checkedMul multiplies two fixed-point amounts and rescales, so 12.50 times 3 is 37.5000.
    QCOMPARE(price.checkedMul(*Currency::parseDecimal(QStringLiteral("3")))->toPlainString(),
             QStringLiteral("37.5000"));
    QCOMPARE(price.checkedMul(*Currency::parseDecimal(QStringLiteral("0.3333")))->toPlainString(),
             QStringLiteral("4.1663")); // 4.166250 rounds half away from zero
    // Multiplying the near-maximum amount by 1.5 leaves the range, so no value comes back.
    QVERIFY(!big.checkedMul(*Currency::parseDecimal(QStringLiteral("1.5"))).has_value());
    // fromWhole takes whole currency units, scaled by 10000; INT64_MAX / 1000 times 10000 is
    // beyond INT64_MAX, so it fails.
    QVERIFY(!Currency::fromWhole(INT64_MAX / 1000).has_value());
    // fromLeadingNumber reads the leading number as Val does, so "3 pcs" is 3.0000 and "none"
    // gives a zero amount rather than an empty result.
    QCOMPARE(Currency::fromLeadingNumber(QStringLiteral("3 pcs"))->toPlainString(), QStringLiteral("3.0000"));
    QCOMPARE(Currency::fromLeadingNumber(QStringLiteral("none"))->units(), 0);
}

void TestCommon::currencyFromNumericText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("plain"); // empty = not numeric
    // fromNumericText accepts locale-formatted amounts: leading blanks, currency signs, grouping,
    // parentheses as a minus sign, German separators and exponents, including negative ones.
    QTest::newRow("leading blank") << " 119.75"
                                   << "en_US"
                                   << "119.7500";
    QTest::newRow("formatted") << "$1,234.50"
                               << "en_US"
                               << "1234.5000";
    QTest::newRow("negative formatted") << "-$5.00"
                                        << "en_US"
                                        << "-5.0000";
    QTest::newRow("parentheses") << "($5.25)"
                                 << "en_US"
                                 << "-5.2500";
    QTest::newRow("german") << "1.234,50 €"
                            << "de_DE"
                            << "1234.5000";
    QTest::newRow("negative exponent") << "1.5e-2"
                                       << "en_US"
                                       << "0.0150";
    QTest::newRow("negative amount, negative exponent") << "-25E-1"
                                                        << "en_US"
                                                        << "-2.5000";
    QTest::newRow("empty") << ""
                           << "en_US"
                           << "";
    QTest::newRow("text") << "abc"
                          << "en_US"
                          << "";
}

void TestCommon::currencyFromNumericText()
{
    QFETCH(QString, text);
    QFETCH(QString, locale);
    QFETCH(QString, plain);
    const auto c = Currency::fromNumericText(text, QLocale(locale));
    // A value must come back exactly for the rows with a non-empty plain column.
    QCOMPARE(c.has_value(), !plain.isEmpty());
    if (c)
        QCOMPARE(c->toPlainString(), plain);
}

void TestCommon::shellOpen_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("box");       // message box text, empty = none
    QTest::addColumn<QString>("attention"); // attention text, empty = none
    const QString url = QStringLiteral("https://example.com/x.html");
    // Each row feeds one shell answer to ShellOpen and gives the expected result, message box text
    // and attention text; 42 opens with nothing shown.
    QTest::newRow("accepted") << 42 << true << ""
                              << "";
    // Known failure codes show no box, and the attention text gives the description, a CR LF and
    // the URL.
    QTest::newRow("no association") << 31 << false << ""
                                    << "No application is associated with this file type\r\n" + url;
    // Other codes show a box instead, and the attention text carries only the CR LF and URL; an
    // unknown code is appended to "Unknown error code" with no blank.
    QTest::newRow("unknown 11") << 11 << false << "Unknown error code11"
                                << "\r\n" + url;
    // Zero gives an attention text with an empty description before the URL.
    QTest::newRow("zero") << 0 << false << ""
                          << "\r\n" + url;
    QTest::newRow("dll") << 32 << false << "DLL not found"
                         << "\r\n" + url;
    QTest::newRow("negative") << -3 << false << "Unknown error code-3"
                              << "\r\n" + url;
    QTest::newRow("sharing") << 26 << false << ""
                             << "Shareing violation\r\n" + url;
}

void TestCommon::shellOpen()
{
    QFETCH(int, answer);
    QFETCH(bool, ok);
    QFETCH(QString, box);
    QFETCH(QString, attention);
    RecordingInteraction ui;
    ui.shellAnswers.push_back(answer);
    QCOMPARE(ShellOpen(QStringLiteral("https://example.com/x.html"), ui), ok);
    QCOMPARE(ui.messageBoxes(), box.isEmpty() ? QStringList() : QStringList{box});
    QCOMPARE(ui.messages(), attention.isEmpty() ? QStringList() : QStringList{attention});
    // Every row, success or failure, expects ShellOpen to let events run exactly once.
    QCOMPARE(ui.processEventsCalls, 1);
}

void TestCommon::unattendedAnswers_data()
{
    QTest::addColumn<bool>("confirm"); // FieldDialogs::Confirm, else Cancel
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("confirmed");
    // OneFld and FldEdit return true only in Confirm mode with a non-empty message; an empty
    // message counts as not confirmed even in Confirm mode.
    QTest::newRow("confirm") << true << "Quantity" << true;
    QTest::newRow("cancel") << false << "Quantity" << false;
    // The field dialog carries its outcome in its message.
    QTest::newRow("confirm without a message") << true << QString() << false;
    QTest::newRow("cancel without a message") << false << QString() << false;
}

void TestCommon::unattendedAnswers()
{
    QFETCH(bool, confirm);
    QFETCH(QString, message);
    QFETCH(bool, confirmed);
    // The row's confirm column picks the mode the unattended interaction answers field dialogs
    // with.
    UnattendedInteraction ui(confirm ? UnattendedInteraction::FieldDialogs::Confirm
                                     : UnattendedInteraction::FieldDialogs::Cancel);
    // Field dialogs keep what they offer: the catalogue's defaults.
    QString field = QStringLiteral("12");
    QCOMPARE(ui.OneFld(message, field, QStringLiteral("Qty"), 4, QStringLiteral("Details"), QString()), confirmed);
    // The field keeps the "12" it went in with in either mode, and the list of fields below
    // likewise stays "A", "B".
    QCOMPARE(field, QStringLiteral("12"));
    QStringList fields{QStringLiteral("A"), QStringLiteral("B")};
    QCOMPARE(ui.FldEdit(message, fields, {QStringLiteral("1"), QStringLiteral("2")}, {1, 1}, QString(), QString()),
             confirmed);
    QCOMPARE(fields, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    // A question is answered yes whatever the field-dialog mode.
    QVERIFY(ui.question(QStringLiteral("Go on?"), QString()));
    // Nothing opens a document here: the shell's "no association".
    QVERIFY(ui.shellExecute(QStringLiteral("https://example.com/")) < 32);
    // Messages are kept, each kind in its order.
    ui.Msg(QStringLiteral("first"));
    // A message box is recorded apart from Msg messages, so it does not come between "first" and
    // "second".
    ui.messageBox(QStringLiteral("box"), QStringLiteral("Title"));
    ui.Msg(QStringLiteral("second"));
    QCOMPARE(ui.messages(), (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    QCOMPARE(ui.messageBoxes(), QStringList{QStringLiteral("box")});
}

// QTEST_GUILESS_MAIN runs the tests with a QCoreApplication and no windows; the .moc include that
// follows provides the meta-object code Q_OBJECT needs for a class declared in a .cpp file.
QTEST_GUILESS_MAIN(TestCommon)
#include "tst_common.moc"
