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
    beginOrderCode();

    addResultLine(part().description);
    const QString item = part().item;
    addResultLine(FormatHeading(QStringLiteral("Part Number:")) + item);

    const bool stopped = walkChoices(
        [&](int step, int slot) {
            // A choice the page no longer shows is not ordered.
            if (!shownOnStep(step))
                return ChoiceWalk::Next;
            if (onTypedEntry(slot))
                return addTypedEntry(CurStep.ChkSel[7]) ? ChoiceWalk::EndStep : ChoiceWalk::Stop;
            // Details are asked for a list entry other than a major group,
            // an option button of a value, and every check box.
            const OptionRow &row = OptRs.row();
            const bool askDetails = slot == 0 ? row.typ != Schema::MajorGroupTyp : slot < 3 ? row.value != 0 : true;
            return AddOptionDetails(askDetails) ? ChoiceWalk::Next : ChoiceWalk::Stop;
        },
        [&](int step) { CurStep = Steps[static_cast<size_t>(step)]; });
    if (stopped)
        return orderCodeFailed();

    if (CheckRefuseIfRowCol() || CheckRefuseRowCol())
        return orderCodeFailed();

    const auto noOfDigits = CreateNewSuffixFromWizardResults();
    if (!noOfDigits) {
        fail(WizardFailure::DataError, c.LabInst);
        return orderCodeFailed();
    }

    const QString orderCode = *noOfDigits != 0 ? item + Separator + SuffixCode : item;
    c.LstResults[1] = FormatHeading(QStringLiteral("Part Number:")) + orderCode;

    if (!addOrderPrice())
        return orderCodeFailed();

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

    addNoteLines();
    notifyChanged();
    return true;
}

// Forgets the last result and readies the result list for a new one.
void PartWiz::beginOrderCode()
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
}

// An assembly that stops hides the result list; always false.
bool PartWiz::orderCodeFailed()
{
    c.LstResultsVisible = false;
    notifyChanged();
    return false;
}

// The typed number of a typed-entry page, in the current row's position.
bool PartWiz::addTypedEntry(int32_t number)
{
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
}

// The price line: the part's price with the surcharges, none when the
// catalogue has no price for the order. False (the reason said) when a
// price is no amount or the total cannot be held exactly.
bool PartWiz::addOrderPrice()
{
    const auto basePrice = priceField(true);
    if (!UnreadablePrice.isEmpty()) {
        // A price that is no amount is a fault of the catalogue, not a
        // price of 0.
        fail(WizardFailure::DataError, UnreadablePrice);
        ui().Msg(UnreadablePrice);
        return false;
    }
    if (PriceMissing) {
        // No amount at all rather than one that leaves a missing price out.
        PriceText.clear();
        addResultLine(FormatHeading(QStringLiteral("Price:"))
                      + QStringLiteral("none: the catalogue has no price for this order"));
        return true;
    }
    const auto price = SuffixSlots.priceWith(*basePrice);
    if (!price) {
        fail(WizardFailure::PriceTooLarge,
             QStringLiteral("The price of this order is too large to be calculated exactly."));
        ui().Msg(FailureReason);
        return false;
    }
    FinishedPrice = *price;
    PriceText = FinishedPrice.toCurrencyString();
    addResultLine(FormatHeading(QStringLiteral("Price:")) + PriceText);
    return true;
}

// The notes under the result. Notes come only from a read-back; an ordinary
// run forgets old ones.
void PartWiz::addNoteLines()
{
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
    // Short presentation codes (list entries) show their group after the heading.
    const bool withGrp = typ.size() < 3 && QString::compare(grp, QStringLiteral(" ")) > 0;
    const QString heading = withGrp ? row.heading + QLatin1Char(' ') + grp : row.heading;
    const QString line = FormatHeading(heading) + row.desc;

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
    if (!askDetails)
        return addOptionLine(line, addPrice);

    // The questions stop at the first heading that is missing.
    int n = 0;
    while (n < 3 && !row.heads[size_t(n)].isEmpty())
        ++n;
    // A code handed in by a caller is read back without asking anything.
    if (!TextFields::trimBlanks(OrderCodeIn).isEmpty())
        n = 0;
    if (n == 0)
        return addOptionLine(line, addPrice);

    QStringList captions, answers;
    std::optional<int64_t> quantity;
    if (!askOptionDetails(row, heading, n, quantityMode, captions, answers, quantity))
        return false;
    if (!quantityMode) {
        if (!addOptionLine(line, addPrice))
            return false;
        addDetailLines(captions, answers, 0);
        return true;
    }
    // Quantity: the first answer is the count that multiplies the surcharge.
    if (!addQuantityLine(line, addPrice, answers.at(0), *quantity))
        return false;
    addDetailLines(captions, answers, 1);
    return true;
}

// The option's surcharge into the total and its line into the result; false
// when the total cannot be held exactly.
bool PartWiz::addOptionLine(const QString &line, const Currency &addPrice)
{
    if (!addPrice.isZero() && !addToTotal(addPrice))
        return false;
    addResultLine(line);
    return true;
}

// Asks the row's first `n` questions, its texts as the first answers; a
// quantity is asked again until it is a whole number of at least 1. False
// (the run failed) when the user cancels.
bool PartWiz::askOptionDetails(const OptionRow &row, const QString &heading, int n, bool quantityMode,
                               QStringList &captions, QStringList &answers, std::optional<int64_t> &quantity)
{
    QList<int> lengths;
    for (int i = 0; i < n; ++i) {
        captions.append(row.heads[size_t(i)]);
        answers.append(row.cals[size_t(i)]);
        lengths.append(30);
    }
    const QString message = QStringLiteral("Additional information required;") + kCrLf + QStringLiteral("     ")
                            + heading + QLatin1Char(' ') + row.desc + kCrLf + kCrLf + row.helper;
    for (;;) {
        if (!ui().FldEdit(message, answers, captions, lengths, QStringLiteral("Addition Information Required"),
                          QString())) {
            fail(WizardFailure::DetailsCancelled,
                 QStringLiteral("Additional information cancelled: ") + heading + QLatin1Char(' ') + row.desc);
            return false;
        }
        if (!quantityMode)
            return true;
        quantity = wholeQuantity(answers.at(0));
        if (quantity)
            return true;
        ui().Msg(QStringLiteral("The quantity of ") + row.desc
                 + QStringLiteral(" must be a whole number of at least 1 (") + TextFields::trimBlanks(answers.at(0))
                 + QStringLiteral(" is not)."));
    }
}

// The answers from the `from`th on, each under its question.
void PartWiz::addDetailLines(const QStringList &captions, const QStringList &answers, int from)
{
    for (int i = from; i < captions.size(); ++i)
        addResultLine(FormatHeading(QStringLiteral("  ") + captions.at(i)) + answers.at(i));
}

// An option ordered `quantity` times: its surcharge multiplied, the sum
// shown on its line. False when the product or the total cannot be held
// exactly.
bool PartWiz::addQuantityLine(const QString &line, const Currency &addPrice, const QString &answer, int64_t quantity)
{
    if (addPrice.isZero())
        return addOptionLine(line, addPrice);
    const auto count = Currency::fromWhole(quantity);
    const auto amount = count ? count->checkedMul(addPrice) : std::nullopt;
    if (!amount) {
        fail(WizardFailure::DataError, QStringLiteral("The quantity ") + answer + QStringLiteral(" of ")
                                           + OptRs.row().desc + QStringLiteral(" is too large to be priced exactly."));
        ui().Msg(FailureReason);
        return false;
    }
    if (!addToTotal(*amount))
        return false;
    addResultLine(line + QStringLiteral(" (") + count->toNumberText() + QStringLiteral(" x ")
                  + addPrice.toCurrencyString() + QStringLiteral(" = ") + amount->toCurrencyString()
                  + QLatin1Char(')'));
    return true;
}
