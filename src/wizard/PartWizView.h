#pragma once

#include "wizard/WizardState.h"

#include <QDialog>
#include <QStringList>
#include <array>
#include <functional>

class PartWiz;
class PartWizViewListDelegate;
class PartWizViewListModel;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QStringListModel;

// The Ordering Wizard window: renders the engine's controls (PartWiz::
// controls()) into real widgets, whose object names are the window's control
// names ("LstOpt", "FrmGn0", "GO0(3)", "CmdBackNext(1)", ...), and forwards
// the user's clicks, typing and focus to the engine's handlers. It holds no
// wizard state of its own: every handler is followed by a render of what the
// engine then holds, and so is every changed() the engine signals; its
// hidden() ends the dialog.
//
// The engine's lengths are twips; the view shows them at 15 twips to the
// device-independent pixel (1440 twips per inch at 96 dpi).
class PartWizView : public QDialog
{
    Q_OBJECT
public:
    explicit PartWizView(PartWiz &wiz, QWidget *parent = nullptr);
    ~PartWizView() override;

    // Twips to device-independent pixels.
    static int px(int twips);

    // Brings the widgets in line with the engine's controls. Cheap when
    // little changed: only what differs is touched.
    void render();

    PartWiz &wizard() { return m_wiz; }

public Q_SLOTS:
    // The title bar's close button and Escape act as Cancel.
    void reject() override;

Q_SIGNALS:
    // The first activation (Form_Activate) has run and the window is still
    // shown.
    void firstActivated();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildHeader();
    void buildPage();
    void buildFooter();
    void buildTabOrder();
    QWidget *buildOptionFrame(int group);
    QWidget *buildCheckBlock();
    void runFirstActivate();
    void onWizardHidden();

    // Runs one engine handler for a user event, then renders.
    void forward(const std::function<void()> &handler);

    void renderList(const PartWizControls &c);
    void renderOptionGroup(int group, const PartWizControls &c);
    void renderCheckBoxes(const PartWizControls &c);
    void renderResults(const PartWizControls &c);
    void applyFocusRequest();

    PartWiz &m_wiz;
    bool m_rendering = false;
    bool m_activated = false;

    // Header.
    QLabel *m_image1 = nullptr;
    QLabel *m_label1 = nullptr;
    QLabel *m_part = nullptr;
    QLabel *m_description = nullptr;
    QLabel *m_basePrice = nullptr;
    QLabel *m_runningPrice = nullptr;
    QLabel *m_pageConflict = nullptr;
    QLabel *m_labInst = nullptr;

    // Page.
    QWidget *m_pageArea = nullptr;
    QWidget *m_listColumn = nullptr;
    QScrollArea *m_optionScroll = nullptr;
    QLabel *m_labListCap = nullptr;
    QListView *m_lstOpt = nullptr;
    PartWizViewListModel *m_lstOptModel = nullptr;
    PartWizViewListDelegate *m_lstOptDelegate = nullptr;
    std::array<QGroupBox *, 2> m_frmGn{};
    std::array<QWidget *, 2> m_gpf{};
    std::array<std::array<QRadioButton *, 9>, 2> m_go{};
    std::array<std::array<QLabel *, 9>, 2> m_goP{};
    QWidget *m_checkBlock = nullptr;
    QWidget *m_chkFrame = nullptr;
    QWidget *m_chkFramPr = nullptr;
    std::array<QCheckBox *, 9> m_chk{};
    std::array<QLabel *, 9> m_chkP{};
    QGroupBox *m_frmTypeIn = nullptr;
    QLineEdit *m_typeIn = nullptr;
    QLabel *m_typeInRange = nullptr;
    QLabel *m_labMenu = nullptr;
    QListView *m_lstResults = nullptr;
    QStringListModel *m_lstResultsModel = nullptr;
    PartWizViewListDelegate *m_lstResultsDelegate = nullptr;

    // Footer.
    QLabel *m_helper = nullptr;
    std::array<QPushButton *, 2> m_cmdBackNext{};
    QPushButton *m_cmdCancel = nullptr;
    QPushButton *m_cmdEnterCode = nullptr;

    // What the lists were last filled with, so that an unchanged list is not
    // rebuilt (which would lose the user's scroll position).
    QStringList m_shownLstOpt;
    QStringList m_shownLstResults;
    int m_shownLstResultsIndex = -2;
    bool m_shownFixedFont = false;
};
