#pragma once

#include "dialogs/FldEditLayout.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;

// The field input dialog: one or more captioned text fields under a message.
// Each call builds a fresh window, shows it modally, reads it back and drops
// it. Whether the user confirmed is read from the message label, which
// Cancel empties: a call with an empty message therefore never confirms.
class dlgFldEdit : public QDialog
{
    Q_OBJECT

public:
    // One field. True when confirmed; Field then holds the edited text.
    static bool OneFld(const QString &Msg, QString &Field, const QString &FldCap, int FldLen, const QString &frmCaption,
                       const QString &PassChar, QWidget *Owner = nullptr);

    // One row per element of FldLen. True when confirmed; Field then holds
    // the text of every row (grown to the number of rows if it was shorter).
    static bool FldEdit(const QString &Msg, QStringList &Field, const QStringList &FldCap, const QList<int> &FldLen,
                        const QString &frmCaption, const QString &PassChar, QWidget *Owner);

    // Width of one average caption character (twips), measured at load.
    int WidthFactor() const { return m_widthFactor; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

public Q_SLOTS:
    // Escape and the window's close box count as Cancel.
    void reject() override;

private:
    explicit dlgFldEdit(QWidget *owner);
    void SetWidthFactor();
    void setMessage(const QString &msg);
    void buildRows(const QList<FldEditLayout::Row> &rows, const QStringList &texts, const QString &passChar);
    // The texts of the first `count` rows; false (and nothing read) when the
    // dialog was cancelled.
    bool readBack(int count, QStringList &texts) const;

    QLabel *m_message = nullptr;
    QList<QLabel *> GenLab;
    QList<QLineEdit *> GenImp;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    int m_widthFactor = 0;
    bool FirstActivate = true;
};
