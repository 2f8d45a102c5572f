// What a click on an option page costs the wizard's engine now that every
// click marks the options refusal rules turn down and works out the price
// so far: a page of 50 options under 20 rules (10 of each kind), clicked
// through entry by entry, after a first page whose choice the rules name.
#include "catalogue/Catalogue.h"
#include "mock/RecordingInteraction.h"
#include "wizard/PartWiz.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include "mock/TestCatalogues.h"

namespace {

constexpr int kFirstPage = 10;
constexpr int kOptions = 50;
constexpr int kRules = 20;

QString partRows()
{
    QStringList options, rows;
    int swRec = 1;
    for (int v = 1; v <= kFirstPage; ++v) {
        options << QStringLiteral("('B-A%1', 'L', 'Range', 'Range %1', %1, %1)").arg(v);
        rows << QStringLiteral("('BNC', %1, 0, 1, 1, %2, 'B-A%2', 'A', NULL, NULL, NULL)").arg(swRec++).arg(v);
    }
    for (int v = 1; v <= kOptions; ++v) {
        options << QStringLiteral("('B-B%1', 'L', 'Output', 'Output %1', 2.5, 2.5)").arg(v);
        rows << QStringLiteral("('BNC', %1, 0, 2, 2, %2, 'B-B%2', 'B', NULL, NULL, NULL)").arg(swRec++).arg(v);
    }
    for (int i = 0; i < kRules; ++i) {
        // Equal rules: a range with one output; greater ones: an output
        // with every range above one.
        const bool greater = i % 2 == 1;
        rows << (greater ? QStringLiteral("('BNC', %1, 0, 2, 2, %2, 'Refuse_RowCol>', 'Z1,%3', NULL, NULL, NULL)")
                               .arg(swRec++)
                               .arg(i * 2 + 2)
                               .arg(i % kFirstPage)
                         : QStringLiteral("('BNC', %1, 0, 1, 1, %2, 'RefuseIf_RowCol', 'Z2,%3', NULL, NULL, NULL)")
                               .arg(swRec++)
                               .arg(i % kFirstPage + 1)
                               .arg(i * 2 + 1));
    }
    rows << QStringLiteral("('BNC', %1, 0, 2, 2, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL)").arg(swRec);
    return QStringLiteral("INSERT INTO ObParts (Item, Description, P_Sell, N_Sell) VALUES ('BNC', 'Bench part', 100, "
                          "100);\nINSERT INTO obpartsoptions (SWCode, Typ, SWHeading, SWDesc, AddPrice, N_AddPrice) "
                          "VALUES ('SuffixWidth', 'ZSW', 'Suffix width', '', 0, 0), ('RefuseIf_RowCol', 'ZRE', "
                          "'Rule', '', 0, 0), ('Refuse_RowCol>', 'ZRG', 'Rule', '', 0, 0), ")
           + options.join(QStringLiteral(", "))
           + QStringLiteral(";\nINSERT INTO ObPartsExtention (Item, SWRec, Menu, Switch, SwitchDigits, SWValue, "
                            "SWCode, Grp, Ns, Nw, Nv) VALUES ")
           + rows.join(QStringLiteral(",\n")) + QLatin1Char(';');
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    auto db = TestCatalogues::withRows({partRows()});

    RecordingInteraction ui;
    PartWiz wiz(*db, ui);
    wiz.prepare(PartWiz::ModeTreeRun, QStringLiteral("BNC"));
    wiz.show();
    wiz.Form_Activate();
    wiz.setLstOptIndex(4); // a range the rules name
    wiz.CmdBackNext_Click(1);
    const PartWizControls &c = wiz.controls();
    int marked = 0;
    for (const QString &mark : c.LstOptConflict)
        marked += mark.isEmpty() ? 0 : 1;
    out << "page of " << c.LstOpt.size() << " options under " << kRules << " rules, " << marked << " marked\n";

    constexpr int clicks = 20000;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < clicks; ++i)
        wiz.setLstOptIndex(i % kOptions);
    const qint64 ns = t.nsecsElapsed();
    out << "click (marks and price so far): " << clicks << " in " << QString::number(ns / 1e6, 'f', 1) << " ms, "
        << QString::number(ns / 1e3 / clicks, 'f', 2) << " us each; " << c.RunningPrice << '\n';
    return 0;
}
