#include "window/QuoteActions.h"

#include "common/Interaction.h"
#include "window/QuoteDocument.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QTextDocument>

namespace {

const QString kTitle = QStringLiteral("QELT Price List");

} // namespace

QuoteActions::QuoteActions(QPlainTextEdit *pane, Interaction &ui, Content content)
    : QObject(pane), m_pane(pane), m_ui(ui), m_content(std::move(content))
{
    const auto make = [this](const QString &text, const QKeySequence &keys, void (QuoteActions::*slot)()) {
        auto *a = new QAction(text, m_pane);
        a->setShortcut(keys);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        a->setShortcutVisibleInContextMenu(true);
        m_pane->addAction(a);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    m_savePdf =
        make(QStringLiteral("Save as PDF..."), QKeySequence(Qt::CTRL | Qt::Key_S), &QuoteActions::askAndSavePdf);
    m_print = make(QStringLiteral("Print..."), QKeySequence(Qt::CTRL | Qt::Key_P), &QuoteActions::printQuote);
    m_copy = make(QStringLiteral("Copy"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), &QuoteActions::copyQuote);
    m_pane->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_pane, &QWidget::customContextMenuRequested, this, &QuoteActions::showMenu);
}

QString QuoteActions::suggestedFileName(const QDate &date)
{
    return QStringLiteral("Quote ") + date.toString(Qt::ISODate) + QStringLiteral(".pdf");
}

void QuoteActions::showMenu(const QPoint &pos)
{
    QMenu *menu = m_pane->createStandardContextMenu(pos);
    QAction *first = menu->actions().value(0);
    menu->insertActions(first, {m_savePdf, m_print, m_copy});
    menu->insertSeparator(first);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(m_pane->viewport()->mapToGlobal(pos));
}

bool QuoteActions::savePdf(const QString &file)
{
    QString error;
    if (!QuoteDocument::writePdf(m_content(), QDate::currentDate(), file, &error)) {
        m_ui.messageBox(error, kTitle);
        return false;
    }
    return true;
}

void QuoteActions::askAndSavePdf()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString file = QFileDialog::getSaveFileName(m_pane->window(), QStringLiteral("Save as PDF"),
                                                folder + QStringLiteral("/") + suggestedFileName(QDate::currentDate()),
                                                QStringLiteral("PDF files (*.pdf)"));
    if (file.isEmpty())
        return;
    if (!file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        file += QStringLiteral(".pdf");
    savePdf(file);
}

void QuoteActions::printQuote()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Quote - ") + QuoteDocument::MakerName);
    QPrintDialog dialog(&printer, m_pane->window());
    dialog.setWindowTitle(QStringLiteral("Print Quote"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    QuoteDocument::print(m_content(), QDate::currentDate(), printer);
}

void QuoteActions::copyQuote()
{
    const QList<QuoteBlock> blocks = m_content();
    const QDate today = QDate::currentDate();
    auto *mime = new QMimeData;
    mime->setHtml(QuoteDocument::toHtml(blocks, today));
    mime->setText(QuoteDocument::build(blocks, today)->toPlainText());
    QApplication::clipboard()->setMimeData(mime);
}
