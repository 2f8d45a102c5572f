// How long the wizard window takes to bring its widgets in line with the
// engine: a render with nothing changed, a whole page turn (Next and Back
// on a page with a list, two option groups and check boxes) and a click on
// an option.
#include "catalogue/Catalogue.h"
#include "mock/RecordingInteraction.h"
#include "wizard/PartWiz.h"
#include "wizard/PartWizView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);

    QString err;
    auto db = Catalogue::open(QStringLiteral(QELT_SHIP_DIR "/QELT2023-6.mdb"), &err);
    if (!db) {
        out << "cannot open the sample catalogue: " << err << '\n';
        return 1;
    }
    RecordingInteraction ui;
    PartWiz wiz(*db, ui);
    wiz.prepare(PartWiz::ModeTreeRun, QStringLiteral("QIS-200"));
    wiz.show();
    PartWizView view(wiz);
    view.show();
    wiz.Form_Activate();
    wiz.CmdBackNext_Click(1); // the page with both option groups and check boxes
    QApplication::processEvents();

    const auto perCall = [&out](const char *what, int n, qint64 ns) {
        out << what << ": " << n << " in " << QString::number(ns / 1e6, 'f', 1) << " ms, "
            << QString::number(ns / 1e3 / n, 'f', 2) << " us each\n";
    };

    constexpr int renders = 20000;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < renders; ++i)
        view.render();
    perCall("render, nothing changed", renders, t.nsecsElapsed());

    constexpr int turns = 500;
    t.restart();
    for (int i = 0; i < turns; ++i) {
        wiz.CmdBackNext_Click(0);
        wiz.CmdBackNext_Click(1);
    }
    perCall("page turn (Back then Next, engine and render)", turns * 2, t.nsecsElapsed());

    // A click on an option button: the engine marks the page and works out
    // the price so far, the window follows.
    constexpr int clicks = 2000;
    t.restart();
    for (int i = 0; i < clicks; ++i)
        wiz.setOptionButton(0, i % 2);
    perCall("option click (engine marks, price so far and render)", clicks, t.nsecsElapsed());

    constexpr int paints = 500;
    t.restart();
    for (int i = 0; i < paints; ++i)
        view.grab();
    perCall("paint of the whole window", paints, t.nsecsElapsed());
    return 0;
}
