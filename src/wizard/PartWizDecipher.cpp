// Reading an order code back into the wizard's choices: superseded options,
// the major functional group, the page-by-page read-back and the comparison
// with the rebuilt code. Also the option help.
#include "wizard/PartWiz.h"

#include "catalogue/Schema.h"
#include "common/Interaction.h"
#include "common/TextFields.h"
#include "common/VbConvert.h"
#include "wizard/WizardQueries.h"

#include <QSet>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kAlternateError = QStringLiteral("Determine Alternate error");

// The characters an option value takes in a code, as the wizard writes
// them (a letter for 10 to 35 in one position).
QString codeDigits(const Value &value, int width)
{
    return PartWiz::OptionDigits(value.toInt16(), static_cast<int16_t>(std::clamp(width, 0, 32767)));
}

} // namespace

void PartWiz::DetermineAlternateCodes(const QString &suffix)
{
    setLabInst(QStringLiteral("Determine Alternate Codes..."));
    const auto &rows = part().superseded();
    if (rows.empty()) {
        setLabInst(QStringLiteral("No alternate codes"));
        EnteredCode = partNumber() + Separator + suffix;
        return;
    }

    int n = 0;
    QString work = suffix;
    bool headerDone = false;
    // The notes have 21 lines; one more stops the read-back of alternates.
    const auto addNote = [&](const QString &note) {
        if (n >= MaxNotes)
            return false;
        NoteLines[static_cast<size_t>(n++)] = note;
        return true;
    };
    const auto tooMany = [&] {
        CancelFlag = true;
        fail(WizardFailure::TooManyAlternates, kAlternateError);
        ui().Msg(kAlternateError);
    };

    // The rows whose old characters the code holds, in the order above.
    for (const ExtensionRow *row : part().supersededIn(suffix)) {

        if (!headerDone) {
            headerDone = true;
            if (!addNote(QStringLiteral("!! Part:  ") + partNumber() + QLatin1Char('-') + suffix
                         + QStringLiteral(" has superseded options !!"))) {
                tooMany();
                return;
            }
        }
        if (!addNote(row->heading + QStringLiteral("  ") + row->desc) || n > MaxNotes - 1) {
            tooMany();
            return;
        }

        const int ns = row->ns.toInt16();
        if (ns > 0) {
            const int nw = std::max<int>(row->nw.toInt16(), 0);
            const QString newCode = codeDigits(row->nv, nw);
            // The tail comes from the code as corrected so far, so that every
            // replacement survives whatever order the rows come in.
            work = work.left(ns - 1) + newCode + work.mid(ns - 1 + nw);
        } else if (ns == 0) {
            if (!addNote(QStringLiteral("NO direct replacement, consult factory."))) {
                tooMany();
                return;
            }
        } else {
            // A replacement position before the first character: bad data.
            ui().beep();
        }
    }
    EnteredCode = partNumber() + Separator + TextFields::trimBlanks(work);
}

bool PartWiz::CombinedInEnteredCode()
{
    const int position = OptRs.row().position;
    if (position <= 0)
        return false;
    const QString combined = part().combinedAt(position);
    if (combined.isEmpty())
        return false;
    const qsizetype p = Separator.size() + partNumber().size();
    return sameCodeCharacters(combined, QStringView(EnteredCode).mid(p + position - 1, combined.size()));
}

bool PartWiz::PreselectMajorGroup()
{
    // The code names its group where the group list writes it: a row of the
    // list of major groups that matches decides. Only when none does, any
    // row of a menu that matches names that menu.
    int16_t menu = 0;
    for (bool groupsOnly : {true, false}) {
        if (const ExtensionRow *row = part().menuRowIn(EnteredSuffix, groupsOnly))
            menu = row->menu;
        if (menu != 0)
            break;
    }
    const ExtensionRow *group = menu == 0 ? nullptr : part().groupRowOfMenu(menu);
    if (!group) {
        PreSWRec = 0;
        return false;
    }
    PreMenu = group->menu;
    PreSWRec = group->swRec;
    return true;
}

void PartWiz::ShowOptionHelp(int32_t swRec)
{
    LastHelpRec = swRec;
    if (CurStep.FirstRec == 0)
        return;
    if (auto helper = part().helperOf(swRec)) {
        c.Helper = *helper;
    } else {
        // A row of another part (bad data): looked up in the whole catalogue.
        QString err;
        helper = WizardQueries::helperText(db(), swRec, &err);
        c.Helper = helper ? *helper : err;
    }
    // A marked option says first why it would be refused.
    const QString mark = pageMarkOf(swRec);
    if (!mark.isEmpty())
        c.Helper = c.Helper.isEmpty() ? mark : mark + QLatin1Char('\n') + c.Helper;
    notifyChanged();
}

void PartWiz::CmdEnterCode_Click()
{
    c.CmdEnterCodeEnabled = false;
    notifyChanged();

    if (!ReadBackPaused && !startReadBack())
        return;
    if (!pressNextThroughCode())
        return;
    DecipherMode = false;
    c.CmdEnterCodeEnabled = true;
    notifyChanged();
    compareRebuiltSuffix();
}

// Takes the suffix to read back (handed in, or asked for), corrects its
// superseded options, preselects its major group and shows the first page
// in read-back mode. False when there is nothing to read back.
bool PartWiz::startReadBack()
{
    fail(WizardFailure::None, QString());
    const auto suffixWidth = ReadSuffixWidth();
    if (!suffixWidth) {
        fail(WizardFailure::DataError, c.LabInst);
        return false;
    }
    EnteredSuffix = SuffixCode;
    if (TextFields::trimBlanks(OrderCodeIn).isEmpty() && !askEnteredSuffix(*suffixWidth))
        return false;

    ReadHardWayInitalise();
    EnteredSuffix = orderCodeUpper(EnteredSuffix);
    DetermineAlternateCodes(EnteredSuffix);
    if (m_failure == WizardFailure::TooManyAlternates) {
        // Too many superseded options to list: the wizard ends as
        // cancelled, rather than reading back a code it could not correct.
        CmdCancel_Click();
        return false;
    }
    // A code that names no group is read back all the same: the
    // read-back then pauses for the user's choice of group.
    PreselectMajorGroup();
    ResetSteps();
    DecipherMode = true;
    StepNo = 0;
    StepThroughTheData();
    return true;
}

// Asks the user for the suffix; false when the part has none or the user
// enters nothing.
bool PartWiz::askEnteredSuffix(const SuffixWidth &suffixWidth)
{
    const int length = suffixWidth.width + suffixWidth.digits - 1;
    if (length < 0) {
        c.Helper = QStringLiteral("This product does not use a suffix code.");
        notifyChanged();
        return false;
    }
    const QString message = kCrLf + QStringLiteral("Enter the required suffix order code.") + kCrLf + kCrLf
                            + partNumber() + QStringLiteral(" has ") + Vb::Str(int64_t(length))
                            + QStringLiteral(" digits in the suffix.");
    const bool confirmed = ui().OneFld(message, EnteredSuffix, partNumber() + Separator, length,
                                       QStringLiteral("Reverse Order Code Wizard"), QString());
    if (!confirmed || EnteredSuffix.isEmpty()) {
        c.CmdEnterCodeEnabled = true;
        notifyChanged();
        return false;
    }
    return true;
}

// Press Next page by page until the result is built or the read-back
// has to stop. Each press either moves on a step or ends the loop; the
// bound only guards against data that never completes. True when the
// result was built; false when the read-back stopped or pauses.
bool PartWiz::pressNextThroughCode()
{
    if (ReadBackPaused)
        fail(WizardFailure::None, QString());
    ReadBackPaused = false;
    for (int presses = 0;; ++presses) {
        if (CurStep.IsLast)
            return true;
        if (OptRs.row().typ == Schema::MajorGroupTyp && StepNo == 0 && PreSWRec == 0) {
            // The code names no major functional group: the user chooses one
            // and presses Continue.
            setNextAction(NextAction::Continue);
            ReadBackPaused = true;
            FailureReason =
                QStringLiteral("The order code names no major functional group: choose one and press Continue");
            notifyChanged();
            return false;
        }
        if (m_next == NextAction::Finish || presses > MaxSteps) {
            DecipherMode = false;
            c.CmdEnterCodeEnabled = true;
            if (FailureReason.isEmpty())
                fail(WizardFailure::ReadBackIncomplete,
                     QStringLiteral("The order code could not be read back completely"));
            notifyChanged();
            return false;
        }
        c.CmdEnterCodeEnabled = false;
        CmdBackNext_Click(1);
        ui().processEvents();
        if (CancelFlag)
            return false;
        if (m_failure == WizardFailure::TypedNumberRefused) {
            // The page keeps the number it refused, and says why.
            DecipherMode = false;
            c.CmdEnterCodeEnabled = true;
            notifyChanged();
            return false;
        }
        // "Finish" means the result could not be built: the read-back stops
        // there (above) without comparing against a code never built.
        if (m_next != NextAction::Next && m_next != NextAction::Finish)
            return true;
    }
}

// Compares the rebuilt suffix with the one entered; a caller that handed
// in a code gets the rebuilt one without a message.
void PartWiz::compareRebuiltSuffix()
{
    if (OrderCodeIn.size() > 4)
        return;
    if (sameCodeCharacters(SuffixCode, EnteredSuffix))
        return;
    QString message = QStringLiteral("Code Entered:") + partNumber() + Separator + EnteredSuffix + kCrLf
                      + QStringLiteral("Wizard Result:") + partNumber() + Separator + SuffixCode + kCrLf
                      + QStringLiteral("The codes are not the same ");
    bool anyNote = false;
    for (const QString &note : NoteLines) {
        if (note.isEmpty())
            continue;
        message += note + kCrLf;
        anyNote = true;
    }
    if (!anyNote)
        message += QStringLiteral(" because of combined options or incomplete details.");
    message += kCrLf + partNumber() + Separator + SuffixCode + QStringLiteral(" will be used");
    ui().Msg(message);
}
