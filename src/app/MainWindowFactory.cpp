#include "app/MainWindowFactory.h"

#include "common/Interaction.h"

#include <QCloseEvent>
#include <QMainWindow>

namespace {

// Stands in for the main window until the finder's window is wired here.
class PlainMainWindow : public QMainWindow
{
public:
    explicit PlainMainWindow(Interaction &ui)
        : m_ui(ui)
    {
    }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        if (m_ui.question(QStringLiteral("Do you wish to close the QELT price list"), QStringLiteral("QELT Price List")))
            event->accept();
        else
            event->ignore();
    }

private:
    Interaction &m_ui;
};

} // namespace

std::unique_ptr<QWidget> createMainWindow(Catalogue &, Interaction &ui, const QString &catalogueFileName)
{
    auto window = std::make_unique<PlainMainWindow>(ui);
    window->setObjectName(QStringLiteral("Qsg_form"));
    window->setWindowTitle(QStringLiteral("QELT Price List - ") + catalogueFileName);
    window->resize(1000, 700);
    return window;
}
