#include "app/DesktopOptions.h"
#include "app/DisplayCheck.h"
#include "app/MainWindowFactory.h"
#include "app/StartUp.h"
#include "dialogs/QtInteraction.h"
#include "window/QsgFormView.h"

#include <QApplication>
#include <QProgressDialog>

#include <cstdio>

int main(int argc, char *argv[])
{
    // --help and --version answer at once, with or without a display.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    if (const std::optional<QString> info = DesktopOptions::infoText(args)) {
        const QByteArray out = info->toLocal8Bit();
        if (std::fwrite(out.constData(), 1, size_t(out.size()), stdout) != size_t(out.size())
            || std::fflush(stdout) != 0) {
            std::fputs("qelt-pricelist: writing output failed\n", stderr);
            return 1;
        }
        return 0;
    }

    if (!displayAvailable()) {
        const QString program = QString::fromLocal8Bit(argc > 0 ? argv[0] : "qelt-pricelist");
        std::fputs(noDisplayMessage(program).toLocal8Bit().constData(), stderr);
        return 2;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QELT Price List"));
    QApplication::setApplicationVersion(
        QStringLiteral("%1.%2.%3").arg(QELT_VERSION_MAJOR).arg(QELT_VERSION_MINOR).arg(QELT_VERSION_PATCH));
    QApplication::setOrganizationName(QStringLiteral("QELT"));
    // The desktop matches the window to its menu entry and icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("au.com.qelt.PriceList"));

    QtInteraction ui;
    StartUp start(ui);
    // An Access catalogue is read before the window opens; a large one shows
    // how far it has come.
    std::unique_ptr<QProgressDialog> progress;
    start.setCatalogueProgress([&progress](qint64 done, qint64 total) {
        if (!progress) {
            progress = std::make_unique<QProgressDialog>(QStringLiteral("Reading the catalogue..."), QString(), 0, 0);
            progress->setWindowTitle(QStringLiteral("QELT Price List"));
            progress->setMinimumDuration(500);
            progress->setCancelButton(nullptr);
        }
        const int scale = total > 1000000 ? int(total / 1000000) + 1 : 1;
        progress->setMaximum(int(total / scale));
        progress->setValue(int(std::min(done, total) / scale));
        QCoreApplication::processEvents();
    });
    // The catalogue's full check runs beside the main window, which shows at
    // once and lists nothing from the catalogue before the check has passed.
    start.setCatalogueCheck(Catalogue::Check::Later);
    const bool started = start.Main();
    progress.reset();
    if (!started)
        return 1;

    std::unique_ptr<Catalogue> catDb = start.takeCatalogue();
    std::unique_ptr<QWidget> window = createMainWindow(*catDb, ui, StartUp::CatalogueFileName);
    window->show();
    int rc = QApplication::exec();
    if (auto *view = qobject_cast<QsgFormView *>(window.get()); view && view->form().catalogueRefused())
        rc = 1;
    window.reset(); // before the catalogue it reads
    return rc;
}
