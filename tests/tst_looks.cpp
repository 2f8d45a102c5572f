// How the windows look where they run: at the scale the test runs under
// (QT_SCALE_FACTOR; CTest runs it at 1 and at 2), with a light and a dark
// palette and with the desktop's own (CTest runs it once more under GTK's
// dark Adwaita theme, QELT_LOOKS_DARK_THEME=1, where that must be dark). Every visible control has an accessible name,
// every caption fits its control, and text stands out from its background. Pictures of each window are kept when
// QELT_SCREENSHOT_DIR names a folder.
#include "app/MainWindowFactory.h"
#include "dialogs/QtInteraction.h"
#include "dialogs/dlgAttention.h"
#include "dialogs/dlgFldEdit.h"
#include "mock/GuiTestBase.h"
#include "mock/RecordingInteraction.h"
#include "window/QsgFormView.h"
#include "wizard/PartWiz.h"
#include "wizard/PartWizView.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "mock/TestCatalogues.h"
#include "mock/WizardPageFixture.h"

namespace {

// A dark desktop palette, as a dark theme hands it to Qt programs.
QPalette darkPalette()
{
    QPalette p;
    const QColor window(0x2b, 0x2b, 0x2b), base(0x1e, 0x1e, 0x1e), text(0xe6, 0xe6, 0xe6);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, QColor(0x2a, 0x6f, 0xb8));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, QColor(0x90, 0x90, 0x90));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    return p;
}

bool isControl(QWidget *w)
{
    return qobject_cast<QAbstractButton *>(w) || qobject_cast<QAbstractItemView *>(w) || qobject_cast<QLineEdit *>(w)
           || qobject_cast<QComboBox *>(w) || qobject_cast<QPlainTextEdit *>(w);
}

QList<QWidget *> visibleControls(QWidget *window)
{
    QList<QWidget *> out;
    for (QWidget *w : window->findChildren<QWidget *>())
        if (w->isVisibleTo(window) && isControl(w))
            out.append(w);
    return out;
}

QString describe(QWidget *w)
{
    return QStringLiteral("%1 (%2)").arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()));
}

// What a screen reader must not say: a key carried out of view after a tab,
// or the dot leaders that run a caption up to its price.
bool unspeakable(const QString &name)
{
    return name.contains(QLatin1Char('\t')) || name.contains(QLatin1String("...."));
}

// The controls a screen reader could not announce, or would announce
// wrongly: without a name, with a name another control shown has too, or
// with what the eye does not see; and the same for the lines of the lists.
QStringList withoutName(QWidget *window)
{
    QStringList missing;
    QHash<QString, QWidget *> named;
    for (QWidget *w : visibleControls(window)) {
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
        const QString name = a ? a->text(QAccessible::Name).trimmed() : QString();
        if (name.isEmpty())
            missing.append(describe(w));
        else if (unspeakable(name))
            missing.append(QStringLiteral("%1 is called \"%2\"").arg(describe(w), name));
        else if (QWidget *other = named.value(name))
            missing.append(QStringLiteral("%1 and %2 are both \"%3\"").arg(describe(other), describe(w), name));
        else
            named.insert(name, w);
        if (!qobject_cast<QAbstractItemView *>(w) || !a)
            continue;
        // The list's lines: the accessible table's cells.
        for (int i = 0; i < a->childCount(); ++i) {
            QAccessibleInterface *line = a->child(i);
            const QString said = line ? line->text(QAccessible::Name) : QString();
            if (line && line->role() != QAccessible::ScrollBar && unspeakable(said))
                missing.append(QStringLiteral("a line of %1 is called \"%2\"").arg(describe(w), said));
        }
    }
    return missing;
}

double luminance(const QColor &c)
{
    const auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What a widget's text is drawn on: the nearest widget (itself, a
// parent, or a sibling beneath it that covers it) that paints its own
// background.
// The mean colour of a picture label under a rectangle of its own.
QColor meanColour(QLabel *picture, const QRect &rect)
{
    const QImage under = picture->grab(rect).toImage();
    qint64 r = 0, g = 0, b = 0;
    for (int y = 0; y < under.height(); ++y) {
        for (int x = 0; x < under.width(); ++x) {
            const QColor c = under.pixelColor(x, y);
            r += c.red();
            g += c.green();
            b += c.blue();
        }
    }
    const qint64 n = std::max<qint64>(1, qint64(under.width()) * under.height());
    return QColor(int(r / n), int(g / n), int(b / n));
}

QLabel *pictureLabel(QWidget *w)
{
    auto *l = qobject_cast<QLabel *>(w);
    return l && !l->pixmap().isNull() ? l : nullptr;
}

QColor backgroundOf(QWidget *w)
{
    for (QWidget *p = w; p; p = p->parentWidget()) {
        // A picture (a banner) beneath the text: its colour there.
        if (QLabel *l = p != w ? pictureLabel(p) : nullptr)
            return meanColour(l, QRect(w->mapTo(l, QPoint(0, 0)), w->size()));
        if (p->autoFillBackground() || p->isWindow())
            return p->palette().color(p->backgroundRole());
        QWidget *parent = p->parentWidget();
        if (!parent)
            break;
        // Siblings stack in the order of the parent's children, lowest first.
        const QObjectList &siblings = parent->children();
        for (qsizetype i = siblings.indexOf(p) - 1; i >= 0; --i) {
            auto *s = qobject_cast<QWidget *>(siblings.at(i));
            if (!s || !s->isVisible() || !s->geometry().contains(p->geometry()))
                continue;
            if (s->autoFillBackground())
                return s->palette().color(s->backgroundRole());
            if (QLabel *l = pictureLabel(s))
                return meanColour(l, p->geometry().translated(-l->pos()));
        }
    }
    return w->palette().color(QPalette::Window);
}

// Labels and buttons whose text is hard to read or does not fit.
QStringList badText(QWidget *window)
{
    QStringList bad;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || !w->isEnabled())
            continue;
        QString text;
        int room = 0;
        QColor fg;
        QColor bg = backgroundOf(w);
        if (auto *l = qobject_cast<QLabel *>(w)) {
            if (l->text().isEmpty() || l->textFormat() == Qt::RichText)
                continue;
            text = l->text();
            room = l->wordWrap() ? INT_MAX : l->contentsRect().width() - 2 * l->margin() - l->indent();
            fg = l->palette().color(l->foregroundRole());
        } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            if (b->text().isEmpty() || qobject_cast<QRadioButton *>(b) || qobject_cast<QCheckBox *>(b))
                continue; // option captions run on beyond their controls on purpose
            text = b->text();
            text.remove(QLatin1Char('&'));
            room = b->width() - 8;
            fg = b->palette().color(QPalette::ButtonText);
            bg = b->palette().color(QPalette::Button);
        } else {
            continue;
        }
        if (contrast(fg, bg) < 3.0)
            bad.append(QStringLiteral("%1 \"%2\": contrast %3 (%4 on %5)")
                           .arg(describe(w), text.left(30))
                           .arg(contrast(fg, bg), 0, 'f', 1)
                           .arg(fg.name(), bg.name()));
        const int need = w->fontMetrics().horizontalAdvance(text.split(QLatin1Char('\n')).first());
        if (need > room)
            bad.append(QStringLiteral("%1 \"%2\": %3 px of text in %4 px")
                           .arg(describe(w), text.left(30))
                           .arg(need)
                           .arg(room));
    }
    return bad;
}

// The median luminance of a picture: that of its background where the
// background takes most of it.
double medianLuminance(const QImage &image)
{
    std::vector<double> l;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            l.push_back(luminance(image.pixelColor(x, y)));
    if (l.empty())
        return 0;
    std::nth_element(l.begin(), l.begin() + qsizetype(l.size() / 2), l.end());
    return l[l.size() / 2];
}

// How far a picture stands out from a background of the given luminance:
// the mean difference of its pixels' luminance from it.
double ink(const QImage &image, double face)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += std::abs(luminance(image.pixelColor(x, y)) - face);
    return sum / std::max(1.0, double(image.width()) * image.height());
}

// Picture buttons that look no different disabled than enabled: disabled,
// their picture must stand out clearly less (the generated look of a black
// and white picture stands out nearly as much).
QStringList disabledLookEnabled(QWidget *window)
{
    QStringList bad;
    for (QToolButton *b : window->findChildren<QToolButton *>()) {
        if (!b->isVisibleTo(window) || b->isEnabled() || b->icon().isNull())
            continue;
        // The picture alone, without the button's frame.
        const QRect picture(QPoint(0, 0), b->iconSize());
        const QRect at = picture.translated(b->rect().center() - picture.center());
        const double offFace = medianLuminance(b->grab().toImage());
        const double off = ink(b->grab(at).toImage(), offFace);
        b->setEnabled(true);
        const double on = ink(b->grab(at).toImage(), medianLuminance(b->grab().toImage()));
        b->setEnabled(false);
        if (off > on * 0.6)
            bad.append(QStringLiteral("%1 looks the same disabled (%2) as enabled (%3)")
                           .arg(describe(b))
                           .arg(off, 0, 'f', 3)
                           .arg(on, 0, 'f', 3));
    }
    return bad;
}

// Fails with every fault found, each on a line of its own (a failure's
// message is cut short).
void verifyNone(const QStringList &faults)
{
    for (const QString &fault : faults)
        qWarning("%s", qPrintable(fault));
    QVERIFY2(faults.isEmpty(), qPrintable(QString::number(faults.size()) + QStringLiteral(" faults")));
}

// Lets the window finish its layout, as the event loop would before the
// user sees it.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

void keepPicture(QWidget *window, const QString &name)
{
    settle();
    const QString dir = qEnvironmentVariable("QELT_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    const qreal scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
    const bool dark = QApplication::palette().color(QPalette::Window).lightness() < 128;
    const QString row = QString::fromLatin1(QTest::currentDataTag());
    const QString file =
        QStringLiteral("%1/looks-%2-%3x-%4%5.png")
            .arg(dir, name, QString::number(scale), dark ? QStringLiteral("dark") : QStringLiteral("light"),
                 row == QLatin1String("desktop") ? QStringLiteral("-desktop") : QString());
    QVERIFY(window->grab().save(file));
}

} // namespace

class TestLooks : public GuiTestBase
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void windows_data();
    void mainWindow();
    void mainWindow_data() { windows_data(); }
    void wizardPage();
    void wizardPage_data() { windows_data(); }
    void fieldInputDialog();
    void fieldInputDialog_data() { windows_data(); }
    void attentionDialog();
    void attentionDialog_data() { windows_data(); }

private:
    void applyPalette();
    QPalette m_light;
};

bool isDark(const QPalette &p)
{
    return p.color(QPalette::Window).lightness() < 128;
}

void TestLooks::initTestCase()
{
    // The desktop's palette, unless it is a dark one.
    m_light = isDark(QApplication::palette()) ? QApplication::style()->standardPalette() : QApplication::palette();
}

enum class Palette { Light, Dark, Desktop };
Q_DECLARE_METATYPE(Palette)

void TestLooks::windows_data()
{
    QTest::addColumn<Palette>("palette");
    QTest::newRow("light") << Palette::Light;
    QTest::newRow("dark") << Palette::Dark;
    // The platform theme's own palette, untouched: the test sets none.
    QTest::newRow("desktop") << Palette::Desktop;
}

void TestLooks::applyPalette()
{
    QFETCH(Palette, palette);
    switch (palette) {
    case Palette::Light: QApplication::setPalette(m_light); break;
    case Palette::Dark: QApplication::setPalette(darkPalette()); break;
    case Palette::Desktop:
        QApplication::setPalette(QPalette());
        if (qEnvironmentVariableIsSet("QELT_LOOKS_DARK_THEME"))
            QVERIFY2(isDark(QApplication::palette()),
                     "the desktop's dark theme did not reach the program (is Qt's GTK platform theme installed?)");
        break;
    }
}

void TestLooks::mainWindow()
{
    applyPalette();
    auto db = TestCatalogues::openSample();
    QtInteraction ui;
    std::unique_ptr<QWidget> window = createMainWindow(*db, ui, QStringLiteral("QELT2023-6.mdb"));
    auto *view = qobject_cast<QsgFormView *>(window.get());
    QVERIFY(view);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTRY_VERIFY(!view->form().state().FirstActivate && !view->form().state().QueryBusy);
    // The help line shows the help of the control under the mouse.
    auto *inputs = window->findChild<QAbstractItemView *>(QStringLiteral("lstQSG(0)"));
    QTest::mouseMove(window.get(), QPoint(1, 1));
    QTest::mouseMove(inputs->viewport(), QPoint(20, 20));
    QTRY_COMPARE(window->findChild<QLabel *>(QStringLiteral("Helper"))->text(),
                 QStringLiteral("Select a product input."));
    keepPicture(window.get(), QStringLiteral("main"));
    QStringList faults = withoutName(window.get()) + badText(window.get()) + disabledLookEnabled(window.get());
    // The text search panel, with a search made.
    QTest::mouseClick(window->findChild<QRadioButton *>(QStringLiteral("optSearchType(1)")), Qt::LeftButton);
    QTest::keyClicks(window->findChild<QLineEdit *>(QStringLiteral("Filter")), QStringLiteral("4-20"));
    QTRY_VERIFY(window->findChild<QAbstractItemView *>(QStringLiteral("List1"))->model()->rowCount() > 3);
    keepPicture(window.get(), QStringLiteral("main-search"));
    faults += withoutName(window.get()) + badText(window.get());
    verifyNone(faults);
}

void TestLooks::wizardPage()
{
    applyPalette();
    auto db = TestCatalogues::withRows({QString::fromUtf8(WizardPageFixture::kFixture)});
    RecordingInteraction ui;
    PartWiz wiz(*db, ui);
    wiz.prepare(PartWiz::ModeTreeRun, QStringLiteral("QVW-900"));
    wiz.show();
    PartWizView view(wiz);
    QSignalSpy activated(&view, &PartWizView::firstActivated);
    view.show();
    QVERIFY(activated.wait(5000));
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The page of the list, the two groups and the check boxes.
    QCOMPARE(visibleControls(&view).size() > 10, true);
    keepPicture(&view, QStringLiteral("wizard"));
    QStringList faults = withoutName(&view) + badText(&view);

    // A page with options marked as refused, and the price so far.
    auto marked = TestCatalogues::withRows(
        {QString::fromUtf8(WizardPageFixture::kFixture), QString::fromUtf8(WizardPageFixture::kConflictRows)});
    PartWiz markedWiz(*marked, ui);
    markedWiz.prepare(PartWiz::ModeTreeRun, QStringLiteral("QVW-902"));
    markedWiz.show();
    PartWizView markedView(markedWiz);
    QSignalSpy markedActivated(&markedView, &PartWizView::firstActivated);
    markedView.show();
    QVERIFY(markedActivated.wait(5000));
    QVERIFY(QTest::qWaitForWindowExposed(&markedView));
    markedWiz.setLstOptIndex(2);
    markedWiz.setOptionButton(1, 1);
    markedWiz.setCheckBox(1, true);
    markedWiz.setOptionButton(0, 3); // a marked option chosen anyway: its help line says why
    keepPicture(&markedView, QStringLiteral("wizard-marks"));
    faults += withoutName(&markedView) + badText(&markedView);
    verifyNone(faults);
}

// Inspects the next modal window once it shows and keeps its picture; the
// faults found land in faults. The window is closed afterwards.
void inspectNextModal(const QString &name, QStringList &faults, bool &seen)
{
    GuiTest::onModal<QWidget>(
        [&faults, &seen, name](QWidget *dlg) {
            if (!QTest::qWaitForWindowExposed(dlg))
                qWarning("the dialog did not show");
            keepPicture(dlg, name);
            faults = withoutName(dlg) + badText(dlg);
            seen = true;
        },
        20);
}

void TestLooks::attentionDialog()
{
    applyPalette();
    QStringList faults;
    bool seen = false;
    inspectNextModal(QStringLiteral("attention"), faults, seen);
    dlgAttention::Msg(
        QStringLiteral("The combination of options chosen cannot be built.\r\nPlease choose another output."));
    QVERIFY(seen);
    verifyNone(faults);
}

void TestLooks::fieldInputDialog()
{
    applyPalette();
    QStringList faults;
    bool seen = false;
    inspectNextModal(QStringLiteral("fieldinput"), faults, seen);
    QStringList fields{QStringLiteral("TAG-01"), QStringLiteral("0 to 100 degC"), QString()};
    dlgFldEdit::FldEdit(QStringLiteral("Additional information required;"), fields,
                        {QStringLiteral("Tag number"), QStringLiteral("Calibration range"), QStringLiteral("Quantity")},
                        {40, 80, 5}, QStringLiteral("Addition Information Required"), QString(), nullptr);
    QVERIFY(seen);
    verifyNone(faults);
}

QTEST_MAIN(TestLooks)
#include "tst_looks.moc"
