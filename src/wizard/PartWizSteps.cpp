// The step engine: turns the ordered option rows into the wizard's pages.
#include "wizard/PartWiz.h"

#include "catalogue/JetSql.h"
#include "common/Interaction.h"
#include "common/VbConvert.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

bool sameStep(const OptionCursor &rs, const QString &stepTyp, const QString &stepGrp)
{
    return PartWiz::inSameStep(stepTyp, stepGrp, rs.row().typ, rs.row().grp);
}

bool isDirective(const OptionCursor &rs)
{
    return rs.row().kind == RowKind::Directive;
}

// What the typed-number page tells the user before anything is typed.
QString typedRangeText(int32_t min, int32_t max, const Currency &surcharge)
{
    QString text = QStringLiteral("Allowed: ") + QString::number(min) + QStringLiteral(" to ") + QString::number(max);
    if (!surcharge.isZero())
        text += QStringLiteral(" (adds ") + surcharge.toCurrencyString() + QStringLiteral(")");
    return text;
}

QString typedEntryMessage()
{
    return QStringLiteral("Wizard types '??T' are for type ") + QStringLiteral("in boxes that add the typed digits ")
           + QStringLiteral("to the part extention. They must be ") + QStringLiteral("entered as follows;") + kCrLf
           + QStringLiteral(" Value: Minimum number allowed") + kCrLf
           + QStringLiteral(" Description: Maximum number allowed") + kCrLf
           + QStringLiteral("The entry must be numeric.");
}

QString preselectMessage()
{
    return QStringLiteral("Please pre-select a major functional group before the wizard run.") + kCrLf + kCrLf
           + QStringLiteral("Only options compatible with the selected group will be displayed.") + kCrLf + kCrLf
           + QStringLiteral("If using \"Decipher Order Code\" the correct selection must be made.") + kCrLf + kCrLf
           + QStringLiteral("You may try it again using a different selection.");
}

} // namespace

// Grouping rule: a row belongs to the step when its group text equals the
// step's and its presentation code starts with the same character.
bool PartWiz::inSameStep(const QString &stepTyp, const QString &stepGrp, const QString &rowTyp, const QString &rowGrp)
{
    return rowsShareStep(stepTyp, stepGrp, rowTyp, rowGrp);
}

QString PartWiz::FixWidth(const QString &text, QChar fill, int width)
{
    if (width <= 0)
        return QString();
    QString fixed = text.left(width);
    fixed.resize(width, fill);
    return fixed;
}

int PartWiz::stepsNeeded()
{
    // Step boundaries depend on the rows alone, so they can be counted before
    // the first page is shown. The step at which the rows run out, or which
    // begins with a directive row, takes a record of its own.
    const int saved = OptRs.position();
    int needed = 0;
    OptRs.moveFirst();
    for (;;) {
        if (OptRs.eof() || isDirective(OptRs)) {
            ++needed;
            break;
        }
        const QString &typ = OptRs.row().typ;
        const QString &grp = OptRs.row().grp;
        do
            OptRs.moveNext();
        while (!OptRs.eof() && sameStep(OptRs, typ, grp));
        ++needed;
        if (OptRs.eof())
            break;
    }
    OptRs.setPosition(saved);
    return needed;
}

void PartWiz::refuseStep()
{
    // The step table's last record is the completion's: a part may have
    // one step fewer than the table holds.
    refusePart(QStringLiteral("Error in Wizard Data: more than ") + QString::number(MaxSteps - 1)
               + QStringLiteral(" steps for ") + partNumber() + QStringLiteral("."));
}

void PartWiz::StepThroughTheData()
{
    setLabInst(QStringLiteral("Step;") + Vb::Str(int64_t{StepNo} + 1));
    c.LstOpt.clear();
    c.LstOptRec.clear();
    c.LstOptIndex = -1;
    c.LstOptTabChars = 14;
    int selIndex = 0;

    if (StepNo < 0 || StepNo >= MaxSteps) {
        refuseStep();
        return;
    }
    if (OptRs.recordCount() == 0) {
        setLabInst(QStringLiteral("No Wizard details for ") + partNumber());
        return;
    }
    CurStep = Steps[static_cast<size_t>(StepNo)];
    findStepStart();
    if (OptRs.eof() || OptRs.bof() || isDirective(OptRs)) {
        Completion();
        return;
    }
    {
        const QString &heading = OptRs.row().heading;
        const QString &grp = OptRs.row().grp;
        c.LabListCap = grp > QStringLiteral(" ") ? heading + QStringLiteral(" ") + grp : heading;
    }
    if (!placeStepRows(selIndex))
        return;
    CurStep.LastRec = OptRs.row().swRec;
    showStepPage(selIndex);
}

// Moves OptRs to the step's first row: the one after the previous step's
// last, the first time the step is shown (its kind and group then name the
// step), or the row it began with before.
void PartWiz::findStepStart()
{
    if (CurStep.FirstRec != 0) {
        if (!FindSWRec(OptRs, CurStep.FirstRec))
            m_ui.beep();
        return;
    }
    if (StepNo == 0) {
        OptRs.moveFirst();
        if (PreSWRec == 0)
            PreMenu = 0;
    } else {
        if (!FindSWRec(OptRs, Steps[static_cast<size_t>(StepNo - 1)].LastRec))
            m_ui.beep();
        OptRs.moveNext();
    }
    CurStep.FirstRec = OptRs.row().swRec;
    CurStep.Typ = OptRs.row().typ;
    CurStep.Grp = OptRs.row().grp;
}

// Places each row of the step that the chosen major group shows on the page,
// leaving OptRs on the step's last row. False when the rows run out: the
// completion has then taken over.
bool PartWiz::placeStepRows(int &selIndex)
{
    while (!OptRs.eof()) {
        const OptionRow &row = OptRs.row();
        const int16_t menu = row.menu;
        if (StepNo == 0 || PreMenu == 0 || menu == 0 || menu == PreMenu) {
            const OptionRowTexts &texts = part().textsOf(OptRs.position(), priceColumns());
            const Currency addPrice = row.surcharge(priceColumns()).toCurrency();
            if (row.kind == RowKind::List)
                placeListEntry(row, texts, selIndex);
            else if (row.kind == RowKind::OptionButton)
                placeOptionButton(row, texts, addPrice);
            else if (row.kind == RowKind::CheckBox)
                placeCheckBox(row, texts, addPrice);
            else if (row.kind == RowKind::Typed)
                placeTypedNumber(row, texts, addPrice);
        }

        OptRs.moveNext();
        if (OptRs.eof()) {
            Completion();
            return false;
        }
        if (!sameStep(OptRs, CurStep.Typ, CurStep.Grp)) {
            OptRs.movePrevious();
            break;
        }
    }
    return true;
}

// An entry of the page's list; `selIndex` follows the step's choice (in a
// read-back, the entry the code or the major group preselected holds).
void PartWiz::placeListEntry(const OptionRow &row, const OptionRowTexts &texts, int &selIndex)
{
    const int32_t swRec = row.swRec;
    c.LstOpt.append(texts.listEntry);
    c.LstOptRec.append(swRec);
    if (DecipherMode) {
        if (StepNo == 0 && PreSWRec > 0) {
            if (swRec == PreSWRec)
                CurStep.ListSel = swRec;
        } else if (OptionInEnteredCode()) {
            CurStep.ListSel = swRec;
        }
    }
    if (swRec == CurStep.ListSel)
        selIndex = static_cast<int>(c.LstOpt.size()) - 1;
}

// The frame of option buttons whose caption is the heading (a free frame
// takes it); none when both frames hold other headings.
int PartWiz::optionButtonGroup(const QString &heading)
{
    if (isFreeFrame(c.FrmGn0Caption, 0)) {
        c.FrmGn0Caption = heading;
        c.FrmGn0Visible = true;
    }
    if (c.FrmGn0Caption == heading)
        return 0;
    if (isFreeFrame(c.FrmGn1Caption, 1)) {
        c.FrmGn1Caption = heading;
        c.FrmGn1Visible = true;
    }
    return c.FrmGn1Caption == heading ? 1 : -1;
}

// An option button in the first free place of its heading's frame, chosen
// when the step (or the code read back) chose it.
void PartWiz::placeOptionButton(const OptionRow &row, const OptionRowTexts &texts, const Currency &addPrice)
{
    const int group = optionButtonGroup(row.heading);
    if (group < 0)
        return;
    const int32_t swRec = row.swRec;
    auto &buttons = group == 0 ? c.GO0 : c.GO1;
    auto &prices = group == 0 ? c.GO0P : c.GO1P;
    int32_t &sel = group == 0 ? CurStep.Grp0Sel : CurStep.Grp1Sel;
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (!isFreeButton(buttons[i], group))
            continue;
        buttons[i].caption = texts.buttonCaption;
        buttons[i].swRec = swRec;
        if (!addPrice.isZero())
            prices[i] = texts.surcharge;
        if (DecipherMode && OptionInEnteredCode())
            sel = swRec;
        if (sel == swRec)
            chooseOption(group, static_cast<int>(i));
        buttons[i].visible = true;
        break;
    }
}

// A check box in the first free place, ticked when the step (or the code
// read back, alone or through a "Double" row) ticked it.
void PartWiz::placeCheckBox(const OptionRow &row, const OptionRowTexts &texts, const Currency &addPrice)
{
    const int32_t swRec = row.swRec;
    for (size_t i = 0; i < 8; ++i) {
        if (!isFreeCheckBox(c.Chk[i]))
            continue;
        c.Chk[i].caption = texts.buttonCaption;
        c.Chk[i].swRec = swRec;
        if (!addPrice.isZero())
            c.ChkP[i] = texts.surcharge;
        if (DecipherMode && (OptionInEnteredCode() || CombinedInEnteredCode()))
            CurStep.ChkSel[i] = swRec;
        if (CurStep.ChkSel[i] == swRec)
            c.Chk[i].value = true;
        c.Chk[i].visible = true;
        break;
    }
    c.CHK_FrameVisible = true;
    c.ChkFramPrVisible = true;
}

// The typed-number box: its limits from the row, the number typed before
// (or the minimum), and in a read-back the number the code holds.
void PartWiz::placeTypedNumber(const OptionRow &row, const OptionRowTexts &texts, const Currency &addPrice)
{
    c.FrmTypeInCaption = row.heading;
    // Element 6 of the check boxes carries the row for recording.
    c.Chk[6].caption = texts.buttonCaption;
    c.Chk[6].swRec = row.swRec;
    c.Chk[6].visible = false;
    c.Chk[6].value = false;
    c.TypeInMaxLength = 6;
    TypeMin = row.value;
    const auto maximum = Vb::NumericValue(row.desc);
    if (!maximum)
        m_ui.Msg(typedEntryMessage());
    TypeMax = TypedMaximum(row);
    TypeDigits = row.digits;
    if (m_watched)
        c.TypeInRange = typedRangeText(TypeMin, std::min<int32_t>(TypeMax, TypedWritableMax(TypeDigits)), addPrice);
    const int32_t typed = CurStep.ChkSel[7];
    setTypeInText(typed != 0 ? Vb::Str(int64_t{typed}) : Vb::Str(int64_t{TypeMin}));
    c.FrmTypeInVisible = true;
    c.TypeInTabStop = true;
    if (DecipherMode)
        showTypedNumberOfCode(row);
}

// In a read-back, the typed-number box shows the number the entered code
// holds at the row's positions.
void PartWiz::showTypedNumberOfCode(const OptionRow &row)
{
    const qsizetype p = Separator.size() + partNumber().size();
    const int sw = row.position;
    const int sd = TypeDigits;
    if (sw > 0 && sd >= 0 && EnteredCode.size() >= p + sw + sd - 1) {
        // A letter stands for 10 to 35: the box shows the number.
        const QString chars = EnteredCode.mid(p + sw - 1, sd);
        const auto number = ReadTypedDigits(chars, TypeDigits);
        const bool letter = chars.size() == 1 && chars.at(0).isLetter();
        setTypeInText(number && letter ? Vb::Str(int64_t{*number}) : chars);
    }
}

// The page once its rows are placed: the list's choice, the marks and
// price so far, the step recorded, the frames sized, and the major-group
// hint on a first step of kind "A".
void PartWiz::showStepPage(int selIndex)
{
    if (!c.LstOpt.isEmpty()) {
        c.LabListCapVisible = true;
        c.LstOptVisible = true;
        c.LstOptIndex = selIndex;
    }
    updatePageMarks();
    if (!c.LstOpt.isEmpty())
        LstOpt_Click();

    Steps[static_cast<size_t>(StepNo)] = CurStep;

    SizeFrames();

    if (CurStep.Typ == QLatin1String("A") && StepNo == 0) {
        c.LabMenu = preselectMessage();
        c.LabMenuVisible = true;
    } else {
        c.LabMenu.clear();
        c.LabMenuVisible = false;
    }

    if (!c.CmdBackNextEnabled[0] && c.CmdBackNextEnabled[1])
        c.focus = WizFocus::Next;
    notifyChanged();
}

void PartWiz::Completion()
{
    CurStep.IsLast = true;
    OptRs.movePrevious();
    // A product whose very first row is a directive has no row before it:
    // the assembly then reads the part's fields from the first row.
    if (OptRs.bof())
        OptRs.moveFirst();
    CurStep.LastRec = OptRs.row().swRec;
    Steps[static_cast<size_t>(StepNo)] = CurStep;

    const bool ok = DetermineOrderCode();
    notifyChanged();
    if (ok)
        return;
    if (StepNo == 0) {
        // The wizard ends without a result: the entry points must not report
        // it as finished.
        c.CmdCancelCaption = QStringLiteral("Canceled");
        m_cancelled = true;
        hide();
        return;
    }
    --StepNo;
    setNextAction(NextAction::Finish);
    ClearPages();
    StepThroughTheData();
}
