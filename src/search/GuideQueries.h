#pragma once

#include "catalogue/Value.h"
#include "search/FinderStatus.h"
#include "search/PartQueries.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class Catalogue;
class GuideIndex;

// The selection guide's four lists without the window: the input groups of
// the ticked product types, the functions of an input, the outputs of an
// input and function, and the products of all three. Each step hands on its
// rows in the list's order, one row per line of the list, and says how it
// ended. With a usable classification in memory (GuideIndex) the functions,
// outputs and products come from it, otherwise from the catalogue's queries;
// both list the same. The main window fills its lists from here and the
// command-line tool prints the same rows.
class GuideQueries
{
public:
    enum class Step { Inputs, Functions, Outputs, Products };

    // A group of the guide as its list shows it: the title with its
    // character entities converted, and the group code as listed.
    struct Group
    {
        QString title;
        QString key;
    };
    using GroupFunction = std::function<bool(const Group &)>;

    GuideQueries(Catalogue &db, TickedTypes types, const GuideIndex *index = nullptr);

    // Receives each problem met in a title's character entities, in order
    // (the window shows them in message boxes); none: they pass unseen.
    void setTitleProblems(std::function<void(const QString &)> report) { m_titleProblems = std::move(report); }

    // Each calls row for every row in order until it answers false.
    FinderResult inputs(const GroupFunction &row) const;
    FinderResult functions(const QString &input, const GroupFunction &row) const;
    FinderResult outputs(const QString &input, const QString &function, const GroupFunction &row) const;
    FinderResult products(const QString &input, const QString &function, const QString &output,
                          const PartQueries::RowFunction &row) const;

    // The line of a group in its list: title, tab, group code.
    static QString line(const Group &group) { return group.title + u'\t' + group.key; }

    // What the status line says when a step ended so; empty when it listed
    // its rows (found or not).
    static QString statusText(Step step, const FinderResult &result);

    // A title with its character entities converted (only "&gt;" is known);
    // each entity that cannot be converted is added to problems.
    static QString titleText(const QString &html, QStringList *problems);
    // Whether titleText converts every entity of a title (the lists show it
    // whole, without a message).
    static bool titleDecodes(const QString &html);

    // The guide's input query, listing every part of the input groups (the
    // reference for the input list), and the query that the input list is
    // read with: the same titles and codes, in the same order.
    static QString startQsgSql(const QString &typeFilter);
    static QString inputGroupsSql(const QString &typeFilter);
    // The products step: three "?" take the input, function and output group
    // codes (groupCodeValue).
    static QString productStepSql(const QString &typeFilter);
    // A group code, found numeric, as a bound value (Null otherwise).
    static QList<Value> groupCodeValue(const QString &code);

private:
    QString title(const QString &html) const;
    FinderResult groupsFromQuery(Step step, QString sql, const QList<Value> &params, const GroupFunction &row) const;
    bool groupsFromIndex(Step step, const QString &input, const QString &function, const GroupFunction &row,
                         FinderResult &result) const;
    bool productsFromIndex(const QString &input, const QString &function, const QString &output,
                           const PartQueries::RowFunction &row, FinderResult &result) const;

    Catalogue &m_db;
    TickedTypes m_types;
    const GuideIndex *m_index;
    std::function<void(const QString &)> m_titleProblems;
};
