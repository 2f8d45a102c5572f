#pragma once

// Drives the wizard's engine as a user would, without a window: a wizard
// prepared as the entry points prepare it, and a choice made by the SWRec
// its control carries.
#include "mock/RecordingInteraction.h"
#include "wizard/PartWiz.h"

#include <QString>

namespace WizardDriver {

// The SWRec a list entry or option caption carries after its last tab.
inline int32_t recOf(const QString &caption)
{
    return caption.section(u'\t', -1).trimmed().toInt();
}

// A wizard as an entry point prepares it, on a part, without a window.
struct Wizard
{
    RecordingInteraction ui;
    PartWiz wiz;

    explicit Wizard(Catalogue &db) : wiz(db, ui) {}

    void open(const QString &part, uint8_t runMode, const QString &orderCodeIn = QString())
    {
        wiz.prepare(runMode, part);
        wiz.setOrderCodeIn(orderCodeIn);
        wiz.show();
        wiz.Form_Activate();
    }

    const PartWizControls &c() const { return wiz.controls(); }
};

// Chooses (or ticks, or unticks) the option with that SWRec on the page
// shown; false when the page does not show it.
inline bool choose(PartWiz &wiz, int32_t rec, bool tick = true)
{
    const PartWizControls &c = wiz.controls();
    for (int i = 0; c.LstOptVisible && i < c.LstOpt.size(); ++i)
        if (recOf(c.LstOpt.at(i)) == rec) {
            wiz.setLstOptIndex(i);
            return true;
        }
    for (int g = 0; g < 2; ++g) {
        const auto &buttons = g == 0 ? c.GO0 : c.GO1;
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i].visible && recOf(buttons[i].caption) == rec) {
                wiz.setOptionButton(g, static_cast<int>(i));
                return true;
            }
    }
    for (size_t i = 0; i < 8; ++i)
        if (c.Chk[i].visible && recOf(c.Chk[i].caption) == rec) {
            wiz.setCheckBox(static_cast<int>(i), tick);
            return true;
        }
    return false;
}

} // namespace WizardDriver
