// qelt-shot CATALOGUE OUT.png [SEARCH]
//
// A picture of the main window as its user sees it, taken from the program
// itself: the window built as the desktop program builds it, on the given
// catalogue, with a text search typed (default "4-20"), the first simple
// part of the list chosen and ordered into the output pane. Runs on any Qt
// platform; the build runs it offscreen for the metainfo's screenshot.
#include "app/MainWindowFactory.h"
#include "catalogue/Catalogue.h"
#include "common/UnattendedInteraction.h"
#include "search/PartLookup.h"
#include "window/QsgFormView.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QThread>

#include <cstdio>
#include <functional>

namespace {

bool waitFor(const std::function<bool()> &done, int ms = 30000)
{
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(5);
    }
    return true;
}

int fail(const QString &text)
{
    std::fprintf(stderr, "qelt-shot: %s\n", qPrintable(text));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() < 2)
        return fail(QStringLiteral("usage: qelt-shot CATALOGUE OUT.png [SEARCH]"));
    const QString search = args.value(2, QStringLiteral("4-20"));

    QString error;
    std::unique_ptr<Catalogue> db = Catalogue::open(args.at(0), &error);
    if (!db)
        return fail(error);
    UnattendedInteraction ui(UnattendedInteraction::FieldDialogs::Cancel);
    std::unique_ptr<QWidget> window = createMainWindow(*db, ui, QFileInfo(args.at(0)).fileName());
    auto *view = qobject_cast<QsgFormView *>(window.get());
    if (!view)
        return fail(QStringLiteral("the main window is no QsgFormView"));
    QsgForm &form = view->form();
    window->show();
    if (!waitFor([&] { return !form.state().FirstActivate && !form.state().QueryBusy && !form.checkingCatalogue(); }))
        return fail(QStringLiteral("the main window did not start"));

    // The text search, as the user types it.
    if (auto *option = window->findChild<QRadioButton *>(QStringLiteral("optSearchType(1)")))
        option->click();
    if (auto *filter = window->findChild<QLineEdit *>(QStringLiteral("Filter"))) {
        filter->setFocus();
        filter->setText(search);
    }
    if (!waitFor([&] { return form.state().list1.model && form.state().list1.model->count() > 0; }))
        return fail(QStringLiteral("the text search listed nothing for ") + search);

    // The first simple part of the list, chosen and ordered.
    const ListBoxModel &list = *form.state().list1.model;
    for (int row = 0; row < list.count(); ++row) {
        const QString item = list.line(row).section(u'\t', 0, 0).trimmed();
        if (PartLookup::find(*db, item).kind != PartLookup::Kind::Priced)
            continue;
        form.setList1Index(row);
        form.List1_Click();
        form.cmdOrder_Click(2);
        break;
    }
    waitFor([&] { return !form.state().QueryBusy; });
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();

    const QImage shot = window->grab().toImage();
    if (shot.isNull() || !shot.save(args.at(1), "PNG"))
        return fail(QStringLiteral("could not write ") + args.at(1));
    window->hide();
    window.reset();
    return 0;
}
