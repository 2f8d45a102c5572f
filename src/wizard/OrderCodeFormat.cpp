/*
 * Answers questions about a part's order code from the model PartModels keeps for it: the suffix
 * format, the suffix inside a code, the parts a code may name and the characters each suffix
 * position can hold. suffixOf, partsOfCode and writableCharacters give an empty answer when their
 * reading fails, and the error text goes unused.
 */
#include "wizard/OrderCodeFormat.h"

#include "catalogue/Catalogue.h"
#include "catalogue/JetSql.h"
#include "catalogue/OrderCodeParts.h"
#include "wizard/PartModels.h"
#include "wizard/WizardQueries.h"

namespace OrderCodeFormat {

Suffix suffixOf(Catalogue &db, const QString &item)
{
    Suffix s;
    QString err;
    const auto model = PartModels::of(db, item, &err);
    if (!model || !model->suffix.ok())
        return s;
    s.found = true;
    s.width = model->suffix.width;
    s.length = model->suffix.length();
    s.separator = model->suffix.separator;
    return s;
}

QString suffixPart(const QString &item, const Suffix &format, const QString &text)
{
    QString trimmed = text.trimmed();
    const QString lead = item + format.separator;
    // The lead must be followed by something unless the suffix has no positions. For item "AB12"
    // and separator "-", " ab12-X7 " gives "X7", while "AB12-" alone stays "AB12-" when the suffix
    // has positions.
    if (!item.isEmpty() && trimmed.size() >= lead.size() && JetSql::compareText(trimmed.left(lead.size()), lead) == 0
        && (trimmed.size() > lead.size() || (format.found && format.length <= 0)))
        return trimmed.mid(lead.size()).trimmed();
    return trimmed;
}

Candidates partsOfCode(Catalogue &db, const QString &code)
{
    Candidates found;
    QList<OrderCodeParts::Candidate> candidates;
    QString err;
    if (!OrderCodeParts::of(db, code, candidates, &err) || candidates.isEmpty())
        return found;
    // The longest part numbers that begin the code.
    const qsizetype longest = candidates.first().item.size();
    // Items of the first candidate's length are the matches; a shorter item is listed only when
    // something follows its separator.
    for (const OrderCodeParts::Candidate &c : candidates) {
        if (c.item.size() != longest) {
            if (!c.suffix.trimmed().isEmpty())
                found.shorter.append(c.item);
            continue;
        }
        found.items.append(c.item);
        found.withoutSuffix = found.withoutSuffix || c.suffix.trimmed().isEmpty();
    }
    found.prefixLength = static_cast<int>(longest);
    return found;
}

QList<QSet<QChar>> writableCharacters(Catalogue &db, const QString &item, int width, Writers writers)
{
    QString err;
    const auto model = PartModels::of(db, item, &err);
    if (!model)
        return QList<QSet<QChar>>(std::max(width, 0));
    return model->writableCharacters(width, writers == Writers::CurrentOptions);
}

} // namespace OrderCodeFormat
