#pragma once

#include "window/QsgForm.h"

#include <QHash>
#include <QMainWindow>
#include <array>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QKeyEvent;
class QScrollArea;
class QToolButton;
class ListTabDelegate;
class QuoteActions;

// The main window Qsg_form. Its widgets carry the window's control names
// ("lstQSG(0)", "cmdOrder(1)", "Filter", ...); they show the state of the
// window's logic (QsgForm) and hand the user's actions to it.
class QsgFormView : public QMainWindow
{
    Q_OBJECT
public:
    QsgFormView(Catalogue &db, Interaction &ui, QsgForm::TreeRunFunction treeRun, QWidget *parent = nullptr);
    ~QsgFormView() override;

    QsgForm &form() { return m_form; }
    // The output pane's quote commands.
    QuoteActions *quote() const { return m_quote; }

    // The window takes the size, place and maximised state it had when it
    // was last closed (the settings), and keeps them when it closes.
    void rememberPlace();

    // Twips (1/1440 inch) in device-independent pixels (96 per inch).
    static int twips(int value);
    static QRect twips(const QRect &r);

protected:
    bool event(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void buildControls();
    void buildSearchTypePanel();
    void buildGuidePanel();
    void buildSearchPanel();
    void buildOutputPanel();
    void buildHelpLine();
    void watchHelpControls();
    void nameForScreenReaders();
    void followLargerWindow();
    QFrame *panel(const QString &name, const QRect &tw);
    void heading(QWidget *on, int index, const QRect &back, const QRect &label);
    static QListView *listView(QWidget *on, const QString &name, ListTabDelegate *delegate,
                               const QsgForm::ListBox &list);
    void connectControls();
    void place(QWidget *w, const QRect &tw);
    void applyLayout();
    void sync();
    void syncList(QListView *view, ListTabDelegate *delegate, const QsgForm::ListBox &list);
    void showStatus();
    void showWizardResults();
    void storeWizardResults();
    void focusControl(QsgControl control);
    void keepPlace();
    // Chooses the line the list's cursor stands on (its first line when
    // none) when no line is chosen; true when it chose one.
    static bool chooseCurrentLine(QListView *view);
    // The keys a list handles beyond its own; true when handled.
    bool listKey(QListView *view, QKeyEvent *key);
    void watchMouse(QWidget *w, QsgControl control);
    void fitItemColumn(QListView *view, ListTabDelegate *delegate);
    // The window may grow beyond its designed size: the lists and the output
    // pane take the extra room. How each control follows the window's growth.
    enum Follow {
        None = 0,
        MoveRight = 1,
        MoveAll = 2,
        MoveDown = 4,
        WidenLeft = 8,
        WidenRight = 16,
        WidenAll = 32,
        Lengthen = 64
    };
    void follow(QWidget *w, int how);
    void captureDesign();
    void stretch();

    static constexpr const char *kGeometryKey = "window/geometry";

    QsgForm m_form;
    Interaction &m_ui;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_canvas = nullptr;
    bool m_remembersPlace = false;
    QMetaObject::Connection m_focusFollower;
    QuoteActions *m_quote = nullptr;
    bool m_syncing = false;
    bool m_painted = false;
    // The current mouse press on a list already chose its line (or was the
    // second press of a double click): its release is no further click.
    bool m_pressChoseLine = false;
    // The list that took the last single press, and a list whose next
    // release belongs to a double click that it did not start.
    QObject *m_lastPressedList = nullptr;
    QObject *m_swallowRelease = nullptr;

    QFrame *m_picSearchType = nullptr;
    QFrame *m_picOutput = nullptr;
    std::array<QFrame *, 2> m_picQSG{};
    QFrame *m_picture2 = nullptr;
    QWidget *m_picTab = nullptr;

    std::array<QPushButton *, 3> m_cmdOrder{};
    std::array<QPushButton *, 3> m_cmdProdPage{};
    QPushButton *m_cmdNext = nullptr;
    std::array<QRadioButton *, 3> m_optSelect{};
    std::array<QListView *, 4> m_lstQSG{};
    std::array<ListTabDelegate *, 4> m_lstDelegate{};
    std::array<QLabel *, 6> m_labInstruct{};
    std::array<QLabel *, 6> m_labBackground{};
    std::array<QLabel *, 3> m_labQSGtitle{};
    QLabel *m_helper = nullptr;
    std::array<QToolButton *, 3> m_cmdHistory{};
    QComboBox *m_combo1 = nullptr;
    QPlainTextEdit *m_wizardResults = nullptr;
    QLabel *m_reportStatus = nullptr;
    std::array<QLabel *, 3> m_activeItem{};
    QLabel *m_label1 = nullptr;
    QLabel *m_image1 = nullptr;
    std::array<QRadioButton *, 2> m_optSearchType{};
    std::array<QCheckBox *, 12> m_chkProdTypes{};
    QListView *m_list1 = nullptr;
    ListTabDelegate *m_list1Delegate = nullptr;
    QLineEdit *m_filter = nullptr;

    // Controls that follow the window's growth, with their designed places.
    struct Anchor
    {
        QWidget *widget = nullptr;
        int how = 0;
        QRect design;
    };
    std::vector<Anchor> m_anchors;
    // Part number columns by list, with the lines they were fitted to.
    QHash<QListView *, std::pair<std::weak_ptr<const PartLines>, qreal>> m_fittedColumns;

    // Controls that show help as the mouse moves over them.
    QHash<QObject *, QsgControl> m_mouseNames;
};
