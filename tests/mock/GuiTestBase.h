#pragma once

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <type_traits>

// What the tests that open real windows share: answering the modal windows
// the program opens, a watchdog that ends a window a failing test left
// waiting, and the check after each test function that it left no window
// open.
namespace GuiTest {

// The visible top-level windows; tool tips and pop-ups aside, which come and
// go with the mouse.
inline QList<QWidget *> openWindows()
{
    QList<QWidget *> open;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        if (w->isVisible() && type != Qt::ToolTip && type != Qt::Popup)
            open.append(w);
    }
    return open;
}

// Presses a key where the keyboard focus is, as a user at the keyboard does;
// false when no widget has the focus.
inline bool pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return false;
    QTest::keyClick(focus, key, modifiers);
    return true;
}

// Closes a window as its user would dismiss it: a dialog is rejected.
inline void dismiss(QWidget *w)
{
    if (auto *d = qobject_cast<QDialog *>(w))
        d->reject();
    else
        w->close();
}

// Runs action on the next modal window of type T as soon as it shows,
// inside its exec(). Whatever the action does, the window is closed
// afterwards, so that a failed check can never leave the test waiting.
template <class T = QDialog> void onModal(std::function<void(std::type_identity_t<T> *)> action, int intervalMs = 10)
{
    auto *timer = new QTimer;
    timer->setInterval(intervalMs);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
        auto *w = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!w || !w->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        QPointer<T> guard(w);
        action(w);
        if (guard && guard->isVisible())
            dismiss(guard);
    });
    timer->start();
}

// Ends any dialog still open after a time, so that a failing run cannot
// hang the test program.
class Watchdog
{
public:
    explicit Watchdog(int ms)
    {
        m_timer.setInterval(ms);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            fired = true;
            m_timer.setInterval(200);
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible())
                    d->reject();
        });
        m_timer.start();
    }
    bool fired = false;

private:
    QTimer m_timer;
};

// Answers the program's own dialogs as they open: types the scripted texts
// (if any) into a field input dialog and presses OK; acknowledges an
// attention message and keeps its text.
class DialogAnswerer
{
public:
    explicit DialogAnswerer(QList<QStringList> typed = {}) : m_typed(std::move(typed))
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answer(); });
        m_timer.start();
    }
    int answered = 0;
    QStringList fields;   // what the last field dialog offered
    QStringList messages; // attention messages acknowledged

private:
    void answer()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (modal->objectName() == QLatin1String("dlgAttention")) {
            if (auto *label = modal->findChild<QLabel *>(QStringLiteral("labMessage")))
                messages.append(label->text());
            if (auto *ok = modal->findChild<QPushButton *>(QStringLiteral("cmdOK")))
                QTest::mouseClick(ok, Qt::LeftButton);
            return;
        }
        if (modal->objectName() != QLatin1String("dlgFldEdit"))
            return;
        const QStringList typed = m_typed.isEmpty() ? QStringList() : m_typed.takeFirst();
        fields.clear();
        for (int i = 0;; ++i) {
            auto *edit = modal->findChild<QLineEdit *>(QStringLiteral("GenImp(%1)").arg(i));
            if (!edit)
                break;
            fields.append(edit->text());
            if (i < typed.size()) {
                edit->selectAll();
                QTest::keyClicks(edit, typed.at(i));
            }
        }
        if (auto *ok = modal->findChild<QPushButton *>(QStringLiteral("OK"))) {
            ++answered;
            QTest::mouseClick(ok, Qt::LeftButton);
        }
    }
    QList<QStringList> m_typed;
    QTimer m_timer;
};

} // namespace GuiTest

// The base of a test class that opens windows. Before each test function it
// notes the windows already open (a window a test case shares stays); after
// it, any other window still open fails the function and is closed, so that
// the next function starts clean. A test class with its own init() or
// cleanup() calls these.
class GuiTestBase : public QObject
{
    Q_OBJECT

public:
    // The windows' settings (the main window's place) stay in a folder of
    // the test program's own, never the user's.
    GuiTestBase()
    {
        static QTemporaryDir settings;
        for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
            for (auto scope : {QSettings::UserScope, QSettings::SystemScope})
                QSettings::setPath(format, scope, settings.path());
    }

protected Q_SLOTS:
    void init()
    {
        m_before.clear();
        for (QWidget *w : GuiTest::openWindows())
            m_before.append(w);
    }
    void cleanup()
    {
        // Windows closed with deleteLater() go now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList left;
        for (QWidget *w : GuiTest::openWindows()) {
            if (m_before.contains(w))
                continue;
            left.append(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                  : w->objectName());
            GuiTest::dismiss(w);
        }
        QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("left open: ") + left.join(QStringLiteral(", "))));
    }

private:
    QList<QPointer<QWidget>> m_before;
};
