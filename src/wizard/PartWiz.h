#pragma once

#include "catalogue/Recordset.h"
#include "wizard/SuffixTable.h"
#include "wizard/WizardState.h"

#include <QHash>
#include <QObject>
#include <array>
#include <functional>
#include <optional>

class Catalogue;
class Interaction;

// The Ordering Wizard's engine: the state of the wizard window and its event
// handlers, without any widget. The Qt view (PartWizView) renders
// `controls()` and forwards the user's events; the entry points
// (WizardEntryPoints.h) prepare it, show it modally through a
// PartWizHost and read the results back.
//
// Source files: PartWiz.cpp (loading, suffix-width directive, option digits,
// entered-code rule, directive parameters), PartWizSteps.cpp (step engine),
// PartWizPages.cpp (option pages, FormatHeading, click reactions),
// PartWizNavigation.cpp (Back/Next/Cancel, typed number),
// PartWizOrderCode.cpp (order code and price, details), PartWizRules.cpp
// (refusal rules), PartWizDecipher.cpp (alternate codes, read-back, option
// help).
class PartWiz
{
public:
    static constexpr int MaxSteps = 14;
    static constexpr int MaxNotes = 21;
    // Suffix positions 1..13: the slot table's index 0 is never written.
    static constexpr int MaxSuffixWidth = MaxSteps - 1;

    // RunMode values: which entry point opened the window.
    enum : uint8_t { ModeWizOrder = 1, ModeRun = 2, ModeTreeRun = 3, ModeRunOldPrice = 5, ModeRunOther = 6 };

    PartWiz(Catalogue &db, Interaction &ui);
    ~PartWiz();
    PartWiz(const PartWiz &) = delete;
    PartWiz &operator=(const PartWiz &) = delete;

    // --- What the view shows and how it hears of changes ------------------
    const PartWizControls &controls() const { return c; }
    // Called whenever shown state changed in a way that must repaint at once
    // (instruction line, part label), and after every handler.
    std::function<void()> onChanged;
    // Called when the window hides itself (the modal showing ends).
    std::function<void()> onHide;

    // --- Where the run stands (typed; the captions follow from it) -------
    NextAction nextAction() const { return m_next; }
    WizardOutcome outcome() const;
    WizardFailure failure() const { return m_failure; }
    // The user cancelled, or the wizard ended without a result.
    bool cancelled() const { return m_cancelled; }
    // Records why the run stopped: the reason in words (FailureReason) and
    // its kind. Used by the engine's own procedures.
    void fail(WizardFailure kind, const QString &reason);

    // --- User actions the view forwards -----------------------------------
    // Selection changes made by the user before a click reaction runs.
    void setLstOptIndex(int index);             // then LstOpt_Click()
    void setOptionButton(int group, int index); // group 0/1; then GOn_Click
    void setCheckBox(int index, bool ticked);   // then Chk_Click
    void setTypeInText(const QString &text);    // runs TypeIn_Change

    // --- Window events ----------------------------------------------------
    void Form_Load();
    void Form_Activate();
    void Form_Unload();

    // --- Handlers of the window's controls --------------------------------
    void CmdBackNext_Click(int index);
    void CmdCancel_Click();
    void CmdEnterCode_Click();
    void CmdEnterCode_GotFocus();
    void TypeIn_Change();
    void TypeIn_GotFocus();
    void GO0_Click(int index);
    void GO1_Click(int index);
    void Chk_Click(int index);
    void LstOpt_Click();

    // --- Procedures (named as the system names them) ----------------------
    void ResetWizard();
    void ReadHardWayInitalise();
    void ResetSteps();
    void ClearPages();
    void StepThroughTheData();
    bool ReadSuffixWidth(int16_t &width, int16_t &digits);
    static QString OptionDigits(int16_t value, int16_t width);
    // The characters a typed number takes in `width` positions: digits
    // padded with zeros to the full width, or, in one position, a digit or
    // the letter for 10 to 35. None when the number cannot be written there.
    static std::optional<QString> TypedDigits(int32_t number, int16_t width);
    // The number that TypedDigits wrote as `chars`; none when it wrote no
    // such text.
    static std::optional<int32_t> ReadTypedDigits(const QString &chars, int16_t width);
    // The largest number TypedDigits can write in `width` positions.
    static int32_t TypedWritableMax(int16_t width);
    bool OptionInEnteredCode();
    // Whether the entered code holds, at the current row's position, the
    // characters of the part's "Double" row there: the code then names two
    // options of that position together, and a read-back ticks them.
    bool CombinedInEnteredCode();
    bool SplitPair(QString &text, int16_t &first, int16_t &second, int16_t rowSwitch);
    QString FormatHeading(const QString &heading) const;
    static QString FixWidth(const QString &text, QChar fill, int width);
    // The SWRec an option's caption carries after its field-th tab.
    static int32_t captionSWRec(const QString &caption, int field);
    // The grouping rule: does a row (Typ, Grp as text) belong to the step
    // that began with a row of stepTyp and stepGrp?
    static bool inSameStep(const QString &stepTyp, const QString &stepGrp, const QString &rowTyp,
                           const QString &rowGrp);
    void SizeFrames();
    // Whether the current row of OptRs, chosen on step `step`, is shown
    // there: later steps show only the chosen major group's menu and menu 0.
    bool shownOnStep(int step) const;

    void DetermineOrderCode(bool &ok);
    void ClearResult();
    bool CreateNewSuffixFromWizardResults(int16_t &noOfDigits);
    void AddOptionDetails(bool &askDetails, bool &done);
    void CheckRefuseIfRowCol(bool &refused);
    void CheckRefuseRowCol(bool &refused);
    void DetermineAlternateCodes(const QString &suffix);
    void PreselectMajorGroup(bool &found);
    void ShowOptionHelp(int32_t swRec);

    // --- Window-level state ----------------------------------------------
    bool DecipherMode = false;
    uint8_t RunMode = 0;
    Recordset OptRs;
    WizStep CurStep;
    std::array<WizStep, MaxSteps> Steps{};
    int StepNo = 0;
    bool FirstActivate = false;
    QString EnteredCode;
    QString EnteredSuffix;
    bool ReadBackPaused = false;
    int16_t PreMenu = 0;
    int32_t PreSWRec = 0;
    int16_t TypeMin = 0;
    int16_t TypeMax = 0;
    // Suffix characters of the typed number on the current page.
    int16_t TypeDigits = 0;
    QString Separator;
    QString ResultText;
    QString OrderCodeIn;
    QString PriceText;
    int32_t LastHelpRec = 0;
    bool CancelFlag = false;
    QString SuffixCode;
    std::array<QString, MaxNotes> NoteLines;
    SuffixSlot WorkSlot;
    SuffixTable SuffixSlots;
    Currency OptionTotal;
    // The finished price, exact (PriceText holds it formatted).
    Currency FinishedPrice;
    // The catalogue has no price for the part or for a chosen option in the
    // price columns of this run: the result carries no price at all.
    bool PriceMissing = false;
    // Suffix positions (1-based) of the last code built that two choices
    // claimed without a "Double" row ("?") and that nothing filled ("x").
    QList<int> ClashPositions;
    QList<int> UnfilledPositions;
    // A price of the run that is neither empty nor an amount ("12,5"): the
    // assembly refuses it, naming the part and column.
    QString UnreadablePrice;

    // A money field of the current row as this run reads it: the amount,
    // or none, noting an empty column (PriceMissing) or one that is no
    // amount (UnreadablePrice).
    std::optional<Currency> priceField(const QString &field);
    // Why the last assembly or read-back stopped, for callers that report it
    // (the command-line tool): empty while nothing failed.
    QString FailureReason;

    // The part number: the caption of the Part label, from which every query
    // takes it.
    QString partNumber() const { return c.Part; }
    void setPartNumber(const QString &part);

    Catalogue &db() { return m_db; }
    Interaction &ui() { return m_ui; }

    // Direct access for the entry points and tests that drive the engine.
    PartWizControls &mutableControls() { return c; }

private:
    void hide();
    void changed();
    void setNextAction(NextAction action);
    void setLabInst(const QString &text);
    void Completion();
    void recordPage(bool &pressEnds);
    void addResultLine(const QString &line);
    // Step engine helpers: how many step records the rows need (grouping
    // rule), choosing one option button of a group (the others clear), and
    // the refusal of a step beyond the step table.
    int stepsNeeded();
    void chooseOption(int group, int index);
    void refuseStep();
    // Refuses a part whose suffix is wider than the slot table.
    bool suffixTooWide();
    // The typed number on the page, checked against its limits and against
    // what its positions can hold; refuses with a message when it cannot be
    // written.
    bool typedNumberFits();

    Catalogue &m_db;
    Interaction &m_ui;
    PartWizControls c;
    // The characters of each position's "Double" row, where no single option
    // writes the same ones; read on first use.
    std::optional<QHash<int, QString>> m_combinedDigits;
    NextAction m_next = NextAction::Next;
    WizardFailure m_failure = WizardFailure::None;
    bool m_cancelled = false;     // ended without a result (Cancel, or a failed first completion)
    bool m_userCancelled = false; // by Cancel
    bool m_built = false;
};
