#pragma once

#include "catalogue/Recordset.h"
#include "search/FinderStatus.h"
#include "search/GuideIndex.h"
#include "search/GuideQueries.h"
#include "search/PartSearchIndex.h"
#include "search/SearchLoader.h"
#include "window/BackgroundCheck.h"
#include "window/ListBoxModel.h"
#include "window/QsgControls.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QRect>
#include <QString>
#include <QTimer>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class Catalogue;
class Interaction;

// The main window Qsg_form without its widgets: the state of its controls
// that the window reasons about, its procedures and its event handlers. The
// view (QsgFormView) shows this state and forwards the user's actions; tests
// and tools drive it directly.
class QsgForm : public QObject
{
    Q_OBJECT
public:
    // The wizard's TreeRun: part number in; order code and result text out;
    // false when the user cancelled.
    using TreeRunFunction = std::function<bool(const QString &partToOrder, QString &orderCode, QString &details)>;

    struct Control
    {
        QString caption;
        bool visible = true;
        bool enabled = true;
    };
    struct Option : Control
    {
        bool value = false; // selected
    };
    struct CheckBox : Control
    {
        QString tag; // the product type it admits
        bool checked = false;
    };
    struct ListBox
    {
        ListBoxModel *model = nullptr;
        int listIndex = -1; // selected line, -1 for none
        bool visible = true;
        bool enabled = true;
        int tabChars = 0; // tab stop in average characters (0: none set yet)
        QString text() const { return model ? model->line(listIndex) : QString(); }
    };

    // Everything the window shows or reasons about.
    struct State
    {
        QString caption;
        bool FirstActivate = true;
        bool SearchPending = false;
        bool QueryBusy = false;
        bool historyBusy = false;
        QString inputCode, functionCode, outputCode;
        QString lastHelpCode;
        QString CurProdType;

        std::array<Control, 2> picQSG;      // 0 selection guide, 1 text search
        std::array<Control, 3> cmdOrder;    // 1 guide panel, 2 search panel
        std::array<Control, 3> cmdProdPage; // 1 guide panel, 2 search panel
        Control cmdNext;
        std::array<Option, 3> optSelect;
        std::array<ListBox, 4> lstQSG;
        std::array<QString, 6> labInstruct;
        std::array<QString, 3> labQSGtitle;
        std::array<Option, 2> optSearchType;
        std::array<CheckBox, 12> chkProdTypes;
        ListBox list1;
        QString filter;
        std::array<QString, 3> activeItem;
        ListBox combo1;
        std::array<Control, 3> cmdHistory;
        QString wizardResults;
        int wizardResultsCaret = 0;
        // The texts added to the pane, in order (each with its CR LF), as
        // long as the pane can still hold them: the quote tells them from
        // the user's own text.
        QStringList addedResults;
        QString reportStatus;
        // Why OrderWizardRun could not show the part although it may be in
        // the catalogue (the catalogue cannot be read, its price is no
        // amount); empty otherwise. Also shown on the status line.
        QString partError;
        QString helper;
        bool helperWhite = false;
        // Places set by DoLayout, in twips; the window's width in windowWidth.
        int windowWidth = 0;
        QHash<QsgControl, QRect> layout;
    };

    QsgForm(Catalogue &db, Interaction &ui, TreeRunFunction treeRun, QObject *parent = nullptr);
    ~QsgForm() override;

    const State &state() const { return m_s; }

    // The catalogue's file name for the window caption (the shipped
    // catalogue's name unless told otherwise).
    void setCatalogueFileName(const QString &name) { m_catalogueFileName = name; }

    // --- Procedures of the window -------------------------------------
    QString AndCatProductType() const;
    void DisableQSG();
    void RefreshSearch();
    void RequestTextSearch();
    void StartQSG();
    void QsgStep(int index);
    QString ConvertHTMLtoText(const QString &inputHTML);
    void TextSearch();
    void DisplayPartDetail(const QString &selItem);
    bool OrderWizardRun(const QString &item, QString &details);
    void OpenPage(const QString &item, const QString &prodTyp);
    void HistoryItemAdd();
    void AppendWizardResult(const QString &text);
    void ShowHelper(const QString &helpCode);
    void DoLayout();

    // --- Events ---------------------------------------------------------
    void Form_Activate();
    // The closing question; true when the window may close.
    bool queryClose();
    void optSearchType_Click(int index);
    void chkProdTypes_Click(int index);
    void Filter_Change();
    void Timer1_Timer();
    void optSelect_Click(int index);
    void cmdNext_Click();
    void lstQSG_Click(int index);
    void lstQSG_DblClick(int index);
    void List1_Click();
    void cmdOrder_Click(int index);
    void cmdProdPage_Click(int index);
    void cmdHistory_Click(int index);
    // Enter (or the keypad's Enter) on a list with a line chosen: Apply on
    // a guide step's list, the order button on a part list. Enter in the
    // search box moves on to the parts it found.
    void lstQSG_EnterKey(int index);
    void List1_EnterKey();
    void Filter_EnterKey();
    // The mouse moved over a control.
    void mouseMove(QsgControl control);

    // --- What the user changes in the controls before their events ------
    void setFilterText(const QString &text);
    void setProdTypeChecked(int index, bool checked);
    void setListIndex(int list, int row);
    void setList1Index(int row);
    void setCombo1Index(int row);
    void setWizardResults(const QString &text, int caret);

    // The help code (tag) of a control.
    static QString controlTag(QsgControl control);
    // The ticked product type boxes.
    TickedTypes tickedTypes() const { return TickedTypes(checkedTypeMask()); }

    // Work that yields to the event loop does so when this much time has
    // passed since it started or last yielded (zero: at every row).
    void setYieldSlice(std::chrono::milliseconds slice) { m_yieldSlice = slice; }

    // Whether the text search's parts are read on a thread of their own
    // (the desktop window: it shows and works at once, and a text search
    // asked for meanwhile runs as soon as they are ready). Without it the
    // first text search reads them itself. Only catalogues kept in a file
    // can be read beside the window.
    void setBackgroundIndex(bool on) { m_backgroundIndex = on; }
    bool searchIndexReady() const { return m_searchIndex.isLoaded(); }
    // Whether the guide's steps are answered from the classification held in
    // memory (read beside the window with the search's parts, or here).
    bool guideIndexReady() const { return m_guideIndex.usable(); }
    bool loadGuideIndex(QString *error);
    // Runs on the reading thread before it starts (tests hold it back); the
    // catalogue's check waits for it too.
    void setIndexLoadGate(std::function<void()> gate)
    {
        m_indexGate = gate;
        m_loader.setGate(std::move(gate));
    }
    // The window closes: what is still read beside it stops.
    void windowClosed();

    // Whether the catalogue's full check is running beside the window (the
    // window lists nothing from the catalogue meanwhile), and whether it
    // refused the catalogue (the refusal was shown; the window then closes).
    bool checkingCatalogue() const { return m_checking; }
    bool catalogueRefused() const { return m_refused; }
    static const QString kCheckingCatalogue;
    QTimer &timer1() { return m_timer1; }
    const PartSearchIndex &searchIndex() const { return m_searchIndex; }

    static const QString kCatalogueFileName;
    static const QString kWebBase;
    static const QString kCloseQuestion;
    static const QString kTitle;

Q_SIGNALS:
    // The text search's parts are ready.
    void searchIndexLoaded();
    // Some state changed; views show it again.
    void changed();
    // The status line changed; it shows at once, even while work runs.
    void reportStatusChanged();
    // Text was added to the output pane.
    void wizardResultsChanged();
    // The focus goes to a control.
    void focusRequested(QsgControl control);
    // DoLayout placed the panels.
    void layoutChanged();
    // The catalogue's full check ended: whole, or refused.
    void catalogueChecked(bool whole);

private:
    void forgetResultsBeyondPane();
    void touch();
    void setStatus(const QString &text);
    void setBusyPointer(bool busy);
    void selectOptSelect(int index);
    // The focus goes to the guide's step list now on top.
    void focusStepList();
    void selectOptSearchType(int index);
    void fillList(ListBox &list, QStringList lines);
    void clearList(ListBox &list);
    void restartSlice();
    bool sliceUsedUp() const;
    void yieldNow();
    uint32_t checkedTypeMask() const;
    using LineFunction = std::function<bool(QString line)>;
    bool runFill(int fill, const std::function<void()> &showSoFar,
                 const std::function<void(const std::function<bool()> &goOn)> &produce);
    std::optional<FinderResult> fillGuideList(int index, int tabChars,
                                              const std::function<FinderResult(const LineFunction &)> &query);
    GuideQueries guideQueries();
    bool listQsgStep(int index, const QString &code);
    void findOrderCodePart(const QString &text, std::vector<int> &rows);
    void startCatalogueCheck();
    void catalogueCheckDone(bool whole, const QString &error);
    void startSearches();
    // A step or search met damage (or a file it cannot read): the status
    // line and the attention dialog say so, once for the window.
    void reportUnreadable(const QString &text);
    void partsLoaded(const std::shared_ptr<PartSearchIndex> &index, const FinderResult &failure);

    Catalogue &m_db;
    Interaction &m_ui;
    TreeRunFunction m_treeRun;
    QString m_catalogueFileName = kCatalogueFileName;
    State m_s;
    PartSearchIndex m_searchIndex;
    GuideIndex m_guideIndex;
    bool m_backgroundIndex = false;
    std::function<void()> m_indexGate;
    SearchLoader m_loader;
    // The catalogue's full check, beside the window.
    BackgroundCheck m_check;
    bool m_checking = false;
    bool m_refused = false;
    bool m_unreadableShown = false;
    bool m_searchWaitsForIndex = false;
    FinderResult m_indexFailure{FinderStatus::Found, QString()}; // why the background reading failed
    QTimer m_timer1;
    std::chrono::milliseconds m_yieldSlice{8};
    QElapsedTimer m_slice;
    // Bumped whenever a list (0-3 the guide's, kSearchFill the search list)
    // starts a new fill, so that a fill interrupted by a yield sees that a
    // newer one replaced it and stops.
    static constexpr int kSearchFill = 4;
    std::array<int, 5> m_fillGeneration{};
};
