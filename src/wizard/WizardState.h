#pragma once

#include "common/Currency.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

// One step of the wizard's dialogue.
struct WizStep
{
    int32_t ListSel = 0;             // SWRec of the chosen LstOpt entry, 0 = none
    int32_t Grp0Sel = 0;             // SWRec of the chosen GO0 button, 0 = none
    int32_t Grp1Sel = 0;             // SWRec of the chosen GO1 button, 0 = none
    std::array<int32_t, 8> ChkSel{}; // SWRec of each ticked Chk; ChkSel[7] = typed number
    QString Typ;                     // Typ of the step's first row
    QString Grp;                     // Grp of the step's first row, as text
    int32_t FirstRec = 0;            // SWRec of the step's first row; 0 until shown once
    int32_t LastRec = 0;             // SWRec of the step's last row
    bool IsLast = false;             // the rows ran out at this step

    friend bool operator==(const WizStep &, const WizStep &) = default;
};

// One position of the order-code suffix being built.
struct SuffixSlot
{
    QString Text = QStringLiteral("0");
    bool Used = false;
    bool Clash = false;

    friend bool operator==(const SuffixSlot &, const SuffixSlot &) = default;
};

// A button or check box of an option page.
struct OptionControl
{
    QString caption;
    bool visible = false;
    bool value = false; // option button chosen / check box ticked
    int32_t swRec = 0;  // the option row it stands for (its caption carries it too)
    // The refusal at Finish this option would meet with the choices made
    // (earlier pages, the other choices of this page), in the words of its
    // message; empty when it would meet none.
    QString conflict;
};

// The captions that mark a control or frame as not in use on the page: a
// free option button of group 0 or 1, a free check box, a free option
// frame, an unused typed-number frame. Named once; each has its predicate.
namespace FreeCaption {
inline const QString Button0 = QStringLiteral("GO0");
inline const QString Button1 = QStringLiteral("GO1");
inline const QString CheckBox = QStringLiteral("CHK");
inline const QString Frame0 = QStringLiteral("FrmGn0");
inline const QString Frame1 = QStringLiteral("FrmGn1");
inline const QString TypeIn = QStringLiteral("Initalise");
inline const QString &button(int group)
{
    return group == 0 ? Button0 : Button1;
}
inline const QString &frame(int group)
{
    return group == 0 ? Frame0 : Frame1;
}
} // namespace FreeCaption
inline bool isFreeButton(const OptionControl &button, int group)
{
    return button.caption == FreeCaption::button(group);
}
inline bool isFreeCheckBox(const OptionControl &box)
{
    return box.caption == FreeCaption::CheckBox;
}
inline bool isFreeFrame(const QString &frameCaption, int group)
{
    return frameCaption == FreeCaption::frame(group);
}
inline bool isUnusedTypeIn(const QString &frameCaption)
{
    return frameCaption == FreeCaption::TypeIn;
}

// What a press of the Next button does now. Its caption follows from it
// (nextCaption); no decision is ever taken on a caption.
enum class NextAction {
    Next,     // "Next >": record the page, show the next step
    Finish,   // "Finish": a completion failed; record, try it again
    Continue, // "Continue": the read-back waits for the major group
    Copy,     // "Copy": a result is shown; hand it over
    Close,    // "Close": the result was handed over; hide
};
QString nextCaption(NextAction action);

// Where a run of the wizard stands.
enum class WizardOutcome {
    Running,        // pages are shown, nothing built yet
    Built,          // a result (order code, price, lines) is shown or was handed over
    PausedForGroup, // a read-back waits for the user to choose the major group
    Refused,        // a completion failed (a refused combination, a cancelled details dialog); Finish retries
    Cancelled,      // the user cancelled, or the wizard ended without a result
    Failed,         // the part cannot be configured (see WizardFailure)
};

// Why a run did not (yet) give a result.
enum class WizardFailure {
    None,
    NoDetails,           // the part has no wizard rows
    CatalogueUnreadable, // the catalogue could not be read
    DataError,           // the part's wizard rows cannot be used (suffix width, steps, SWRec, amounts)
    PriceTooLarge,       // the chosen options' prices add up beyond what money holds
    CombinationRefused,  // a refusal rule turned the choices down
    DetailsCancelled,    // the user cancelled a details dialog
    TooManyAlternates,   // too many superseded options to list
    ReadBackIncomplete,  // an entered code could not be read back to the end
    TypedNumberRefused,  // the read-back met a typed number the page does not take
};

// Where the wizard wants the keyboard focus.
enum class WizFocus { None, Next, LstOpt, TypeIn, EnterCode };

// Everything the wizard window shows, as the engine sets it. The Qt view
// renders it; tests and the command-line tool read it. Lengths in twips.
struct PartWizControls
{
    bool visible = false; // the window is shown (modal) and not yet hidden

    // Header labels.
    QString Part;
    QString Description;
    QString BasePrice;
    QString LabInst;
    QString LabMenu;
    bool LabMenuVisible = false;
    QString Helper;
    // Over the options: why every option of a step that needs a choice is
    // refused with the choices made; empty otherwise.
    QString PageConflict;
    // The price so far: the part's price and the surcharges of the options
    // chosen (none when the catalogue has no price for one of them), and
    // its text.
    std::optional<Currency> runningPrice;
    QString RunningPrice;

    // The list of one choice.
    QString LabListCap;
    bool LabListCapVisible = false;
    QStringList LstOpt;
    QList<int32_t> LstOptRec;   // the option row of each entry (its caption carries it too)
    QStringList LstOptConflict; // each entry's refusal, as OptionControl::conflict
    int LstOptIndex = -1;
    bool LstOptVisible = false;
    int LstOptTabChars = 14; // tab stop in average characters

    // Two option-button groups of nine.
    QString FrmGn0Caption = FreeCaption::Frame0;
    QString FrmGn1Caption = FreeCaption::Frame1;
    bool FrmGn0Visible = false;
    bool FrmGn1Visible = false;
    int FrmGn0Height = 0;
    int FrmGn1Height = 0;
    int G00PFTop = 310, G00PFLeft = 310, G00PFHeight = 0;
    int G01PFTop = 310, G01PFLeft = 310, G01PFHeight = 0;
    std::array<OptionControl, 9> GO0;
    std::array<OptionControl, 9> GO1;
    std::array<QString, 9> GO0P;
    std::array<QString, 9> GO1P;
    std::array<int, 9> optionTop{}; // top of element i of GO0/GO1/Chk (i * 310)

    // Check boxes (0..7 used; element 6 also carries a typed-number row).
    bool CHK_FrameVisible = false;
    bool ChkFramPrVisible = false;
    int CHK_FrameHeight = 2790;
    std::array<OptionControl, 9> Chk;
    std::array<QString, 9> ChkP;

    // Typed number.
    QString FrmTypeInCaption = FreeCaption::TypeIn;
    bool FrmTypeInVisible = false;
    QString TypeIn;
    QString TypeInRange; // the numbers allowed, and the surcharge
    int TypeInMaxLength = 0;
    bool TypeInTabStop = false;
    bool TypeInSelectAll = false; // on getting the focus, select the whole text

    // Result lines.
    QStringList LstResults;
    bool LstResultsVisible = false;
    int LstResultsIndex = -1;
    int LstResultsTabChars = 40;
    bool LstResultsFixedFont = false; // "Courier New" for WizOrder

    // Buttons: CmdBackNext(0) Back, (1) Next.
    std::array<QString, 2> CmdBackNextCaption{QStringLiteral("< &Back"), QStringLiteral("Next >")};
    std::array<bool, 2> CmdBackNextEnabled{false, true};
    QString CmdCancelCaption = QStringLiteral("Cancel");
    bool CmdEnterCodeEnabled = true;

    WizFocus focus = WizFocus::None;
};
