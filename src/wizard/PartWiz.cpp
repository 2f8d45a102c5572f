// Loading a part's option rows, the suffix-width directive, option digits,
// the entered-code rule, directive parameters and the reset procedures.
#include "wizard/PartWiz.h"

#include "catalogue/Catalogue.h"
#include "common/Interaction.h"
#include "common/TextFields.h"
#include "common/VbConvert.h"
#include "wizard/PartModels.h"

#include <QMetaMethod>
#include <QSet>
#include <cstdlib>

PartWiz::PartWiz(Catalogue &db, Interaction &ui) : m_db(db), m_ui(ui)
{}
PartWiz::~PartWiz() = default;

void PartWiz::prepare(uint8_t runMode, const QString &part)
{
    Form_Load();
    ResetWizard();
    RunMode = runMode;
    setPartNumber(part);
}

void PartWiz::setPartNumber(const QString &part)
{
    c.Part = part;
    m_model.reset();
    notifyChanged();
}

const PartModel &PartWiz::part() const
{
    static const PartModel none;
    if (!m_model) {
        QString error;
        m_model = PartModels::of(m_db, partNumber(), &error);
    }
    return m_model ? *m_model : none;
}

void PartWiz::show()
{
    c.visible = true;
}

void PartWiz::hide()
{
    c.visible = false;
    notifyChanged();
    Q_EMIT hidden();
}

void PartWiz::enterCode(const QString &suffix)
{
    EnteredSuffix = orderCodeUpper(suffix);
    EnteredCode = partNumber() + Separator + EnteredSuffix;
}

WizFocus PartWiz::takeFocusRequest()
{
    const WizFocus request = c.focus;
    c.focus = WizFocus::None;
    return request;
}

QString nextCaption(NextAction action)
{
    switch (action) {
    case NextAction::Next: return QStringLiteral("Next >");
    case NextAction::Finish: return QStringLiteral("Finish");
    case NextAction::Continue: return QStringLiteral("Continue");
    case NextAction::Copy: return QStringLiteral("Copy");
    case NextAction::Close: return QStringLiteral("Close");
    }
    return QString();
}

void PartWiz::setNextAction(NextAction action)
{
    m_next = action;
    c.CmdBackNextCaption[1] = nextCaption(action);
}

void PartWiz::fail(WizardFailure kind, const QString &reason)
{
    m_failure = kind;
    FailureReason = reason;
}

WizardOutcome PartWiz::outcome() const
{
    if (m_userCancelled)
        return WizardOutcome::Cancelled;
    if (m_failure == WizardFailure::NoDetails || m_failure == WizardFailure::CatalogueUnreadable
        || m_failure == WizardFailure::DataError || m_failure == WizardFailure::PriceTooLarge)
        return WizardOutcome::Failed;
    if (m_built)
        return WizardOutcome::Built;
    if (ReadBackPaused)
        return WizardOutcome::PausedForGroup;
    // A completion that failed: Finish tries again, or, on the first page,
    // the wizard ended without a result.
    if (m_next == NextAction::Finish || m_cancelled)
        return WizardOutcome::Refused;
    return WizardOutcome::Running;
}

void PartWiz::setLabInst(const QString &text)
{
    c.LabInst = text;
    notifyChanged();
}

void PartWiz::Form_Load()
{
    CancelFlag = false;
    m_cancelled = false;
    m_userCancelled = false;
}

void PartWiz::Form_Activate()
{
    if (!FirstActivate)
        return;
    FirstActivate = false;
    StepNo = 0;
    setLabInst(QStringLiteral("Selecting Menu..."));

    QString errText;
    m_model = PartModels::of(m_db, partNumber(), &errText);
    const auto &model = m_model;
    if (!model || model->rows.empty()) {
        // Only Cancel is left to the user. A catalogue that cannot be read
        // says so, naming the file, rather than that the part has no rows.
        const bool catalogueFailed =
            !model && m_db.lastFailure() != Catalogue::Failure::None && m_db.lastFailure() != Catalogue::Failure::Query;
        if (catalogueFailed)
            fail(WizardFailure::CatalogueUnreadable, errText);
        else
            fail(WizardFailure::NoDetails, QStringLiteral("No Wizard details for ") + partNumber());
        setLabInst(FailureReason);
        c.Description.clear();
        c.CmdBackNextEnabled = {false, false};
        c.CmdEnterCodeEnabled = false;
        notifyChanged();
        return;
    }
    OptRs = OptionCursor(model);

    c.Description = part().description;
    c.BasePrice = part().basePriceText(priceColumns());
    notifyChanged();

    // The suffix table holds a fixed number of positions; a wider suffix
    // could only be built with characters missing, so it is refused here.
    if (suffixTooWide()) {
        c.CmdBackNextEnabled[0] = false;
        refusePart(QStringLiteral("Error in Wizard Data: the suffix of ") + partNumber()
                   + QStringLiteral(" is wider than ") + QString::number(MaxSuffixWidth)
                   + QStringLiteral(" characters."));
        return;
    }

    // Rows are found again by their SWRec: two rows with one number would
    // be taken for each other.
    if (part().hasDuplicateSWRec()) {
        refusePart(QStringLiteral("Error in Wizard Data: SWRec") + Vb::Str(int64_t{part().duplicateSWRec()})
                   + QStringLiteral(" is used by more than one option row of ") + partNumber() + QStringLiteral("."));
        return;
    }

    // The step table has room for a fixed number of steps; a catalogue that
    // needs more is refused here, before any page is shown.
    if (stepsNeeded() > MaxSteps) {
        refuseStep();
        c.CmdBackNextEnabled[0] = false;
        notifyChanged();
        return;
    }

    if (!TextFields::trimBlanks(OrderCodeIn).isEmpty()) {
        SuffixCode = OrderCodeIn;
        CmdEnterCode_Click();
    } else if (!SuffixCode.isEmpty()) {
        CmdEnterCode_Click();
    } else {
        StepThroughTheData();
    }
    notifyChanged();
}

void PartWiz::Form_Unload()
{
    OptRs.close();
    m_ui.processEvents();
}

std::optional<PartWiz::SuffixWidth> PartWiz::ReadSuffixWidth()
{
    // The result list keeps the tab stop it has: this reading gives none of
    // its own, and a stop at zero would run the result columns together.
    setLabInst(QStringLiteral("Determining Suffix length and SeperatorGlob;"));

    const SuffixFormat &format = part().suffix;
    if (format.state == SuffixFormat::State::Missing) {
        setLabInst(QStringLiteral("Error in Wizard Data: MUST contain a \"SuffixWidth\" record."));
        return std::nullopt;
    }
    Separator = format.separator;
    if (!format.ok()) {
        setLabInst(QStringLiteral("SuffixWidth rec must have 'Z' as first char in group fld."));
        return std::nullopt;
    }
    return SuffixWidth{format.width, format.digits};
}

QString PartWiz::OptionDigits(int16_t value, int16_t width)
{
    return optionCharacters(value, width);
}

int16_t PartWiz::TypedMaximum(const OptionRow &row)
{
    const auto maximum = Vb::NumericValue(row.desc);
    return Vb::toInt16Saturated(maximum ? *maximum : Vb::Val(row.desc));
}

int32_t PartWiz::TypedWritableMax(int16_t width)
{
    if (width <= 1)
        return 35;
    int32_t max = 9;
    for (int i = 1; i < width && max < 99999999; ++i)
        max = max * 10 + 9;
    return max;
}

std::optional<QString> PartWiz::TypedDigits(int32_t number, int16_t width)
{
    if (number < 0 || number > TypedWritableMax(width))
        return std::nullopt;
    if (width <= 1)
        return number <= 9 ? QString::number(number) : QString(QChar(static_cast<char16_t>(number + 55)));
    return QString::number(number).rightJustified(width, u'0');
}

std::optional<int32_t> PartWiz::ReadTypedDigits(const QString &chars, int16_t width)
{
    const int w = std::max<int>(1, width);
    if (chars.size() != w)
        return std::nullopt;
    if (w == 1 && chars.at(0) >= u'A' && chars.at(0) <= u'Z')
        return chars.at(0).unicode() - 55;
    int32_t number = 0;
    for (QChar ch : chars) {
        if (ch < u'0' || ch > u'9' || number > 99999999)
            return std::nullopt;
        number = number * 10 + (ch.unicode() - u'0');
    }
    return number;
}

bool PartWiz::suffixTooWide() const
{
    // A missing row is reported by the assembly in its own words.
    return part().suffix.state != SuffixFormat::State::Missing && part().suffix.width > MaxSuffixWidth;
}

void PartWiz::refusePart(const QString &reason)
{
    fail(WizardFailure::DataError, reason);
    setLabInst(FailureReason);
    c.CmdBackNextEnabled[1] = false;
    c.CmdEnterCodeEnabled = false;
    // Stops a read-back that presses Next by itself.
    CancelFlag = true;
    notifyChanged();
}

bool PartWiz::OptionInEnteredCode()
{
    const qsizetype p = Separator.size() + partNumber().size();
    const OptionRow &row = OptRs.row();
    const int sw = row.position;
    const int sd = row.digits;
    if (sw <= 0 || sd < 0)
        return false;
    if (EnteredCode.size() < p - 1 + sw + sd)
        return false;
    return sameCodeCharacters(row.characters, QStringView(EnteredCode).mid(p + sw - 1, sd));
}

bool PartWiz::SplitPair(QString &text, int16_t &first, int16_t &second, int16_t rowSwitch)
{
    if (text.startsWith(u'Z'))
        text.remove(0, 1);
    const auto a = directiveNumber(text, true);
    if (a)
        first = *a;
    const auto b = a ? directiveNumber(text, false) : std::nullopt;
    if (b)
        second = *b;
    if (!a || !b) {
        m_ui.Msg(QStringLiteral("Error in Directive Parameters. Switch:") + Vb::Str(int64_t{rowSwitch}));
        return false;
    }
    return true;
}

void PartWiz::ResetWizard()
{
    FirstActivate = true;
    OrderCodeIn.clear();
    SuffixCode.clear();
    PriceText.clear();
    ReadHardWayInitalise();
    ResetSteps();
}

void PartWiz::ReadHardWayInitalise()
{
    DecipherMode = false;
    for (QString &line : NoteLines)
        line.clear();
}

void PartWiz::ResetSteps()
{
    CurStep = WizStep();
    Steps.fill(WizStep());
    StepNo = 0;
    c.CmdBackNextEnabled[0] = false;
    c.CmdBackNextEnabled[1] = true;
    setNextAction(NextAction::Next);
    m_built = false;
    BuiltOrderCode.clear();
    c.LstResultsVisible = false;
    ClearPages();
}
