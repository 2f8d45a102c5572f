// Back, Next (with all its captions), Cancel and the typed-number box.
#include "wizard/PartWiz.h"

#include "common/Interaction.h"
#include "common/TextFields.h"
#include "common/VbConvert.h"

namespace {

const QString kTab = QStringLiteral("\t");

} // namespace

void PartWiz::CmdBackNext_Click(int index)
{
    if (index < 0 || index > 1 || !c.CmdBackNextEnabled[static_cast<size_t>(index)])
        return;
    if (index == 1 && m_next == NextAction::Copy) {
        takeResultText();
        setNextAction(NextAction::Close);
        if (RunMode == ModeWizOrder) {
            hide();
            return;
        }
        m_ui.setClipboardText(ResultText);
        c.Helper = QStringLiteral("The wizard result is on the Clipboard ready for use.");
        notifyChanged();
        return;
    }
    if (index == 1 && m_next == NextAction::Close) {
        hide();
        return;
    }

    if (recordPage()) {
        notifyChanged();
        return;
    }

    const bool leftLast = CurStep.IsLast;
    if (index == 0) {
        --StepNo;
        setNextAction(NextAction::Next);
        m_built = false;
        if (StepNo < 1) {
            StepNo = 0;
            c.CmdBackNextEnabled[0] = false;
        }
        if (leftLast)
            c.LstResultsVisible = false;
    } else if (!leftLast) {
        if (StepNo + 1 >= MaxSteps) {
            refuseStep();
            return;
        }
        ++StepNo;
        c.CmdBackNextEnabled[0] = true;
        if (CancelFlag) {
            notifyChanged();
            return;
        }
        c.focus = WizFocus::Next;
    }

    ClearPages();
    StepThroughTheData();

    if (m_next == NextAction::Continue) {
        setNextAction(NextAction::Next);
        CmdEnterCode_Click();
    }
    notifyChanged();
}

bool PartWiz::recordPage()
{
    if (StepNo < 0 || StepNo >= MaxSteps) {
        refuseStep();
        return true;
    }

    int32_t listSel = 0;
    if (c.LstOptIndex >= 0 && c.LstOptIndex < c.LstOpt.size())
        listSel = c.LstOptRec.value(c.LstOptIndex);
    OptRs.moveFirst();
    if (listSel > 0) {
        if (!FindSWRec(OptRs, listSel)) {
            m_ui.Msg(QStringLiteral("Cannot find : ") + Vb::Str(int64_t{listSel}));
            return true;
        }
        CurStep.Typ = OptRs.row().typ;
        CurStep.Grp = OptRs.row().grp;
    }
    // Without a list choice the step keeps the Typ and Grp of its own first
    // row, so that it is grouped the same way when shown again.
    CurStep.ListSel = listSel;

    // Only controls in use on this page carry a choice: a choice recorded
    // earlier for a control the page no longer shows (another major group
    // was chosen since) must not be ordered.
    const auto recordGroup = [](const QString &frameCaption, int group, const std::array<OptionControl, 9> &buttons,
                                int32_t &sel) {
        sel = 0;
        if (isFreeFrame(frameCaption, group))
            return;
        for (const OptionControl &button : buttons) {
            if (button.value && button.visible) {
                sel = button.swRec;
                return;
            }
        }
    };
    recordGroup(c.FrmGn0Caption, 0, c.GO0, CurStep.Grp0Sel);
    recordGroup(c.FrmGn1Caption, 1, c.GO1, CurStep.Grp1Sel);

    bool typedNumber = false;
    for (size_t i = 0; i < 8; ++i) {
        const OptionControl &box = c.Chk[i];
        if (i == 6 && !isFreeCheckBox(box) && !isUnusedTypeIn(c.FrmTypeInCaption)) {
            typedNumber = true;
            break;
        }
        CurStep.ChkSel[i] = !isFreeCheckBox(box) && box.value ? box.swRec : 0;
    }
    if (typedNumber && !recordTypedNumber())
        return true;

    Steps[static_cast<size_t>(StepNo)] = CurStep;
    if (StepNo == 0)
        dropChoicesOfOtherGroup();
    return false;
}

// The typed number of the page, brought within its limits; false when the
// order code cannot hold it and the page keeps the user.
bool PartWiz::recordTypedNumber()
{
    // A read-back cannot correct what the code holds there: a number
    // outside the page's limits is refused as it stands, with the page's
    // reason (TypeIn_Change said it).
    const double typed = Vb::Val(c.TypeIn);
    if (DecipherMode && (typed > TypeMax || typed < TypeMin)) {
        m_ui.beep();
        refuseTypedNumberOfCode();
        return false;
    }
    if (typed > TypeMax)
        setTypeInText(Vb::Str(int64_t{TypeMax}));
    if (Vb::Val(c.TypeIn) < TypeMin)
        setTypeInText(Vb::Str(int64_t{TypeMin}));
    // A number the order code cannot hold keeps the user on the page.
    if (!typedNumberFits()) {
        m_ui.beep();
        if (DecipherMode)
            refuseTypedNumberOfCode();
        return false;
    }
    CurStep.ChkSel[6] = c.Chk[6].swRec;
    CurStep.ChkSel[7] = Vb::toInt32Saturated(Vb::Val(c.TypeIn));
    return true;
}

// The read-back stops at the typed number the code holds, naming its
// position and why the page does not take it.
void PartWiz::refuseTypedNumberOfCode()
{
    const int at = part().indexOf(c.Chk[6].swRec);
    fail(WizardFailure::TypedNumberRefused,
         QStringLiteral("the number \"%1\" at position %2 is not one the page takes: %3")
             .arg(c.TypeIn)
             .arg(at >= 0 ? part().rows.at(size_t(at)).position : 0)
             .arg(c.LabInst));
}

// The major functional group chosen first decides what later steps show;
// choices made on later steps under another group are dropped.
void PartWiz::dropChoicesOfOtherGroup()
{
    const int16_t menu = FindSWRec(OptRs, CurStep.ListSel) ? OptRs.row().menu : int16_t{0};
    if (menu != PreMenu) {
        for (int i = 1; i < MaxSteps; ++i) {
            WizStep &later = Steps[static_cast<size_t>(i)];
            later.ListSel = later.Grp0Sel = later.Grp1Sel = 0;
            later.ChkSel.fill(0);
        }
    }
    PreMenu = menu;
}

bool PartWiz::typedNumberFits()
{
    const int32_t number = Vb::toInt32Saturated(Vb::Val(c.TypeIn));
    if (TypedDigits(number, TypeDigits))
        return true;
    setLabInst(number < 0 ? QStringLiteral("Must be at least 0 to fit the order code")
                          : QStringLiteral("Must be at most ") + QString::number(TypedWritableMax(TypeDigits))
                                + QStringLiteral(" to fit the order code"));
    return false;
}

void PartWiz::takeResultText()
{
    ResultText.clear();
    qsizetype last = c.LstResults.size() - 1;
    // WizOrder's caller gets the price separately: its last line stays out.
    if (RunMode == ModeWizOrder && c.LstResults.size() > 2)
        --last;
    for (qsizetype i = 0; i <= last; ++i) {
        c.LstResultsIndex = static_cast<int>(i);
        ResultText += c.LstResults.at(i) + QStringLiteral("\r\n");
    }
}

void PartWiz::Form_QueryUnload()
{
    switch (m_next) {
    case NextAction::Copy:
        // The result is built: closing hands it over as Close does, only
        // without putting it on the clipboard.
        takeResultText();
        setNextAction(NextAction::Close);
        hide();
        return;
    case NextAction::Close: hide(); return;
    case NextAction::Next:
    case NextAction::Finish:
    case NextAction::Continue: break;
    }
    CmdCancel_Click();
}

void PartWiz::CmdCancel_Click()
{
    c.CmdCancelCaption = QStringLiteral("Canceled");
    CancelFlag = true;
    m_cancelled = true;
    m_userCancelled = true;
    hide();
}

void PartWiz::TypeIn_Change()
{
    const auto value = Vb::NumericValue(c.TypeIn);
    if (!value)
        setLabInst(QStringLiteral("Should be numeric"));
    else if (TypeMin >= TypeMax)
        setLabInst(QStringLiteral("Wizard detail error; Max must be > min."));
    else if (*value < TypeMin)
        setLabInst(QStringLiteral("Must be greater than a min value"));
    else if (*value > TypeMax)
        setLabInst(QStringLiteral("Must be less than a maximum value"));
    else if (c.FrmTypeInVisible && !typedNumberFits())
        return; // typedNumberFits has said why
    else
        setLabInst(QString());
}

void PartWiz::TypeIn_GotFocus()
{
    if (c.FrmTypeInVisible)
        ShowOptionHelp(c.Chk[6].swRec);
    // Typing replaces the whole number.
    c.TypeInSelectAll = !c.TypeIn.isEmpty();
    notifyChanged();
}

void PartWiz::setTypeInText(const QString &text)
{
    if (c.TypeIn == text)
        return;
    c.TypeIn = text;
    TypeIn_Change();
    updatePageMarks();
}
