#pragma once

#include "window/QuoteContent.h"

#include <QObject>
#include <functional>

class Interaction;
class QAction;
class QPlainTextEdit;
class QPoint;

// The output pane's quote commands: "Save as PDF..." (Ctrl+S), "Print..."
// (Ctrl+P) and "Copy as Quote" (Ctrl+Shift+C: the whole quote, as rich
// text and as plain text). Their shortcuts work anywhere in the pane's
// window; the pane's context menu lists them above its own editing
// commands (Ctrl+C still copies the selection), and the window's further
// commands (addMenuActions) below those. The pane itself behaves as before.
// With nothing to quote, the commands say so instead.
class QuoteActions : public QObject
{
    Q_OBJECT
public:
    using Content = std::function<QList<QuoteBlock>()>;
    QuoteActions(QPlainTextEdit *pane, Interaction &ui, Content content);

    QAction *savePdfAction() const { return m_savePdf; }
    QAction *printAction() const { return m_print; }
    QAction *copyAction() const { return m_copy; }

    // Further commands of the window, listed at the end of the pane's
    // context menu (after a separator).
    void addMenuActions(const QList<QAction *> &actions);

    // The file name offered when saving: "Quote " and the date.
    static QString suggestedFileName(const QDate &date);
    // The folder the save dialog opens in: the one last saved to while it
    // is there (kept in the settings), else the documents folder.
    static QString saveFolder();
    static const QString SaveFolderKey; // "quote/folder"
    static const QString NothingToQuote;

    // Saves the quote without asking (the command asks for the file first);
    // remembers the file's folder for the next save.
    bool savePdf(const QString &file);
    void copyQuote();

private:
    void showMenu(const QPoint &pos);
    void askAndSavePdf();
    void printQuote();
    // The quote's blocks; empty after saying that there is nothing to quote.
    QList<QuoteBlock> quoteOrSay();

    QPlainTextEdit *m_pane;
    Interaction &m_ui;
    Content m_content;
    QAction *m_savePdf = nullptr;
    QAction *m_print = nullptr;
    QAction *m_copy = nullptr;
    QList<QAction *> m_more;
};
