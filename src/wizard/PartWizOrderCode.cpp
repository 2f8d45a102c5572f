// Order code and price assembly, and the result details of each chosen option.
#include "wizard/PartWiz.h"

#include "catalogue/Schema.h"
#include "common/Interaction.h"
#include "common/TextFields.h"
#include "common/VbConvert.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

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
    fail(WizardFailure::PriceTooLarge,
         QStringLiteral("The price of this order is too large to be calculated exactly."));
    ui().Msg(FailureReason);
    return false;
}

void PartWiz::fillSlot(const ExtensionRow &row, int p)
{
    SuffixSlots.fill(p, row.digits, row.characters);
    WorkSlot = SuffixSlots.at(p);
    SuffixCode += row.characters;
}

// A "Fill_if_Row_Col" / "Fill_NotRow_Col" default applies when the position
// it names holds a whole number equal (or not equal) to its column; any
// other text there (empty, a letter digit) makes the row not apply.
bool PartWiz::defaultApplies(const ExtensionRow &row, int p)
{
    if (row.code == Schema::Empty)
        return true;
    const bool ifEqual = row.code == Schema::FillIfRowCol;
    if (!ifEqual && row.code != Schema::FillNotRowCol)
        return false;
    int16_t rowPos = 0, col = 0;
    if (row.pair) {
        std::tie(rowPos, col) = *row.pair;
    } else {
        // SplitPair says what is wrong with the row's parameters.
        QString grp = row.grp;
        SplitPair(grp, rowPos, col, static_cast<int16_t>(p));
        return false;
    }
    const auto value = SuffixSlots.wholeNumberAt(rowPos);
    if (!value)
        return false;
    return ifEqual ? *value == col : *value != col;
}

std::optional<Currency> PartWiz::priceField(bool base)
{
    const Value &v = base ? part().price(priceColumns()) : OptRs.row().surcharge(priceColumns());
    if (auto amount = v.money())
        return amount;
    if (v.isNull()) {
        PriceMissing = true;
    } else if (UnreadablePrice.isEmpty()) {
        // The column as the catalogue names it.
        const bool newPrices = priceColumns() == PriceColumns::New;
        const QString column = base ? (newPrices ? QStringLiteral("N_Sell") : QStringLiteral("P_Sell"))
                                    : (newPrices ? QStringLiteral("N_AddPrice") : QStringLiteral("AddPrice"));
        const QString what = base ? partNumber() : partNumber() + QStringLiteral(" option ") + OptRs.row().code;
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

bool PartWiz::DetermineOrderCode()
{
    m_built = false;
    BuiltOrderCode.clear();
    m_refusal.reset();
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
        notifyChanged();
        return false;
    };

    // The typed number of a typed-entry page, in the current row's position.
    const auto addTypedEntry = [&](int32_t number) {
        const QString line = OptRs.row().heading + QLatin1Char('\t') + Vb::Str(int64_t(number));
        const int p = OptRs.row().position;
        const int16_t digits = OptRs.row().digits;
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
        const auto addPrice = priceField(false);
        // The surcharge counts once, whatever number was typed.
        if (addPrice && !addPrice->isZero() && !addToTotal(*addPrice))
            return false;
        addResultLine(line);
        return true;
    };

    addResultLine(part().description);
    const QString item = part().item;
    addResultLine(FormatHeading(QStringLiteral("Part Number:")) + item);

    const int lastStep = std::clamp(StepNo, 0, MaxSteps - 1);
    for (int i = 0; i <= lastStep; ++i) {
        CurStep = Steps[static_cast<size_t>(i)];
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
            return AddOptionDetails(listChoice ? OptRs.row().typ != Schema::MajorGroupTyp : OptRs.row().value != 0);
        };
        if (!addChoice(CurStep.ListSel, true) || !addChoice(CurStep.Grp0Sel, false)
            || !addChoice(CurStep.Grp1Sel, false)) {
            return failure();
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
            if (k == 6 && OptRs.row().kind == RowKind::Typed) {
                if (!addTypedEntry(CurStep.ChkSel[7])) {
                    return failure();
                }
                break;
            }
            if (!AddOptionDetails(true))
                return failure();
        }
    }

    if (CheckRefuseIfRowCol() || CheckRefuseRowCol())
        return failure();

    const auto noOfDigits = CreateNewSuffixFromWizardResults();
    if (!noOfDigits) {
        fail(WizardFailure::DataError, c.LabInst);
        return failure();
    }

    const QString orderCode = *noOfDigits != 0 ? item + Separator + SuffixCode : item;
    c.LstResults[1] = FormatHeading(QStringLiteral("Part Number:")) + orderCode;

    const auto basePrice = priceField(true);
    if (!UnreadablePrice.isEmpty()) {
        // A price that is no amount is a fault of the catalogue, not a
        // price of 0.
        fail(WizardFailure::DataError, UnreadablePrice);
        ui().Msg(UnreadablePrice);
        return failure();
    }
    if (PriceMissing) {
        // No amount at all rather than one that leaves a missing price out.
        PriceText.clear();
        addResultLine(FormatHeading(QStringLiteral("Price:"))
                      + QStringLiteral("none: the catalogue has no price for this order"));
    } else {
        const auto price = SuffixSlots.priceWith(*basePrice);
        if (!price) {
            fail(WizardFailure::PriceTooLarge,
                 QStringLiteral("The price of this order is too large to be calculated exactly."));
            ui().Msg(FailureReason);
            return failure();
        }
        FinishedPrice = *price;
        PriceText = FinishedPrice.toCurrencyString();
        addResultLine(FormatHeading(QStringLiteral("Price:")) + PriceText);
    }

    BuiltOrderCode = orderCode;
    setLabInst(QStringLiteral("Complete !!"));
    setNextAction(NextAction::Copy);
    m_built = true;
    c.Helper = QStringLiteral("Press Copy to retrieve the wizard result for use in your word processor or fax order.");

    // A caller that handed in a code gets the rebuilt one back at once.
    if (!TextFields::trimBlanks(OrderCodeIn).isEmpty()) {
        OrderCodeIn = orderCode;
        notifyChanged();
        hide();
        return true;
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
    return true;
}

std::optional<int16_t> PartWiz::CreateNewSuffixFromWizardResults()
{
    const auto suffixWidth = ReadSuffixWidth();
    if (!suffixWidth)
        return std::nullopt;
    const int16_t noOfDigits = suffixWidth->width;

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
        if (WorkSlot.Clash) {
            const auto doubles = part().doublesAt(p);
            if (!doubles.empty()) {
                fillSlot(*doubles.front(), p);
            } else {
                SuffixCode += QLatin1Char('?');
                ClashPositions.append(p);
            }
        } else if (WorkSlot.Used) {
            SuffixCode += WorkSlot.Text;
        } else {
            bool filled = false;
            const auto defaults = part().defaultsAt(p);
            if (defaults.empty())
                ui().beep();
            for (const ExtensionRow *row : defaults) {
                if (defaultApplies(*row, p)) {
                    fillSlot(*row, p);
                    filled = true;
                    break;
                }
            }
            if (!filled) {
                SuffixCode += QLatin1Char('x');
                UnfilledPositions.append(p);
            }
        }
    }
    OptRs.moveFirst();
    return noOfDigits;
}

bool PartWiz::AddOptionDetails(bool askDetails)
{
    const OptionRow &row = OptRs.row();
    const QString &typ = row.typ;
    const QString &grp = row.grp;
    const QString &swHeading = row.heading;
    const QString &swDesc = row.desc;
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
    if (!SuffixSlots.claim(row.position, row.digits, row.characters)) {
        // A position the suffix table cannot hold (bad data): its digits are left out.
        ui().beep();
    }

    const auto knownAddPrice = priceField(false);
    const Currency addPrice = knownAddPrice.value_or(Currency());
    const auto addLine = [&] {
        if (!addPrice.isZero() && !addToTotal(addPrice))
            return false;
        addResultLine(line);
        return true;
    };

    if (!askDetails) {
        return addLine();
    }

    // The questions stop at the first heading that is missing.
    int n = 0;
    while (n < 3 && !row.heads[size_t(n)].isEmpty())
        ++n;
    // A code handed in by a caller is read back without asking anything.
    if (!TextFields::trimBlanks(OrderCodeIn).isEmpty())
        n = 0;
    if (n == 0) {
        return addLine();
    }

    QStringList answers, captions;
    QList<int> lengths;
    for (int i = 0; i < n; ++i) {
        captions.append(row.heads[size_t(i)]);
        answers.append(row.cals[size_t(i)]);
        lengths.append(30);
    }
    QString message = QStringLiteral("Additional information required;") + kCrLf + QStringLiteral("     ") + swHeading;
    if (withGrp)
        message += QLatin1Char(' ') + grp;
    message += QLatin1Char(' ') + swDesc + kCrLf + kCrLf + row.helper;

    // A quantity is asked again until it is a whole number of at least 1.
    std::optional<int64_t> quantity;
    for (;;) {
        if (!ui().FldEdit(message, answers, captions, lengths, QStringLiteral("Addition Information Required"),
                          QString())) {
            fail(WizardFailure::DetailsCancelled,
                 QStringLiteral("Additional information cancelled: ") + heading + QLatin1Char(' ') + swDesc);
            return false;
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
        if (!addLine())
            return false;
        addDetailLines(0);
        return true;
    }

    // Quantity: the first answer is the count that multiplies the surcharge.
    if (!addPrice.isZero()) {
        const auto count = Currency::fromWhole(*quantity);
        const auto amount = count ? count->checkedMul(addPrice) : std::nullopt;
        if (!amount) {
            fail(WizardFailure::DataError, QStringLiteral("The quantity ") + answers.at(0) + QStringLiteral(" of ")
                                               + swDesc + QStringLiteral(" is too large to be priced exactly."));
            ui().Msg(FailureReason);
            return false;
        }
        if (!addToTotal(*amount))
            return false;
        line += QStringLiteral(" (") + count->toNumberText() + QStringLiteral(" x ") + addPrice.toCurrencyString()
                + QStringLiteral(" = ") + amount->toCurrencyString() + QLatin1Char(')');
        addResultLine(line);
    } else if (!addLine()) {
        return false;
    }
    addDetailLines(1);
    return true;
}
