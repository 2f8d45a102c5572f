#include "wizard/RoundTrip.h"

#include "catalogue/Catalogue.h"
#include "catalogue/JetSql.h"
#include "common/UnattendedInteraction.h"
#include "common/VbConvert.h"
#include "wizard/CodeCheck.h"
#include "wizard/PageLayout.h"
#include "wizard/PartModels.h"
#include "wizard/PartWiz.h"
#include "wizard/WizardQueries.h"

#include <array>
#include <map>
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
        if (m_pairs) {
            const size_t at = m_pos++;
            if (at == m_first)
                return std::min(m_firstValue, alternatives - 1);
            if (at == m_second)
                return std::min(m_secondValue, alternatives - 1);
            return 0;
        }
        if (m_singles) {
            const size_t at = m_pos++;
            if (at >= m_seen.size())
                m_seen.resize(at + 1, 0);
            m_seen[at] = std::max(m_seen[at], alternatives);
            return at == m_wheel ? std::min(m_value, alternatives - 1) : 0;
        }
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
        if (m_pairs)
            return nextPair();
        if (m_singles) {
            // The next decision's next choice; decisions found on the way
            // are taken in turn as they appear.
            for (;;) {
                if (m_wheel >= m_seen.size())
                    return false;
                if (++m_value < m_seen[m_wheel])
                    return true;
                ++m_wheel;
                m_value = 0;
            }
        }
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

    // Leaves the odometer for single changes: each later walk takes the
    // first choice everywhere but one decision, which takes one of its
    // other choices, until every such change was walked.
    void goSingles()
    {
        m_singles = true;
        m_seen = m_radix;
        m_wheel = 0;
        m_value = 0;
    }
    bool singles() const { return m_singles; }

    // Leaves single changes for pairs of them: each later walk takes the
    // first choice everywhere but two decisions, which take one of their
    // other choices each, until every such pair was walked. False when no
    // two decisions offer a choice.
    bool goPairs()
    {
        m_singles = false;
        m_pairs = true;
        m_first = 0;
        m_second = 0;
        return nextPair();
    }

private:
    bool offers(size_t decision) const { return decision < m_seen.size() && m_seen[decision] > 1; }

    // The next pair of other choices: the second decision's choice turns
    // first, then the first's, then the pair of decisions moves on.
    bool nextPair()
    {
        const size_t n = m_seen.size();
        const bool pair = m_first < m_second && m_second < n && offers(m_first) && offers(m_second);
        if (pair && ++m_secondValue < m_seen[m_second])
            return true;
        m_secondValue = 1;
        if (pair && ++m_firstValue < m_seen[m_first])
            return true;
        m_firstValue = 1;
        for (;;) {
            if (++m_second >= n) {
                ++m_first;
                m_second = m_first + 1;
            }
            if (m_second >= n)
                return false;
            if (offers(m_first) && offers(m_second))
                return true;
        }
    }

    std::vector<int> m_path;
    std::vector<int> m_radix;
    size_t m_pos = 0;
    bool m_random = false;
    bool m_singles = false;
    std::vector<int> m_seen; // the most choices each decision offered
    size_t m_wheel = 0;
    int m_value = 0;
    bool m_pairs = false;
    size_t m_first = 0, m_second = 0;
    int m_firstValue = 1, m_secondValue = 1;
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

// The typed numbers the page takes, its whole range: the lowest and how
// many there are.
std::pair<int32_t, int> typedRange(const PartWiz &wiz)
{
    const int32_t low = wiz.typeMin();
    const int32_t high = std::min<int32_t>(wiz.typeMax(), PartWiz::TypedWritableMax(wiz.typeDigits()));
    return {low, static_cast<int>(std::clamp<int64_t>(int64_t{high} - low + 1, 1, INT32_MAX))};
}

enum class Walk { Built, Refused, Stuck, PriceOverflow };

Walk walkOnce(Catalogue &db, const QString &item, uint8_t mode, Chooser &chooser, Built &out, QString &why)
{
    WalkInteraction ui;
    PartWiz wiz(db, ui);
    ui.wiz = &wiz;
    wiz.prepare(mode, item);
    wiz.setWatched(false);
    wiz.show();
    wiz.Form_Activate();
    for (int pages = 0; pages < 3 * PartWiz::MaxSteps; ++pages) {
        const PartWizControls &c = wiz.controls();
        if (wiz.outcome() == WizardOutcome::Built) {
            out.suffix = wiz.suffixCode();
            out.code = wiz.builtOrderCode();
            out.priced = !wiz.priceMissing();
            out.price = wiz.finishedPrice();
            out.steps = stepChoicesOf(wiz);
            if (!wiz.clashPositions().isEmpty() || !wiz.unfilledPositions().isEmpty()) {
                why = QStringLiteral("the wizard built an incomplete code");
                return Walk::Stuck;
            }
            return Walk::Built;
        }
        if (wiz.outcome() == WizardOutcome::Refused || wiz.outcome() == WizardOutcome::Cancelled)
            return Walk::Refused;
        if (wiz.outcome() == WizardOutcome::Failed) {
            // Choices whose prices add up beyond what money holds: an order
            // that cannot be priced, named by its choices.
            why = wiz.failureReason();
            if (wiz.failure() != WizardFailure::PriceTooLarge)
                return Walk::Stuck;
            out.steps = stepChoicesOf(wiz);
            out.code = QStringLiteral("%1 with the choices [%2]").arg(item, describe(out.steps));
            return Walk::PriceOverflow;
        }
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
            const auto [low, count] = typedRange(wiz);
            wiz.setTypeInText(Vb::Str(int64_t{low} + chooser.choose(count)));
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

// Reads the built code back as a customer's whole order code, as decipher
// reads it, and compares.
QString readBack(Catalogue &db, const QString &item, bool newPrices, const Built &built)
{
    // A code of several meanings is a fault whatever their number: a few
    // name it.
    constexpr int meaningsNamed = 3;
    const CodeCheckResult r = checkWholeOrderCode(db, built.code, newPrices, meaningsNamed);
    QStringList problems;
    // A code the catalogue gives no price for reads back as such.
    const DecipherStatus expected = built.priced ? DecipherStatus::Ok : DecipherStatus::NoPrice;
    if (r.status != expected) {
        problems.append(QStringLiteral("it reads back as %1 (%2)").arg(decipherStatusName(r.status), r.detail));
    } else {
        if (JetSql::compareText(r.item, item) != 0)
            problems.append(QStringLiteral("it reads back as a code of %1").arg(r.item));
        if (r.code != built.code)
            problems.append(QStringLiteral("it reads back as %1").arg(r.code));
        if (r.priced != built.priced || (built.priced && r.price != built.price))
            problems.append(QStringLiteral("its price reads back as %1 instead of %2")
                                .arg(r.priced ? r.price.toPlainString() : QStringLiteral("none"),
                                     built.priced ? built.price.toPlainString() : QStringLiteral("none")));
        if (r.steps != built.steps)
            problems.append(QStringLiteral("its choices read back as [%1] instead of [%2]")
                                .arg(describe(r.steps), describe(built.steps)));
    }
    if (!r.messages.isEmpty())
        problems.append(QStringLiteral("reading it back shows: ") + r.messages.join(QStringLiteral(" / ")));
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
    report.total = combinations(db, item);
    // Beyond the budget: each option alone first, then each pair of options
    // of two decisions (two boxes a "Double" row stands for, the two options
    // of a refusal rule), then a random sample for the rest of the runs (at
    // least the last quarter of them).
    const bool walkAll = report.total <= options.maxRuns;
    if (!walkAll)
        chooser.goSingles();
    const int singlesBudget = std::max(1, options.maxRuns - options.maxRuns / 4);
    for (;;) {
        if (report.runs >= options.maxRuns)
            break;
        if (!walkAll && !chooser.random() && report.runs >= singlesBudget)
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
            report.failures.append({built.code, why, false, report.runs});
        } else if (walk == Walk::PriceOverflow) {
            report.failures.append({built.code, why, true, report.runs});
        } else if (walk == Walk::Refused) {
            ++report.refused;
        } else {
            ++report.built;
            if (options.built)
                options.built(built.code, built.priced ? std::optional<Currency>(built.price) : std::nullopt);
            const QString problem = readBack(db, item, options.newPrices, built);
            if (!problem.isEmpty())
                report.failures.append({built.code, problem, false, report.runs});
        }
        if (!chooser.next()) {
            if (walkAll) {
                report.exhaustive = true;
                break;
            }
            if (!chooser.singles() || !chooser.goPairs())
                chooser.goRandom();
        }
    }
    return report;
}

qint64 combinations(Catalogue &db, const QString &item)
{
    QString error;
    const auto model = PartModels::of(db, item, &error);
    if (!model)
        return 0;
    constexpr qint64 kMany = qint64{1} << 60;
    const auto times = [](qint64 a, qint64 b) { return (b != 0 && a > kMany / b) ? kMany : a * b; };

    // The pages: each step's first row, up to the first directive row.
    std::vector<int> steps;
    const int count = static_cast<int>(model->rows.size());
    for (int first = 0; first < count && model->rows[size_t(first)].kind != RowKind::Directive;
         first = model->stepEnd(first))
        steps.push_back(first);
    if (steps.empty())
        return 1;
    // The choices a page offers with the major group's menu `menu` (0: all),
    // as its layout places the rows.
    const auto choicesOnPage = [&](int first, int16_t menu, bool withList) {
        const PageLayout &page = model->pageAt(first, menu);
        std::array<qint64, 2> buttons{};
        std::map<int, PagePlacement> boxes; // a later place on a box takes it over
        for (const PagePlacement &placed : page.placed()) {
            if (placed.place == PagePlace::Button0 || placed.place == PagePlace::Button1)
                ++buttons[placed.place == PagePlace::Button0 ? 0 : 1];
            else
                boxes[placed.slot] = placed;
        }
        qint64 n = withList ? std::max<qint64>(qint64(page.listRows().size()), 1) : 1;
        for (qint64 b : buttons)
            n = times(n, std::max<qint64>(b, 1));
        for (const auto &[slot, placed] : boxes) {
            if (placed.place == PagePlace::CheckBox) {
                n = times(n, 2);
            } else {
                const OptionRow &typed = model->rows[size_t(placed.row)];
                n = times(n, std::max<qint64>(1, qint64{PartWiz::TypedPageMaximum(typed)} - typed.value + 1));
            }
        }
        return n;
    };
    // The first page's list entries name the menu the later pages show:
    // the entries of one menu lead to the same later pages.
    std::map<int16_t, qint64> entriesOfMenu;
    for (const int row : model->pageAt(steps.front(), 0).listRows())
        ++entriesOfMenu[model->rows[size_t(row)].menu];
    if (entriesOfMenu.empty())
        entriesOfMenu[0] = 1;
    const qint64 firstPage = choicesOnPage(steps.front(), 0, false);
    qint64 total = 0;
    for (const auto &[menu, entries] : entriesOfMenu) {
        qint64 n = times(entries, firstPage);
        for (size_t s = 1; s < steps.size(); ++s)
            n = times(n, choicesOnPage(steps[s], menu, true));
        total = std::min(kMany, total + n);
    }
    return total;
}

QStringList configurableParts(Catalogue &db)
{
    return WizardQueries::configurableParts(db);
}

} // namespace RoundTrip
