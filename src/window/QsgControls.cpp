/*
 * Maps controls to the design's names and back: single controls by a table of names, array members
 * as name(index) found from each array's first enumerator and its count. controlNamed tries each
 * of the kQsgControlCount values through controlName, so every lookup scans the whole enumeration.
 */
#include "window/QsgControls.h"

#include <array>

namespace {

// Each array's name and first member, in the order of the enumeration.
struct Array
{
    const char *name;
    QsgControl first;
    // The arrays cmdOrder and cmdProdPage number their first member 1, so cmdOrder_1 is named
    // "cmdOrder(1)".
    int from; // the design's index of the first member
    int count;
};

constexpr std::array<Array, 11> kArrays{{
    {"picQSG", QsgControl::picQSG_0, 0, 2},
    {"LabInstruct", QsgControl::LabInstruct_0, 0, 6},
    {"labBackground", QsgControl::labBackground_0, 0, 6},
    {"optSelect", QsgControl::optSelect_0, 0, 3},
    {"labQSGtitle", QsgControl::labQSGtitle_0, 0, 3},
    {"lstQSG", QsgControl::lstQSG_0, 0, 4},
    {"cmdOrder", QsgControl::cmdOrder_1, 1, 2},
    {"cmdProdPage", QsgControl::cmdProdPage_1, 1, 2},
    {"cmdHistory", QsgControl::cmdHistory_0, 0, 3},
    {"optSearchType", QsgControl::optSearchType_0, 0, 2},
    {"chkProdTypes", QsgControl::chkProdTypes_0, 0, 12},
}};

constexpr std::array<std::pair<QsgControl, const char *>, 7> kSingles{{
    {QsgControl::picSearchType, "picSearchType"},
    {QsgControl::picOutput, "picOutput"},
    {QsgControl::List1, "List1"},
    {QsgControl::Filter, "Filter"},
    {QsgControl::Combo1, "Combo1"},
    {QsgControl::WizardResults, "WizardResults"},
    {QsgControl::Helper, "Helper"},
}};

} // namespace

QString controlName(QsgControl c)
{
    for (const auto &[control, name] : kSingles)
        if (control == c)
            return QString::fromLatin1(name);
    for (const Array &a : kArrays) {
        int i = 0;
        // i receives c's offset within the array, and from shifts it to the design's index.
        if (isMemberOf(c, a.first, a.count, &i))
            return QString::fromLatin1(a.name) + u'(' + QString::number(a.from + i) + u')';
    }
    return QString();
}

std::optional<QsgControl> controlNamed(const QString &name)
{
    for (int i = 0; i < kQsgControlCount; ++i)
        if (controlName(static_cast<QsgControl>(i)) == name)
            return static_cast<QsgControl>(i);
    return std::nullopt;
}
