// Order code and price assembly, and the result details of each chosen option.
#include "wizard/PartWiz.h"

#include "catalogue/DbAccess.h"
#include "common/Interaction.h"
#include "common/TextFields.h"
#include "common/VbConvert.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString text(const Recordset &rs, const QString &name)
{
    return WizFieldText(rs.field(name));
}

// A quantity as a person writes it: digits only (blanks around them
// allowed), at least 1.
std::optional<int64_t> wholeQuantity(const QString &answer)
{
    const QString digits = TextFields::trimBlanks(answer);
    if (digits.isEmpty() || digits.size() > 12)
        return std::nullopt;
    int64_t n = 0;
    for (QChar ch : digits) {
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
        n = n * 10 + (ch.unicode() - u'0');
    }
    if (n < 1)
        return std::nullopt;
    return n;
}

} // namespace

bool PartWiz::addToTotal(Currency amount)
{
    if (SuffixSlots.addToTotal(amount))
        return true;
    fail(WizardFailure::DataError, QStringLiteral("The price of this order is too large to be calculated exactly."));
    ui().Msg(FailureReason);
    return false;
}

void PartWiz::fillSlot(const Recordset &row, int p)
{
    const int16_t digits = row.field(QStringLiteral("SwitchDigits")).toInt16();
    const QString text = OptionDigits(row.field(QStringLiteral("SWValue")).toInt16(), digits);
    SuffixSlots.fill(p, digits, text);
    WorkSlot = SuffixSlots.at(p);
    SuffixCode += text;
}

// A "Fill_if_Row_Col" / "Fill_NotRow_Col" default applies when the position
// it names holds a whole number equal (or not equal) to its column; any
// other text there (empty, a letter digit) makes the row not apply.
bool PartWiz::defaultApplies(const Recordset &row, int p)
{
    const QString code = text(row, QStringLiteral("SWCode"));
    if (code == QLatin1String("Empty"))
        return true;
    const bool ifEqual = code == QLatin1String("Fill_if_Row_Col");
    if (!ifEqual && code != QLatin1String("Fill_NotRow_Col"))
        return false;
    QString grp = text(row, QStringLiteral("Grp"));
    int16_t rowPos = 0, col = 0;
    if (!SplitPair(grp, rowPos, col, static_cast<int16_t>(p)))
        return false;
    const auto value = SuffixSlots.wholeNumberAt(rowPos);
    if (!value)
        return false;
    return ifEqual ? *value == col : *value != col;
}

std::optional<Currency> PartWiz::priceField(const QString &field)
{
    const Value &v = OptRs.field(field);
    if (auto amount = v.money())
        return amount;
    if (v.isNull()) {
        PriceMissing = true;
    } else if (UnreadablePrice.isEmpty()) {
        // The column as the catalogue names it: the new prices arrive under
        // the list prices' names.
        const bool newPrices = RunMode == ModeRun || RunMode == ModeRunOther;
        const bool base = field == QLatin1String("P_Sell");
        const QString column = base ? (newPrices ? QStringLiteral("N_Sell") : QStringLiteral("P_Sell"))
                                    : (newPrices ? QStringLiteral("N_AddPrice") : QStringLiteral("AddPrice"));
        const QString what =
            base ? partNumber() : partNumber() + QStringLiteral(" option ") + text(OptRs, QStringLiteral("SWCode"));
        UnreadablePrice = unreadablePriceText(v, what, column);
    }
    return std::nullopt;
}

void PartWiz::ClearResult()
{
    WorkSlot = SuffixSlot{};
    SuffixSlots.clear(); // positions and surcharges
    Separator.clear();
    ClashPositions.clear();
    UnfilledPositions.clear();
}

void PartWiz::addResultLine(const QString &line)
{
    c.LstResults.append(line);
}

void PartWiz::DetermineOrderCode(bool &ok)
{
    ok = true;
    m_built = false;
    fail(WizardFailure::None, QString());
    if (RunMode == ModeWizOrder)
        c.LstResultsFixedFont = true;

    c.LstResultsVisible = true;
    ClearResult();
    c.LstResults.clear();
    c.LstResultsIndex = -1;
    c.LstResultsTabChars = 40;
    PriceMissing = false;
    UnreadablePrice.clear();
    FinishedPrice = Currency();
    setLabInst(QStringLiteral("Determining Order Code;"));

    const auto failure = [&] {
        c.LstResultsVisible = false;
        ok = false;
        notifyChanged();
    };

    // The typed number of a typed-entry page, in the current row's position.
    const auto addTypedEntry = [&](int32_t number) {
        const QString line = text(OptRs, QStringLiteral("SWHeading")) + QLatin1Char('\t') + Vb::Str(int64_t(number));
        const int p = OptRs.field(QStringLiteral("Switch")).toInt16();
        const int16_t digits = OptRs.field(QStringLiteral("SwitchDigits")).toInt16();
        // The page refuses numbers its positions cannot hold; one that
        // arrives all the same (bad data) leaves its position unfilled
        // rather than writing other characters in its place.
        const auto typedChars = TypedDigits(number, digits);
        if (SuffixSlots.claim(p, digits, typedChars.value_or(QString(std::max<int>(digits, 1), u'x')))) {
            if (!typedChars)
                UnfilledPositions.append(p);
        } else {
            // A position the suffix table cannot hold (bad data): its digits are left out.
            ui().beep();
        }
        const auto addPrice = priceField(QStringLiteral("AddPrice"));
        // The surcharge counts once, whatever number was typed.
        if (addPrice && !addPrice->isZero() && !addToTotal(*addPrice))
            return false;
        addResultLine(line);
        return true;
    };

    addResultLine(text(OptRs, QStringLiteral("Description")));
    const QString item = text(OptRs, QStringLiteral("Item"));
    addResultLine(FormatHeading(QStringLiteral("Part Number:")) + item);

    const int lastStep = std::clamp(StepNo, 0, MaxSteps - 1);
    for (int i = 0; i <= lastStep; ++i) {
        CurStep = Steps[static_cast<size_t>(i)];
        bool done = true;
        const auto addChoice = [&](int32_t swRec, bool listChoice) {
            if (swRec == 0)
                return true;
            if (!FindSWRec(OptRs, swRec)) {
                ui().beep();
                return true;
            }
            // A choice the page no longer shows is not ordered.
            if (!shownOnStep(i))
                return true;
            bool askDetails = listChoice ? text(OptRs, QStringLiteral("Typ")) != QLatin1String("A")
                                         : OptRs.field(QStringLiteral("SWValue")).toInt16() != 0;
            AddOptionDetails(askDetails, done);
            return done;
        };
        if (!addChoice(CurStep.ListSel, true) || !addChoice(CurStep.Grp0Sel, false)
            || !addChoice(CurStep.Grp1Sel, false)) {
            failure();
            return;
        }
        for (int k = 0; k < 8; ++k) {
            const int32_t swRec = CurStep.ChkSel[static_cast<size_t>(k)];
            if (swRec == 0)
                continue;
            if (!FindSWRec(OptRs, swRec)) {
                ui().beep();
                continue;
            }
            if (!shownOnStep(i))
                continue;
            if (k == 6 && text(OptRs, QStringLiteral("Typ")).endsWith(u'T')) {
                if (!addTypedEntry(CurStep.ChkSel[7])) {
                    failure();
                    return;
                }
                break;
            }
            bool askDetails = true;
            AddOptionDetails(askDetails, done);
            if (!done) {
                failure();
                return;
            }
        }
    }

    bool refused = false;
    CheckRefuseIfRowCol(refused);
    if (!refused)
        CheckRefuseRowCol(refused);
    if (refused) {
        failure();
        return;
    }

    int16_t noOfDigits = 0;
    if (!CreateNewSuffixFromWizardResults(noOfDigits)) {
        fail(WizardFailure::DataError, c.LabInst);
        failure();
        return;
    }

    const QString orderCode = noOfDigits != 0 ? item + Separator + SuffixCode : item;
    c.LstResults[1] = FormatHeading(QStringLiteral("Part Number:")) + orderCode;

    const auto basePrice = priceField(QStringLiteral("P_Sell"));
    if (!UnreadablePrice.isEmpty()) {
        // A price that is no amount is a fault of the catalogue, not a
        // price of 0.
        fail(WizardFailure::DataError, UnreadablePrice);
        ui().Msg(UnreadablePrice);
        failure();
        return;
    }
    if (PriceMissing) {
        // No amount at all rather than one that leaves a missing price out.
        PriceText.clear();
        addResultLine(FormatHeading(QStringLiteral("Price:"))
                      + QStringLiteral("none: the catalogue has no price for this order"));
    } else {
        const auto price = SuffixSlots.priceWith(*basePrice);
        if (!price) {
            fail(WizardFailure::DataError,
                 QStringLiteral("The price of this order is too large to be calculated exactly."));
            ui().Msg(FailureReason);
            failure();
            return;
        }
        FinishedPrice = *price;
        PriceText = FinishedPrice.toCurrencyString();
        addResultLine(FormatHeading(QStringLiteral("Price:")) + PriceText);
    }

    setLabInst(QStringLiteral("Complete !!"));
    setNextAction(NextAction::Copy);
    m_built = true;
    c.Helper = QStringLiteral("Press Copy to retrieve the wizard result for use in your word processor or fax order.");

    // A caller that handed in a code gets the rebuilt one back at once.
    if (!TextFields::trimBlanks(OrderCodeIn).isEmpty()) {
        OrderCodeIn = orderCode;
        notifyChanged();
        hide();
        return;
    }

    // Notes come only from a read-back; an ordinary run forgets old ones.
    if (!DecipherMode)
        ReadHardWayInitalise();
    int n = 0;
    for (; n < MaxNotes && !NoteLines[static_cast<size_t>(n)].isEmpty(); ++n) {
        if (n == 0) {
            addResultLine(QStringLiteral("-"));
            addResultLine(QStringLiteral("NOTE:"));
        }
        addResultLine(NoteLines[static_cast<size_t>(n)]);
    }
    // An empty line closes the block, unless every note line is in use.
    if (n > 0 && n < MaxNotes)
        addResultLine(QString());
    notifyChanged();
}

bool PartWiz::CreateNewSuffixFromWizardResults(int16_t &noOfDigits)
{
    int16_t width = 0, digits = 0;
    if (!ReadSuffixWidth(width, digits))
        return false;
    noOfDigits = width;

    SuffixCode.clear();
    for (int p = 1; p <= noOfDigits; ++p) {
        if (!SuffixSlots.contains(p)) {
            // Beyond the positions the suffix table holds: nothing can fill it.
            ui().beep();
            SuffixCode += QLatin1Char('x');
            UnfilledPositions.append(p);
            continue;
        }
        WorkSlot = SuffixSlots.at(p);
        const QList<Value> params{Value::text(partNumber()), Value::integer(p)};
        Recordset rs;
        QString err;
        if (WorkSlot.Clash) {
            if (OpenWizRs(db(), ui(), rs,
                          QStringLiteral("SELECT DISTINCTROW pe.Switch,pe.SwitchDigits,pe.SWValue,"
                                         "pe.SWCode,pe.Grp FROM obpartsextention pe "
                                         "WHERE pe.Item = ? AND pe.Switch = ? AND pe.SWCode ='Double';"),
                          params, true, false, err))
                fillSlot(rs, p);
            else {
                SuffixCode += QLatin1Char('?');
                ClashPositions.append(p);
            }
        } else if (WorkSlot.Used) {
            SuffixCode += WorkSlot.Text;
        } else {
            bool filled = false;
            if (OpenWizRs(db(), ui(), rs,
                          QStringLiteral("SELECT DISTINCTROW pe.SwitchDigits, pe.SWValue, pe.SWCode, pe.Grp "
                                         "FROM obpartsextention pe "
                                         "INNER JOIN obpartsoptions po ON pe.SWCode = po.SWCode "
                                         "WHERE pe.Item = ? AND `Switch` = ? AND po.Typ ='ZZZ';"),
                          params, true, false, err)) {
                for (; !rs.eof(); rs.moveNext()) {
                    if (defaultApplies(rs, p)) {
                        fillSlot(rs, p);
                        filled = true;
                        break;
                    }
                }
            } else {
                ui().beep();
            }
            if (!filled) {
                SuffixCode += QLatin1Char('x');
                UnfilledPositions.append(p);
            }
        }
    }
    OptRs.moveFirst();
    return true;
}

void PartWiz::AddOptionDetails(bool &askDetails, bool &done)
{
    const QString typ = text(OptRs, QStringLiteral("Typ"));
    const QString grp = text(OptRs, QStringLiteral("Grp"));
    const QString swHeading = text(OptRs, QStringLiteral("SWHeading"));
    const QString swDesc = text(OptRs, QStringLiteral("SWDesc"));
    // Short presentation codes (list entries) show their group after the heading.
    const bool withGrp = typ.size() < 3 && QString::compare(grp, QStringLiteral(" ")) > 0;
    const QString heading = withGrp ? swHeading + QLatin1Char(' ') + grp : swHeading;
    QString line = FormatHeading(heading) + swDesc;

    bool quantityMode = false;
    if (typ.size() > 1) {
        if (typ.at(1) == u'M') {
            askDetails = false;
        } else if (typ.at(1) == u'Q') {
            quantityMode = true;
            askDetails = true;
        }
    }

    // The option's characters are written before any question, and stay
    // written when the user cancels.
    const int p = OptRs.field(QStringLiteral("Switch")).toInt16();
    const int16_t digits = OptRs.field(QStringLiteral("SwitchDigits")).toInt16();
    if (!SuffixSlots.claim(p, digits, OptionDigits(OptRs.field(QStringLiteral("SWValue")).toInt16(), digits))) {
        // A position the suffix table cannot hold (bad data): its digits are left out.
        ui().beep();
    }

    const auto knownAddPrice = priceField(QStringLiteral("AddPrice"));
    const Currency addPrice = knownAddPrice.value_or(Currency());
    const auto addLine = [&] {
        if (!addPrice.isZero() && !addToTotal(addPrice))
            return false;
        addResultLine(line);
        return true;
    };

    if (!askDetails) {
        done = addLine();
        return;
    }

    // The questions stop at the first heading that is missing.
    int n = 0;
    static const char *const headNames[] = {"Hed1", "Hed2", "Hed3"};
    static const char *const calNames[] = {"Cal1", "Cal2", "Cal3"};
    while (n < 3) {
        const Value &head = OptRs.field(QLatin1String(headNames[n]));
        if (head.isNull() || WizFieldText(head).isEmpty())
            break;
        ++n;
    }
    // A code handed in by a caller is read back without asking anything.
    if (!TextFields::trimBlanks(OrderCodeIn).isEmpty())
        n = 0;
    if (n == 0) {
        done = addLine();
        return;
    }

    QStringList answers, captions;
    QList<int> lengths;
    for (int i = 0; i < n; ++i) {
        captions.append(text(OptRs, QLatin1String(headNames[i])));
        answers.append(text(OptRs, QLatin1String(calNames[i])));
        lengths.append(30);
    }
    QString message = QStringLiteral("Additional information required;") + kCrLf + QStringLiteral("     ") + swHeading;
    if (withGrp)
        message += QLatin1Char(' ') + grp;
    message += QLatin1Char(' ') + swDesc + kCrLf + kCrLf + text(OptRs, QStringLiteral("Helper"));

    // A quantity is asked again until it is a whole number of at least 1.
    std::optional<int64_t> quantity;
    for (;;) {
        if (!ui().FldEdit(message, answers, captions, lengths, QStringLiteral("Addition Information Required"),
                          QString())) {
            fail(WizardFailure::DetailsCancelled,
                 QStringLiteral("Additional information cancelled: ") + heading + QLatin1Char(' ') + swDesc);
            done = false;
            return;
        }
        if (!quantityMode)
            break;
        quantity = wholeQuantity(answers.at(0));
        if (quantity)
            break;
        ui().Msg(QStringLiteral("The quantity of ") + swDesc + QStringLiteral(" must be a whole number of at least 1 (")
                 + TextFields::trimBlanks(answers.at(0)) + QStringLiteral(" is not)."));
    }

    const auto addDetailLines = [&](int from) {
        for (int i = from; i < n; ++i)
            addResultLine(FormatHeading(QStringLiteral("  ") + captions.at(i)) + answers.at(i));
    };

    if (!quantityMode) {
        if (!addLine()) {
            done = false;
            return;
        }
        addDetailLines(0);
        done = true;
        return;
    }

    // Quantity: the first answer is the count that multiplies the surcharge.
    if (!addPrice.isZero()) {
        const auto count = Currency::fromWhole(*quantity);
        const auto amount = count ? count->checkedMul(addPrice) : std::nullopt;
        if (!amount) {
            fail(WizardFailure::DataError, QStringLiteral("The quantity ") + answers.at(0) + QStringLiteral(" of ")
                                               + swDesc + QStringLiteral(" is too large to be priced exactly."));
            ui().Msg(FailureReason);
            done = false;
            return;
        }
        if (!addToTotal(*amount)) {
            done = false;
            return;
        }
        line += QStringLiteral(" (") + count->toNumberText() + QStringLiteral(" x ") + addPrice.toCurrencyString()
                + QStringLiteral(" = ") + amount->toCurrencyString() + QLatin1Char(')');
        addResultLine(line);
    } else if (!addLine()) {
        done = false;
        return;
    }
    addDetailLines(1);
    done = true;
}
