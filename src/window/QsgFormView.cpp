#include "window/QsgFormView.h"

#include "catalogue/ProductTypes.h"
#include "dialogs/Logo.h"
#include "dialogs/Twips.h"
#include "window/ListTabDelegate.h"
#include "window/QsgLayout.h"
#include "window/QuoteActions.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStyle>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>

namespace {

const QColor kHeadingBack(0x1f, 0x4e, 0x8c);

QString indexed(const char *name, int i)
{
    return QString::fromLatin1(name) + u'(' + QString::number(i) + u')';
}

// Which type box stands where in the product type panel: two columns of six.
constexpr int kTypeColumns[2][6] = {{0, 1, 2, 3, 4, 8}, {10, 11, 5, 6, 7, 9}};

QString toPaneText(QString plain)
{
    // The pane keeps its lines with CR LF, as the results arrive.
    plain.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return plain;
}

// The search history: entries show what identifies the part, and the list
// that drops down stays within the window, cutting what does not fit (each
// entry's tool tip holds it whole).
class HistoryCombo : public QComboBox
{
public:
    using QComboBox::QComboBox;
    void showPopup() override
    {
        QComboBox::showPopup();
        QWidget *popup = view()->window();
        const QRect frame = window()->frameGeometry();
        QRect g = popup->geometry();
        if (g.width() > frame.width())
            g.setWidth(frame.width());
        if (g.right() > frame.right())
            g.moveRight(frame.right());
        if (g.left() < frame.left())
            g.moveLeft(frame.left());
        popup->setGeometry(g);
    }
};

// An icon whose disabled look is the one the desktop gives a disabled
// control: faded (and without colour), whatever the style would make of the
// picture. The generated look keeps a black and white picture as it is, so
// that a disabled button would look like an enabled one.
QIcon withDisabledLook(const QIcon &icon, const QSize &fallback)
{
    QList<QSize> sizes = icon.availableSizes();
    if (sizes.isEmpty())
        sizes.append(fallback);
    QIcon out;
    for (const QSize &size : std::as_const(sizes)) {
        const QPixmap normal = icon.pixmap(size, 1.0);
        out.addPixmap(normal, QIcon::Normal);
        QImage faded = normal.toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < faded.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(faded.scanLine(y));
            for (int x = 0; x < faded.width(); ++x) {
                const int grey = qGray(line[x]);
                line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 30 / 100);
            }
        }
        out.addPixmap(QPixmap::fromImage(faded), QIcon::Disabled);
    }
    return out;
}

// A history entry as the user reads it: the part number, the description
// without its padding and the product type's name.
QString historyDisplay(const QString &entry)
{
    const qsizetype firstComma = entry.indexOf(u',');
    const qsizetype lastComma = entry.lastIndexOf(u',');
    if (firstComma < 0 || lastComma <= firstComma)
        return entry.trimmed();
    const QString item = entry.left(firstComma).trimmed();
    const QString description = entry.mid(firstComma + 1, lastComma - firstComma - 1).trimmed();
    const QString type = entry.mid(lastComma + 1).trimmed();
    bool numeric = false;
    const int code = type.toInt(&numeric);
    const QString typeName = numeric ? ProdTypeName(code) : type;
    return item + QStringLiteral(", ") + description
           + (typeName.isEmpty() ? QString() : QStringLiteral(" (") + typeName + u')');
}

} // namespace

int QsgFormView::twips(int value)
{
    return Twips::toPixels(value);
}

QRect QsgFormView::twips(const QRect &r)
{
    return QRect(twips(r.left()), twips(r.top()), twips(r.width()), twips(r.height()));
}

QsgFormView::QsgFormView(Catalogue &db, Interaction &ui, QsgForm::TreeRunFunction treeRun, QWidget *parent)
    : QMainWindow(parent), m_form(db, ui, std::move(treeRun)), m_ui(ui)
{
    setObjectName(QStringLiteral("Qsg_form"));
    // The window shows and works at once; the text search's parts are read
    // beside it.
    m_form.setBackgroundIndex(true);
    buildControls();
    connectControls();
    m_canvas->installEventFilter(this);
    sync();
}

QsgFormView::~QsgFormView()
{
    // The controls go with the window; the focus they give up on the way
    // is nobody's to follow.
    disconnect(m_focusFollower);
}

void QsgFormView::place(QWidget *w, const QRect &tw)
{
    // Places on a panel are measured inside its border.
    QPoint offset;
    if (auto *frame = qobject_cast<QFrame *>(w->parentWidget()); frame && frame != m_canvas)
        offset = QPoint(frame->frameWidth(), frame->frameWidth());
    QRect r = twips(tw).translated(offset);
    if (auto *frame = qobject_cast<QFrame *>(w->parentWidget()); frame && frame != m_canvas)
        r = r.intersected(frame->contentsRect());
    w->setGeometry(r);
}

QFrame *QsgFormView::panel(const QString &name, const QRect &tw)
{
    auto *f = new QFrame(m_canvas);
    f->setObjectName(name);
    f->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    f->setAutoFillBackground(true);
    f->setGeometry(twips(tw));
    return f;
}

// A panel's heading: white bold text on the heading colour.
void QsgFormView::heading(QWidget *on, int index, const QRect &back, const QRect &label)
{
    auto *bg = new QLabel(on);
    bg->setObjectName(indexed("labBackground", index));
    bg->setAutoFillBackground(true);
    QPalette pal = bg->palette();
    pal.setColor(QPalette::Window, kHeadingBack);
    bg->setPalette(pal);
    place(bg, back);
    m_labBackground[size_t(index)] = bg;
    auto *lab = new QLabel(m_form.state().labInstruct[size_t(index)], on);
    lab->setObjectName(indexed("LabInstruct", index));
    QFont hf = lab->font();
    hf.setBold(true);
    hf.setPixelSize(11);
    lab->setFont(hf);
    QPalette lp = lab->palette();
    lp.setColor(QPalette::WindowText, Qt::white);
    lab->setPalette(lp);
    place(lab, label);
    m_labInstruct[size_t(index)] = lab;
}

QListView *QsgFormView::listView(QWidget *on, const QString &name, ListTabDelegate *delegate,
                                 const QsgForm::ListBox &list)
{
    auto *v = new QListView(on);
    v->setObjectName(name);
    v->setModel(list.model);
    v->setItemDelegate(delegate);
    list.model->setAccessibleText([delegate](const QString &line) { return delegate->readableText(line); });
    v->setUniformItemSizes(true);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setTextElideMode(Qt::ElideNone);
    return v;
}

void QsgFormView::buildControls()
{
    using namespace QsgLayout;
    // The controls stand on a canvas of the designed size at least. A larger
    // or maximised window gives the lists and the output pane more room; a
    // smaller one (a high scale on a small screen) scrolls the canvas, and
    // the control that takes the focus scrolls into view.
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrollArea"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    // The keys go to the controls; the canvas scrolls to them.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_canvas = new QWidget;
    m_canvas->setObjectName(QStringLiteral("centralWidget"));
    QFont font = m_canvas->font();
    font.setPointSizeF(9);
    m_canvas->setFont(font);
    m_canvas->setMinimumSize(twips(WindowWidth), twips(WindowHeight));
    m_scroll->setWidget(m_canvas);
    setCentralWidget(m_scroll);
    setMinimumSize(twips(WindowWidth) / 3, twips(WindowHeight) / 3);
    // The designed size is the default.
    resize(twips(WindowWidth), twips(WindowHeight));

    buildSearchTypePanel();
    buildGuidePanel();
    buildSearchPanel();
    buildOutputPanel();
    buildHelpLine();
    watchHelpControls();
    nameForScreenReaders();
    followLargerWindow();

    // Part numbers get a column that fits the widest of each list.
    const QsgForm::State &s = m_form.state();
    connect(s.list1.model, &QAbstractItemModel::modelReset, this, [this] { fitItemColumn(m_list1, m_list1Delegate); });
    connect(s.lstQSG[3].model, &QAbstractItemModel::modelReset, this,
            [this] { fitItemColumn(m_lstQSG[3], m_lstDelegate[3]); });
}

// The search type and the product types.
void QsgFormView::buildSearchTypePanel()
{
    using namespace QsgLayout;
    const QsgForm::State &s = m_form.state();
    m_picSearchType = panel(QStringLiteral("picSearchType"), SearchType);
    heading(m_picSearchType, 1, headingBack(0, SearchType.width()), headingText(0, SearchType.width()));
    for (int i = 0; i < 2; ++i) {
        auto *o = new QRadioButton(s.optSearchType[size_t(i)].caption, m_picSearchType);
        o->setObjectName(indexed("optSearchType", i));
        place(o, QRect(240 + i * 2520, 345, 2400, 330));
        m_optSearchType[size_t(i)] = o;
    }
    heading(m_picSearchType, 0, headingBack(720, SearchType.width()), headingText(720, SearchType.width()));
    for (int col = 0; col < 2; ++col) {
        for (int row = 0; row < 6; ++row) {
            const int i = kTypeColumns[col][row];
            auto *c = new QCheckBox(s.chkProdTypes[size_t(i)].caption, m_picSearchType);
            c->setObjectName(indexed("chkProdTypes", i));
            place(c, QRect(240 + col * 2520, 1065 + row * 255, 2500, 255));
            m_chkProdTypes[size_t(i)] = c;
        }
    }
    m_picTab = new QWidget(m_canvas);
    m_picTab->setObjectName(QStringLiteral("picTab"));
    m_picTab->hide();
}

// The selection guide: its three steps, the lists and its buttons.
void QsgFormView::buildGuidePanel()
{
    using namespace QsgLayout;
    const QsgForm::State &s = m_form.state();
    m_picQSG[0] = panel(QStringLiteral("picQSG(0)"), Guide);
    heading(m_picQSG[0], 3, headingBack(0, Guide.width()), headingText(0, Guide.width()));
    for (int i = 0; i < 3; ++i) {
        auto *t = new QLabel(s.labQSGtitle[size_t(i)], m_picQSG[0]);
        t->setObjectName(indexed("labQSGtitle", i));
        t->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        place(t, GuideTitle.translated(0, i * GuideRowPitch));
        m_labQSGtitle[size_t(i)] = t;
        auto *o = new QRadioButton(s.optSelect[size_t(i)].caption, m_picQSG[0]);
        o->setObjectName(indexed("optSelect", i));
        place(o, GuideOption.translated(0, i * GuideRowPitch));
        m_optSelect[size_t(i)] = o;
    }
    for (int i = 0; i < 4; ++i) {
        m_lstDelegate[size_t(i)] = new ListTabDelegate(i < 3, this);
        m_lstQSG[size_t(i)] =
            listView(m_picQSG[0], indexed("lstQSG", i), m_lstDelegate[size_t(i)], s.lstQSG[size_t(i)]);
        place(m_lstQSG[size_t(i)], QRect(99, 1700, 5200, 4480));
    }
    m_cmdNext = new QPushButton(s.cmdNext.caption, m_picQSG[0]);
    m_cmdNext->setObjectName(QStringLiteral("cmdNext"));
    place(m_cmdNext, QRect(99, 6300, 1600, 450));
    m_cmdOrder[1] = new QPushButton(s.cmdOrder[1].caption, m_picQSG[0]);
    m_cmdOrder[1]->setObjectName(QStringLiteral("cmdOrder(1)"));
    place(m_cmdOrder[1], QRect(1799, 6300, 1700, 450));
    m_cmdProdPage[1] = new QPushButton(s.cmdProdPage[1].caption, m_picQSG[0]);
    m_cmdProdPage[1]->setObjectName(QStringLiteral("cmdProdPage(1)"));
    place(m_cmdProdPage[1], QRect(3599, 6300, 1700, 450));
}

// The text search, on the guide's place.
void QsgFormView::buildSearchPanel()
{
    using namespace QsgLayout;
    const QsgForm::State &s = m_form.state();
    m_picQSG[1] = panel(QStringLiteral("picQSG(1)"), Guide);
    heading(m_picQSG[1], 2, headingBack(0, Guide.width()), headingText(0, Guide.width()));
    m_filter = new QLineEdit(m_picQSG[1]);
    m_filter->setObjectName(QStringLiteral("Filter"));
    place(m_filter, QRect(99, 420, 5200, 360));
    m_list1Delegate = new ListTabDelegate(false, this);
    m_list1 = listView(m_picQSG[1], QStringLiteral("List1"), m_list1Delegate, s.list1);
    place(m_list1, QRect(99, 870, 5200, 5310));
    m_cmdOrder[2] = new QPushButton(s.cmdOrder[2].caption, m_picQSG[1]);
    m_cmdOrder[2]->setObjectName(QStringLiteral("cmdOrder(2)"));
    m_cmdOrder[2]->setToolTip(QStringLiteral("Ordering Wizard"));
    place(m_cmdOrder[2], QRect(99, 6300, 2550, 450));
    m_cmdProdPage[2] = new QPushButton(s.cmdProdPage[2].caption, m_picQSG[1]);
    m_cmdProdPage[2]->setObjectName(QStringLiteral("cmdProdPage(2)"));
    m_cmdProdPage[2]->setToolTip(QStringLiteral("Go to Product Page"));
    place(m_cmdProdPage[2], QRect(2749, 6300, 2550, 450));
}

// The output: history, chosen part, wizard output, status.
void QsgFormView::buildOutputPanel()
{
    using namespace QsgLayout;
    const QsgForm::State &s = m_form.state();
    m_picOutput = panel(QStringLiteral("picOutput"), Output);
    heading(m_picOutput, 5, headingBack(0, Output.width()), headingText(0, Output.width()));
    m_combo1 = new HistoryCombo(m_picOutput);
    m_combo1->setObjectName(QStringLiteral("Combo1"));
    s.combo1.model->setDisplay(historyDisplay);
    m_combo1->setModel(s.combo1.model);
    m_combo1->view()->setTextElideMode(Qt::ElideRight);
    m_combo1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_combo1->setMinimumContentsLength(20);
    place(m_combo1, QRect(120, 375, 5130, 360));
    const QStyle::StandardPixmap icons[3] = {QStyle::SP_TrashIcon, QStyle::SP_FileDialogDetailedView,
                                             QStyle::SP_DriveNetIcon};
    const char *tips[3] = {"Clear Search History", "Ordering Wizard", "Product Page"};
    // The history's own buttons, told apart from the panels' buttons of the
    // same purpose by the entry they act on.
    const char *names[3] = {"Clear Search History", "Ordering Wizard for the history entry",
                            "Product Page of the history entry"};
    for (int i = 0; i < 3; ++i) {
        auto *b = new QToolButton(m_picOutput);
        b->setObjectName(indexed("cmdHistory", i));
        b->setIcon(withDisabledLook(style()->standardIcon(icons[i]), b->iconSize()));
        b->setToolTip(QString::fromLatin1(tips[i]));
        b->setAccessibleName(QString::fromLatin1(names[i]));
        b->setAutoRaise(false);
        place(b, QRect(5370 + i * 465, 375, 390, 360));
        m_cmdHistory[size_t(i)] = b;
    }
    m_label1 = new QLabel(QStringLiteral("Selected product"), m_picOutput);
    m_label1->setObjectName(QStringLiteral("Label1"));
    QPalette grey = m_label1->palette();
    // Between text and background, so that it reads as secondary yet stays
    // legible on light and dark desktops alike.
    const QColor fg = grey.color(QPalette::WindowText), bg = grey.color(QPalette::Window);
    grey.setColor(QPalette::WindowText, QColor((fg.red() * 3 + bg.red() * 2) / 5, (fg.green() * 3 + bg.green() * 2) / 5,
                                               (fg.blue() * 3 + bg.blue() * 2) / 5));
    m_label1->setPalette(grey);
    place(m_label1, QRect(120, 840, 4500, 240));
    for (int i = 0; i < 3; ++i) {
        auto *a = new QLabel(m_picOutput);
        a->setObjectName(indexed("ActiveItem", i));
        a->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_activeItem[size_t(i)] = a;
    }
    QFont bold = m_activeItem[0]->font();
    bold.setBold(true);
    m_activeItem[0]->setFont(bold);
    place(m_activeItem[0], QRect(120, 1095, 2400, 285));
    place(m_activeItem[2], QRect(2640, 1095, 2700, 285));
    place(m_activeItem[1], QRect(120, 1395, 6570, 285));
    m_image1 = new QLabel(m_picOutput);
    m_image1->setObjectName(QStringLiteral("Image1"));
    place(m_image1, QRect(5580, 810, 1110, 555));
    m_image1->setPixmap(Logo::pixmap(m_image1->size(), devicePixelRatioF(), m_image1->font()));
    heading(m_picOutput, 4, headingBack(1800, Output.width()), headingText(1800, Output.width()));
    m_wizardResults = new QPlainTextEdit(m_picOutput);
    m_wizardResults->setObjectName(QStringLiteral("WizardResults"));
    m_wizardResults->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_wizardResults->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab and Shift+Tab move on as everywhere else; Ctrl+Tab types a tab.
    m_wizardResults->setTabChangesFocus(true);
    m_wizardResults->installEventFilter(this);
    place(m_wizardResults, QRect(120, 2190, 6570, 6840));
    m_quote = new QuoteActions(m_wizardResults, m_ui, [this] {
        const QsgForm::State &st = m_form.state();
        return QuoteContent::split(st.wizardResults, st.addedResults);
    });
    m_reportStatus = new QLabel(m_picOutput);
    m_reportStatus->setObjectName(QStringLiteral("ReportStatus"));
    m_reportStatus->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_reportStatus->setIndent(4);
    place(m_reportStatus, QRect(120, 9090, 6570, 315));
}

// The help line.
void QsgFormView::buildHelpLine()
{
    using namespace QsgLayout;
    m_picture2 = panel(QStringLiteral("Picture2"), Helper);
    m_helper = new QLabel(m_picture2);
    m_helper->setObjectName(QStringLiteral("Helper"));
    m_helper->setWordWrap(true);
    m_helper->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_helper->setMargin(3);
    place(m_helper, QRect(45, 45, 12170, 780));
}

// Help as the mouse moves over these controls.
void QsgFormView::watchHelpControls()
{
    using C = QsgControl;
    for (int i = 0; i < 12; ++i)
        watchMouse(m_chkProdTypes[size_t(i)], qsgControl(C::chkProdTypes_0, i));
    for (int i = 1; i <= 2; ++i)
        watchMouse(m_cmdOrder[size_t(i)], qsgControl(C::cmdOrder_1, i - 1));
    watchMouse(m_list1->viewport(), C::List1);
    for (int i = 0; i < 4; ++i)
        watchMouse(m_lstQSG[size_t(i)]->viewport(), qsgControl(C::lstQSG_0, i));
    for (int i = 0; i < 2; ++i) {
        watchMouse(m_optSearchType[size_t(i)], qsgControl(C::optSearchType_0, i));
        watchMouse(m_picQSG[size_t(i)], qsgControl(C::picQSG_0, i));
    }
    watchMouse(m_wizardResults->viewport(), C::WizardResults);
}

// What a screen reader announces for the controls without a caption.
void QsgFormView::nameForScreenReaders()
{
    const std::pair<QWidget *, const char *> names[] = {
        {m_lstQSG[0], "Inputs"},      {m_lstQSG[1], "Functions"},        {m_lstQSG[2], "Outputs"},
        {m_lstQSG[3], "Products"},    {m_list1, "Products found"},       {m_filter, "Search text"},
        {m_combo1, "Search history"}, {m_wizardResults, "Wizard output"}};
    for (const auto &[w, name] : names)
        w->setAccessibleName(QString::fromLatin1(name));
}

// How the controls follow a window larger than designed: the search
// panels on the left and the output panel on the right share the extra
// width, the lists and the output pane the extra height.
void QsgFormView::followLargerWindow()
{
    // panels on the left and the output panel on the right share the extra
    // width, the lists and the output pane the extra height.
    follow(m_picSearchType, WidenLeft);
    for (int i : {0, 1})
        follow(m_labBackground[size_t(i)], WidenLeft), follow(m_labInstruct[size_t(i)], WidenLeft);
    for (int i = 0; i < 2; ++i)
        follow(m_picQSG[size_t(i)], WidenLeft | Lengthen);
    for (int i : {2, 3})
        follow(m_labBackground[size_t(i)], WidenLeft), follow(m_labInstruct[size_t(i)], WidenLeft);
    for (QListView *v : m_lstQSG)
        follow(v, WidenLeft | Lengthen);
    follow(m_list1, WidenLeft | Lengthen);
    follow(m_filter, WidenLeft);
    for (QRadioButton *o : m_optSelect)
        follow(o, WidenLeft);
    for (QWidget *b : {static_cast<QWidget *>(m_cmdNext), static_cast<QWidget *>(m_cmdOrder[1]),
                       static_cast<QWidget *>(m_cmdProdPage[1]), static_cast<QWidget *>(m_cmdOrder[2]),
                       static_cast<QWidget *>(m_cmdProdPage[2])})
        follow(b, MoveDown);
    follow(m_picOutput, MoveRight | WidenRight | Lengthen);
    for (int i : {4, 5})
        follow(m_labBackground[size_t(i)], WidenRight), follow(m_labInstruct[size_t(i)], WidenRight);
    follow(m_combo1, WidenRight);
    for (QToolButton *b : m_cmdHistory)
        follow(b, MoveRight);
    follow(m_image1, MoveRight);
    follow(m_activeItem[1], WidenRight);
    follow(m_wizardResults, WidenRight | Lengthen);
    follow(m_reportStatus, MoveDown | WidenRight);
    follow(m_picture2, MoveDown | WidenAll);
    follow(m_helper, WidenAll);
}

void QsgFormView::fitItemColumn(QListView *view, ListTabDelegate *delegate)
{
    // The column fits every line the list shows rows of: for the text search
    // all its parts, measured once, so that it stands still while typing.
    const auto *model = static_cast<const ListBoxModel *>(view->model());
    const ListBoxModel::SharedLines &source = model->sourceLines();
    auto &cached = m_fittedColumns[view];
    if (cached.first.lock() != source || !source) {
        cached.first = source;
        cached.second =
            ListTabDelegate::itemColumnFor(view->font(), source ? source->longestItems(400) : model->lines());
    }
    const qreal column = std::max(delegate->tabStop(), cached.second);
    if (column != delegate->itemColumn()) {
        delegate->setItemColumn(column);
        view->viewport()->update();
    }
}

void QsgFormView::follow(QWidget *w, int how)
{
    m_anchors.push_back({w, how, w->geometry()});
}

void QsgFormView::captureDesign()
{
    for (Anchor &a : m_anchors)
        a.design = a.widget->geometry();
}

void QsgFormView::stretch()
{
    const int dx = std::max(0, m_canvas->width() - twips(QsgLayout::WindowWidth));
    const int dy = std::max(0, m_canvas->height() - twips(QsgLayout::WindowHeight));
    const int left = dx / 2;
    const int right = dx - left;
    for (const Anchor &a : m_anchors) {
        QRect r = a.design;
        r.translate((a.how & MoveRight ? left : 0) + (a.how & MoveAll ? dx : 0), a.how & MoveDown ? dy : 0);
        r.setWidth(r.width() + (a.how & WidenLeft ? left : 0) + (a.how & WidenRight ? right : 0)
                   + (a.how & WidenAll ? dx : 0));
        r.setHeight(r.height() + (a.how & Lengthen ? dy : 0));
        a.widget->setGeometry(r);
    }
}

void QsgFormView::watchMouse(QWidget *w, QsgControl control)
{
    w->setMouseTracking(true);
    w->installEventFilter(this);
    m_mouseNames.insert(w, control);
}

void QsgFormView::connectControls()
{
    QsgForm *f = &m_form;
    connect(f, &QsgForm::changed, this, &QsgFormView::sync);
    connect(f, &QsgForm::reportStatusChanged, this, &QsgFormView::showStatus);
    connect(f, &QsgForm::wizardResultsChanged, this, &QsgFormView::showWizardResults);
    connect(f, &QsgForm::focusRequested, this, &QsgFormView::focusControl);
    connect(f, &QsgForm::layoutChanged, this, &QsgFormView::applyLayout);
    // A catalogue that fails its check ends the program once the refusal
    // has been shown, as at the start.
    connect(f, &QsgForm::catalogueChecked, this, [this](bool whole) {
        if (!whole)
            close();
    });

    for (int i = 0; i < 2; ++i)
        connect(m_optSearchType[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on && !m_syncing)
                m_form.optSearchType_Click(i);
        });
    for (int i = 0; i < 12; ++i)
        connect(m_chkProdTypes[size_t(i)], &QCheckBox::clicked, this, [this, i](bool checked) {
            m_form.setProdTypeChecked(i, checked);
            m_form.chkProdTypes_Click(i);
        });
    connect(m_filter, &QLineEdit::returnPressed, f, &QsgForm::Filter_EnterKey);
    for (QListView *v : {m_lstQSG[0], m_lstQSG[1], m_lstQSG[2], m_lstQSG[3], m_list1})
        v->installEventFilter(this);
    // The control that takes the focus is scrolled into view.
    m_focusFollower = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && m_canvas->isAncestorOf(now))
            m_scroll->ensureWidgetVisible(now, 0, 0);
    });
    connect(m_filter, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (m_syncing)
            return;
        m_form.setFilterText(text);
        m_form.Filter_Change();
    });
    for (int i = 0; i < 3; ++i)
        connect(m_optSelect[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on && !m_syncing)
                m_form.optSelect_Click(i);
        });
    connect(m_cmdNext, &QPushButton::clicked, f, &QsgForm::cmdNext_Click);
    for (int i = 0; i < 4; ++i) {
        QListView *v = m_lstQSG[size_t(i)];
        // A line chosen by the user (mouse or keys), not merely made current
        // when the list takes the focus.
        connect(v->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this, i](const QItemSelection &selected) {
                    if (m_syncing || selected.indexes().isEmpty())
                        return;
                    m_pressChoseLine = true;
                    m_form.setListIndex(i, selected.indexes().first().row());
                    m_form.lstQSG_Click(i);
                });
        // A click on the line already chosen changes no selection, yet it is
        // a click on the list all the same.
        connect(v, &QListView::clicked, this, [this, i](const QModelIndex &index) {
            if (m_syncing || m_pressChoseLine)
                return;
            m_form.setListIndex(i, index.row());
            m_form.lstQSG_Click(i);
        });
        connect(v, &QListView::doubleClicked, this, [this, i](const QModelIndex &index) {
            m_form.setListIndex(i, index.row());
            m_form.lstQSG_DblClick(i);
        });
    }
    connect(m_list1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection &selected) {
                if (m_syncing || selected.indexes().isEmpty())
                    return;
                m_pressChoseLine = true;
                m_form.setList1Index(selected.indexes().first().row());
                m_form.List1_Click();
            });
    connect(m_list1, &QListView::clicked, this, [this](const QModelIndex &index) {
        if (m_syncing || m_pressChoseLine)
            return;
        m_form.setList1Index(index.row());
        m_form.List1_Click();
    });
    for (int i = 1; i <= 2; ++i) {
        connect(m_cmdOrder[size_t(i)], &QPushButton::clicked, this, [this, i] { m_form.cmdOrder_Click(i); });
        connect(m_cmdProdPage[size_t(i)], &QPushButton::clicked, this, [this, i] { m_form.cmdProdPage_Click(i); });
    }
    for (int i = 0; i < 3; ++i)
        connect(m_cmdHistory[size_t(i)], &QToolButton::clicked, this, [this, i] { m_form.cmdHistory_Click(i); });
    connect(m_combo1, &QComboBox::currentIndexChanged, this, [this](int row) {
        if (!m_syncing)
            m_form.setCombo1Index(row);
    });
    connect(m_wizardResults, &QPlainTextEdit::textChanged, this, &QsgFormView::storeWizardResults);
    connect(m_wizardResults, &QPlainTextEdit::cursorPositionChanged, this, &QsgFormView::storeWizardResults);
}

void QsgFormView::applyLayout()
{
    const QsgForm::State &s = m_form.state();
    // DoLayout's places are those of the designed size.
    for (const Anchor &a : m_anchors)
        a.widget->setGeometry(a.design);
    // The window keeps the size it has (the designed one, or the one the
    // user left it at); the canvas never gets narrower than the design.
    if (s.windowWidth > 0)
        m_canvas->setMinimumWidth(twips(s.windowWidth));
    using C = QsgControl;
    const auto at = [&](C control, const std::function<void(const QRect &)> &to) {
        if (const auto it = s.layout.constFind(control); it != s.layout.constEnd())
            to(*it);
    };
    at(C::picSearchType, [this](const QRect &r) { m_picSearchType->setGeometry(twips(r)); });
    at(C::picOutput, [this](const QRect &r) { m_picOutput->move(twips(r.left()), twips(r.top())); });
    for (int i = 0; i < 2; ++i)
        at(qsgControl(C::picQSG_0, i), [this, i](const QRect &r) { m_picQSG[size_t(i)]->setGeometry(twips(r)); });
    at(C::labBackground_3, [this](const QRect &r) { place(m_labBackground[3], r); });
    at(C::LabInstruct_3, [this](const QRect &r) { place(m_labInstruct[3], r); });
    for (int i = 0; i < 3; ++i) {
        at(qsgControl(C::optSelect_0, i), [this, i](const QRect &r) { place(m_optSelect[size_t(i)], r); });
        at(qsgControl(C::labQSGtitle_0, i), [this, i](const QRect &r) { place(m_labQSGtitle[size_t(i)], r); });
    }
    captureDesign();
    stretch();
}

void QsgFormView::syncList(QListView *view, ListTabDelegate *delegate, const QsgForm::ListBox &list)
{
    view->setVisible(list.visible);
    view->setEnabled(list.enabled);
    if (list.tabChars > 0) {
        const qreal stop = ListTabDelegate::tabStopFor(view->font(), list.tabChars);
        if (stop != delegate->tabStop()) {
            delegate->setTabStop(stop);
            view->viewport()->update();
        }
    }
    const QModelIndexList selected = view->selectionModel()->selectedIndexes();
    const int current = selected.isEmpty() ? -1 : selected.first().row();
    if (current != list.listIndex) {
        if (list.listIndex < 0)
            view->selectionModel()->clear();
        else
            view->selectionModel()->setCurrentIndex(list.model->index(list.listIndex),
                                                    QItemSelectionModel::ClearAndSelect);
    }
}

void QsgFormView::sync()
{
    const QsgForm::State &s = m_form.state();
    m_syncing = true;
    setWindowTitle(s.caption);
    for (int i = 0; i < 2; ++i) {
        m_picQSG[size_t(i)]->setVisible(s.picQSG[size_t(i)].visible);
        m_picQSG[size_t(i)]->setEnabled(s.picQSG[size_t(i)].enabled);
    }
    const auto button = [](QAbstractButton *b, const QsgForm::Control &c) {
        if (!c.caption.isEmpty())
            b->setText(c.caption);
        b->setVisible(c.visible);
        b->setEnabled(c.enabled);
    };
    for (int i = 1; i <= 2; ++i) {
        button(m_cmdOrder[size_t(i)], s.cmdOrder[size_t(i)]);
        button(m_cmdProdPage[size_t(i)], s.cmdProdPage[size_t(i)]);
    }
    button(m_cmdNext, s.cmdNext);
    for (int i = 0; i < 3; ++i) {
        const QsgForm::Option &o = s.optSelect[size_t(i)];
        m_optSelect[size_t(i)]->setText(o.caption);
        m_optSelect[size_t(i)]->setEnabled(o.enabled);
        if (o.value)
            m_optSelect[size_t(i)]->setChecked(true);
        button(m_cmdHistory[size_t(i)], s.cmdHistory[size_t(i)]);
    }
    for (int i = 0; i < 4; ++i)
        syncList(m_lstQSG[size_t(i)], m_lstDelegate[size_t(i)], s.lstQSG[size_t(i)]);
    m_lstQSG[3]->raise();
    syncList(m_list1, m_list1Delegate, s.list1);
    for (int i = 0; i < 2; ++i)
        if (s.optSearchType[size_t(i)].value)
            m_optSearchType[size_t(i)]->setChecked(true);
    for (int i = 0; i < 12; ++i)
        m_chkProdTypes[size_t(i)]->setChecked(s.chkProdTypes[size_t(i)].checked);
    if (m_filter->text() != s.filter)
        m_filter->setText(s.filter);
    for (int i = 0; i < 3; ++i)
        m_activeItem[size_t(i)]->setText(s.activeItem[size_t(i)]);
    m_combo1->setEnabled(s.combo1.enabled);
    if (m_combo1->currentIndex() != s.combo1.listIndex)
        m_combo1->setCurrentIndex(s.combo1.listIndex);
    m_reportStatus->setText(s.reportStatus);
    m_helper->setText(s.helper);
    if (s.helperWhite && !m_helper->autoFillBackground()) {
        // A background of its own comes with a text colour of its own: the
        // desktop's text colour may be a light one.
        QPalette pal = m_helper->palette();
        pal.setColor(QPalette::Window, Qt::white);
        pal.setColor(QPalette::WindowText, Qt::black);
        m_helper->setPalette(pal);
        m_helper->setAutoFillBackground(true);
    }
    m_syncing = false;
}

void QsgFormView::showStatus()
{
    m_reportStatus->setText(m_form.state().reportStatus);
    // The status shows at once, also while a long query keeps the window busy.
    if (m_reportStatus->isVisible())
        m_reportStatus->repaint();
}

void QsgFormView::showWizardResults()
{
    const QsgForm::State &s = m_form.state();
    m_syncing = true;
    m_wizardResults->setPlainText(s.wizardResults);
    m_wizardResults->moveCursor(QTextCursor::End);
    m_wizardResults->ensureCursorVisible();
    m_syncing = false;
}

void QsgFormView::storeWizardResults()
{
    if (m_syncing)
        return;
    const QString plain = m_wizardResults->toPlainText();
    const int caret = m_wizardResults->textCursor().position();
    const QString before = toPaneText(plain.left(caret));
    m_form.setWizardResults(toPaneText(plain), int(before.size()));
}

void QsgFormView::focusControl(QsgControl control)
{
    if (auto *w = findChild<QWidget *>(controlName(control)); w && w->isVisible())
        w->setFocus(Qt::OtherFocusReason);
}

void QsgFormView::rememberPlace()
{
    m_remembersPlace = true;
    const QSettings settings(QStringLiteral("QELT"), QStringLiteral("QELT Price List"));
    const QByteArray geometry = settings.value(QLatin1String(kGeometryKey)).toByteArray();
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
}

void QsgFormView::keepPlace()
{
    if (!m_remembersPlace)
        return;
    QSettings settings(QStringLiteral("QELT"), QStringLiteral("QELT Price List"));
    settings.setValue(QLatin1String(kGeometryKey), saveGeometry());
}

bool QsgFormView::chooseCurrentLine(QListView *view)
{
    if (!view->selectionModel()->selectedIndexes().isEmpty() || view->model()->rowCount() == 0)
        return false;
    QModelIndex line = view->currentIndex();
    if (!line.isValid())
        line = view->model()->index(0, 0);
    view->selectionModel()->setCurrentIndex(line, QItemSelectionModel::ClearAndSelect);
    return true;
}

bool QsgFormView::listKey(QListView *view, QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        chooseCurrentLine(view);
        if (view == m_list1) {
            m_form.List1_EnterKey();
        } else {
            for (int i = 0; i < 4; ++i)
                if (view == m_lstQSG[size_t(i)])
                    m_form.lstQSG_EnterKey(i);
        }
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        // The first move in a list without a chosen line chooses the line
        // the cursor stands on, so that a list of one line can be chosen.
        return chooseCurrentLine(view);
    default: return false;
    }
}

bool QsgFormView::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate && m_painted)
        m_form.Form_Activate();
    return QMainWindow::event(e);
}

void QsgFormView::closeEvent(QCloseEvent *e)
{
    if (m_form.catalogueRefused() || m_form.queryClose()) {
        keepPlace();
        m_form.windowClosed();
        e->accept();
    } else {
        e->ignore();
    }
}

bool QsgFormView::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == m_canvas && e->type() == QEvent::Resize)
        stretch();
    if (auto *view = qobject_cast<QListView *>(watched)) {
        if (e->type() == QEvent::KeyPress && listKey(view, static_cast<QKeyEvent *>(e)))
            return true;
        // A list of one line is chosen as the keyboard reaches it.
        if (e->type() == QEvent::FocusIn && static_cast<QFocusEvent *>(e)->reason() != Qt::MouseFocusReason
            && view->model()->rowCount() == 1)
            chooseCurrentLine(view);
    }
    if (watched == m_wizardResults && e->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(e);
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::ControlModifier) {
            m_wizardResults->insertPlainText(QStringLiteral("\t"));
            return true;
        }
    }
    if (watched == m_canvas && e->type() == QEvent::Paint && !m_painted) {
        m_painted = true;
        // The window is on the screen: its first activation follows (not
        // every platform activates a window that is shown), so the window
        // shows at once and fills its lists right after.
        QTimer::singleShot(0, this, [this] { m_form.Form_Activate(); });
    }
    if ((e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick
         || e->type() == QEvent::MouseButtonRelease)
        && m_mouseNames.contains(watched)
        && qobject_cast<QListView *>(static_cast<QWidget *>(watched)->parentWidget())) {
        if (e->type() == QEvent::MouseButtonRelease) {
            if (watched == m_swallowRelease) {
                m_swallowRelease = nullptr;
                return true;
            }
        } else if (e->type() == QEvent::MouseButtonDblClick && watched != m_lastPressedList) {
            // The first press of this double click was on another list, whose
            // step put this list in its place under the pointer: the second
            // press chooses nothing here, nor does its release.
            m_swallowRelease = watched;
            return true;
        } else {
            m_lastPressedList = e->type() == QEvent::MouseButtonPress ? watched : nullptr;
            // A press starts a possible click on a list line; the second press
            // of a double click ends one instead.
            m_pressChoseLine = e->type() == QEvent::MouseButtonDblClick;
        }
    }
    if (e->type() == QEvent::MouseMove) {
        const auto it = m_mouseNames.constFind(watched);
        if (it != m_mouseNames.constEnd()) {
            auto *w = static_cast<QWidget *>(watched);
            const auto *me = static_cast<QMouseEvent *>(e);
            // A panel shows its help only where none of its controls lies.
            const bool isPanel = isMemberOf(*it, QsgControl::picQSG_0, 2);
            if (!isPanel || !w->childAt(me->position().toPoint()))
                m_form.mouseMove(*it);
        }
    }
    return QMainWindow::eventFilter(watched, e);
}
