#include "wizard/RoundTrip.h"

#include "catalogue/Catalogue.h"
#include "common/UnattendedInteraction.h"
#include "common/VbConvert.h"
#include "wizard/PartWiz.h"
#include "wizard/WizardQueries.h"

#include <random>
#include <vector>

namespace {

// The decisions of one walk through the wizard, enumerated like an odometer
// whose wheels are found as the walk goes: each run takes the choices of the
// last one, with the last decision that has alternatives left moved on.
class Chooser
{
public:
    explicit Chooser(uint32_t seed) : m_rng(seed) {}

    int choose(int alternatives)
    {
        if (alternatives <= 1)
            return 0;
        if (m_random)
            return static_cast<int>(m_rng() % static_cast<uint32_t>(alternatives));
        if (m_pos < m_path.size()) {
            m_radix[m_pos] = alternatives;
            return m_path[m_pos++] % alternatives;
        }
        m_path.push_back(0);
        m_radix.push_back(alternatives);
        ++m_pos;
        return 0;
    }

    // Moves on to the next combination; false when all were walked.
    bool next()
    {
        m_path.resize(m_pos);
        m_radix.resize(m_pos);
        m_pos = 0;
        if (m_random)
            return true;
        while (!m_path.empty()) {
            if (++m_path.back() < m_radix.back())
                return true;
            m_path.pop_back();
            m_radix.pop_back();
        }
        return false;
    }

    void goRandom() { m_random = true; }
    bool random() const { return m_random; }

private:
    std::vector<int> m_path;
    std::vector<int> m_radix;
    size_t m_pos = 0;
    bool m_random = false;
    std::mt19937 m_rng;
};

// Answers the details dialogs with the catalogue's defaults, and a quantity
// with 1: a quantity is not part of the code, so only one of each reads
// back to the same price.
class WalkInteraction : public UnattendedInteraction
{
public:
    WalkInteraction() : UnattendedInteraction(FieldDialogs::Confirm) {}
    const PartWiz *wiz = nullptr;
    bool FldEdit(const QString &msg, QStringList &fields, const QStringList &fldCap, const QList<int> &fldLen,
                 const QString &frmCaption, const QString &passChar) override
    {
        if (wiz && !fields.isEmpty()) {
            const QString &typ = wiz->optRs().row().typ;
            if (typ.size() > 1 && typ.at(1) == u'Q')
                fields[0] = QStringLiteral("1");
        }
        return UnattendedInteraction::FldEdit(msg, fields, fldCap, fldLen, frmCaption, passChar);
    }
};

struct Built
{
    QString suffix;
    QString code;
    bool priced = false;
    Currency price;
    std::vector<WizStep> steps;
};

std::vector<WizStep> choicesOf(const PartWiz &wiz)
{
    std::vector<WizStep> steps;
    for (int i = 0; i <= std::clamp(wiz.stepNo(), 0, PartWiz::MaxSteps - 1); ++i) {
        WizStep s;
        const WizStep &from = wiz.steps()[static_cast<size_t>(i)];
        s.ListSel = from.ListSel;
        s.Grp0Sel = from.Grp0Sel;
        s.Grp1Sel = from.Grp1Sel;
        s.ChkSel = from.ChkSel;
        steps.push_back(s);
    }
    return steps;
}

QString describe(const std::vector<WizStep> &steps)
{
    QStringList out;
    for (size_t i = 0; i < steps.size(); ++i) {
        const WizStep &s = steps[i];
        QStringList chk;
        for (int32_t v : s.ChkSel)
            chk.append(QString::number(v));
        out.append(QStringLiteral("step %1: list %2, groups %3/%4, boxes %5")
                       .arg(i + 1)
                       .arg(s.ListSel)
                       .arg(s.Grp0Sel)
                       .arg(s.Grp1Sel)
                       .arg(chk.join(QLatin1Char(','))));
    }
    return out.join(QStringLiteral("; "));
}

// The typed numbers worth trying: both limits, and where the box takes one
// character the last digit and the first and last letters.
QList<int32_t> typedCandidates(const PartWiz &wiz)
{
    const int32_t low = wiz.typeMin();
    const int32_t high = std::min<int32_t>(wiz.typeMax(), PartWiz::TypedWritableMax(wiz.typeDigits()));
    QList<int32_t> values{low};
    for (int32_t v : {high, int32_t{9}, int32_t{10}, int32_t{35}, (low + high) / 2})
        if (v >= low && v <= high && !values.contains(v))
            values.append(v);
    return values;
}

enum class Walk { Built, Refused, Stuck };

Walk walkOnce(Catalogue &db, const QString &item, uint8_t mode, Chooser &chooser, Built &out, QString &why)
{
    WalkInteraction ui;
    PartWiz wiz(db, ui);
    ui.wiz = &wiz;
    wiz.prepare(mode, item);
    wiz.show();
    wiz.Form_Activate();
    for (int pages = 0; pages < 3 * PartWiz::MaxSteps; ++pages) {
        const PartWizControls &c = wiz.controls();
        if (wiz.outcome() == WizardOutcome::Built) {
            out.suffix = wiz.suffixCode();
            out.code = item + wiz.separator() + wiz.suffixCode();
            out.priced = !wiz.priceMissing();
            out.price = wiz.finishedPrice();
            out.steps = choicesOf(wiz);
            if (!wiz.clashPositions().isEmpty() || !wiz.unfilledPositions().isEmpty()) {
                why = QStringLiteral("the wizard built an incomplete code");
                return Walk::Stuck;
            }
            return Walk::Built;
        }
        if (wiz.outcome() == WizardOutcome::Refused || wiz.outcome() == WizardOutcome::Cancelled)
            return Walk::Refused;
        if (!c.CmdBackNextEnabled[1]) {
            why = c.LabInst;
            return Walk::Stuck;
        }
        if (c.LstOptVisible && !c.LstOpt.isEmpty())
            wiz.setLstOptIndex(chooser.choose(static_cast<int>(c.LstOpt.size())));
        for (int g = 0; g < 2; ++g) {
            if (!(g == 0 ? c.FrmGn0Visible : c.FrmGn1Visible))
                continue;
            const auto &buttons = g == 0 ? c.GO0 : c.GO1;
            QList<int> shown;
            for (size_t i = 0; i < buttons.size(); ++i)
                if (buttons[i].visible)
                    shown.append(static_cast<int>(i));
            if (!shown.isEmpty())
                wiz.setOptionButton(g, shown.at(chooser.choose(static_cast<int>(shown.size()))));
        }
        for (int i = 0; i < 8; ++i)
            if (c.Chk[static_cast<size_t>(i)].visible)
                wiz.setCheckBox(i, chooser.choose(2) == 1);
        if (c.FrmTypeInVisible) {
            const QList<int32_t> values = typedCandidates(wiz);
            wiz.setTypeInText(Vb::Str(int64_t{values.at(chooser.choose(static_cast<int>(values.size())))}));
        }
        const int stepBefore = wiz.stepNo();
        wiz.CmdBackNext_Click(1);
        if (wiz.stepNo() == stepBefore && wiz.nextAction() == NextAction::Next
            && wiz.outcome() != WizardOutcome::Built) {
            why = QStringLiteral("Next does not leave step %1: %2").arg(stepBefore + 1).arg(wiz.controls().LabInst);
            return Walk::Stuck;
        }
    }
    why = QStringLiteral("the wizard never completes");
    return Walk::Stuck;
}

// Hands the built code back in as a caller's order code and compares.
QString readBack(Catalogue &db, const QString &item, uint8_t mode, const Built &built)
{
    UnattendedInteraction ui(UnattendedInteraction::FieldDialogs::Cancel);
    PartWiz wiz(db, ui);
    wiz.prepare(mode, item);
    wiz.setOrderCodeIn(built.suffix);
    wiz.show();
    wiz.Form_Activate();

    QStringList problems;
    const PartWizControls &c = wiz.controls();
    if (wiz.outcome() != WizardOutcome::Built || c.visible) {
        problems.append(QStringLiteral("the code does not read back to a result (%1)")
                            .arg(wiz.failureReason().isEmpty() ? c.LabInst : wiz.failureReason()));
    } else {
        if (wiz.suffixCode() != built.suffix)
            problems.append(QStringLiteral("it reads back as %1").arg(item + wiz.separator() + wiz.suffixCode()));
        if (wiz.priceMissing() != !built.priced || (built.priced && wiz.finishedPrice() != built.price))
            problems.append(QStringLiteral("its price reads back as %1 instead of %2")
                                .arg(wiz.priceMissing() ? QStringLiteral("none") : wiz.finishedPrice().toPlainString(),
                                     built.priced ? built.price.toPlainString() : QStringLiteral("none")));
        const std::vector<WizStep> steps = choicesOf(wiz);
        if (steps != built.steps)
            problems.append(QStringLiteral("its choices read back as [%1] instead of [%2]")
                                .arg(describe(steps), describe(built.steps)));
    }
    const QStringList messages = ui.messages();
    if (!messages.isEmpty())
        problems.append(QStringLiteral("reading it back shows: ") + messages.join(QStringLiteral(" / ")));
    return problems.join(QStringLiteral("; "));
}

} // namespace

namespace RoundTrip {

Report checkPart(Catalogue &db, const QString &item, const Options &options)
{
    Report report;
    report.item = item;
    const uint8_t mode = options.newPrices ? PartWiz::ModeRun : PartWiz::ModeRunOldPrice;
    Chooser chooser(options.seed);
    const int walkBudget = std::max(1, options.maxRuns / 2);
    for (;;) {
        if (report.runs >= options.maxRuns)
            break;
        if (!chooser.random() && report.runs >= walkBudget)
            chooser.goRandom();
        ++report.runs;
        Built built;
        QString why;
        const Walk walk = walkOnce(db, item, mode, chooser, built, why);
        if (walk == Walk::Stuck) {
            if (report.built == 0 && report.refused == 0 && built.code.isEmpty()) {
                report.stopped = why;
                return report;
            }
            report.failures.append({built.code, why});
        } else if (walk == Walk::Refused) {
            ++report.refused;
        } else {
            ++report.built;
            // A part without a suffix has nothing to read back.
            const QString problem = built.suffix.isEmpty() ? QString() : readBack(db, item, mode, built);
            if (!problem.isEmpty())
                report.failures.append({built.code, problem});
        }
        if (!chooser.next()) {
            report.exhaustive = true;
            break;
        }
    }
    return report;
}

QStringList configurableParts(Catalogue &db)
{
    return WizardQueries::configurableParts(db);
}

} // namespace RoundTrip
