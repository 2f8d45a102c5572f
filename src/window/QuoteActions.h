#pragma once

#include "window/QuoteContent.h"

#include <QObject>
#include <functional>

class Interaction;
class QAction;
class QPlainTextEdit;
class QPoint;

// The output pane's quote commands: "Save as PDF...", "Print..." and
// "Copy" (the whole quote, as rich text and as plain text), on the pane's
// context menu above its own editing commands, and as keyboard shortcuts
// while the pane has the focus. The pane itself behaves as before.
class QuoteActions : public QObject
{
    Q_OBJECT
public:
    using Content = std::function<QList<QuoteBlock>()>;
    QuoteActions(QPlainTextEdit *pane, Interaction &ui, Content content);

    QAction *savePdfAction() const { return m_savePdf; }
    QAction *printAction() const { return m_print; }
    QAction *copyAction() const { return m_copy; }

    // The file name offered when saving: "Quote " and the date.
    static QString suggestedFileName(const QDate &date);

    // Saves the quote without asking (the command asks for the file first).
    bool savePdf(const QString &file);
    void copyQuote();

private:
    void showMenu(const QPoint &pos);
    void askAndSavePdf();
    void printQuote();

    QPlainTextEdit *m_pane;
    Interaction &m_ui;
    Content m_content;
    QAction *m_savePdf = nullptr;
    QAction *m_print = nullptr;
    QAction *m_copy = nullptr;
};
