#include "cli/CodeCheck.h"

#include "common/Interaction.h"
#include "wizard/PartWiz.h"
#include "wizard/WizardEntryPoints.h"

namespace {

// Faults of the catalogue's data (or of sums too large to price) rather than
// of the order code.
bool isDataError(const QString &reason)
{
    return reason.startsWith(QLatin1String("Error in Wizard Data")) || reason.contains(QLatin1String("SuffixWidth"))
           || reason.contains(QLatin1String("too large"));
}

// Shows nothing and nobody answers: the wizard reads the code back on its
// first activation and either hides itself with a result or stops where a
// person would have to act. What it shows then is taken down here.
class CapturingHost : public PartWizHost
{
public:
    explicit CapturingHost(CodeCheckResult &result) : m_result(result) {}

    void showModal(PartWiz &wiz) override
    {
        wiz.Form_Activate();
        const PartWizControls &c = wiz.controls();
        m_result.entered = wiz.EnteredSuffix;
        m_result.suffix = wiz.SuffixCode;
        m_result.lines = c.LstResultsVisible ? c.LstResults : QStringList();
        for (const QString &n : wiz.NoteLines)
            if (!n.isEmpty())
                m_result.notes.append(n);
        const bool built = c.CmdBackNextCaption[1] == QLatin1String("Copy")
                           || c.CmdBackNextCaption[1] == QLatin1String("Close");
        if (c.LabInst.startsWith(QLatin1String("No Wizard details for "))) {
            m_result.status = QStringLiteral("no-wizard");
            m_result.detail = c.LabInst;
        } else if (isDataError(wiz.FailureReason)) {
            m_result.status = QStringLiteral("error");
            m_result.detail = wiz.FailureReason;
        } else if (wiz.CancelFlag) {
            m_result.status = QStringLiteral("cancelled");
            m_result.detail = wiz.FailureReason;
        } else if (built && c.LstResultsVisible) {
            m_result.status = QStringLiteral("ok");
            m_result.priced = true;
            m_result.price = wiz.FinishedPrice;
            m_result.priceText = wiz.PriceText;
        } else if (wiz.ReadBackPaused) {
            m_result.status = QStringLiteral("needs-group");
            m_result.detail = QStringLiteral("the order code names no major functional group of the part");
        } else if (c.CmdBackNextCaption[1] == QLatin1String("Finish") || !wiz.FailureReason.isEmpty()
                   || !c.visible) {
            m_result.status = QStringLiteral("refused");
            m_result.detail = wiz.FailureReason.isEmpty() ? c.LabInst : wiz.FailureReason;
        } else {
            m_result.status = QStringLiteral("error");
            m_result.detail = c.LabInst;
        }
    }

private:
    CodeCheckResult &m_result;
};

} // namespace

CodeCheckResult checkOrderCode(Catalogue &db, const QString &item, const QString &suffix, bool newPrices)
{
    CodeCheckResult result;
    result.item = item;
    RecordingInteraction ui;
    ui.cancelWhenUnscripted = true; // nobody answers a question here
    CapturingHost host(result);
    QString orderCode = suffix;
    Currency price;
    if (newPrices)
        WizardEntryPoints::Run(db, ui, host, item, orderCode, price);
    else
        WizardEntryPoints::Run_OldPrice(db, ui, host, item, orderCode, price);
    if (result.status == QLatin1String("ok")) {
        result.code = orderCode;
        result.same = result.entered == result.suffix;
    }
    result.messages = ui.messages();
    return result;
}
