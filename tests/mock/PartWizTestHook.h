#pragma once

// The one way tests reach into the wizard's engine: states that no user
// action and no fixture reaches (a result line or list entry replaced by one
// under test, notes an earlier read-back left behind, a major group chosen
// beforehand that the code contradicts, a step past the rows or whose first
// row is gone, the current option row), and the engine's own procedures run
// one by one. Everything else a test does goes through the engine's public
// operations.
#include "wizard/PartWiz.h"

struct PartWizTestHook
{
    // The shown controls, writable.
    static PartWizControls &controls(PartWiz &wiz) { return wiz.c; }
    // A list entry replaced by one that stands for another option row.
    static void replaceListEntry(PartWiz &wiz, int i, const QString &caption, int32_t swRec)
    {
        wiz.c.LstOpt[i] = caption;
        wiz.c.LstOptRec[i] = swRec;
    }
    static void setNoteLine(PartWiz &wiz, int i, const QString &text)
    {
        wiz.NoteLines.at(static_cast<size_t>(i)) = text;
    }
    // What PreselectMajorGroup leaves when it finds a group.
    static void setPreselection(PartWiz &wiz, int16_t menu, int32_t swRec)
    {
        wiz.PreMenu = menu;
        wiz.PreSWRec = swRec;
    }
    // A step record, writable: one whose first row the part no longer has.
    static WizStep &step(PartWiz &wiz, int i) { return wiz.Steps.at(static_cast<size_t>(i)); }
    // A step the rows never lead to (the guard against a full step table).
    static void setStepNo(PartWiz &wiz, int step) { wiz.StepNo = step; }
    // Makes the row of swRec the current option row; false when the part
    // has none.
    static bool moveToRow(PartWiz &wiz, int32_t swRec) { return wiz.OptRs.findSWRec(swRec); }

    // The engine's procedures, one by one.
    static void setRunMode(PartWiz &wiz, uint8_t mode) { wiz.setRunMode(mode); }
    static void setPartNumber(PartWiz &wiz, const QString &part) { wiz.setPartNumber(part); }
    static void setDecipherMode(PartWiz &wiz, bool on) { wiz.setDecipherMode(on); }
    static void enterCode(PartWiz &wiz, const QString &suffix) { wiz.enterCode(suffix); }
    static void ResetSteps(PartWiz &wiz) { wiz.ResetSteps(); }
    static void ClearPages(PartWiz &wiz) { wiz.ClearPages(); }
    static void StepThroughTheData(PartWiz &wiz) { wiz.StepThroughTheData(); }
    static bool OptionInEnteredCode(PartWiz &wiz) { return wiz.OptionInEnteredCode(); }
    static bool SplitPair(PartWiz &wiz, QString &text, int16_t &first, int16_t &second, int16_t rowSwitch)
    {
        return wiz.SplitPair(text, first, second, rowSwitch);
    }
    static QString FormatHeading(const PartWiz &wiz, const QString &heading) { return wiz.FormatHeading(heading); }
};
