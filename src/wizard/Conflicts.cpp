#include "wizard/Conflicts.h"

#include "catalogue/Schema.h"

QString conflictKindName(ConflictKind kind)
{
    return kind == ConflictKind::Greater ? QStringLiteral("greater") : QStringLiteral("equal");
}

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
    return QStringLiteral("Cannot have;") + crLf + refusalOptionText(first) + QStringLiteral(" - with;") + crLf
           + refusalOptionText(second) + crLf + QStringLiteral("Combination Refused");
}

Conflicts::Conflicts(const PartModel &model) : m_model(model)
{
    const auto add = [this](const QString &code, ConflictKind kind) {
        for (const ExtensionRow *row : m_model.rules(code))
            if (auto rule = ConflictRule::of(*row, kind))
                m_rules.push_back(*rule);
    };
    add(Schema::RefuseIfRowCol, ConflictKind::Equal);
    add(Schema::RefuseRowColGreater, ConflictKind::Greater);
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
    return rule.isFirst(a) && rule.isSecond(b) ? refusalMessage(a, b) : refusalMessage(b, a);
}

std::vector<Conflicts::Pair> Conflicts::of(int index) const
{
    std::vector<Pair> out;
    if (index < 0 || index >= static_cast<int>(m_model.rows.size()))
        return out;
    const OptionRow &option = m_model.rows[static_cast<size_t>(index)];
    for (size_t j = 0; j < m_model.rows.size(); ++j) {
        const OptionRow &other = m_model.rows[j];
        if (other.kind == RowKind::Directive || other.kind == RowKind::Hidden)
            continue;
        if (const ConflictRule *rule = between(option, other))
            out.push_back(Pair{static_cast<int>(j), rule});
    }
    return out;
}
