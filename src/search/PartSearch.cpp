/*
 * Runs the text search and, when a non-empty text finds nothing, falls back to the parts that the
 * text names as an order code. Every row goes through one counting wrapper, so the final status
 * rests on whether any row was handed on.
 */
#include "search/PartSearch.h"

#include "common/TextFields.h"

namespace PartSearch {

FinderResult run(Catalogue &db, TickedTypes types, const QString &text, const PartQueries::RowFunction &row)
{
    // When no type is ticked, nothing is queried.
    if (types.none())
        return {FinderStatus::NoProductType, QString()};
    const QString typeFilter = types.sqlFilter();
    const QString trimmed = TextFields::trimBlanks(text);
    bool any = false;
    const PartQueries::RowFunction counted = [&](const PartQueries::Row &r) {
        any = true;
        return row(r);
    };
    QString error;
    bool ok = PartQueries::textSearch(db, typeFilter, trimmed, counted, &error);
    if (ok && !any && !trimmed.isEmpty()) {
        // The longest part number that the code begins with and that the
        // list can show.
        QString lookUpError;
        const QStringList parts = PartQueries::orderCodeParts(db, trimmed, &lookUpError);
        // A look-up failure stops the search only when the catalogue is unreadable; other failures
        // leave parts empty, and the search ends as NothingFound.
        if (parts.isEmpty() && !lookUpError.isEmpty()) {
            if (FinderResult failed = FinderResult::queryFailed(db, lookUpError);
                failed.status == FinderStatus::Unreadable)
                return failed;
        }
        // Tries the candidates in order and stops at the first one that lists a row or fails.
        for (const QString &part : parts) {
            ok = PartQueries::partRows(db, typeFilter, part, counted, &error);
            if (!ok || any)
                break;
        }
    }
    if (!ok)
        return FinderResult::queryFailed(db, error);
    return {any ? FinderStatus::Found : FinderStatus::NothingFound, QString()};
}

QString statusText(const FinderResult &result)
{
    switch (result.status) {
    case FinderStatus::Found:
    case FinderStatus::NothingFound: break;
    case FinderStatus::NoProductType: return QStringLiteral("One or more product types need to be selected!");
    case FinderStatus::QueryFailed: return QStringLiteral("Error.") + result.detail;
    case FinderStatus::Unreadable: return QStringLiteral("Error. ") + result.detail;
    }
    return QString();
}

} // namespace PartSearch
