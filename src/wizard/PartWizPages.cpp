// The option pages: their free state, frame sizing, the heading format of
// result texts, the reactions to clicks and focus, and the walk over the
// options chosen on them.
#include "wizard/PartWiz.h"

#include "common/Interaction.h"
#include "common/TextFields.h"
#include "common/VbConvert.h"

namespace {

constexpr int kRowPitch = 310;  // twips from one option row to the next
constexpr int kRowHeight = 280; // height of an option button or check box

} // namespace

// Reads the tab-separated field numbered `field` out of a caption with `Vb::Val`, then narrows the
// result to int32 through `toInt32Saturated`.
int32_t PartWiz::captionSWRec(const QString &caption, int field)
{
    return Vb::toInt32Saturated(Vb::Val(TextFields::NthWord(caption, QStringLiteral("\t"), field)));
}

// Puts every page control back to its hidden, empty state before a step places its rows, then
// signals the view to redraw.
void PartWiz::ClearPages()
{
    c.FrmTypeInCaption = FreeCaption::TypeIn;
    c.FrmTypeInVisible = false;
    c.TypeInTabStop = false;
    c.TypeInRange.clear();
    c.LabListCapVisible = false;
    c.LstOptVisible = false;

    c.FrmGn0Caption = FreeCaption::Frame0;
    c.FrmGn0Visible = false;
    c.FrmGn1Caption = FreeCaption::Frame1;
    c.FrmGn1Visible = false;

    c.G00PFTop = kRowPitch;
    c.G00PFLeft = kRowPitch;
    c.G01PFTop = c.G00PFTop;
    c.G01PFLeft = c.G00PFLeft;

    for (size_t i = 0; i < c.GO0.size(); ++i) {
        // Each row of option buttons and check boxes sits one pitch below the previous one: row 0
        // at 0 twips, row 8 at 2480.
        const int top = static_cast<int>(i) * kRowPitch;
        c.optionTop[i] = top;
        c.GO0[i] = OptionControl{FreeCaption::Button0, false, false};
        c.GO1[i] = OptionControl{FreeCaption::Button1, false, false};
        c.GO0P[i].clear();
        c.GO1P[i].clear();
        c.Chk[i] = OptionControl{FreeCaption::CheckBox, false, false};
        c.ChkP[i].clear();
    }
    // The first option of each group counts as chosen until another is.
    c.GO0[0].value = true;
    c.GO1[0].value = true;

    // The check frame is tall enough for nine rows: 9 × 310 = 2790 twips.
    c.CHK_FrameHeight = 9 * kRowPitch;
    c.CHK_FrameVisible = false;
    c.ChkFramPrVisible = c.CHK_FrameVisible;
    notifyChanged();
}

// Only one button of the group keeps `value` set. A group other than 0 selects GO1. An index
// outside 0–8 clears the whole group.
void PartWiz::chooseOption(int group, int index)
{
    auto &buttons = group == 0 ? c.GO0 : c.GO1;
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i].value = static_cast<int>(i) == index;
}

void PartWiz::SizeFrames()
{
    const auto size = [this](bool visible, const std::array<OptionControl, 9> &buttons, int pictureTop,
                             int &frameHeight, int &pictureHeight) {
        if (!visible)
            return;
        // With the picture top of 310 that ClearPages sets, the margin is 465. A frame with all
        // nine buttons shown is then 465 + 2480 + 0 + 280 = 3225 twips high.
        const int margin = pictureTop * 3 / 2;
        int height = margin + c.optionTop[8] + c.optionTop[0] / 2 + kRowHeight;
        for (size_t i = 0; i < buttons.size(); ++i) {
            // The first hidden button ends the frame. If button 3 is hidden, the height is 465 +
            // 930 + 0 = 1395.
            if (!buttons[i].visible) {
                height = margin + c.optionTop[i] + c.optionTop[0] / 2;
                break;
            }
        }
        frameHeight = height;
        // When button 0 is hidden, height − margin is 0, so the picture keeps its earlier height.
        if (height - margin > 1)
            pictureHeight = height - margin;
    };
    size(c.FrmGn0Visible, c.GO0, c.G00PFTop, c.FrmGn0Height, c.G00PFHeight);
    size(c.FrmGn1Visible, c.GO1, c.G01PFTop, c.FrmGn1Height, c.G01PFHeight);
}

QString PartWiz::FormatHeading(const QString &heading) const
{
    switch (RunMode) {
    // In order mode a heading shorter than 15 characters is padded out to 15. For example, "Range"
    // gains 10 spaces. A longer heading gets a single space.
    case ModeWizOrder: return heading.size() < 15 ? heading.leftJustified(15, u' ') : heading + QStringLiteral(" ");
    case ModeTreeRun: return heading + QStringLiteral(" ");
    default: return heading + QStringLiteral("\t");
    }
}

void PartWiz::GO0_Click(int index)
{
    // A click on an index out of range or on a hidden button does nothing. Otherwise the option's
    // help is shown for its record.
    if (index < 0 || index >= static_cast<int>(c.GO0.size()) || !c.GO0[static_cast<size_t>(index)].visible)
        return;
    ShowOptionHelp(c.GO0[static_cast<size_t>(index)].swRec);
    notifyChanged();
}

void PartWiz::GO1_Click(int index)
{
    if (index < 0 || index >= static_cast<int>(c.GO1.size()) || !c.GO1[static_cast<size_t>(index)].visible)
        return;
    ShowOptionHelp(c.GO1[static_cast<size_t>(index)].swRec);
    notifyChanged();
}

void PartWiz::Chk_Click(int index)
{
    if (index < 0 || index >= static_cast<int>(c.Chk.size()) || !c.Chk[static_cast<size_t>(index)].visible)
        return;
    ShowOptionHelp(c.Chk[static_cast<size_t>(index)].swRec);
    notifyChanged();
}

void PartWiz::LstOpt_Click()
{
    // `LstOptRec.value` returns the default record when `LstOptRec` holds fewer entries than
    // `LstOpt`.
    if (!c.LstOptVisible || c.LstOptIndex < 0 || c.LstOptIndex >= c.LstOpt.size())
        return;
    ShowOptionHelp(c.LstOptRec.value(c.LstOptIndex));
    notifyChanged();
}

void PartWiz::CmdEnterCode_GotFocus()
{
    c.Helper = QStringLiteral("The order wizard will attempt to decipher a entered order code suffix.");
    notifyChanged();
}

void PartWiz::setLstOptIndex(int index)
{
    // -1 is accepted and means no list entry is chosen. LstOpt_Click then returns early.
    if (index < -1 || index >= c.LstOpt.size())
        return;
    c.LstOptIndex = index;
    updatePageMarks();
    LstOpt_Click();
    notifyChanged();
}

void PartWiz::setOptionButton(int group, int index)
{
    // Both groups are checked against GO0's size because each group holds nine buttons.
    if (group < 0 || group > 1 || index < 0 || index >= static_cast<int>(c.GO0.size()))
        return;
    // The choice is recorded and the marks are updated before the click reaction shows the help.
    chooseOption(group, index);
    updatePageMarks();
    if (group == 0)
        GO0_Click(index);
    else
        GO1_Click(index);
    notifyChanged();
}

void PartWiz::setCheckBox(int index, bool ticked)
{
    if (index < 0 || index >= static_cast<int>(c.Chk.size()))
        return;
    c.Chk[static_cast<size_t>(index)].value = ticked;
    updatePageMarks();
    Chk_Click(index);
    notifyChanged();
}

bool PartWiz::shownOnStep(int step) const
{
    return shownOnStep(step, OptRs.row());
}

bool PartWiz::shownOnStep(int step, const OptionRow &row) const
{
    // Step 0 always shows menu 0. Later steps show the preselected major group's menu.
    return shownWithMenu(row.menu, step == 0 ? int16_t{0} : PreMenu);
}

bool PartWiz::onTypedEntry(int slot) const
{
    return slot == TypedEntrySlot && OptRs.row().kind == RowKind::Typed;
}

// Returns true only when `visit` answers Stop. Otherwise it returns false once every step up to
// StepNo has been walked.
bool PartWiz::walkChoices(const std::function<ChoiceWalk(int, int)> &visit, const std::function<void(int)> &enterStep)
{
    // StepNo is clamped so that an out-of-range step never indexes past `Steps`.
    const int lastStep = std::clamp(StepNo, 0, MaxSteps - 1);
    for (int i = 0; i <= lastStep; ++i) {
        if (enterStep)
            enterStep(i);
        const WizStep &step = Steps[static_cast<size_t>(i)];
        // There are eleven slots per step: the list choice, group 0, group 1, and from slot 3 on
        // the check boxes.
        std::array<int32_t, 3 + 8> chosen{step.ListSel, step.Grp0Sel, step.Grp1Sel};
        std::copy(step.ChkSel.cbegin(), step.ChkSel.cend(), chosen.begin() + 3);
        for (size_t k = 0; k < chosen.size(); ++k) {
            const int32_t swRec = chosen[k];
            // A zero record means nothing was chosen in that slot.
            if (swRec == 0)
                continue;
            // FindSWRec leaves OptRs on the chosen row, and `visit` reads the row from there. A
            // record that cannot be found beeps and is skipped.
            if (!FindSWRec(OptRs, swRec)) {
                ui().beep();
                continue;
            }
            const ChoiceWalk next = visit(i, static_cast<int>(k));
            if (next == ChoiceWalk::Stop)
                return true;
            // EndStep drops only the rest of this step's slots. The walk goes on with the next
            // step.
            if (next == ChoiceWalk::EndStep)
                break;
        }
    }
    return false;
}
