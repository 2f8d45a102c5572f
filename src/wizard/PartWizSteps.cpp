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
    fail(WizardFailure::DataError, QStringLiteral("Error in Wizard Data: more than ") + QString::number(MaxSteps - 1)
                                       + QStringLiteral(" steps for ") + partNumber() + QStringLiteral("."));
    setLabInst(FailureReason);
    c.CmdBackNextEnabled[1] = false;
    c.CmdEnterCodeEnabled = false;
    // Stops a read-back that presses Next by itself.
    CancelFlag = true;
    notifyChanged();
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

    if (CurStep.FirstRec == 0) {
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
    } else if (!FindSWRec(OptRs, CurStep.FirstRec)) {
        m_ui.beep();
    }

    if (OptRs.eof() || OptRs.bof() || isDirective(OptRs)) {
        Completion();
        return;
    }

    {
        const QString &heading = OptRs.row().heading;
        const QString &grp = OptRs.row().grp;
        c.LabListCap = grp > QStringLiteral(" ") ? heading + QStringLiteral(" ") + grp : heading;
    }

    while (!OptRs.eof()) {
        const OptionRow &row = OptRs.row();
        const int16_t menu = row.menu;
        if (StepNo == 0 || PreMenu == 0 || menu == 0 || menu == PreMenu) {
            const int32_t swRec = row.swRec;
            const QString &desc = row.desc;
            const QString &heading = row.heading;
            const OptionRowTexts &texts = part().textsOf(OptRs.position(), priceColumns());
            const Currency addPrice = row.surcharge(priceColumns()).toCurrency();

            if (row.kind == RowKind::List) {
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
            } else if (row.kind == RowKind::OptionButton) {
                if (isFreeFrame(c.FrmGn0Caption, 0)) {
                    c.FrmGn0Caption = heading;
                    c.FrmGn0Visible = true;
                }
                int group = -1;
                if (c.FrmGn0Caption == heading) {
                    group = 0;
                } else {
                    if (isFreeFrame(c.FrmGn1Caption, 1)) {
                        c.FrmGn1Caption = heading;
                        c.FrmGn1Visible = true;
                    }
                    if (c.FrmGn1Caption == heading)
                        group = 1;
                }
                if (group >= 0) {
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
            } else if (row.kind == RowKind::CheckBox) {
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
            } else if (row.kind == RowKind::Typed) {
                c.FrmTypeInCaption = heading;
                // Element 6 of the check boxes carries the row for recording.
                c.Chk[6].caption = texts.buttonCaption;
                c.Chk[6].swRec = swRec;
                c.Chk[6].visible = false;
                c.Chk[6].value = false;
                c.TypeInMaxLength = 6;
                TypeMin = row.value;
                const auto maximum = Vb::NumericValue(desc);
                if (!maximum)
                    m_ui.Msg(typedEntryMessage());
                TypeMax = TypedMaximum(row);
                TypeDigits = row.digits;
                if (m_watched)
                    c.TypeInRange =
                        typedRangeText(TypeMin, std::min<int32_t>(TypeMax, TypedWritableMax(TypeDigits)), addPrice);
                const int32_t typed = CurStep.ChkSel[7];
                setTypeInText(typed != 0 ? Vb::Str(int64_t{typed}) : Vb::Str(int64_t{TypeMin}));
                c.FrmTypeInVisible = true;
                c.TypeInTabStop = true;
                if (DecipherMode) {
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
            }
        }

        OptRs.moveNext();
        if (OptRs.eof()) {
            Completion();
            return;
        }
        if (!sameStep(OptRs, CurStep.Typ, CurStep.Grp)) {
            OptRs.movePrevious();
            break;
        }
    }

    CurStep.LastRec = OptRs.row().swRec;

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
