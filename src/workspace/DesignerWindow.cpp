// The main window's shell: its controls, the load steps, the layout rules
// and the splitters, the status bar and the close events.

#include "DesignerWindow.h"

#include "ComponentTree.h"
#include "ImageLists.h"
#include "MainStatsView.h"
#include "PropertyGrid.h"
#include "SplitterBar.h"
#include "Twips.h"
#include "TwipsGeometry.h"
#include "WarningsPanel.h"
#include "common/AppPath.h"
#include "common/CommandGuard.h"
#include "engine/EngineHolder.h"
#include "files/Catalogue.h"
#include "platform/Dialogs.h"
#include "sheets/PropertyRows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>

#include <cmath>

namespace corvanta {

namespace {

DesignerWindow* gInstance = nullptr;

constexpr int kMinWidth = 9720; // twips: the smallest the window may be
constexpr int kMinHeight = 7890;
constexpr int kBar = 60; // splitter bar thickness

struct StatLabel {
    int y;
    const char* tip;
};
constexpr StatLabel kStatLabels[15] = {
    {270, "total vehicle price"},
    {480, "vehicle health"},
    {660, "vehicle size modifier"},
    {870, "total vehicle volume"},
    {1080, "total vehicle surface area"},
    {1320, "empty weight"},
    {1530, "empty vehicle mass"},
    {1740, "loaded weight"},
    {1980, "loaded vehicle mass"},
    {2190, "vehicle weight with hardpoints loaded"},
    {2400, "vehicle mass with hardpoints loaded"},
    {2640, "submerged weight"},
    {2850, "submerged vehicle mass"},
    {3060, "total vehicle power output"},
    {3270, "total power consumption of all onboard components"},
};

QSize screenPixels() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->size() : QSize(0, 0);
}

// A stored place can be left from a screen that is gone: a window wholly
// off every screen could never be reached, so it goes to the primary one.
QPoint reachablePlace(const QPoint& place, const QSize& size) {
    const QRect window(place, size);
    for (QScreen* s : QGuiApplication::screens())
        if (s->geometry().intersects(window))
            return place;
    QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->availableGeometry().topLeft() : QPoint(0, 0);
}

// A vertical bar's place within its drag bounds, the minimum tested first
// as a drag tests it.
long withinBounds(long place, long minLeft, long maxLeft) {
    return place <= minLeft ? minLeft : place >= maxLeft ? maxLeft : place;
}

// Runs one layout step; a step that fails (a negative size when the window
// is too short for the bar's place, say) is skipped.
template <typename F> void step(F&& f) {
    try {
        f();
    } catch (const std::exception&) {
    }
}

QLabel* placeLabel(QWidget* parent, const QString& text, int x, int y, const QFont& font) {
    auto* l = new QLabel(text, parent);
    l->setFont(font);
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->adjustSize();
    setTwipsRect(l, QRect(x, y, toTwips(l->width()), toTwips(l->height())));
    return l;
}

} // namespace

DesignerWindow::DesignerWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName("DesignerWindow");
    setWindowTitle("untitled - Corvanta");
    gInstance = this;
    QFont windowFont("Tahoma");
    windowFont.setPointSizeF(6.75);
    setFont(windowFont);
    createControls();
    connectGrid();
    buildMenus();
    buildPopupMenu();
    buildToolbar();
    ListView1->viewport()->installEventFilter(this);
    ListView1->installEventFilter(this);
    TreeView1->viewport()->installEventFilter(this);
    TreeView1->viewport()->setAcceptDrops(true);
    TreeView1->installEventFilter(this);
    connect(TreeView1, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* node) {
        runCommand("TreeView1_Collapse", [this, node] { TreeView1_Collapse(node); });
    });
    TreeView1->AfterLabelEdit = [this](QTreeWidgetItem* node, const QString& text, bool& cancel) {
        bool done = false;
        runCommand("TreeView1_AfterLabelEdit", [&] {
            TreeView1_AfterLabelEdit(node, text, cancel);
            done = true;
        });
        if (!done)
            cancel = true;
    };
    resize(toPixels(9600), toPixels(7200));
    setWarningSink(this);
}

DesignerWindow::~DesignerWindow() {
    if (warningSink() == this)
        setWarningSink(nullptr);
    if (gInstance == this)
        gInstance = nullptr;
}

DesignerWindow* DesignerWindow::instance() {
    return gInstance;
}

PropertyRows& DesignerWindow::grid() const {
    return PLC1->rows();
}

void DesignerWindow::createControls() {
    form = new QWidget(this);
    form->setObjectName("form");
    setCentralWidget(form);
    form->installEventFilter(this);

    Toolbar1 = new QToolBar(form);
    Toolbar1->setObjectName("Toolbar1");
    Toolbar1->setIconSize(QSize(16, 16));
    Toolbar1->setMovable(false);

    Toolbar2 = new QWidget(form);
    Toolbar2->setObjectName("Toolbar2");
    Picture1 = new QWidget(Toolbar2);
    Picture1->setObjectName("Picture1");
    setTwipsRect(Picture1, QRect(0, 60, 1275, 225));
    QFont tahoma9("Tahoma");
    tahoma9.setPointSizeF(9);
    Label3 = placeLabel(Picture1, "Components", 90, 30, tahoma9);
    Label3->setObjectName("Label3");
    Combo2 = new QComboBox(Toolbar2);
    Combo2->setObjectName("Combo2");
    for (const std::string& c : catalogueCategories())
        Combo2->addItem(QString::fromStdString(c));
    Combo2->setCurrentIndex(-1);
    connect(Combo2, QOverload<int>::of(&QComboBox::activated), this,
            [this] { runCommand("Combo2_Click", [this] { Combo2_Click(); }); });
    setTwipsRect(Combo2, QRect(1440, 30, 2700, toTwips(Combo2->sizeHint().height())));
    Combo1 = new QComboBox(Toolbar2);
    Combo1->setObjectName("Combo1");
    setTwipsRect(Combo1, QRect(4230, 30, 2850, toTwips(Combo1->sizeHint().height())));
    connect(Combo1, QOverload<int>::of(&QComboBox::activated), this,
            [this] { runCommand("Combo1_Click", [this] { Combo1_Click(); }); });

    picTree = new QWidget(form);
    picTree->setObjectName("picTree");
    picTree->setAutoFillBackground(true);
    QPalette white = picTree->palette();
    white.setColor(QPalette::Window, Qt::white);
    picTree->setPalette(white);
    setTwipsRect(picTree, QRect(-15, 750, 4245, 6195));
    QFont bold9 = tahoma9;
    bold9.setBold(true);
    Label1 = placeLabel(picTree, "Statistics", 90, 0, bold9);
    Label1->setObjectName("Label1");
    for (int i = 0; i < 15; ++i) {
        lblstats[i] = placeLabel(picTree, QString(), 45, kStatLabels[i].y, font());
        lblstats[i]->setObjectName(QString("lblstats%1").arg(i));
        lblstats[i]->setToolTip(kStatLabels[i].tip);
    }
    Label18 = placeLabel(picTree, "Performance", 60, 3480, bold9);
    Label18->setObjectName("Label18");
    Command1 = new QPushButton("...", picTree);
    Command1->setObjectName("Command1");
    setTwipsRect(Command1, QRect(30, 3690, 285, 225));
    for (int i = 0; i < 12; ++i) {
        int x = i == 0 ? 360 : 60;
        int y = i == 0 ? 3720 : 3960 + 192 * (i - 1);
        lblperformance[i] = placeLabel(picTree, QString(), x, y, font());
        lblperformance[i]->setObjectName(QString("lblperformance%1").arg(i));
    }
    List1 = new QListWidget(picTree);
    List1->setObjectName("List1");
    setTwipsRect(List1, QRect(30, 3960, 1845, 1215));
    List1->hide();
    TreeView1 = new ComponentTree(picTree);
    TreeView1->setImageProvider([](int i) { return ImageLists::ImageList2Icon(i); });
    setTwipsRect(TreeView1, QRect(1995, 0, 2205, 6165));

    ListView1 = new QTreeWidget(form);
    ListView1->setObjectName("ListView1");
    ListView1->setColumnCount(1);
    ListView1->setHeaderLabels({"Component"});
    ListView1->setRootIsDecorated(false);
    ListView1->setIconSize(QSize(16, 16));
    setTwipsRect(ListView1, QRect(4260, 780, 2505, 5400));

    PLC1 = new PropertyGrid(form);
    setTwipsRect(PLC1, QRect(6825, 780, 2715, 5355));

    txtInfo = new WarningsPanel(form);
    QFont tahoma825("Tahoma");
    tahoma825.setPointSizeF(8.25);
    txtInfo->setFont(tahoma825);
    setTwipsRect(txtInfo, QRect(4260, 6180, 5325, 795));

    StatusBar1 = new QStatusBar(form);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    auto* panel = new QWidget(StatusBar1);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(4);
    m_statusPicture = new QLabel(panel);
    m_statusText = new QLabel(panel);
    layout->addWidget(m_statusPicture);
    layout->addWidget(m_statusText, 1);
    StatusBar1->addWidget(panel, 1);
}

// The client area gets its size from the window's layout, which runs on its
// own only when the window is shown; the load needs it before that.
void DesignerWindow::syncLayout() {
    if (layout())
        layout()->activate();
}

int DesignerWindow::innerWidth() const {
    return toTwips(form->width());
}

int DesignerWindow::innerHeight() const {
    return toTwips(form->height());
}

void DesignerWindow::Form_Load() {
    m_loading = true;
    const ProgramSettings& s = Settings();
    // 1. Toolbar2 is 360 high.
    setTwipsRect(Toolbar2, QRect(0, 360, innerWidth(), 360));
    // 2. The splitters.
    oHSplitter = std::make_unique<SplitterBar>();
    oVSplitter1 = std::make_unique<SplitterBar>();
    oVSplitter2 = std::make_unique<SplitterBar>();
    // 3. and 5. The catalogue list in report view with its header hidden;
    // the tree on white.
    ListView1->header()->hide();
    QPalette p = TreeView1->palette();
    p.setColor(QPalette::Base, Qt::white);
    TreeView1->setPalette(p);
    // 4. An empty grid.
    grid().ClearRows();
    // 6. The category box shows all its entries.
    SetComboDropHeight(Combo2);
    // 7. The surface-area switch.
    showSurfaceAreaSwitch(s.UseSurfaceAreaTable);
    syncLayout();
    // 8. Geometry, unless the desktop changed in both directions.
    const int screenW = toTwips(screenPixels().width());
    const int screenH = toTwips(screenPixels().height());
    const bool restore = !(screenW != s.DesktopX && screenH != s.DesktopY);
    if (restore) {
        oVSplitter1->SetPosition(form, "vSplitter1", 720, s.Splitter1, kBar, innerHeight());
        oVSplitter2->SetPosition(form, "vSplitter2", 720, s.Splitter2, kBar, innerHeight());
        oHSplitter->SetPosition(form, "hSplitter", s.HSplitter, twipsLeft(txtInfo),
                                twipsWidth(txtInfo), kBar);
        // The resize rule would grow a smaller window back; it starts at its
        // smallest size instead, so the first layout is that of the window
        // the user gets (a shutdown while minimised stores no size at all).
        const QSize size(toPixels(std::max(s.DisplayWidth, kMinWidth)),
                         toPixels(std::max(s.DisplayHeight, kMinHeight)));
        move(reachablePlace(QPoint(toPixels(s.DisplayLeft), toPixels(s.DisplayTop)), size));
        resize(size);
        if (s.DisplayState == 1)
            setWindowState(Qt::WindowMinimized);
        else if (s.DisplayState == 2)
            setWindowState(Qt::WindowMaximized);
    } else {
        dialogs().messageBox(
            "Desktop settings have changed since last run. WOX will use default settings.");
        ProgramSettings& writable = Settings();
        if (writable.DisplayState == 1)
            writable.DisplayState = 0;
        if (writable.DisplayState == 2)
            setWindowState(Qt::WindowMaximized);
        move(0, 0);
        resize(toPixels(kMinWidth), toPixels(kMinHeight));
        oVSplitter1->SetPosition(form, "vSplitter1", 720, 4220, kBar, innerHeight());
        oVSplitter2->SetPosition(form, "vSplitter2", 720, 6720, kBar, innerHeight());
        oHSplitter->SetPosition(form, "hSplitter", twipsTop(ListView1) + twipsHeight(ListView1),
                                twipsLeft(txtInfo), twipsWidth(txtInfo), kBar);
    }
    syncLayout();
    // Stored places the bars could not be dragged to (a file from a wider
    // window, or edited by hand) would put panes out of reach for good: they
    // are brought into the drag bounds of the window as it will be shown.
    // The right bar keeps its place where it can; the left bar makes room.
    // (The horizontal bar is bounded by every layout.)
    {
        const long minLeft = twipsLeft(picTree) + 400;
        const long bar2 =
            withinBounds(oVSplitter2->SplitterLeft(), minLeft + 400, shownInnerWidth() - 800);
        oVSplitter2->setSplitterLeft(bar2);
        oVSplitter1->setSplitterLeft(
            withinBounds(oVSplitter1->SplitterLeft(), minLeft, bar2 - 400));
    }
    // 9. The recent entries of the File menu.
    for (size_t i = 1; i < mnuRecent.size(); ++i) {
        QString path = QString::fromStdString(s.Recent[i - 1]);
        mnuRecent[i]->setText(path);
        mnuRecent[i]->setVisible(!path.isEmpty());
    }
    mnuRecent[0]->setVisible(!mnuRecent[1]->text().isEmpty());
    // 10. Pending events.
    QCoreApplication::processEvents();
    // 11. Bars take the window's colour while dragged.
    const QColor background = palette().color(QPalette::Window);
    for (SplitterBar* sp : {oHSplitter.get(), oVSplitter1.get(), oVSplitter2.get()})
        sp->setSplitterColor(background);
    // 12. Wire the splitters.
    oHSplitter->setOrientation(true);
    oHSplitter->AddControl(ListView1, false);
    oHSplitter->AddControl(PLC1, false);
    oHSplitter->AddControl(txtInfo, true);
    oVSplitter1->setOrientation(false);
    oVSplitter1->AddControl(picTree, false);
    oVSplitter1->AddControl(ListView1, true);
    oVSplitter1->AddControl(txtInfo, true);
    oVSplitter2->setOrientation(false);
    oVSplitter2->AddControl(ListView1, false);
    oVSplitter2->AddControl(PLC1, true);
    connect(oHSplitter.get(), &SplitterBar::Resize, this, [this] { oHSplitter_Resize(); });
    connect(oVSplitter1.get(), &SplitterBar::Resize, this, [this] { oVSplitter1_Resize(); });
    connect(oVSplitter2.get(), &SplitterBar::Resize, this, [this] { oVSplitter2_Resize(); });
    // 13. Initial places.
    setTwipsTop(TreeView1, 0);
    setTwipsTop(ListView1, 780);
    setTwipsTop(PLC1, 780);
    setTwipsTop(picTree, 780);
    const long v1 = oVSplitter1->SplitterLeft();
    const long v2 = oVSplitter2->SplitterLeft();
    step([&] { setTwipsWidth(picTree, v1 - twipsLeft(picTree)); });
    step([&] { setTwipsWidth(TreeView1, v1 - twipsLeft(TreeView1)); });
    setTwipsLeft(ListView1, v1 + oVSplitter1->SplitterWidth());
    step([&] { setTwipsWidth(ListView1, v2 - twipsLeft(ListView1)); });
    setTwipsLeft(txtInfo, twipsLeft(ListView1));
    setTwipsTop(txtInfo, oHSplitter->SplitterTop() + oHSplitter->SplitterHeight());
    setTwipsLeft(PLC1, v2 + oVSplitter2->SplitterWidth());
    m_loading = false;
    Form_Resize();
}

bool DesignerWindow::growsBack() const {
    // A maximised or full-screen window takes the screen's size, whatever it is.
    return !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) &&
           (width() < toPixels(kMinWidth) || height() < toPixels(kMinHeight));
}

int DesignerWindow::shownInnerWidth() const {
    if (!isMaximized() && !isFullScreen())
        return innerWidth();
    // A hidden window takes its maximised size only when shown: until then
    // the screen it goes on tells that size.
    QScreen* screen = QGuiApplication::screenAt(geometry().center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return innerWidth();
    const QRect area = isFullScreen() ? screen->geometry() : screen->availableGeometry();
    return std::max(innerWidth(), toTwips(area.width()));
}

void DesignerWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (isMinimized() || m_inResize)
        return;
    // The window grows back rather than refusing the drag.
    if (growsBack()) {
        m_inResize = true;
        resize(std::max(width(), toPixels(kMinWidth)), std::max(height(), toPixels(kMinHeight)));
        m_inResize = false;
    }
}

void DesignerWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // A window restored from the task bar may keep its size, so no resize
    // tells the layout: it runs here, as for a resize.
    if (event->type() == QEvent::WindowStateChange && !isMinimized() &&
        (static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized))
        runCommand("Form_Resize", [this] { Form_Resize(); });
}

bool DesignerWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == form && event->type() == QEvent::Resize)
        runCommand("Form_Resize", [this] { Form_Resize(); });
    else if (ListView1 && watched == ListView1->viewport())
        return listEvent(watched, event) || QMainWindow::eventFilter(watched, event);
    else if (TreeView1 && watched == TreeView1->viewport())
        return treeEvent(watched, event) || QMainWindow::eventFilter(watched, event);
    else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == ListView1 && enter) {
            runCommand("ListView1_KeyDown", [this, key] { ListView1_KeyDown(key); });
            return true;
        }
        // An open label editor gets its keys itself, not through the tree.
        if (watched == TreeView1 && (enter || key == Qt::Key_Delete)) {
            runCommand("TreeView1_KeyDown", [this, key] { TreeView1_KeyDown(key); });
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void DesignerWindow::setNameColumnWidthFromGrid() {
    grid().setNameColumnWidth(
        std::lround(static_cast<double>(twipsWidth(PLC1)) / kTwipsPerPixel / 2.0));
}

void DesignerWindow::Form_Resize() {
    if (isMinimized())
        return;
    // Below its smallest size the window is about to grow back: laid out
    // now, the bars would be clamped to a size the window never keeps.
    if (growsBack())
        return;
    const int w = innerWidth(), h = innerHeight();
    // The toolbars and the status bar are aligned to the window's edges.
    step([&] { setTwipsRect(Toolbar1, QRect(0, 0, w, 360)); });
    step([&] { setTwipsRect(Toolbar2, QRect(0, 360, w, 360)); });
    step([&] { setTwipsRect(StatusBar1, QRect(0, h - 255, w, 255)); });
    StatusBar1->raise();
    if (m_loading || !oHSplitter || !oHSplitter->bar())
        return;
    step([&] { setTwipsWidth(PLC1, w - kBar - twipsLeft(PLC1)); });
    step([&] { setNameColumnWidthFromGrid(); });
    step([&] { setTwipsWidth(txtInfo, w - kBar - twipsLeft(txtInfo)); });
    step([&] {
        oHSplitter->setMinTop(1000);
        oHSplitter->setMaxTop(h - 800);
        oHSplitter->Move(twipsLeft(txtInfo), oHSplitter->SplitterTop(), twipsWidth(txtInfo),
                         oHSplitter->SplitterHeight());
    });
    step([&] {
        setTwipsHeight(picTree, h - twipsTop(picTree) - twipsHeight(StatusBar1));
        setTwipsHeight(TreeView1, twipsHeight(picTree));
    });
    step([&] { setTwipsHeight(txtInfo, h - kBar - twipsTop(txtInfo)); });
    step([&] { EnforceSplitterBounds(); });
    StatusBar1->raise();
}

void DesignerWindow::EnforceSplitterBounds() {
    if (!oVSplitter1 || !oVSplitter2)
        return;
    oVSplitter1->setMaxLeft(oVSplitter2->SplitterLeft() - 400);
    oVSplitter1->setMinLeft(twipsLeft(picTree) + 400);
    oVSplitter2->setMaxLeft(innerWidth() - 800);
    oVSplitter2->setMinLeft(oVSplitter1->SplitterLeft() + 400);
}

void DesignerWindow::oHSplitter_Resize() {
    step([&] { EnforceSplitterBounds(); });
    step([&] { oVSplitter2->setSplitterHeight(twipsHeight(ListView1)); });
}

void DesignerWindow::oVSplitter1_Resize() {
    step([&] { EnforceSplitterBounds(); });
    step([&] {
        oHSplitter->setSplitterLeft(oVSplitter1->SplitterLeft() + oVSplitter1->SplitterWidth());
    });
    step([&] { oHSplitter->setSplitterWidth(twipsWidth(txtInfo)); });
    step([&] { setTwipsWidth(TreeView1, twipsWidth(picTree) - twipsLeft(TreeView1)); });
}

void DesignerWindow::oVSplitter2_Resize() {
    // A failure here is the splitter's: it ends the handler, reported once.
    runCommand("oVSplitter2_Resize", [this] {
        EnforceSplitterBounds();
        setNameColumnWidthFromGrid();
    });
}

int DesignerWindow::windowStateCode() const {
    if (isMinimized())
        return 1;
    if (isMaximized())
        return 2;
    return 0;
}

SettingsWindowState DesignerWindow::settingsSnapshot() const {
    SettingsWindowState w;
    w.screenWidth = toTwips(screenPixels().width());
    w.screenHeight = toTwips(screenPixels().height());
    w.windowState = windowStateCode();
    w.top = toTwips(pos().y());
    w.left = toTwips(pos().x());
    w.width = toTwips(width());
    w.height = toTwips(height());
    w.splitter1 = twipsLeft(picTree) + twipsWidth(picTree);
    w.splitter2 = twipsLeft(ListView1) + twipsWidth(ListView1);
    w.hSplitter = twipsTop(ListView1) + twipsHeight(ListView1);
    for (size_t i = 1; i < mnuRecent.size(); ++i)
        w.recentCaptions[i - 1] = mnuRecent[i]->text().toStdString();
    return w;
}

void DesignerWindow::setStatusText(const QString& text) {
    m_statusText->setText(text);
}

QString DesignerWindow::statusText() const {
    return m_statusText->text();
}

void DesignerWindow::setStatusPicture(const QPixmap& picture) {
    m_statusPicture->setPixmap(picture);
}

void DesignerWindow::addWarning(int, const std::string& text) {
    txtInfo->prepend(QString::fromStdString(text));
}

bool DesignerWindow::Form_QueryUnload() {
    return AskToSaveChanges();
}

void DesignerWindow::Form_Unload() {
    hide();
    QCoreApplication::processEvents();
    SaveSettings(Settings(), AppPath(), settingsSnapshot());
    releaseDesignEngine();
    UnloadAllForms(objectName());
}

void DesignerWindow::closeEvent(QCloseEvent* event) {
    if (m_unloaded) {
        event->accept();
        return;
    }
    // Only an answered question closes: a failure on the way keeps the
    // window and the design.
    bool goOn = false;
    try {
        runCommand("Form_QueryUnload", [&] { goOn = Form_QueryUnload(); });
    } catch (...) {
        goOn = false;
    }
    if (!goOn) {
        event->ignore();
        return;
    }
    m_unloaded = true;
    runCommand("Form_Unload", [&] { Form_Unload(); });
    event->accept();
}

void UnloadAllForms(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() != name && w->isVisible())
            w->close();
    }
}

} // namespace corvanta
