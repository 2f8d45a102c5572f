// The step engine: turns the ordered option rows into the wizard's pages.
#include "wizard/PartWiz.h"

#include "catalogue/JetSql.h"
#include "common/Interaction.h"
#include "common/VbConvert.h"
#include "wizard/PageLayout.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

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

int PartWiz::stepsNeeded() const
{
    // Step boundaries depend on the rows alone, so they can be counted before
    // the first page is shown. The step at which the rows run out, or which
    // begins with a directive row, takes a record of its own.
    const PartModel &model = part();
    const int count = static_cast<int>(model.rows.size());
    int needed = 0;
    for (int first = 0;;) {
        ++needed;
        if (first >= count || model.rows[static_cast<size_t>(first)].kind == RowKind::Directive)
            break;
        first = model.stepEnd(first);
        if (first >= count)
            break;
    }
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
    // After the first step a chosen major group shows its own menu's rows
    // and those of menu 0 only.
    const int16_t menu = StepNo == 0 ? int16_t{0} : PreMenu;
    const PageLayout &page = part().pageAt(OptRs.position(), menu);
    placeListEntries(page, selIndex);
    for (const PagePlacement &placed : page.placed()) {
        OptRs.setPosition(placed.row);
        const OptionRow &row = OptRs.row();
        const OptionRowTexts &texts = part().textsOf(placed.row, priceColumns());
        const Currency addPrice = row.surcharge(priceColumns()).toCurrency();
        switch (placed.place) {
        case PagePlace::Button0:
        case PagePlace::Button1:
            placeOptionButton(row, texts, addPrice, placed.place == PagePlace::Button0 ? 0 : 1, placed.slot);
            break;
        case PagePlace::CheckBox: placeCheckBox(row, texts, addPrice, placed.slot); break;
        case PagePlace::Typed: placeTypedNumber(row, texts, addPrice); break;
        }
    }
    if (page.end() >= OptRs.recordCount()) {
        OptRs.setPosition(page.end());
        Completion();
        return false;
    }
    OptRs.setPosition(page.end() - 1);
    return true;
}

// The page's list; `selIndex` follows the step's choice (in a read-back,
// the entry the code or the major group preselected holds).
void PartWiz::placeListEntries(const PageLayout &page, int &selIndex)
{
    if (page.listRows().empty())
        return;
    c.LstOpt = part().listEntriesOf(page, priceColumns());
    c.LstOptRec = page.listRecs();
    if (DecipherMode) {
        if (StepNo == 0 && PreSWRec > 0) {
            if (page.listIndexOf(PreSWRec) >= 0)
                CurStep.ListSel = PreSWRec;
        } else if (const int entry = page.lastListEntryIn(EnteredCode, Separator.size() + partNumber().size());
                   entry >= 0) {
            CurStep.ListSel = page.listRecs()[entry];
        }
    }
    if (const int entry = page.listIndexOf(CurStep.ListSel); entry >= 0)
        selIndex = entry;
}

// An option button in its place on the page (its frame then shows the
// button's heading), chosen when the step (or the code read back) chose it.
void PartWiz::placeOptionButton(const OptionRow &row, const OptionRowTexts &texts, const Currency &addPrice, int group,
                                int slot)
{
    (group == 0 ? c.FrmGn0Caption : c.FrmGn1Caption) = row.heading;
    (group == 0 ? c.FrmGn0Visible : c.FrmGn1Visible) = true;
    const int32_t swRec = row.swRec;
    const auto i = static_cast<size_t>(slot);
    OptionControl &button = (group == 0 ? c.GO0 : c.GO1)[i];
    int32_t &sel = group == 0 ? CurStep.Grp0Sel : CurStep.Grp1Sel;
    button.caption = texts.buttonCaption;
    button.swRec = swRec;
    if (!addPrice.isZero())
        (group == 0 ? c.GO0P : c.GO1P)[i] = texts.surcharge;
    if (DecipherMode && OptionInEnteredCode())
        sel = swRec;
    if (sel == swRec)
        chooseOption(group, slot);
    button.visible = true;
}

// A check box in its place, ticked when the step (or the code read back,
// alone or through a "Double" row) ticked it.
void PartWiz::placeCheckBox(const OptionRow &row, const OptionRowTexts &texts, const Currency &addPrice, int slot)
{
    const int32_t swRec = row.swRec;
    const auto i = static_cast<size_t>(slot);
    c.Chk[i].caption = texts.buttonCaption;
    c.Chk[i].swRec = swRec;
    if (!addPrice.isZero())
        c.ChkP[i] = texts.surcharge;
    if (DecipherMode && (OptionInEnteredCode() || CombinedInEnteredCode()))
        CurStep.ChkSel[i] = swRec;
    if (CurStep.ChkSel[i] == swRec)
        c.Chk[i].value = true;
    c.Chk[i].visible = true;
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
