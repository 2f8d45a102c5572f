/*
 * Gives the output pane its quote commands: three window-wide shortcut actions that are added to
 * the pane and to its standard context menu, each turning the blocks returned by the Content
 * callback into a PDF, a printout or clipboard data through QuoteDocument. Every command first
 * calls quoteOrSay, which reports an empty quote and stops the command. Saving and printing then
 * call the callback again to write. The folder of the last successful save is kept in the settings
 * and offered by the next save dialog.
 */
#include "window/QuoteActions.h"

#include "common/Interaction.h"
#include "window/QuoteDocument.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>
#include <QStandardPaths>
#include <QTextDocument>

namespace {

const QString kTitle = QStringLiteral("QELT Price List");

// Each call opens the same organisation and application store, so the folder that savePdf writes
// is the one saveFolder reads back.
QSettings settings()
{
    return QSettings(QStringLiteral("QELT"), QStringLiteral("QELT Price List"));
}

} // namespace

const QString QuoteActions::SaveFolderKey = QStringLiteral("quote/folder");
const QString QuoteActions::NothingToQuote =
    QStringLiteral("There is nothing to quote yet: the output pane holds no result and no text.\n"
                   "Order a part with the Ordering Wizard (or type into the pane), then try again.");

// The object and its actions are children of the pane, so they are destroyed with it.
QuoteActions::QuoteActions(QPlainTextEdit *pane, Interaction &ui, Content content)
    : QObject(pane), m_pane(pane), m_ui(ui), m_content(std::move(content))
{
    const auto make = [this](const QString &text, const QKeySequence &keys, void (QuoteActions::*slot)()) {
        auto *a = new QAction(text, m_pane);
        a->setShortcut(keys);
        // Anywhere in the window, whichever control has the focus.
        a->setShortcutContext(Qt::WindowShortcut);
        a->setShortcutVisibleInContextMenu(true);
        m_pane->addAction(a);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    m_savePdf =
        make(QStringLiteral("Save as PDF..."), QKeySequence(Qt::CTRL | Qt::Key_S), &QuoteActions::askAndSavePdf);
    m_print = make(QStringLiteral("Print..."), QKeySequence(Qt::CTRL | Qt::Key_P), &QuoteActions::printQuote);
    m_copy =
        make(QStringLiteral("Copy as Quote"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), &QuoteActions::copyQuote);
    // A custom menu policy routes right-clicks to showMenu instead of the editor's default menu.
    m_pane->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_pane, &QWidget::customContextMenuRequested, this, &QuoteActions::showMenu);
}

void QuoteActions::addMenuActions(const QList<QAction *> &actions)
{
    m_more += actions;
}

// The date is written in ISO form (year-month-day), so saved quotes sort by date in a folder
// listing.
QString QuoteActions::suggestedFileName(const QDate &date)
{
    return QStringLiteral("Quote ") + date.toString(Qt::ISODate) + QStringLiteral(".pdf");
}

QString QuoteActions::saveFolder()
{
    QString last = settings().value(SaveFolderKey).toString();
    // A remembered folder that was since removed or renamed is ignored, and the documents folder
    // is used instead.
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void QuoteActions::showMenu(const QPoint &pos)
{
    QMenu *menu = m_pane->createStandardContextMenu(pos);
    // The quote commands and a separator go before the first standard entry. On an empty menu this
    // is null, and Qt then appends them.
    QAction *first = menu->actions().value(0);
    menu->insertActions(first, {m_savePdf, m_print, m_copy});
    menu->insertSeparator(first);
    if (!m_more.isEmpty()) {
        menu->addSeparator();
        menu->addActions(m_more);
    }
    // A new menu is built on each request, so it must free itself once closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(m_pane->viewport()->mapToGlobal(pos));
}

QList<QuoteBlock> QuoteActions::quoteOrSay()
{
    QList<QuoteBlock> blocks = m_content();
    if (blocks.isEmpty())
        m_ui.messageBox(NothingToQuote, kTitle);
    return blocks;
}

bool QuoteActions::savePdf(const QString &file)
{
    QString error;
    // This takes the content afresh and does not check for emptiness itself; only the command path
    // goes through quoteOrSay.
    if (!QuoteDocument::writePdf(m_content(), QDate::currentDate(), file, &error)) {
        m_ui.messageBox(error, kTitle);
        return false;
    }
    // The folder is remembered only after a successful write, so a failed save never changes where
    // the next dialog opens.
    settings().setValue(SaveFolderKey, QFileInfo(file).absolutePath());
    return true;
}

void QuoteActions::askAndSavePdf()
{
    if (quoteOrSay().isEmpty())
        return;
    QString file = QFileDialog::getSaveFileName(m_pane->window(), QStringLiteral("Save as PDF"),
                                                QDir(saveFolder()).filePath(suggestedFileName(QDate::currentDate())),
                                                QStringLiteral("PDF files (*.pdf)"));
    if (file.isEmpty())
        return;
    // The dialog may return a name typed without the suffix; the check ignores case, so ".PDF" is
    // kept as it is.
    if (!file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        file += QStringLiteral(".pdf");
    savePdf(file);
}

void QuoteActions::printQuote()
{
    if (quoteOrSay().isEmpty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Quote - ") + QuoteDocument::MakerName);
    QPrintDialog dialog(&printer, m_pane->window());
    dialog.setWindowTitle(QStringLiteral("Print Quote"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A result of zero is treated as a failed print and reported with the printer's name.
    if (QuoteDocument::print(m_content(), QDate::currentDate(), printer) == 0)
        m_ui.messageBox(
            QStringLiteral("The quote could not be printed on ") + printer.printerName() + QStringLiteral("."), kTitle);
}

void QuoteActions::copyQuote()
{
    const QList<QuoteBlock> blocks = quoteOrSay();
    if (blocks.isEmpty())
        return;
    const QDate today = QDate::currentDate();
    auto *mime = new QMimeData;
    mime->setHtml(QuoteDocument::toHtml(blocks, today));
    // The plain text leaves the logo out (a rich text's picture would be an
    // object replacement character there).
    mime->setText(QuoteDocument::toPlainText(blocks, today));
    // The clipboard takes ownership of the mime data.
    QApplication::clipboard()->setMimeData(mime);
}
