#pragma once

#include "wizard/Conflicts.h"
#include "wizard/OptionCursor.h"
#include "wizard/SuffixTable.h"
#include "wizard/WizardState.h"

#include <QMetaMethod>
#include <QObject>
#include <array>
#include <functional>
#include <optional>

class Catalogue;
class Interaction;
class PageLayout;
struct PartWizTestHook;

// The Ordering Wizard's engine: the state of the wizard window and its event
// handlers, without any widget. Its state is its own: others read it through
// the const getters below and change it only through the window's events,
// the user's actions and the few ways a run is prepared. It tells of changes
// with the signals changed() and hidden(), as the main window's QsgForm
// does.
//
// Where to start reading: the entry points (WizardEntryPoints.cpp) prepare a
// wizard (prepare(), setOrderCodeIn(), ...), show it through a PartWizHost
// and read the result back (resultText(), priceText(), ...). What the engine
// knows of the part comes from its model (PartModel.h: the rows typed, read
// once per part and kept by PartModels); the engine walks its option rows
// with a cursor (OptRs) and reads its directives from it. The first
// activation (Form_Activate, PartWiz.cpp) takes the part's model and
// shows the first page (StepThroughTheData, PartWizSteps.cpp); each Next
// (CmdBackNext_Click, PartWizNavigation.cpp) records the page and shows the
// next, until the rows run out and the order code is assembled
// (DetermineOrderCode, PartWizOrderCode.cpp). Decipher Order Code
// (CmdEnterCode_Click, PartWizDecipher.cpp) reads a code back by marking its
// options on each page and pressing Next itself. The Qt view (PartWizView)
// renders `controls()` and forwards the user's events.
//
// Source files: PartWiz.cpp (preparing a run, loading, suffix-width
// directive, option digits, entered-code rule, directive parameters, the
// reset procedures), PartWizSteps.cpp (step engine), PartWizPages.cpp
// (option pages, FormatHeading, click reactions, the user's selections),
// PartWizNavigation.cpp (Back/Next/Cancel, typed number),
// PartWizOrderCode.cpp (order code and price, details; the positions and
// the surcharges' total are a SuffixTable), PartWizRules.cpp (refusal
// rules), PartWizDecipher.cpp (alternate codes, read-back, option help).
class PartWiz : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxSteps = 14;
    static constexpr int MaxNotes = 21;
    // Suffix positions 1..13: the slot table's index 0 is never written.
    static constexpr int MaxSuffixWidth = MaxSteps - 1;

    // RunMode values: which entry point opened the window.
    enum : uint8_t { ModeWizOrder = 1, ModeRun = 2, ModeTreeRun = 3, ModeRunOldPrice = 5, ModeRunOther = 6 };

    PartWiz(Catalogue &db, Interaction &ui);
    ~PartWiz() override;
    PartWiz(const PartWiz &) = delete;
    PartWiz &operator=(const PartWiz &) = delete;

    // --- What the view shows ----------------------------------------------
    const PartWizControls &controls() const { return c; }

    // --- Preparing a run (the entry points, the command-line tool) --------
    // A fresh run as the entry points begin one: Form_Load, ResetWizard, the
    // run mode and the part.
    void prepare(uint8_t runMode, const QString &part);
    // Whether someone watches the pages (so by default). A run that no one
    // watches (a read-back, the round trip) leaves out what only a person
    // reads and nothing decides by: the marks of refused options, the price
    // so far, the typed number's range in words, the signal that the pages
    // changed.
    void setWatched(bool watched) { m_watched = watched; }
    // A caller's order code (suffix): the first activation reads it back and
    // the wizard hides itself with the rebuilt code, asking nothing.
    void setOrderCodeIn(const QString &code) { OrderCodeIn = code; }
    // WizOrder's suffix handed in: the first activation reads it back.
    void setSuffixCode(const QString &suffix) { SuffixCode = suffix; }
    // The caller's price as number text; handed back unchanged unless a
    // result is built.
    void setPriceText(const QString &text) { PriceText = text; }
    // The modal showing begins: the window counts as shown until the wizard
    // hides itself.
    void show();

    // --- Where the run stands (typed; the captions follow from it) -------
    NextAction nextAction() const { return m_next; }
    WizardOutcome outcome() const;
    WizardFailure failure() const { return m_failure; }
    // The user cancelled, or the wizard ended without a result.
    bool cancelled() const { return m_cancelled; }

    // --- User actions the view forwards -----------------------------------
    // Selection changes made by the user before a click reaction runs.
    void setLstOptIndex(int index);             // then LstOpt_Click()
    void setOptionButton(int group, int index); // group 0/1; then GOn_Click
    void setCheckBox(int index, bool ticked);   // then Chk_Click
    void setTypeInText(const QString &text);    // runs TypeIn_Change
    // The view has carried out the focus request (controls().focus): the
    // request is returned and cleared, the focus is the user's again.
    WizFocus takeFocusRequest();

    // --- Window events ----------------------------------------------------
    void Form_Load();
    void Form_Activate();
    void Form_Unload();

    // --- Handlers of the window's controls --------------------------------
    void CmdBackNext_Click(int index);
    void CmdCancel_Click();
    // The window is closed (Esc, the title bar's close button): before a
    // result is built this is Cancel; once it is built (Next says "Copy" or
    // "Close") the run ends with its result, as Close ends it.
    void Form_QueryUnload();
    void CmdEnterCode_Click();
    void CmdEnterCode_GotFocus();
    void TypeIn_GotFocus();
    void GO0_Click(int index);
    void GO1_Click(int index);
    void Chk_Click(int index);
    void LstOpt_Click();

    // --- Procedures that callers and tests also run one by one ------------
    void ResetWizard();
    // Reads the part's "SuffixWidth" row: the suffix's positions and the
    // digits of its last one; sets Separator. None (and LabInst says why)
    // when the part has no such row or it is malformed.
    struct SuffixWidth
    {
        int16_t width = 0;
        int16_t digits = 0;
    };
    std::optional<SuffixWidth> ReadSuffixWidth();
    void DetermineAlternateCodes(const QString &suffix);
    // Whether the entered code names a major functional group (PreMenu and
    // PreSWRec then name it).
    bool PreselectMajorGroup();
    void ShowOptionHelp(int32_t swRec);

    // --- Pure rules of the order code (no state) --------------------------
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
    // The typed row's maximum as its page reads it (its text as a 16-bit
    // number).
    static int16_t TypedMaximum(const OptionRow &row);
    // The largest number the page of a typed row takes: its maximum, as
    // far as the row's positions can write it.
    static int32_t TypedPageMaximum(const OptionRow &row)
    {
        return std::min<int32_t>(TypedMaximum(row), TypedWritableMax(row.digits));
    }
    static QString FixWidth(const QString &text, QChar fill, int width);
    // The SWRec an option's caption carries after its field-th tab.
    static int32_t captionSWRec(const QString &caption, int field);
    // The grouping rule: does a row (Typ, Grp as text) belong to the step
    // that began with a row of stepTyp and stepGrp?
    static bool inSameStep(const QString &stepTyp, const QString &stepGrp, const QString &rowTyp,
                           const QString &rowGrp);

    // --- Window-level state, read only ------------------------------------
    bool decipherMode() const { return DecipherMode; }
    uint8_t runMode() const { return RunMode; }
    // The part's option rows; its current row is the engine's.
    const OptionCursor &optRs() const { return OptRs; }
    // The price columns this run reads (the new prices for Run and
    // Run_Other).
    PriceColumns priceColumns() const
    {
        return RunMode == ModeRun || RunMode == ModeRunOther ? PriceColumns::New : PriceColumns::List;
    }
    const WizStep &curStep() const { return CurStep; }
    const std::array<WizStep, MaxSteps> &steps() const { return Steps; }
    int stepNo() const { return StepNo; }
    bool firstActivate() const { return FirstActivate; }
    const QString &enteredCode() const { return EnteredCode; }
    const QString &enteredSuffix() const { return EnteredSuffix; }
    bool readBackPaused() const { return ReadBackPaused; }
    int16_t preMenu() const { return PreMenu; }
    int32_t preSWRec() const { return PreSWRec; }
    int16_t typeMin() const { return TypeMin; }
    int16_t typeMax() const { return TypeMax; }
    int16_t typeDigits() const { return TypeDigits; }
    const QString &separator() const { return Separator; }
    const QString &resultText() const { return ResultText; }
    const QString &orderCodeIn() const { return OrderCodeIn; }
    const QString &priceText() const { return PriceText; }
    int32_t lastHelpRec() const { return LastHelpRec; }
    bool cancelFlag() const { return CancelFlag; }
    const QString &suffixCode() const { return SuffixCode; }
    // The whole order code of the last result built (the part number alone
    // when the suffix has no positions); empty until one is built.
    const QString &builtOrderCode() const { return BuiltOrderCode; }
    const std::array<QString, MaxNotes> &noteLines() const { return NoteLines; }
    const SuffixTable &suffixSlots() const { return SuffixSlots; }
    const Currency &optionTotal() const { return SuffixSlots.total(); }
    const Currency &finishedPrice() const { return FinishedPrice; }
    bool priceMissing() const { return PriceMissing; }
    const QList<int> &clashPositions() const { return ClashPositions; }
    const QList<int> &unfilledPositions() const { return UnfilledPositions; }
    const QString &unreadablePrice() const { return UnreadablePrice; }
    const QString &failureReason() const { return FailureReason; }
    // The two options and the rule that refused the last assembly; none
    // when no rule refused it.
    struct Refusal
    {
        int32_t first = 0;  // SWRec of the rule's first option
        int32_t second = 0; // and of its second (the same when it refuses itself)
        ConflictRule rule;
    };
    const std::optional<Refusal> &refusal() const { return m_refusal; }
    const QString &partNumber() const { return c.Part; }

Q_SIGNALS:
    // Shown state changed in a way that must repaint at once (instruction
    // line, part label); also after every handler.
    void changed();
    // The window hides itself: the modal showing ends.
    void hidden();

private:
    // --- Procedures the engine runs, and tests one by one (through
    // PartWizTestHook) -----------------------------------------------------
    void setRunMode(uint8_t mode) { RunMode = mode; }
    // The part number: the caption of the Part label, from which every query
    // takes it.
    void setPartNumber(const QString &part);
    // The pages mark the options the entered code names while this is on
    // (CmdEnterCode_Click turns it on for its read-back).
    void setDecipherMode(bool on) { DecipherMode = on; }
    // Takes `suffix` as the code to read back, as the Decipher Order Code
    // dialog takes it (EnteredSuffix, in capitals), with the whole code the
    // pages compare each option with (EnteredCode: part number, separator,
    // suffix).
    void enterCode(const QString &suffix);
    void ResetSteps();
    void ClearPages();
    void StepThroughTheData();
    bool OptionInEnteredCode();
    bool SplitPair(QString &text, int16_t &first, int16_t &second, int16_t rowSwitch);
    QString FormatHeading(const QString &heading) const;

    // Sets up, for tests only, the few states no user action reaches
    // (tests/mock/PartWizTestHook.h).
    friend struct PartWizTestHook;

    Catalogue &db() { return m_db; }
    // The model of the part's rows, read on first use (an empty one when
    // they cannot be read).
    const PartModel &part() const;
    Interaction &ui() { return m_ui; }

    void hide();
    // Emits changed() when anybody listens, so that a run nobody watches
    // (the round trip, the command-line tool) does not pay for signalling it.
    void notifyChanged()
    {
        static const QMetaMethod changedSignal = QMetaMethod::fromSignal(&PartWiz::changed);
        if (m_watched && isSignalConnected(changedSignal))
            Q_EMIT changed();
    }
    void setNextAction(NextAction action);
    void setLabInst(const QString &text);
    // Records why the run stopped: the reason in words (FailureReason) and
    // its kind.
    void fail(WizardFailure kind, const QString &reason);
    void TypeIn_Change();
    void ReadHardWayInitalise();
    // Whether the entered code holds, at the current row's position, the
    // characters of the part's "Double" row there: the code then names two
    // options of that position together, and a read-back ticks them.
    bool CombinedInEnteredCode();
    void SizeFrames();
    // Whether the current row of OptRs, chosen on step `step`, is shown
    // there: later steps show only the chosen major group's menu and menu 0.
    bool shownOnStep(int step) const;
    bool shownOnStep(int step, const OptionRow &row) const;
    // What a walk over the chosen options does after a choice: go on, go on
    // with the next step, or stop.
    enum class ChoiceWalk { Next, EndStep, Stop };
    // Walks the options chosen on the steps up to the current one, in the
    // order the result lists them: each step's list entry (slot 0), its two
    // option buttons (1, 2), then its eight check boxes (3 to 10). OptRs
    // stands on the choice's row when `visit(step, slot)` runs; a choice
    // whose row is gone beeps and is passed over. `enterStep` hears of each
    // step first. True when a visit stopped the walk.
    bool walkChoices(const std::function<ChoiceWalk(int, int)> &visit, const std::function<void(int)> &enterStep = {});
    // On a typed-entry page the seventh check box (TypedEntrySlot) holds the
    // typed number's row and the eighth the number, which is no option.
    static constexpr int TypedEntrySlot = 3 + 6;
    // Whether the walk's current choice, in `slot`, is a typed-entry row.
    bool onTypedEntry(int slot) const;
    void Completion();
    // Records the page into its step; true when the press ends there.
    bool recordPage();
    // ResultText := the result lines the run hands over (Copy).
    void takeResultText();
    void addResultLine(const QString &line);
    // Step engine helpers: how many step records the rows need (grouping
    // rule), choosing one option button of a group (the others clear), and
    // the refusal of a step beyond the step table.
    int stepsNeeded() const;
    void chooseOption(int group, int index);
    void refuseStep();
    // The steps of showing a page (PartWizSteps.cpp): finding the step's
    // first row, filling the places its layout (PageLayout) gives the rows,
    // then showing the page.
    void findStepStart();
    bool placeStepRows(int &selIndex);
    void placeListEntries(const PageLayout &page, int &selIndex);
    void placeOptionButton(const OptionRow &row, const OptionRowTexts &texts, const Currency &addPrice, int group,
                           int slot);
    void placeCheckBox(const OptionRow &row, const OptionRowTexts &texts, const Currency &addPrice, int slot);
    void placeTypedNumber(const OptionRow &row, const OptionRowTexts &texts, const Currency &addPrice);
    void showTypedNumberOfCode(const OptionRow &row);
    void showStepPage(int selIndex);
    // Whether the part's suffix is wider than the slot table.
    bool suffixTooWide() const;
    // Refuses the part for a fault of its data: the reason is reported, and
    // neither Next nor Decipher Order Code can go on.
    void refusePart(const QString &reason);
    // The typed number on the page, checked against its limits and against
    // what its positions can hold; refuses with a message when it cannot be
    // written.
    bool typedNumberFits();
    bool recordTypedNumber();
    void refuseTypedNumberOfCode();
    void dropChoicesOfOtherGroup();

    // Order code assembly (PartWizOrderCode.cpp).
    // Whether the order code and price were built.
    bool DetermineOrderCode();
    void ClearResult();
    // The suffix's positions (its number of characters written), none when
    // the part's suffix width cannot be read.
    std::optional<int16_t> CreateNewSuffixFromWizardResults();
    // Writes the current row's characters and result line, asking its
    // details when `askDetails`; false when the assembly must stop.
    bool AddOptionDetails(bool askDetails);
    // The steps of the assembly: readying the result (and hiding it when
    // the assembly stops), the typed number, the price line and the notes;
    // an option's line, its questions and answers, and the line of an
    // option ordered in quantity.
    void beginOrderCode();
    bool orderCodeFailed();
    bool addTypedEntry(int32_t number);
    bool addOrderPrice();
    void addNoteLines();
    bool addOptionLine(const QString &line, const Currency &addPrice);
    bool askOptionDetails(const OptionRow &row, const QString &heading, int n, bool quantityMode, QStringList &captions,
                          QStringList &answers, std::optional<int64_t> &quantity);
    void addDetailLines(const QStringList &captions, const QStringList &answers, int from);
    bool addQuantityLine(const QString &line, const Currency &addPrice, const QString &answer, int64_t quantity);
    // A money field of the current row as this run reads it: the amount,
    // or none, noting an empty column (PriceMissing) or one that is no
    // amount (UnreadablePrice).
    std::optional<Currency> priceField(bool base);
    // Adds a surcharge to the running total; a total that cannot be held
    // exactly stops the assembly with a message rather than giving a wrong
    // price.
    bool addToTotal(Currency amount);
    // Writes a default or "Double" row's characters at position p.
    void fillSlot(const ExtensionRow &row, int p);
    // Whether a "Fill_if_Row_Col" / "Fill_NotRow_Col" default row applies.
    bool defaultApplies(const ExtensionRow &row, int p);

    // The steps of a read-back (PartWizDecipher.cpp): starting it on the
    // code entered, pressing Next through its pages, and comparing the
    // suffix rebuilt with the one entered.
    bool startReadBack();
    bool askEnteredSuffix(const SuffixWidth &suffixWidth);
    bool pressNextThroughCode();
    void compareRebuiltSuffix();

    // Refusal rules (PartWizRules.cpp).
    // Whether a refusal rule turns the choices down (the first broken rule
    // is reported).
    bool CheckRefuseIfRowCol();
    bool CheckRefuseRowCol();
    // The rule rows of one kind against the choices made: "greater", the
    // second option's value must exceed the rule's rather than equal it.
    // True when one refuses them.
    bool checkRules(ConflictKind kind);
    // The part's refusal rules as pairs of options (its model's).
    const Conflicts &conflicts() const;
    // Marks every option of the page that a refusal rule turns down with
    // the choices made, and works out the price so far (PartWizMarks.cpp).
    void updatePageMarks();
    // A choice the marks reckon with, and where it stands on the page shown
    // (an earlier page's, the list, a group of option buttons, a check box,
    // the typed number).
    struct MarkedChoice
    {
        const OptionRow *row = nullptr;
        int place = -1;
    };
    // The choices that count, as the order is built from them.
    std::vector<MarkedChoice> choicesForMarks() const;
    // Marks each option of the page that a rule refuses with the choices.
    void markRefusedOptions(const std::vector<MarkedChoice> &chosen);
    // The price so far, written again only when it changed.
    void updateRunningPrice(const std::vector<MarkedChoice> &chosen);
    // The mark of an option on the page (empty when it has none).
    QString pageMarkOf(int32_t swRec) const;

    // --- Window-level state ----------------------------------------------
    bool DecipherMode = false;
    uint8_t RunMode = 0;
    OptionCursor OptRs;
    // The part's model, for the procedures that run before the rows are
    // loaded as well (the read-back's directives).
    mutable std::shared_ptr<const PartModel> m_model;
    std::optional<Refusal> m_refusal;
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
    QString BuiltOrderCode;
    QString PriceText;
    int32_t LastHelpRec = 0;
    bool CancelFlag = false;
    QString SuffixCode;
    std::array<QString, MaxNotes> NoteLines;
    SuffixSlot WorkSlot;
    // The suffix positions of the code being built and the total of the
    // chosen options' surcharges (OptionTotal).
    SuffixTable SuffixSlots;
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
    // Why the last assembly or read-back stopped, for callers that report it
    // (the command-line tool): empty while nothing failed.
    QString FailureReason;

    Catalogue &m_db;
    Interaction &m_ui;
    PartWizControls c;
    NextAction m_next = NextAction::Next;
    WizardFailure m_failure = WizardFailure::None;
    bool m_cancelled = false;     // ended without a result (Cancel, or a failed first completion)
    bool m_userCancelled = false; // by Cancel
    bool m_built = false;
    bool m_watched = true;
};
