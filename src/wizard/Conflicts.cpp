/*
 * Indexes a part's refusal rules and answers which options they keep apart. The constructor reads
 * the "equal" rule rows, then the "greater" ones, and turns each row that holds a pair into a
 * ConflictRule. It files each rule's index under its first option and under its second option's
 * position, and sorts the selectable option rows of each position by value. between scans every
 * rule, while of, naming and brokenBy use these indexes to look only at rules that can concern the
 * options given. The model is held by reference, so it must outlive the object.
 */
#include "wizard/Conflicts.h"

#include "catalogue/Schema.h"

#include <algorithm>
#include <limits>

QString conflictKindName(ConflictKind kind)
{
    return kind == ConflictKind::Greater ? QStringLiteral("greater") : QStringLiteral("equal");
}

// A row with no pair gives no rule; the pair supplies the second option's position (row) and the
// value it is compared with (col).
std::optional<ConflictRule> ConflictRule::of(const ExtensionRow &rule, ConflictKind kind)
{
    if (!rule.pair)
        return std::nullopt;
    ConflictRule r;
    r.kind = kind;
    r.swRec = rule.swRec;
    r.position = rule.position;
    r.value = rule.value;
    std::tie(r.row, r.col) = *rule.pair;
    return r;
}

QString refusalOptionText(const OptionRow &option)
{
    return option.heading + QLatin1Char(' ') + option.desc;
}

QString refusalMessage(const OptionRow &first, const OptionRow &second)
{
    const QString crLf = QStringLiteral("\r\n");
    // Gives "Cannot have;", the first option's text, " - with;", the second's text, then
    // "Combination Refused", each break a CR LF.
    return QStringLiteral("Cannot have;") + crLf + refusalOptionText(first) + QStringLiteral(" - with;") + crLf
           + refusalOptionText(second) + crLf + QStringLiteral("Combination Refused");
}

Conflicts::Conflicts(const PartModel &model) : m_model(model)
{
    const auto add = [this](const QString &code, ConflictKind kind) {
        const std::vector<const ExtensionRow *> rows = m_model.rules(code);
        // Counts every row of the directive, pairless ones included, so hasRows is true even when
        // no row yields a rule.
        m_rows[static_cast<size_t>(kind)] = rows.size();
        for (size_t order = 0; order < rows.size(); ++order) {
            if (auto rule = ConflictRule::of(*rows[order], kind)) {
                // The index is taken before push_back, so m_rules.size() is the new rule's own
                // index; m_order keeps the row's place, which counts pairless rows too.
                m_byFirst[{rule->position, rule->value}].push_back(m_rules.size());
                m_bySecondPosition[rule->row].push_back(m_rules.size());
                m_rules.push_back(*rule);
                m_order.push_back(order);
            } else {
                m_malformed[static_cast<size_t>(kind)].emplace_back(order, rows[order]);
            }
        }
    };
    // Equal rules are added before greater ones, and between and brokenBy rely on that order.
    add(Schema::RefuseIfRowCol, ConflictKind::Equal);
    add(Schema::RefuseRowColGreater, ConflictKind::Greater);
    if (m_rules.empty())
        return;
    for (size_t j = 0; j < m_model.rows.size(); ++j) {
        const OptionRow &row = m_model.rows[j];
        // Directive and hidden rows are left out, so of never names them as conflicting options.
        if (row.kind != RowKind::Directive && row.kind != RowKind::Hidden)
            m_optionsAt[row.position].emplace_back(row.value, static_cast<int>(j));
    }
    // Pairs sort by value, then by row index, so lower_bound finds a value's first option and ties
    // keep the model's order.
    for (auto &options : m_optionsAt)
        std::sort(options.begin(), options.end());
}

const ConflictRule *Conflicts::between(const OptionRow &a, const OptionRow &b) const
{
    for (const ConflictRule &rule : m_rules)
        if (rule.refuses(a, b))
            return &rule;
    return nullptr;
}

QString Conflicts::message(const ConflictRule &rule, const OptionRow &a, const OptionRow &b)
{
    // If a is the rule's second option and b its first, the call becomes refusalMessage(b, a), so
    // the first option is always named first.
    return rule.isFirst(a) && rule.isSecond(b) ? refusalMessage(a, b) : refusalMessage(b, a);
}

std::vector<Conflicts::Pair> Conflicts::of(int index) const
{
    std::vector<Pair> out;
    if (index < 0 || index >= static_cast<int>(m_model.rows.size()) || m_rules.empty())
        return out;
    const OptionRow &option = m_model.rows[static_cast<size_t>(index)];

    // The options each names on the other side, with the first rule that
    // refuses the two.
    using Options = std::vector<std::pair<int16_t, int>>;
    // Positions that hold no options share this empty list.
    static const Options none;
    const auto optionsAt = [&](int16_t position) -> const Options & {
        const auto at = m_optionsAt.constFind(position);
        return at == m_optionsAt.cend() ? none : *at;
    };
    const auto fromValue = [](const Options &options, int value) {
        return std::lower_bound(options.cbegin(), options.cend(), value,
                                [](const std::pair<int16_t, int> &o, int v) { return o.first < v; });
    };
    QHash<int, const ConflictRule *> firstRule;
    const auto meet = [&](int other, const ConflictRule &rule) {
        // naming returns indices in ascending order, so the rule kept for each option is the
        // earliest in rules().
        if (!firstRule.contains(other))
            firstRule.insert(other, &rule);
    };
    for (size_t k : naming(option)) {
        const ConflictRule &rule = m_rules[k];
        if (rule.isFirst(option)) {
            // Its seconds: the options at the rule's row of its value, or
            // of every value above it.
            const Options &seconds = optionsAt(rule.row);
            // A greater rule with col 3 starts at value 4, an equal one at 3. The equal scan stops
            // at the first option above col, because it no longer passes isSecond.
            const int from = rule.kind == ConflictKind::Greater ? int(rule.col) + 1 : int(rule.col);
            for (auto it = fromValue(seconds, from);
                 it != seconds.cend() && rule.isSecond(m_model.rows[size_t(it->second)]); ++it)
                meet(it->second, rule);
        }
        if (rule.isSecond(option)) {
            const Options &firsts = optionsAt(rule.position);
            for (auto it = fromValue(firsts, rule.value); it != firsts.cend() && it->first == rule.value; ++it)
                meet(it->second, rule);
        }
    }
    out.reserve(size_t(firstRule.size()));
    for (auto it = firstRule.cbegin(); it != firstRule.cend(); ++it)
        out.push_back(Pair{it.key(), it.value()});
    // QHash iteration order is arbitrary, so the pairs are sorted by row index.
    std::sort(out.begin(), out.end(), [](const Pair &a, const Pair &b) { return a.other < b.other; });
    return out;
}

std::vector<size_t> Conflicts::naming(const OptionRow &option) const
{
    std::vector<size_t> found;
    if (const auto first = m_byFirst.constFind({option.position, option.value}); first != m_byFirst.cend())
        found.insert(found.end(), first->cbegin(), first->cend());
    // The second-position index ignores values, so each rule found there is checked with isSecond.
    if (const auto second = m_bySecondPosition.constFind(option.position); second != m_bySecondPosition.cend())
        for (size_t k : *second)
            if (m_rules[k].isSecond(option))
                found.push_back(k);
    // An option that is both first and second of one rule is found twice; duplicates are removed
    // here.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

std::optional<Conflicts::Broken> Conflicts::brokenBy(const std::vector<const OptionRow *> &chosen,
                                                     ConflictKind kind) const
{
    std::vector<size_t> candidates;
    for (const OptionRow *option : chosen) {
        const auto rules = m_byFirst.constFind({option->position, option->value});
        if (rules != m_byFirst.cend())
            candidates.insert(candidates.end(), rules->cbegin(), rules->cend());
    }
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    // Candidates run in ascending index order, so the first broken rule is the one the refusal at
    // Finish meets first.
    for (const size_t k : candidates) {
        const ConflictRule &rule = m_rules[k];
        if (rule.kind != kind)
            continue;
        const OptionRow *first = nullptr;
        const OptionRow *second = nullptr;
        for (const OptionRow *option : chosen) {
            if (rule.isFirst(*option))
                first = option;
            if (rule.isSecond(*option))
                second = option;
            // The result returns as soon as both sides have been met, so one option matching both
            // sides breaks the rule with itself.
            if (first && second)
                return Broken{&rule, first, second, m_order[k]};
        }
    }
    return std::nullopt;
}
