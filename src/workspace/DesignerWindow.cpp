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
#include "stats/ListKeyboard.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace corvanta {

namespace {

DesignerWindow* gInstance = nullptr;

// The states in which the window fills the screen's available area or the
// screen, and those in which it has other bounds than its normal ones.
constexpr Qt::WindowStates kEnlarged = Qt::WindowMaximized | Qt::WindowFullScreen;
constexpr Qt::WindowStates kNotNormal = kEnlarged | Qt::WindowMinimized;

constexpr int kMinWidth = 9720; // twips: the smallest the window may be
constexpr int kMinHeight = 7890;
constexpr int kBar = 60;        // splitter bar thickness
constexpr int kBarsTop = 720;   // the vertical bars start below the toolbars
constexpr int kStatusBar = 255; // the status bar's height
// The drag bounds: a vertical bar's left edge stays this far right of the
// edge before it, and the right bar this far left of the inner right edge;
// the horizontal bar's top stays this far above the inner bottom edge.
constexpr long kBarGap = 400;
constexpr long kRightGap = 800;
constexpr long kBottomGap = 800;
constexpr long kWarningsBarMinTop = 1000; // the horizontal bar's least top
// A window made narrower or shorter takes no more from the grid and the
// warnings panel than leaves them readable: the grid keeps the width the
// default layout gives it in the smallest window (192 pixels, a row's name
// and value side by side), the warnings 51 pixels, three lines.
constexpr long kReadableGridWidth = 2880;
constexpr long kReadableWarningsHeight = 765;
// The tree panel's and the catalogue's widths in the default layout: a
// window too narrow for both takes width from them in these shares.
constexpr long kDefaultTreePanelWidth = 4235;
constexpr long kDefaultCatalogueWidth = 2440;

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

// The bounds of all screens together; no bound without a screen.
QSize desktopPixels() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->virtualGeometry().size() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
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

// The available area of the screen a window with these bounds is on, or of
// the primary screen where it is on none.
QRect availableAreaFor(const QRect& bounds) {
    QScreen* s = QGuiApplication::screenAt(bounds.center());
    if (!s)
        s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}

// A vertical bar's place within its drag bounds, the minimum tested first
// as a drag tests it.
long withinBounds(long place, long minLeft, long maxLeft) {
    return place <= minLeft ? minLeft : place >= maxLeft ? maxLeft : place;
}

// A pane that gives up width to a narrowing window: its width now, its share
// of the default layout, and the least its drag bounds leave it.
struct NarrowedPane {
    long width, share, floor;
    long widthAt(double level) const {
        return std::min(width, std::max(floor, std::lround(level * static_cast<double>(share))));
    }
};

// Narrows two panes to `room` together: the one wider for its share gives
// first, until both stand in the proportion of their shares, then both give
// in that proportion. Neither grows or goes below its floor.
void narrowToRoom(NarrowedPane& a, NarrowedPane& b, long room) {
    if (a.width + b.width <= room)
        return;
    double low = 0, high = std::max(static_cast<double>(a.width) / static_cast<double>(a.share),
                                    static_cast<double>(b.width) / static_cast<double>(b.share));
    for (int i = 0; i < 60; ++i) {
        const double mid = (low + high) / 2;
        (a.widthAt(mid) + b.widthAt(mid) <= room ? low : high) = mid;
    }
    const long narrowA = a.widthAt(low);
    const long narrowB = std::clamp(room - narrowA, b.widthAt(0), b.width);
    a.width = std::max(a.widthAt(0), room - narrowB);
    b.width = narrowB;
}

// The vertical bars of a layout narrowed to inner width `w`: where the grid
// right of the bars would be narrower than it may be left (a readable width,
// or the narrower one the user dragged it to), the tree panel and the
// catalogue give it room in their default shares.
std::pair<long, long> barsFittedToWidth(long w, long paneLeft, long bar1, long bar2,
                                        long gridKept) {
    const long keep = std::max(kRightGap - 2 * kBar, std::min(kReadableGridWidth, gridKept));
    if (w - 2 * kBar - bar2 >= keep)
        return {bar1, bar2};
    NarrowedPane tree{bar1 - paneLeft, kDefaultTreePanelWidth, kBarGap};
    NarrowedPane catalogue{bar2 - bar1 - kBar, kDefaultCatalogueWidth, kBarGap - kBar};
    narrowToRoom(tree, catalogue, w - 2 * kBar - keep - paneLeft - kBar);
    const long newBar1 = paneLeft + tree.width;
    return {newBar1, newBar1 + kBar + catalogue.width};
}

// The horizontal bar's top in a layout made shorter, to inner height `h`:
// the warnings panel keeps a readable height (or the lower one the user
// dragged it to), the catalogue and the grid give the rest.
long warningsTopFittedToHeight(long h, long top, long warningsKept) {
    const long below = h - 2 * kBar - kStatusBar; // the warnings panel's bottom edge
    const long keep = std::max(kBottomGap - 2 * kBar - kStatusBar,
                               std::min(kReadableWarningsHeight, warningsKept));
    return below - top >= keep ? top : below - keep;
}

// A stored bar place the layout can work with: within the whole desktop
// (in twips), where every place the bars can take lies. A place beyond it
// is past every window's edge, which the load treats the same wherever it is.
long storedBarPlace(long place, long desktopTwips) {
    return std::clamp(place, 0L, desktopTwips);
}

// A size a pane can take: a layout of a window too small for its bars gives
// the panes that do not fit no room rather than a negative size.
long paneSize(long size) {
    return std::max(0L, size);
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
    auto* l = new QLabel(parent);
    // The read-outs show the user's names (the profile's in the Performance
    // caption) as typed, never as markup.
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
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
    catalogueList->viewport()->installEventFilter(this);
    catalogueList->installEventFilter(this);
    designTree->viewport()->installEventFilter(this);
    designTree->viewport()->setAcceptDrops(true);
    designTree->installEventFilter(this);
    connect(designTree, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* node) {
        runCommand("TreeView1_Collapse", [this, node] { treeCollapsed(node); });
    });
    designTree->AfterLabelEdit = [this](QTreeWidgetItem* node, const QString& text, bool& cancel) {
        bool done = false;
        runCommand("TreeView1_AfterLabelEdit", [&] {
            treeLabelEdited(node, text, cancel);
            done = true;
        });
        if (!done)
            cancel = true;
    };
    // The window manager keeps a drag from going below the smallest size:
    // growing the window back from a resize event would fight its drag, and
    // leave the window smaller than that, or its frame off the screen.
    setMinimumSize(toPixels(kMinWidth), toPixels(kMinHeight));
    resize(toPixels(9600), toPixels(7200));
    m_normalBounds.set(QRect(pos(), size()));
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
    return propertyGrid->rows();
}

void DesignerWindow::createControls() {
    form = new QWidget(this);
    form->setObjectName("form");
    setCentralWidget(form);
    form->installEventFilter(this);

    commandToolBar = new QToolBar(form);
    commandToolBar->setObjectName("commandToolBar");
    commandToolBar->setIconSize(QSize(16, 16));
    commandToolBar->setMovable(false);

    catalogueBar = new QWidget(form);
    catalogueBar->setObjectName("catalogueBar");
    componentsCaptionBox = new QWidget(catalogueBar);
    componentsCaptionBox->setObjectName("componentsCaptionBox");
    setTwipsRect(componentsCaptionBox, QRect(0, 60, 1275, 225));
    QFont tahoma9("Tahoma");
    tahoma9.setPointSizeF(9);
    componentsCaption = placeLabel(componentsCaptionBox, "Components", 90, 30, tahoma9);
    componentsCaption->setObjectName("componentsCaption");
    categoryCombo = new QComboBox(catalogueBar);
    categoryCombo->setObjectName("categoryCombo");
    for (const std::string& c : catalogueCategories())
        categoryCombo->addItem(QString::fromStdString(c));
    categoryCombo->setCurrentIndex(-1);
    connect(categoryCombo, QOverload<int>::of(&QComboBox::activated), this,
            [this] { runCommand("Combo2_Click", [this] { categoryChosen(); }); });
    setTwipsRect(categoryCombo, QRect(1440, 30, 2700, toTwips(categoryCombo->sizeHint().height())));
    subCategoryCombo = new QComboBox(catalogueBar);
    subCategoryCombo->setObjectName("subCategoryCombo");
    setTwipsRect(subCategoryCombo,
                 QRect(4230, 30, 2850, toTwips(subCategoryCombo->sizeHint().height())));
    connect(subCategoryCombo, QOverload<int>::of(&QComboBox::activated), this,
            [this] { runCommand("Combo1_Click", [this] { subCategoryChosen(); }); });

    treePane = new QWidget(form);
    treePane->setObjectName("treePane");
    treePane->setAutoFillBackground(true);
    QPalette white = treePane->palette();
    white.setColor(QPalette::Window, Qt::white);
    treePane->setPalette(white);
    setTwipsRect(treePane, QRect(-15, 750, 4245, 6195));
    QFont bold9 = tahoma9;
    bold9.setBold(true);
    statisticsCaption = placeLabel(treePane, "Statistics", 90, 0, bold9);
    statisticsCaption->setObjectName("statisticsCaption");
    for (int i = 0; i < 15; ++i) {
        statLabels[i] = placeLabel(treePane, QString(), 45, kStatLabels[i].y, font());
        statLabels[i]->setObjectName(QString("statLabel%1").arg(i));
        statLabels[i]->setToolTip(kStatLabels[i].tip);
    }
    performanceCaption = placeLabel(treePane, "Performance", 60, 3480, bold9);
    performanceCaption->setObjectName("performanceCaption");
    profileListButton = new QPushButton("...", treePane);
    profileListButton->setObjectName("profileListButton");
    setTwipsRect(profileListButton, QRect(30, 3690, 285, 225));
    for (int i = 0; i < 12; ++i) {
        int x = i == 0 ? 360 : 60;
        int y = i == 0 ? 3720 : 3960 + 192 * (i - 1);
        performanceLabels[i] = placeLabel(treePane, QString(), x, y, font());
        performanceLabels[i]->setObjectName(QString("performanceLabel%1").arg(i));
    }
    profileList = new QListWidget(treePane);
    profileList->setObjectName("profileList");
    setTwipsRect(profileList, QRect(30, 3960, 1845, 1215));
    profileList->hide();
    designTree = new ComponentTree(treePane);
    designTree->setImageProvider([](int i) { return ImageLists::componentIcon(i); });
    setTwipsRect(designTree, QRect(1995, 0, 2205, 6165));

    catalogueList = new QTreeWidget(form);
    catalogueList->setObjectName("catalogueList");
    catalogueList->setColumnCount(1);
    catalogueList->setHeaderLabels({"Component"});
    catalogueList->setRootIsDecorated(false);
    catalogueList->setIconSize(QSize(16, 16));
    setTwipsRect(catalogueList, QRect(4260, 780, 2505, 5400));

    propertyGrid = new PropertyGrid(form);
    setTwipsRect(propertyGrid, QRect(6825, 780, 2715, 5355));

    warningsPanel = new WarningsPanel(form);
    QFont tahoma825("Tahoma");
    tahoma825.setPointSizeF(8.25);
    warningsPanel->setFont(tahoma825);
    setTwipsRect(warningsPanel, QRect(4260, 6180, 5325, 795));

    mainStatusBar = new QStatusBar(form);
    mainStatusBar->setObjectName("mainStatusBar");
    mainStatusBar->setSizeGripEnabled(false);
    auto* panel = new QWidget(mainStatusBar);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(4);
    m_statusPicture = new QLabel(panel);
    m_statusText = new QLabel(panel);
    // The summary names the part as the user typed it.
    m_statusText->setTextFormat(Qt::PlainText);
    layout->addWidget(m_statusPicture);
    layout->addWidget(m_statusText, 1);
    mainStatusBar->addWidget(panel, 1);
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

void DesignerWindow::loadWindow() {
    m_loading = true;
    const ProgramSettings& s = Settings();
    // 1. catalogueBar is 360 high.
    setTwipsRect(catalogueBar, QRect(0, 360, innerWidth(), 360));
    // 2. The splitters.
    warningsSplitter = std::make_unique<SplitterBar>();
    treeCatalogueSplitter = std::make_unique<SplitterBar>();
    catalogueGridSplitter = std::make_unique<SplitterBar>();
    // 3. and 5. The catalogue list in report view with its header hidden;
    // the tree on white.
    catalogueList->header()->hide();
    QPalette p = designTree->palette();
    p.setColor(QPalette::Base, Qt::white);
    designTree->setPalette(p);
    // 4. An empty grid.
    grid().ClearRows();
    // 6. The category box shows all its entries.
    SetComboDropHeight(categoryCombo);
    // 7. The surface-area switch.
    showSurfaceAreaSwitch(s.UseSurfaceAreaTable);
    syncLayout();
    // 8. Geometry, unless the desktop changed in both directions.
    const int screenW = toTwips(screenPixels().width());
    const int screenH = toTwips(screenPixels().height());
    const bool restore = !(screenW != s.DesktopX && screenH != s.DesktopY);
    if (restore) {
        // A stored place beyond the desktop (a file edited by hand, or
        // garbled) is past every edge a window can have: it becomes the
        // desktop's edge, where the bars are brought in below as from any
        // place past the window's.
        const QSize desktop = desktopPixels();
        const long desktopW = toTwips(std::min(desktop.width(), QWIDGETSIZE_MAX));
        const long desktopH = toTwips(std::min(desktop.height(), QWIDGETSIZE_MAX));
        treeCatalogueSplitter->SetPosition(form, "vSplitter1", kBarsTop,
                                           storedBarPlace(s.Splitter1, desktopW), kBar,
                                           verticalBarHeight());
        catalogueGridSplitter->SetPosition(form, "vSplitter2", kBarsTop,
                                           storedBarPlace(s.Splitter2, desktopW), kBar,
                                           verticalBarHeight());
        warningsSplitter->SetPosition(form, "hSplitter", storedBarPlace(s.HSplitter, desktopH),
                                      twipsLeft(warningsPanel), twipsWidth(warningsPanel), kBar);
        // The resize rule would grow a smaller window back; it starts at its
        // smallest size instead, so the first layout is that of the window
        // the user gets (a shutdown while minimised stores no size at all).
        // A size beyond the whole desktop could never be seen, and its
        // picture alone would take gigabytes: it shrinks to the desktop.
        const QSize size = QSize(toPixels(std::max(s.DisplayWidth, kMinWidth)),
                                 toPixels(std::max(s.DisplayHeight, kMinHeight)))
                               .boundedTo(desktopPixels())
                               .expandedTo(QSize(toPixels(kMinWidth), toPixels(kMinHeight)));
        QRect bounds(reachablePlace(QPoint(toPixels(s.DisplayLeft), toPixels(s.DisplayTop)), size),
                     size);
        // A window shown maximised comes back to these bounds when the user
        // restores it: they fit the screen's available area (bounds stored
        // by earlier versions are the maximised window's own). Its frame is
        // not known until it is shown; a restore takes it off.
        if (s.DisplayState == 2)
            bounds =
                NormalBounds::within(bounds, QMargins(), availableAreaFor(bounds), minimumSize());
        move(bounds.topLeft());
        resize(bounds.size());
        m_normalBounds.set(bounds);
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
        m_normalBounds.set(QRect(0, 0, toPixels(kMinWidth), toPixels(kMinHeight)));
        treeCatalogueSplitter->SetPosition(form, "vSplitter1", kBarsTop, 4220, kBar,
                                           verticalBarHeight());
        catalogueGridSplitter->SetPosition(form, "vSplitter2", kBarsTop, 6720, kBar,
                                           verticalBarHeight());
        warningsSplitter->SetPosition(form, "hSplitter",
                                      twipsTop(catalogueList) + twipsHeight(catalogueList),
                                      twipsLeft(warningsPanel), twipsWidth(warningsPanel), kBar);
    }
    syncLayout();
    // Stored places the bars could not be dragged to (a file from a wider
    // window, or edited by hand) would put panes out of reach for good: they
    // are brought into the drag bounds of the window as it will be shown.
    // A right bar before the left one keeps its place where it can, the left
    // bar making room; a right bar past the window's right edge is brought
    // in as a window narrowed to this width brings it in, the grid keeping
    // its readable width. A horizontal bar below the window's bottom edge
    // leaves the warnings panel its readable height in the same way (every
    // layout bounds the bar; a window shown maximised takes its height only
    // when shown).
    {
        const long w = shownInnerWidth();
        const long paneLeft = twipsLeft(treePane);
        const long minLeft = paneLeft + kBarGap;
        long bar2 = std::max(catalogueGridSplitter->SplitterLeft(), minLeft + kBarGap);
        long bar1 = withinBounds(treeCatalogueSplitter->SplitterLeft(), minLeft, bar2 - kBarGap);
        if (bar2 > w - kRightGap)
            std::tie(bar1, bar2) = barsFittedToWidth(w, paneLeft, bar1, bar2, m_gridKept);
        bar2 = withinBounds(bar2, minLeft + kBarGap, w - kRightGap);
        bar1 = withinBounds(bar1, minLeft, bar2 - kBarGap);
        catalogueGridSplitter->setSplitterLeft(bar2);
        treeCatalogueSplitter->setSplitterLeft(bar1);
        // The grid as the stored layout leaves it, the least a narrower
        // window may leave it when that is below a readable width.
        m_gridKept = w - 2 * kBar - bar2;
        const long h = innerHeight();
        const long top = warningsSplitter->SplitterTop();
        if (!isMaximized() && !isFullScreen() && top > h - kBottomGap)
            warningsSplitter->setSplitterTop(warningsTopFittedToHeight(h, top, m_warningsKept));
    }
    // 9. The recent entries of the File menu.
    for (size_t i = 1; i < recentFileActions.size(); ++i) {
        const QString path = QString::fromStdString(s.Recent[i - 1]);
        setRecentPath(i, path);
        recentFileActions[i]->setVisible(!path.isEmpty());
    }
    recentFileActions[0]->setVisible(!recentPath(1).isEmpty());
    // 10. Pending events.
    QCoreApplication::processEvents();
    // 11. Bars take the window's colour while dragged.
    const QColor background = palette().color(QPalette::Window);
    for (SplitterBar* sp :
         {warningsSplitter.get(), treeCatalogueSplitter.get(), catalogueGridSplitter.get()})
        sp->setSplitterColor(background);
    // 12. Wire the splitters.
    warningsSplitter->setOrientation(true);
    warningsSplitter->AddControl(catalogueList, false);
    warningsSplitter->AddControl(propertyGrid, false);
    warningsSplitter->AddControl(warningsPanel, true);
    treeCatalogueSplitter->setOrientation(false);
    treeCatalogueSplitter->AddControl(treePane, false);
    treeCatalogueSplitter->AddControl(catalogueList, true);
    treeCatalogueSplitter->AddControl(warningsPanel, true);
    catalogueGridSplitter->setOrientation(false);
    catalogueGridSplitter->AddControl(catalogueList, false);
    catalogueGridSplitter->AddControl(propertyGrid, true);
    connect(warningsSplitter.get(), &SplitterBar::Resize, this,
            [this] { warningsSplitterMoved(); });
    connect(treeCatalogueSplitter.get(), &SplitterBar::Resize, this,
            [this] { treeCatalogueSplitterMoved(); });
    connect(catalogueGridSplitter.get(), &SplitterBar::Resize, this,
            [this] { catalogueGridSplitterMoved(); });
    // 13. Initial places.
    setTwipsTop(designTree, 0);
    setTwipsTop(catalogueList, 780);
    setTwipsTop(propertyGrid, 780);
    setTwipsTop(treePane, 780);
    const long v1 = treeCatalogueSplitter->SplitterLeft();
    const long v2 = catalogueGridSplitter->SplitterLeft();
    step([&] { setTwipsWidth(treePane, v1 - twipsLeft(treePane)); });
    step([&] { setTwipsWidth(designTree, v1 - twipsLeft(designTree)); });
    setTwipsLeft(catalogueList, v1 + treeCatalogueSplitter->SplitterWidth());
    step([&] { setTwipsWidth(catalogueList, v2 - twipsLeft(catalogueList)); });
    setTwipsLeft(warningsPanel, twipsLeft(catalogueList));
    setTwipsTop(warningsPanel,
                warningsSplitter->SplitterTop() + warningsSplitter->SplitterHeight());
    setTwipsLeft(propertyGrid, v2 + catalogueGridSplitter->SplitterWidth());
    m_loading = false;
    arrangeControls();
    m_warningsKept = twipsHeight(warningsPanel);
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

void DesignerWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    const Qt::WindowStates old = static_cast<QWindowStateChangeEvent*>(event)->oldState();
    // A window restored from the task bar may keep its size, so no resize
    // tells the layout: it runs here, as for a resize.
    if (!isMinimized() && (old & Qt::WindowMinimized))
        runCommand("Form_Resize", [this] { arrangeControls(); });
    if (!(old & kEnlarged) && (windowState() & kEnlarged)) {
        m_restoreChecks = 0;
        if (windowHandle())
            m_normalBounds.maximised(outerBounds(), windowHandle()->frameMargins(),
                                     availableAreaFor(frameGeometry()));
    }
    // One window manager restores a window to the bounds it had when it was
    // maximised, which for a window shown maximised are the bounds it was
    // shown with: its frame could then lie off the screen. Another restores a
    // window shown maximised to its maximised bounds, frame and all. The
    // window's own geometry here is the maximised one or already the
    // restored one, and the window manager's steps on the way back are no
    // place to work from either: the bounds the window is to come back to
    // are known, and those are brought onto the screen.
    if (!(windowState() & kNotNormal) && (old & kEnlarged) && m_normalBounds.bounds().isValid()) {
        m_restoreBounds = m_normalBounds.bounds();
        m_restoreRequest = QRect();
        m_restoreChecks = 3;
        bringRestoredWindowOnScreen(false);
    }
}

void DesignerWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    normalBoundsChanged();
}

void DesignerWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    normalBoundsChanged();
}

void DesignerWindow::normalBoundsChanged() {
    if (!isVisible() || (windowState() & kNotNormal))
        return;
    m_normalBounds.given(outerBounds());
    bringRestoredWindowOnScreen(true);
}

QRect DesignerWindow::outerBounds() const {
    const QWindow* handle = windowHandle();
    if (!handle || !isVisible())
        return {pos(), size()};
    const QMargins frame = handle->frameMargins();
    return {geometry().topLeft() - QPoint(frame.left(), frame.top()), size()};
}

void DesignerWindow::bringRestoredWindowOnScreen(bool shown) {
    QWindow* handle = windowHandle();
    if (m_restoreChecks <= 0 || !handle)
        return;
    // The frame's extents are those of a restored window once the window
    // manager has given it its bounds; they are taken again each time.
    const QMargins frame = handle->frameMargins();
    const QRect area = availableAreaFor(m_restoreBounds);
    const QRect fitted = NormalBounds::within(m_restoreBounds, frame, area, minimumSize());
    const QRect now = outerBounds();
    const bool onArea = NormalBounds::onArea(now, frame, area);
    // Before the window manager gives new bounds, the window is at the
    // target only where it has its normal bounds already: maximised bounds
    // taken with the frame extents of before could match a target that
    // fills the area.
    if (now == fitted && (shown || now == m_restoreBounds)) {
        // On the screen: the restore is done, and where the user takes the
        // window from now on is theirs.
        m_restoreChecks = 0;
    } else if ((fitted != m_restoreBounds || !onArea) && fitted != m_restoreRequest) {
        // Bounds that do not fit are asked for at once. So are those of a
        // window whose frame lies off the area elsewhere, which a window
        // manager that keeps a window shown maximised at its maximised
        // bounds leaves there. What is asked is always the target, never a
        // figure taken from the steps on the way, so a window manager still
        // on its way there is at worst asked for the bounds it is about to
        // give.
        --m_restoreChecks;
        m_restoreRequest = fitted;
        setGeometry(QRect(fitted.topLeft() + QPoint(frame.left(), frame.top()), fitted.size()));
    }
}

bool DesignerWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == form && event->type() == QEvent::Resize)
        runCommand("Form_Resize", [this] { arrangeControls(); });
    else if (catalogueList && watched == catalogueList->viewport())
        return listEvent(watched, event) || QMainWindow::eventFilter(watched, event);
    else if (designTree && watched == designTree->viewport())
        return treeEvent(watched, event) || QMainWindow::eventFilter(watched, event);
    else if (designTree && watched == designTree && treeKeyEvent(event))
        return true;
    else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == catalogueList && enter) {
            runCommand("ListView1_KeyDown", [this, key] { catalogueKeyPressed(key); });
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void DesignerWindow::setNameColumnWidthFromGrid() {
    grid().setNameColumnWidth(
        std::lround(static_cast<double>(twipsWidth(propertyGrid)) / kTwipsPerPixel / 2.0));
}

void DesignerWindow::arrangeControls() {
    if (isMinimized())
        return;
    const long w = innerWidth(), h = innerHeight();
    // The toolbars and the status bar are aligned to the window's edges.
    step([&] { setTwipsRect(commandToolBar, QRect(0, 0, w, 360)); });
    step([&] { setTwipsRect(catalogueBar, QRect(0, 360, w, 360)); });
    step([&] { setTwipsRect(mainStatusBar, QRect(0, h - kStatusBar, w, kStatusBar)); });
    mainStatusBar->raise();
    if (m_loading || !warningsSplitter || !warningsSplitter->bar() ||
        !treeCatalogueSplitter->bar() || !catalogueGridSplitter->bar())
        return;
    // A size below the smallest that the window manager forces is laid out
    // from the last layout at the smallest size or larger, and the next size
    // is laid out from that one again: such a size takes nothing from it.
    BarPlaces bars = m_settled;
    if (!m_belowSmallest || m_settled.width == 0) {
        bars.bar1 = treeCatalogueSplitter->SplitterLeft();
        bars.bar2 = catalogueGridSplitter->SplitterLeft();
        bars.hBar = warningsSplitter->SplitterTop();
        bars.treeWidth = twipsWidth(designTree);
    }
    const BarPlaces from = bars;
    // A window narrowed past the grid's bar would leave the grid outside it:
    // the bars make room first. Only a narrower or shorter window moves them:
    // the first layouts of a window shown maximised are at its normal size.
    if (w < bars.width)
        std::tie(bars.bar1, bars.bar2) =
            barsFittedToWidth(w, twipsLeft(treePane), bars.bar1, bars.bar2, m_gridKept);
    if (h < bars.height)
        bars.hBar = warningsTopFittedToHeight(h, bars.hBar, m_warningsKept);
    // The horizontal bar stays within its bounds, the maximum tested first.
    warningsSplitter->setMinTop(kWarningsBarMinTop);
    warningsSplitter->setMaxTop(h - kBottomGap);
    bars.hBar = bars.hBar >= h - kBottomGap       ? h - kBottomGap
                : bars.hBar <= kWarningsBarMinTop ? kWarningsBarMinTop
                                                  : bars.hBar;
    bars.width = w;
    bars.height = h;
    placePanes(bars, from);
    bars.treeWidth = twipsWidth(designTree);
    step([&] { EnforceSplitterBounds(); });
    mainStatusBar->raise();
    m_belowSmallest = width() < minimumWidth() || height() < minimumHeight();
    if (!m_belowSmallest)
        m_settled = bars;
}

// Every pane and bar at its place for these bars and this inner size, each
// placed once: the places the layout rules and the bars' arrangements give
// them together.
void DesignerWindow::placePanes(const BarPlaces& bars, const BarPlaces& from) {
    const long w = bars.width, h = bars.height;
    const long status = twipsHeight(mainStatusBar);
    const long right = bars.bar1 + kBar; // where the catalogue and the warnings start
    const bool bar1Moved = bars.bar1 != from.bar1;
    step([&] {
        const QRect r = twipsRect(treePane);
        setTwipsRect(treePane, checkedTwipsRect(r.x(), r.y(), paneSize(bars.bar1 - r.x()),
                                                paneSize(h - r.y() - status)));
    });
    // The tree fills the panel from its top; it meets the panel's edge once
    // the bar has moved, and keeps the width it has in the layout worked
    // from otherwise (a layout below the smallest size took nothing from it).
    step([&] {
        const QRect r = twipsRect(designTree);
        const long width = bar1Moved && twipsWidth(treePane) >= r.x() ? twipsWidth(treePane) - r.x()
                                                                      : from.treeWidth;
        setTwipsRect(designTree, checkedTwipsRect(r.x(), r.y(), width, twipsHeight(treePane)));
    });
    // The left bar reaches down to the status bar at every size, beside the
    // panels it separates, and never over the status bar.
    step([&] {
        treeCatalogueSplitter->setSplitterLeft(bars.bar1);
        treeCatalogueSplitter->setSplitterHeight(paneSize(verticalBarHeight()));
    });
    step([&] {
        const QRect r = twipsRect(catalogueList);
        setTwipsRect(catalogueList, checkedTwipsRect(right, r.y(), paneSize(bars.bar2 - right),
                                                     paneSize(bars.hBar - r.y())));
    });
    // The right bar reaches the bottom of the catalogue and the grid, which
    // end at the horizontal bar.
    step([&] {
        catalogueGridSplitter->setSplitterLeft(bars.bar2);
        catalogueGridSplitter->setSplitterHeight(paneSize(bars.hBar - kBarsTop));
    });
    step([&] {
        const QRect r = twipsRect(propertyGrid);
        const long left = bars.bar2 + kBar;
        setTwipsRect(propertyGrid, checkedTwipsRect(left, r.y(), paneSize(w - kBar - left),
                                                    paneSize(bars.hBar - r.y())));
    });
    step([&] { setNameColumnWidthFromGrid(); });
    // The panel ends above the status bar, as the tree panel does: laid over
    // it, the status bar's text would run across the panel's last lines.
    const long warningsWidth = paneSize(w - kBar - right);
    step([&] {
        setTwipsRect(warningsPanel,
                     checkedTwipsRect(right, bars.hBar + kBar, warningsWidth,
                                      paneSize(h - kBar - status - (bars.hBar + kBar))));
    });
    // The horizontal bar spans the warnings panel.
    step([&] {
        warningsSplitter->setSplitterLeft(right);
        warningsSplitter->setSplitterTop(bars.hBar);
        warningsSplitter->setSplitterWidth(warningsWidth);
    });
}

long DesignerWindow::verticalBarHeight() const {
    return innerHeight() - kStatusBar - kBarsTop;
}

void DesignerWindow::EnforceSplitterBounds() {
    if (!treeCatalogueSplitter || !catalogueGridSplitter)
        return;
    treeCatalogueSplitter->setMaxLeft(catalogueGridSplitter->SplitterLeft() - kBarGap);
    treeCatalogueSplitter->setMinLeft(twipsLeft(treePane) + kBarGap);
    catalogueGridSplitter->setMaxLeft(innerWidth() - kRightGap);
    catalogueGridSplitter->setMinLeft(treeCatalogueSplitter->SplitterLeft() + kBarGap);
}

void DesignerWindow::warningsSplitterMoved() {
    m_warningsKept = twipsHeight(warningsPanel);
    // A bar the user moves while the window is below its smallest size is
    // where the user wants it at the next size too.
    if (m_belowSmallest)
        m_settled.hBar = warningsSplitter->SplitterTop();
    step([&] { EnforceSplitterBounds(); });
    // The right bar reaches the bottom of the catalogue and the grid, which
    // end at the horizontal bar.
    step([&] {
        catalogueGridSplitter->setSplitterHeight(twipsTop(catalogueList) +
                                                 twipsHeight(catalogueList) - kBarsTop);
    });
}

void DesignerWindow::treeCatalogueSplitterMoved() {
    if (m_belowSmallest)
        m_settled.bar1 = treeCatalogueSplitter->SplitterLeft();
    step([&] { EnforceSplitterBounds(); });
    step([&] {
        warningsSplitter->setSplitterLeft(treeCatalogueSplitter->SplitterLeft() +
                                          treeCatalogueSplitter->SplitterWidth());
    });
    step([&] { warningsSplitter->setSplitterWidth(twipsWidth(warningsPanel)); });
    step([&] { setTwipsWidth(designTree, twipsWidth(treePane) - twipsLeft(designTree)); });
    if (m_belowSmallest)
        m_settled.treeWidth = twipsWidth(designTree);
}

void DesignerWindow::catalogueGridSplitterMoved() {
    // A failure here is the splitter's: it ends the handler, reported once.
    runCommand("oVSplitter2_Resize", [this] {
        EnforceSplitterBounds();
        setNameColumnWidthFromGrid();
    });
    m_gridKept = twipsWidth(propertyGrid);
    if (m_belowSmallest)
        m_settled.bar2 = catalogueGridSplitter->SplitterLeft();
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
    // A maximised window stores the bounds it comes back to when restored.
    const QRect bounds = windowState() & kEnlarged ? m_normalBounds.bounds() : outerBounds();
    w.top = toTwips(bounds.y());
    w.left = toTwips(bounds.x());
    w.width = toTwips(bounds.width());
    w.height = toTwips(bounds.height());
    w.splitter1 = twipsLeft(treePane) + twipsWidth(treePane);
    w.splitter2 = twipsLeft(catalogueList) + twipsWidth(catalogueList);
    w.hSplitter = twipsTop(catalogueList) + twipsHeight(catalogueList);
    // Below its smallest size the window shows only what fits: the next
    // start gets the layout the next size would.
    if (m_belowSmallest) {
        w.splitter1 = m_settled.bar1;
        w.splitter2 = m_settled.bar2;
        w.hSplitter = m_settled.hBar;
    }
    for (size_t i = 1; i < recentFileActions.size(); ++i)
        w.recentCaptions[i - 1] = recentPath(i).toStdString();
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
    warningsPanel->prepend(QString::fromStdString(text));
}

bool DesignerWindow::confirmClose() {
    return AskToSaveChanges();
}

void DesignerWindow::unloadWindow() {
    // Taken while shown: a window manager that lets a maximised window go
    // gives it other bounds, sooner or later after the hide.
    const SettingsWindowState geometry = settingsSnapshot();
    hide();
    QCoreApplication::processEvents();
    SaveSettings(Settings(), AppPath(), geometry);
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
        runCommand("Form_QueryUnload", [&] { goOn = confirmClose(); });
    } catch (...) {
        goOn = false;
    }
    if (!goOn) {
        event->ignore();
        return;
    }
    m_unloaded = true;
    runCommand("Form_Unload", [&] { unloadWindow(); });
    event->accept();
}

void UnloadAllForms(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() != name && w->isVisible())
            w->close();
    }
}

} // namespace corvanta
