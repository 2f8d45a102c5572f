#include "wizard/PartWizView.h"

#include "dialogs/Logo.h"
#include "dialogs/Twips.h"
#include "wizard/PartWiz.h"
#include "wizard/PartWizViewListDelegate.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QStringListModel>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Designed lengths of the window, in twips. The option frames are one width,
// so that the price columns of both groups and of the check boxes line up.
constexpr int kWindowWidth = 13500;
constexpr int kWindowHeight = 9900;
constexpr int kMinWidth = 12000;
constexpr int kMinHeight = 7500;
constexpr int kMargin = 300;
constexpr int kBand = 1650; // header above and footer below the page area
constexpr int kFrameWidth = 7650;
constexpr int kPriceLeft = 6210; // price labels, within a frame
constexpr int kPriceWidth = 1290;
constexpr int kCaptionGap = 90;     // option captions end this far before the prices
constexpr int kOptionWidth = 30000; // option buttons (clipped by their picture)
constexpr int kCheckWidth = 20000;  // check boxes (clipped by CHK_Frame)
constexpr int kRowHeight = 280;
constexpr int kTypeInFrameHeight = 1000;

QString indexedName(const char *array, int i)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(i);
}

// The part of a caption before its last tab: the option's own text, without
// the SWRec the engine keeps after the tab.
QString shownCaption(const QString &caption)
{
    const qsizetype tab = caption.lastIndexOf(QLatin1Char('\t'));
    return tab < 0 ? caption : caption.left(tab);
}

// What a screen reader says for an option: its text without the dot
// leaders that run it up to its price, and the price a sighted user reads
// beside it.
QString spokenOption(const QString &caption, const QString &price)
{
    QString text = shownCaption(caption);
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char('.'))
        --end;
    // An option's own full stop stays: the leaders are a run of them.
    if (end < text.size() && text.size() - end == 1)
        end = text.size();
    text.truncate(end);
    text = text.trimmed();
    return price.isEmpty() ? text : text + QStringLiteral(", ") + price;
}

// Option texts come from the catalogue: an ampersand in them is a character,
// not an access key.
QString literal(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('&'), QLatin1String("&&"));
    return out;
}

QLabel *plainLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void setTextIfChanged(QLabel *label, const QString &text, bool repaintNow = false)
{
    if (label->text() == text)
        return;
    label->setText(text);
    if (repaintNow && label->isVisible())
        label->repaint();
}

void setButtonTextIfChanged(QAbstractButton *button, const QString &text)
{
    if (button->text() != text)
        button->setText(text);
}

// An option that a refusal rule would turn down with the choices made: its
// sign before the caption, the caption muted, the refusal in its
// accessible description and tool tip. Colour alone never tells it.
void showMark(QAbstractButton *button, const QString &caption, const QString &mark, const QString &spoken)
{
    if (button->accessibleName() != spoken)
        button->setAccessibleName(spoken);
    setButtonTextIfChanged(button, mark.isEmpty() ? caption : PartWizViewListDelegate::markSign() + caption);
    if (button->accessibleDescription() == mark)
        return;
    button->setAccessibleDescription(mark);
    button->setToolTip(mark);
    if (mark.isEmpty()) {
        button->setPalette(QPalette());
        return;
    }
    QPalette muted = button->palette();
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText})
        muted.setColor(role, muted.color(QPalette::PlaceholderText));
    button->setPalette(muted);
}

void setChecked(QAbstractButton *button, bool checked)
{
    if (button->isChecked() == checked)
        return;
    // An exclusive option button cannot be unchecked directly.
    const bool exclusive = button->autoExclusive();
    if (!checked && exclusive)
        button->setAutoExclusive(false);
    button->setChecked(checked);
    if (!checked && exclusive)
        button->setAutoExclusive(true);
}

// Headings (of the list and of the frames) stand out from the options.
QFont headingFont(const QFont &base)
{
    QFont f = base;
    f.setBold(true);
    return f;
}

// The options inside a frame: not bold like the frame's heading. The
// weight is set explicitly, or the frame's bold would be inherited.
QFont optionFont(const QFont &base)
{
    QFont f = base;
    f.setBold(false);
    return f;
}

QFont fixedListFont(const QFont &base)
{
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPointSizeF(base.pointSizeF() > 0 ? base.pointSizeF() : 9.0);
    // Where the font is missing, any font whose letters are all one width.
    const QFontMetrics fm(f);
    if (fm.horizontalAdvance(QStringLiteral("iiii")) != fm.horizontalAdvance(QStringLiteral("WWWW"))) {
        QFont system = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        system.setPointSizeF(f.pointSizeF());
        return system;
    }
    return f;
}

} // namespace

int PartWizView::px(int twips)
{
    return Twips::toPixels(twips);
}

PartWizView::PartWizView(PartWiz &wiz, QWidget *parent) : QDialog(parent), m_wiz(wiz)
{
    setObjectName(QStringLiteral("PartWiz"));
    setWindowTitle(QStringLiteral("Order Wizard"));
    setModal(true);
    setSizeGripEnabled(true);

    auto *main = new QVBoxLayout(this);
    // The window keeps one minimum size rather than following each page's
    // contents (pages scroll where they hold more than fits).
    main->setSizeConstraint(QLayout::SetNoConstraint);
    setMinimumSize(px(kMinWidth), px(kMinHeight));
    main->setContentsMargins(px(kMargin), px(150), px(kMargin), px(150));
    main->setSpacing(px(120));
    buildHeader();
    buildPage();
    buildFooter();
    buildTabOrder();
    resize(px(kWindowWidth), px(kWindowHeight));

    // The connections end with the view.
    connect(&m_wiz, &PartWiz::changed, this, &PartWizView::render);
    connect(&m_wiz, &PartWiz::hidden, this, &PartWizView::onWizardHidden);
    render();
}

PartWizView::~PartWizView() = default;

void PartWizView::buildHeader()
{
    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("Header"));
    auto *grid = new QGridLayout(header);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(px(200));
    grid->setVerticalSpacing(px(30));

    const int logo = px(1020);
    m_image1 = plainLabel(QStringLiteral("Image1"), header);
    m_image1->setPixmap(Logo::pixmap(QSize(logo, logo), devicePixelRatioF(), m_image1->font()));
    m_image1->setFixedSize(logo, logo);
    m_image1->setAlignment(Qt::AlignCenter);

    m_part = plainLabel(QStringLiteral("Part"), header);
    QFont partFont = m_part->font();
    partFont.setBold(true);
    partFont.setPointSizeF(partFont.pointSizeF() * 1.35);
    m_part->setFont(partFont);
    m_part->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_label1 = plainLabel(QStringLiteral("Label1"), header);
    m_label1->setText(QStringLiteral("QELT Instrumentation - signal conditioners, isolators and transmitters"));
    m_label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_label1->setForegroundRole(QPalette::PlaceholderText);

    m_description = plainLabel(QStringLiteral("Description"), header);
    m_description->setWordWrap(true);
    m_description->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_basePrice = plainLabel(QStringLiteral("BasePrice"), header);
    QFont priceFont = m_basePrice->font();
    priceFont.setBold(true);
    m_basePrice->setFont(priceFont);

    m_labInst = plainLabel(QStringLiteral("LabInst"), header);
    m_labInst->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette instPalette = m_labInst->palette();
    // The maker's blue, lighter on a dark desktop so that it stays legible.
    const bool darkDesktop = instPalette.color(QPalette::Window).lightness() < 128;
    instPalette.setColor(QPalette::WindowText, darkDesktop ? QColor(0x8a, 0xb4, 0xe8) : QColor(0x1f, 0x4e, 0x79));
    m_labInst->setPalette(instPalette);

    grid->addWidget(m_image1, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(m_part, 0, 1);
    grid->addWidget(m_label1, 0, 2);
    grid->addWidget(m_description, 1, 1, 1, 2);
    // The price so far beside the part's price.
    m_runningPrice = plainLabel(QStringLiteral("RunningPrice"), header);
    m_runningPrice->setFont(priceFont);
    m_runningPrice->setAccessibleName(QStringLiteral("Price so far"));
    auto *prices = new QHBoxLayout;
    prices->setSpacing(px(400));
    prices->addWidget(m_basePrice);
    prices->addWidget(m_runningPrice);
    prices->addStretch(1);
    grid->addLayout(prices, 2, 1);
    grid->addWidget(m_labInst, 2, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    header->setFixedHeight(px(kBand - 150 - 120));
    layout()->addWidget(header);
}

QWidget *PartWizView::buildOptionFrame(int group)
{
    const char *go = group == 0 ? "GO0" : "GO1";
    const char *goP = group == 0 ? "GO0P" : "GO1P";
    auto *frame = new QGroupBox(this);
    frame->setObjectName(group == 0 ? QStringLiteral("FrmGn0") : QStringLiteral("FrmGn1"));
    frame->setFixedWidth(px(kFrameWidth));
    frame->setFont(headingFont(font()));
    m_frmGn[group] = frame;

    auto *picture = new QWidget(frame);
    picture->setObjectName(group == 0 ? QStringLiteral("G00PF") : QStringLiteral("G01PF"));
    picture->setFont(optionFont(font()));
    m_gpf[group] = picture;

    for (int i = 0; i < 9; ++i) {
        auto *button = new QRadioButton(picture);
        button->setObjectName(indexedName(go, i));
        button->setAutoExclusive(true);
        button->hide();
        connect(button, &QAbstractButton::clicked, this, [this, group, i](bool checked) {
            if (!checked) {
                render();
                return;
            }
            // Choosing runs the button's click reaction (GO0_Click/GO1_Click).
            forward([this, group, i] { m_wiz.setOptionButton(group, i); });
        });
        m_go[group][i] = button;

        auto *price = plainLabel(indexedName(goP, i), frame);
        price->setFont(optionFont(font()));
        price->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_goP[group][i] = price;
    }
    return frame;
}

QWidget *PartWizView::buildCheckBlock()
{
    // CHK_Frame holds the boxes, ChkFramPr their prices; the block places
    // both so that boxes and prices line up with the option frames above.
    m_checkBlock = new QWidget(this);
    m_checkBlock->setObjectName(QStringLiteral("CheckBlock"));
    m_checkBlock->setFixedWidth(px(kFrameWidth));

    m_chkFrame = new QWidget(m_checkBlock);
    m_chkFrame->setObjectName(QStringLiteral("CHK_Frame"));
    m_chkFramPr = new QWidget(m_checkBlock);
    m_chkFramPr->setObjectName(QStringLiteral("ChkFramPr"));

    for (int i = 0; i < 9; ++i) {
        auto *box = new QCheckBox(m_chkFrame);
        box->setObjectName(indexedName("Chk", i));
        box->hide();
        connect(box, &QAbstractButton::clicked, this, [this, i](bool checked) {
            // Ticking runs Chk_Click.
            forward([this, i, checked] { m_wiz.setCheckBox(i, checked); });
        });
        m_chk[i] = box;

        auto *price = plainLabel(indexedName("ChkP", i), m_chkFramPr);
        price->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_chkP[i] = price;
    }
    return m_checkBlock;
}

void PartWizView::buildPage()
{
    m_pageArea = new QWidget(this);
    m_pageArea->setObjectName(QStringLiteral("PageArea"));
    auto *stack = new QGridLayout(m_pageArea);
    stack->setContentsMargins(0, 0, 0, 0);

    auto *page = new QWidget(m_pageArea);
    auto *row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(px(240));

    // The list of one choice, with its heading.
    m_listColumn = new QWidget(page);
    auto *listLayout = new QVBoxLayout(m_listColumn);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(px(60));
    m_labListCap = plainLabel(QStringLiteral("LabListCap"), m_listColumn);
    m_labListCap->setFont(headingFont(font()));
    m_lstOpt = new QListView(m_listColumn);
    m_lstOpt->setObjectName(QStringLiteral("LstOpt"));
    m_lstOpt->setAccessibleName(QStringLiteral("Options"));
    m_lstOptModel = new PartWizViewListModel(m_lstOpt);
    m_lstOpt->setModel(m_lstOptModel);
    m_lstOptDelegate = new PartWizViewListDelegate(m_lstOpt);
    m_lstOptDelegate->setHideLastColumn(true);
    // Every price stays in view; a long description gives way instead.
    m_lstOptDelegate->setFitWidth(true);
    m_lstOpt->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_lstOpt->setTextElideMode(Qt::ElideRight);
    m_lstOpt->setItemDelegate(m_lstOptDelegate);
    m_lstOpt->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lstOpt->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lstOpt->setUniformItemSizes(true);
    m_labListCap->setBuddy(m_lstOpt);
    connect(m_lstOpt->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (!current.isValid())
                    return;
                const int row = current.row();
                // Selecting runs LstOpt_Click.
                forward([this, row] { m_wiz.setLstOptIndex(row); });
            });
    listLayout->addWidget(m_labListCap);
    listLayout->addWidget(m_lstOpt, 1);
    row->addWidget(m_listColumn, 1);

    // Option frames, check boxes, typed number and the major-group request,
    // one under the other; a page that holds more than fits scrolls.
    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("OptionColumn"));
    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(px(120));
    columnLayout->addWidget(buildOptionFrame(0));
    columnLayout->addWidget(buildOptionFrame(1));
    columnLayout->addWidget(buildCheckBlock());

    m_frmTypeIn = new QGroupBox(column);
    m_frmTypeIn->setObjectName(QStringLiteral("FrmTypeIn"));
    m_frmTypeIn->setFixedSize(px(kFrameWidth), px(kTypeInFrameHeight));
    m_frmTypeIn->setFont(headingFont(font()));
    m_typeIn = new QLineEdit(m_frmTypeIn);
    m_typeIn->setObjectName(QStringLiteral("TypeIn"));
    m_typeIn->setAccessibleName(QStringLiteral("Typed value"));
    m_typeIn->setFont(optionFont(font()));
    m_typeIn->setGeometry(px(310), px(420), px(1800), px(375));
    m_typeIn->installEventFilter(this);
    // The numbers allowed (and the surcharge) beside the box, before
    // anything is typed.
    m_typeInRange = new QLabel(m_frmTypeIn);
    m_typeInRange->setObjectName(QStringLiteral("TypeInRange"));
    m_typeInRange->setFont(optionFont(font()));
    m_typeInRange->setGeometry(px(2300), px(420), px(kFrameWidth - 2500), px(375));
    m_typeInRange->setTextFormat(Qt::PlainText);
    connect(m_typeIn, &QLineEdit::textEdited, this,
            [this](const QString &text) { forward([this, text] { m_wiz.setTypeInText(text); }); });
    columnLayout->addWidget(m_frmTypeIn);

    m_labMenu = plainLabel(QStringLiteral("LabMenu"), column);
    m_labMenu->setWordWrap(true);
    m_labMenu->setFixedWidth(px(kFrameWidth));
    m_labMenu->setFrameShape(QFrame::StyledPanel);
    m_labMenu->setMargin(px(150));
    columnLayout->addWidget(m_labMenu);
    columnLayout->addStretch(1);

    m_optionScroll = new QScrollArea(page);
    m_optionScroll->setObjectName(QStringLiteral("OptionScroll"));
    m_optionScroll->setFrameShape(QFrame::NoFrame);
    m_optionScroll->setFocusPolicy(Qt::NoFocus);
    m_optionScroll->setWidgetResizable(true);
    m_optionScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_optionScroll->setWidget(column);
    m_optionScroll->setFixedWidth(px(kFrameWidth) + m_optionScroll->verticalScrollBar()->sizeHint().width());
    row->addWidget(m_optionScroll, 0, Qt::AlignLeft);
    row->addStretch(0);

    // The result lines take the whole page area when shown.
    m_lstResults = new QListView(m_pageArea);
    m_lstResults->setObjectName(QStringLiteral("LstResults"));
    m_lstResults->setAccessibleName(QStringLiteral("Result"));
    m_lstResultsModel = new QStringListModel(m_lstResults);
    m_lstResults->setModel(m_lstResultsModel);
    m_lstResultsDelegate = new PartWizViewListDelegate(m_lstResults);
    m_lstResults->setItemDelegate(m_lstResultsDelegate);
    m_lstResults->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lstResults->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lstResults->setUniformItemSizes(true);
    m_lstResults->hide();

    // Over the page: a step whose every option would be refused says so.
    m_pageConflict = plainLabel(QStringLiteral("PageConflict"), m_pageArea);
    m_pageConflict->setWordWrap(true);
    m_pageConflict->hide();

    stack->addWidget(m_pageConflict, 0, 0);
    stack->addWidget(page, 1, 0);
    stack->setRowStretch(1, 1);
    stack->addWidget(m_lstResults, 0, 0, 2, 1);
    layout()->addWidget(m_pageArea);
    static_cast<QVBoxLayout *>(layout())->setStretchFactor(m_pageArea, 1);
}

void PartWizView::buildFooter()
{
    auto *footer = new QWidget(this);
    footer->setObjectName(QStringLiteral("Footer"));
    auto *v = new QVBoxLayout(footer);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(px(90));

    m_helper = plainLabel(QStringLiteral("Helper"), footer);
    m_helper->setWordWrap(true);
    m_helper->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_helper->setMinimumHeight(fontMetrics().lineSpacing() * 2);
    v->addWidget(m_helper);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(px(120));
    m_cmdEnterCode = new QPushButton(footer);
    m_cmdEnterCode->setObjectName(QStringLiteral("CmdEnterCode"));
    m_cmdEnterCode->setText(QStringLiteral("Decipher Order Code"));
    m_cmdEnterCode->setToolTip(QStringLiteral("Alt+D"));
    m_cmdEnterCode->installEventFilter(this);
    connect(m_cmdEnterCode, &QPushButton::clicked, this, [this] { forward([this] { m_wiz.CmdEnterCode_Click(); }); });

    for (int i = 0; i < 2; ++i) {
        auto *button = new QPushButton(footer);
        button->setObjectName(indexedName("CmdBackNext", i));
        button->setMinimumWidth(px(1350));
        connect(button, &QPushButton::clicked, this, [this, i] { forward([this, i] { m_wiz.CmdBackNext_Click(i); }); });
        m_cmdBackNext[i] = button;
    }
    m_cmdBackNext[1]->setToolTip(QStringLiteral("Enter, Alt+N"));
    m_cmdCancel = new QPushButton(footer);
    m_cmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    m_cmdCancel->setMinimumWidth(px(1350));
    m_cmdCancel->setToolTip(QStringLiteral("Esc, Alt+C"));
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { forward([this] { m_wiz.CmdCancel_Click(); }); });

    // Enter always means Next, wherever the focus is; Space presses the
    // button that has the focus.
    for (QPushButton *b : {m_cmdEnterCode, m_cmdBackNext[0], m_cmdBackNext[1], m_cmdCancel})
        b->setAutoDefault(false);
    m_cmdBackNext[1]->setDefault(true);

    // Access keys for the captions that carry none of their own ("< &Back"
    // has Alt+B).
    const auto shortcut = [this](QKeyCombination keys, QPushButton *button) {
        auto *s = new QShortcut(QKeySequence(keys), this);
        connect(s, &QShortcut::activated, button, [button] {
            if (button->isVisible() && button->isEnabled())
                button->click();
        });
    };
    shortcut(Qt::ALT | Qt::Key_N, m_cmdBackNext[1]);
    shortcut(Qt::ALT | Qt::Key_C, m_cmdCancel);
    shortcut(Qt::ALT | Qt::Key_D, m_cmdEnterCode);

    buttons->addWidget(m_cmdEnterCode);
    buttons->addStretch(1);
    buttons->addWidget(m_cmdBackNext[0]);
    buttons->addWidget(m_cmdBackNext[1]);
    buttons->addSpacing(px(120));
    buttons->addWidget(m_cmdCancel);
    v->addLayout(buttons);
    // Header and footer bands of equal designed height leave the page area
    // (where the result lines show) at the window's height less 3300.
    footer->setFixedHeight(px(kBand - 120 - 150));
    layout()->addWidget(footer);
}

void PartWizView::buildTabOrder()
{
    QList<QWidget *> chain{m_lstOpt};
    for (int g = 0; g < 2; ++g)
        for (QRadioButton *b : m_go[g])
            chain.append(b);
    for (QCheckBox *b : m_chk)
        chain.append(b);
    chain << m_typeIn << m_lstResults << m_cmdBackNext[0] << m_cmdBackNext[1] << m_cmdCancel << m_cmdEnterCode;
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain.at(i - 1), chain.at(i));
}

void PartWizView::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The first activation loads the part; it runs once the window is up and
    // its event loop turns, so that whatever it does (even hiding the window
    // again) happens inside the modal showing.
    if (!m_activated && !event->spontaneous())
        QMetaObject::invokeMethod(this, &PartWizView::runFirstActivate, Qt::QueuedConnection);
}

void PartWizView::runFirstActivate()
{
    if (m_activated)
        return;
    m_activated = true;
    m_wiz.Form_Activate();
    render();
    if (isVisible())
        Q_EMIT firstActivated();
}

void PartWizView::onWizardHidden()
{
    QDialog::done(m_wiz.cancelFlag() ? QDialog::Rejected : QDialog::Accepted);
}

void PartWizView::reject()
{
    // Esc and the title bar's close button.
    if (m_wiz.controls().visible)
        forward([this] { m_wiz.Form_QueryUnload(); });
    else
        QDialog::reject();
}

void PartWizView::forward(const std::function<void()> &handler)
{
    // Widget changes made by render() are not the user's.
    if (m_rendering)
        return;
    handler();
    render();
}

bool PartWizView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_typeIn && event->type() == QEvent::FocusIn) {
        forward([this] { m_wiz.TypeIn_GotFocus(); });
        // Typing replaces the number when the engine asks for it; done once
        // the event is through, as a mouse click would otherwise put the
        // cursor back after the selection was made.
        if (m_wiz.controls().TypeInSelectAll) {
            QTimer::singleShot(0, m_typeIn, [this] {
                if (m_typeIn->hasFocus())
                    m_typeIn->selectAll();
            });
        }
    } else if (watched == m_cmdEnterCode && (event->type() == QEvent::FocusIn || event->type() == QEvent::Enter)) {
        forward([this] { m_wiz.CmdEnterCode_GotFocus(); });
    }
    return QDialog::eventFilter(watched, event);
}

void PartWizView::render()
{
    if (m_rendering)
        return;
    m_rendering = true;
    const PartWizControls &c = m_wiz.controls();

    setTextIfChanged(m_part, c.Part, true);
    setTextIfChanged(m_description, c.Description);
    setTextIfChanged(m_basePrice, c.BasePrice);
    // The price so far belongs to the pages; the result shows the price.
    setTextIfChanged(m_runningPrice, c.RunningPrice);
    m_runningPrice->setVisible(!c.LstResultsVisible && !c.RunningPrice.isEmpty());
    setTextIfChanged(m_pageConflict,
                     c.PageConflict.isEmpty() ? QString() : PartWizViewListDelegate::markSign() + c.PageConflict);
    m_pageConflict->setVisible(!c.LstResultsVisible && !c.PageConflict.isEmpty());
    setTextIfChanged(m_labInst, c.LabInst, true);
    setTextIfChanged(m_helper, c.Helper);
    setTextIfChanged(m_labMenu, c.LabMenu);
    m_labMenu->setVisible(c.LabMenuVisible);

    renderList(c);
    renderOptionGroup(0, c);
    renderOptionGroup(1, c);
    renderCheckBoxes(c);

    // The typed number's row is element 6 of the check boxes: its mark is
    // the frame's.
    const QString typedMark = c.FrmTypeInVisible ? c.Chk[6].conflict : QString();
    const QString typeInTitle = typedMark.isEmpty() ? literal(c.FrmTypeInCaption)
                                                    : PartWizViewListDelegate::markSign() + literal(c.FrmTypeInCaption);
    if (m_frmTypeIn->title() != typeInTitle)
        m_frmTypeIn->setTitle(typeInTitle);
    if (m_typeIn->accessibleDescription() != typedMark) {
        m_typeIn->setAccessibleDescription(typedMark);
        m_typeIn->setToolTip(typedMark);
    }
    m_frmTypeIn->setVisible(c.FrmTypeInVisible);
    if (m_typeInRange->text() != c.TypeInRange)
        m_typeInRange->setText(c.TypeInRange);
    // Only the engine's own corrections reach the box: what the user types is
    // already the engine's text, so the cursor stays where it is.
    if (m_typeIn->text() != c.TypeIn)
        m_typeIn->setText(c.TypeIn);
    const int maxLength = c.TypeInMaxLength > 0 ? c.TypeInMaxLength : 32767;
    if (m_typeIn->maxLength() != maxLength)
        m_typeIn->setMaxLength(maxLength);
    m_typeIn->setFocusPolicy(c.TypeInTabStop ? Qt::StrongFocus : Qt::ClickFocus);

    m_optionScroll->setVisible(c.FrmGn0Visible || c.FrmGn1Visible || c.CHK_FrameVisible || c.ChkFramPrVisible
                               || c.FrmTypeInVisible || c.LabMenuVisible);

    renderResults(c);

    for (int i = 0; i < 2; ++i) {
        setButtonTextIfChanged(m_cmdBackNext[i], c.CmdBackNextCaption[i]);
        m_cmdBackNext[i]->setEnabled(c.CmdBackNextEnabled[i]);
    }
    setButtonTextIfChanged(m_cmdCancel, c.CmdCancelCaption);
    // Once the result is built, Esc closes with it rather than cancelling.
    const bool built = m_wiz.nextAction() == NextAction::Copy || m_wiz.nextAction() == NextAction::Close;
    const QString cancelKeys = built ? QStringLiteral("Alt+C") : QStringLiteral("Esc, Alt+C");
    if (m_cmdCancel->toolTip() != cancelKeys)
        m_cmdCancel->setToolTip(cancelKeys);
    m_cmdEnterCode->setEnabled(c.CmdEnterCodeEnabled);

    m_rendering = false;
    applyFocusRequest();
}

void PartWizView::renderList(const PartWizControls &c)
{
    setTextIfChanged(m_labListCap, c.LabListCap);
    m_labListCap->setVisible(c.LabListCapVisible);
    if (m_lstOptDelegate->tabChars() != c.LstOptTabChars) {
        m_lstOptDelegate->setTabChars(c.LstOptTabChars);
        m_lstOpt->viewport()->update();
    }
    if (m_shownLstOpt != c.LstOpt) {
        m_lstOptDelegate->setLines(c.LstOpt);
        m_lstOptModel->setStringList(c.LstOpt);
        m_shownLstOpt = c.LstOpt;
    }
    m_lstOptModel->setMarks(c.LstOptConflict);
    const QModelIndex wanted = c.LstOptIndex >= 0 ? m_lstOptModel->index(c.LstOptIndex) : QModelIndex();
    if (m_lstOpt->currentIndex() != wanted) {
        if (wanted.isValid()) {
            m_lstOpt->selectionModel()->setCurrentIndex(wanted, QItemSelectionModel::ClearAndSelect);
            m_lstOpt->scrollTo(wanted);
        } else {
            m_lstOpt->selectionModel()->clear();
        }
    }
    m_lstOpt->setVisible(c.LstOptVisible);
    m_listColumn->setVisible(c.LstOptVisible || c.LabListCapVisible);
}

void PartWizView::renderOptionGroup(int group, const PartWizControls &c)
{
    const QString &caption = group == 0 ? c.FrmGn0Caption : c.FrmGn1Caption;
    const bool visible = group == 0 ? c.FrmGn0Visible : c.FrmGn1Visible;
    const int height = group == 0 ? c.FrmGn0Height : c.FrmGn1Height;
    const int pfTop = group == 0 ? c.G00PFTop : c.G01PFTop;
    const int pfLeft = group == 0 ? c.G00PFLeft : c.G01PFLeft;
    const int pfHeight = group == 0 ? c.G00PFHeight : c.G01PFHeight;
    const auto &buttons = group == 0 ? c.GO0 : c.GO1;
    const auto &prices = group == 0 ? c.GO0P : c.GO1P;

    QGroupBox *frame = m_frmGn[group];
    if (frame->title() != literal(caption))
        frame->setTitle(literal(caption));
    if (height > 0)
        frame->setFixedHeight(px(height));

    // The buttons' picture ends at the price column, so their captions (padded
    // with dots) lead up to the prices.
    const int pictureWidth = px(kPriceLeft - kCaptionGap) - px(pfLeft);
    const int pictureHeight = pfHeight > 0 ? px(pfHeight) : qMax(0, frame->height() - px(pfTop));
    m_gpf[group]->setGeometry(px(pfLeft), px(pfTop), pictureWidth, pictureHeight);

    const bool groupHasChoice =
        std::any_of(buttons.begin(), buttons.end(), [](const OptionControl &b) { return b.visible && b.value; });
    for (int i = 0; i < 9; ++i) {
        QRadioButton *button = m_go[group][i];
        button->setGeometry(0, px(c.optionTop[i]), qMin(px(kOptionWidth), pictureWidth), px(kRowHeight));
        showMark(button, literal(shownCaption(buttons[i].caption)), buttons[i].conflict,
                 spokenOption(buttons[i].caption, prices[i]));
        setChecked(button, buttons[i].value);
        button->setVisible(buttons[i].visible);
        // Tab reaches a group at its chosen button; the arrows move from there.
        button->setFocusPolicy(buttons[i].value || !groupHasChoice ? Qt::StrongFocus : Qt::ClickFocus);

        QLabel *price = m_goP[group][i];
        // Level with the button: the same rounded lengths as the button's own
        // place inside its picture.
        price->setGeometry(px(kPriceLeft), px(pfTop) + px(c.optionTop[i]), px(kPriceWidth), px(kRowHeight));
        setTextIfChanged(price, prices[i]);
        price->setVisible(!prices[i].isEmpty());
    }
    frame->setVisible(visible);
}

void PartWizView::renderCheckBoxes(const PartWizControls &c)
{
    const int height = px(c.CHK_FrameHeight);
    const int left = px(c.G00PFLeft);
    const int width = px(kPriceLeft - kCaptionGap) - left;
    m_checkBlock->setFixedHeight(height);
    m_chkFrame->setGeometry(left, 0, width, height);
    m_chkFramPr->setGeometry(px(kPriceLeft), 0, px(kPriceWidth), height);
    for (int i = 0; i < 9; ++i) {
        QCheckBox *box = m_chk[i];
        box->setGeometry(0, px(c.optionTop[i]), qMin(px(kCheckWidth), width), px(kRowHeight));
        showMark(box, literal(shownCaption(c.Chk[i].caption)), c.Chk[i].conflict,
                 spokenOption(c.Chk[i].caption, c.ChkP[i]));
        if (box->isChecked() != c.Chk[i].value)
            box->setChecked(c.Chk[i].value);
        box->setVisible(c.Chk[i].visible);

        QLabel *price = m_chkP[i];
        price->setGeometry(0, px(c.optionTop[i]), px(kPriceWidth), px(kRowHeight));
        setTextIfChanged(price, c.ChkP[i]);
    }
    m_chkFrame->setVisible(c.CHK_FrameVisible);
    m_chkFramPr->setVisible(c.ChkFramPrVisible);
    m_checkBlock->setVisible(c.CHK_FrameVisible || c.ChkFramPrVisible);
}

void PartWizView::renderResults(const PartWizControls &c)
{
    if (m_shownFixedFont != c.LstResultsFixedFont) {
        m_lstResults->setFont(c.LstResultsFixedFont ? fixedListFont(font()) : font());
        m_shownFixedFont = c.LstResultsFixedFont;
    }
    if (m_lstResultsDelegate->tabChars() != c.LstResultsTabChars) {
        m_lstResultsDelegate->setTabChars(c.LstResultsTabChars);
        m_lstResults->viewport()->update();
    }
    bool refill = false;
    if (m_shownLstResults != c.LstResults) {
        m_lstResultsDelegate->setLines(c.LstResults);
        m_lstResultsModel->setStringList(c.LstResults);
        m_shownLstResults = c.LstResults;
        refill = true;
    }
    // The user may pick a line to read it; only a new choice of the engine's
    // moves the selection.
    if (refill || m_shownLstResultsIndex != c.LstResultsIndex) {
        const QModelIndex wanted = m_lstResultsModel->index(c.LstResultsIndex);
        if (wanted.isValid()) {
            m_lstResults->selectionModel()->setCurrentIndex(wanted, QItemSelectionModel::ClearAndSelect);
            m_lstResults->scrollTo(wanted);
        } else {
            m_lstResults->selectionModel()->clear();
        }
        m_shownLstResultsIndex = c.LstResultsIndex;
    }
    // Made after the page, the result list lies above it.
    m_lstResults->setVisible(c.LstResultsVisible);
}

void PartWizView::applyFocusRequest()
{
    // A request is carried out once; afterwards the focus is the user's.
    const WizFocus request = m_wiz.takeFocusRequest();
    if (request == WizFocus::None)
        return;
    QWidget *target = nullptr;
    switch (request) {
    case WizFocus::Next: target = m_cmdBackNext[1]; break;
    case WizFocus::LstOpt: target = m_lstOpt; break;
    case WizFocus::TypeIn: target = m_typeIn; break;
    case WizFocus::EnterCode: target = m_cmdEnterCode; break;
    case WizFocus::None: break;
    }
    if (target && target->isEnabled())
        target->setFocus(Qt::OtherFocusReason);
}
