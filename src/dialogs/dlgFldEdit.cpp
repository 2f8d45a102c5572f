#include "dialogs/dlgFldEdit.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

// The captions are designed in a small sans-serif face; the first family
// that the system has wins.
QFont captionFont(const QFont &base)
{
    QFont f = base;
    f.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"), base.family()});
    f.setPointSize(8);
    return f;
}

// Labels show line breaks whichever convention the text uses.
QString displayText(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QLabel *makeLabel(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    // Catalogue texts may hold '<' and '&': show them as they are.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

dlgFldEdit::dlgFldEdit(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("dlgFldEdit"));
    setWindowTitle(QStringLiteral("Field Input"));
    setFont(captionFont(font()));

    m_message = makeLabel(this, QStringLiteral("Message"));
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_message->setGeometry(Twips::toPixels(FldEditLayout::Message));

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OK"));
    m_ok->setGeometry(Twips::toPixels(FldEditLayout::OK));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("CmdCancel"));
    m_cancel->setGeometry(Twips::toPixels(FldEditLayout::CmdCancel));
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &dlgFldEdit::reject);

    SetWidthFactor();
}

void dlgFldEdit::SetWidthFactor()
{
    // The width that an automatically sized label takes for ten capitals.
    const QFontMetrics fm(font());
    const int tenChars = Twips::fromPixels(fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJ")));
    m_widthFactor = FldEditLayout::widthFactor(tenChars);
}

void dlgFldEdit::setMessage(const QString &msg)
{
    m_message->setText(displayText(msg));
}

void dlgFldEdit::buildRows(const QList<FldEditLayout::Row> &rows, const QStringList &texts, const QString &passChar)
{
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const FldEditLayout::Row &row = rows.at(i);
        QLabel *label = makeLabel(this, QStringLiteral("GenLab(%1)").arg(i));
        label->setText(row.caption);
        label->setGeometry(Twips::toPixels(row.label));

        auto *edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("GenImp(%1)").arg(i));
        // A screen reader announces the field by its caption.
        edit->setAccessibleName(row.caption.trimmed());
        edit->setGeometry(Twips::toPixels(row.field));
        const QString text = texts.value(i);
        // The limit stops typing only: a longer text handed in is shown and
        // returned whole rather than cut.
        if (row.maxLength > 0)
            edit->setMaxLength(std::max<int>(row.maxLength, int(text.size())));
        edit->setText(text);
        if (!passChar.isEmpty()) {
            edit->setEchoMode(QLineEdit::Password);
            edit->setStyleSheet(QStringLiteral("lineedit-password-character: %1").arg(passChar.at(0).unicode()));
        }
        edit->installEventFilter(this);
        // Where a field overlaps the caption below the one before, the field wins.
        edit->raise();

        GenLab.append(label);
        GenImp.append(edit);
    }
    for (qsizetype i = 1; i < GenImp.size(); ++i)
        setTabOrder(GenImp.at(i - 1), GenImp.at(i));
    if (!GenImp.isEmpty())
        setTabOrder(GenImp.last(), m_ok);
    setTabOrder(m_ok, m_cancel);

    const int rowCount = int(rows.size());
    setFixedSize(Twips::toPixels(FldEditLayout::InnerWidth), Twips::toPixels(FldEditLayout::innerHeight(rowCount)));
}

bool dlgFldEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto *edit = qobject_cast<QLineEdit *>(watched)) {
            // After the focus change has been handled in full, so that the
            // click that gave the focus does not undo the selection.
            QTimer::singleShot(0, edit, [edit] {
                if (edit->hasFocus() && !edit->text().isEmpty())
                    edit->selectAll();
            });
        }
    }
    return QDialog::eventFilter(watched, event);
}

void dlgFldEdit::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!FirstActivate)
        return;
    FirstActivate = false;
    if (!GenImp.isEmpty())
        GenImp.first()->setFocus(Qt::OtherFocusReason);
    // Centred vertically on the screen, never above its top edge.
    QScreen *scr = screen() ? screen() : QGuiApplication::primaryScreen();
    if (scr) {
        const QRect sg = scr->geometry();
        const QRect fg = frameGeometry();
        const int top = sg.top() + FldEditLayout::centredTop(sg.height(), fg.height());
        const int left = sg.left() + std::max(0, (sg.width() - fg.width()) / 2);
        move(left, top);
    }
}

void dlgFldEdit::reject()
{
    // The outcome is carried by the message: an empty one means "cancelled".
    m_message->clear();
    QDialog::reject();
}

bool dlgFldEdit::readBack(int count, QStringList &texts) const
{
    if (m_message->text().isEmpty())
        return false;
    while (texts.size() < count)
        texts.append(QString());
    for (int i = 0; i < count && i < GenImp.size(); ++i)
        texts[i] = GenImp.at(i)->text();
    return true;
}

bool dlgFldEdit::OneFld(const QString &Msg, QString &Field, const QString &FldCap, int FldLen,
                        const QString &frmCaption, const QString &PassChar, QWidget *Owner)
{
    dlgFldEdit dlg(Owner);
    dlg.setWindowTitle(frmCaption);
    dlg.setMessage(Msg);
    dlg.buildRows({FldEditLayout::oneFld(FldCap, FldLen, dlg.WidthFactor())}, {Field}, PassChar);
    dlg.exec();
    QStringList texts;
    if (!dlg.readBack(1, texts))
        return false;
    Field = texts.first();
    return true;
}

bool dlgFldEdit::FldEdit(const QString &Msg, QStringList &Field, const QStringList &FldCap, const QList<int> &FldLen,
                         const QString &frmCaption, const QString &PassChar, QWidget *Owner)
{
    dlgFldEdit dlg(Owner);
    dlg.setWindowTitle(frmCaption);
    dlg.setMessage(Msg);
    QList<FldEditLayout::Row> rows = FldEditLayout::fldEdit(FldCap, FldLen, dlg.WidthFactor());
    if (rows.isEmpty()) {
        // No rows asked for: the designed row stays, empty, and nothing is read back.
        dlg.buildRows({{QString(), FldEditLayout::GenLab0, FldEditLayout::GenImp0, 0}}, {}, PassChar);
    } else {
        dlg.buildRows(rows, Field, PassChar);
    }
    dlg.exec();
    QStringList texts = Field;
    if (!dlg.readBack(int(rows.size()), texts))
        return false;
    Field = texts;
    return true;
}
