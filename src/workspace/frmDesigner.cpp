/*
 * Runs the main window from construction to close. The constructor builds the warnings panel,
 * status bar and File menu and registers the window as warning sink; Form_Load() then applies the
 * stored geometry and recent paths to what was built. LoadNewVehicle() puts the save question
 * before it resets the document flags and the engine and sets up a Body. Closing puts the same
 * question through closeEvent(), after which Form_Unload() stores a snapshot of the window,
 * releases the engine and closes the other visible windows.
 */
#include "frmDesigner.h"

#include "CommandGuard.h"
#include "Twips.h"
#include "WarningsPanel.h"
#include "common/AppPath.h"
#include "common/SharedHelpers.h"
#include "engine/EngineHolder.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

namespace corvanta {

namespace {
// Not an owning pointer: the constructor sets it and the destructor clears it, so instance() may
// return nullptr.
frmDesigner* gInstance = nullptr;

const char* const kFirstTask =
    "As your first task, set the Tech Level and Structural options of the Body.  The default "
    "Tech Level and Structure for the subassemblies or components you will add is determined by "
    "those of the Body.";
} // namespace

frmDesigner::frmDesigner(QWidget* parent) : QMainWindow(parent) {
    setObjectName("frmDesigner");
    setWindowTitle("untitled - Corvanta");
    // A window constructed later takes over this place.
    gInstance = this;

    txtInfo = new WarningsPanel(this);
    setCentralWidget(txtInfo);

    auto* panel = new QWidget(this);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(2, 0, 2, 0);
    m_statusPicture = new QLabel(panel);
    m_statusText = new QLabel(panel);
    layout->addWidget(m_statusPicture);
    layout->addWidget(m_statusText, 1);
    statusBar()->setObjectName("StatusBar1");
    statusBar()->addWidget(panel, 1);

    buildMenus();
    setWarningSink(this);
}

frmDesigner::~frmDesigner() {
    // Both registrations are cleared only if they still point here, so destroying an older window
    // does not unregister a newer one.
    if (warningSink() == this)
        setWarningSink(nullptr);
    if (gInstance == this)
        gInstance = nullptr;
}

frmDesigner* frmDesigner::instance() { return gInstance; }

void frmDesigner::buildMenus() {
    mnuFile = menuBar()->addMenu("&File");
    // Entry 0 is the separator above the recent paths and entries 1 to 5 hold the paths. They are
    // created hidden, and Form_Load() shows those it has a path for.
    for (size_t i = 0; i < mnuRecent.size(); ++i) {
        QAction* a = mnuFile->addAction(QString());
        a->setObjectName(QString("mnuRecent%1").arg(i));
        a->setVisible(false);
        if (i == 0)
            a->setSeparator(true);
        mnuRecent[i] = a;
    }
    mnuFile->addSeparator();
    QAction* exit = mnuFile->addAction("E&xit");
    exit->setObjectName("mnuExit");
    // Goes through close() so that leaving by the menu meets the same save question in
    // closeEvent() as closing the window does.
    connect(exit, &QAction::triggered, this, [this] { close(); });
}

void frmDesigner::Form_Load() {
    const ProgramSettings& s = Settings();
    // A stored width or height of 0 leaves the window at its present size.
    if (s.DisplayWidth > 0 && s.DisplayHeight > 0)
        resize(toPixels(s.DisplayWidth), toPixels(s.DisplayHeight));
    move(toPixels(s.DisplayLeft), toPixels(s.DisplayTop));
    // Only the maximised state is restored; a window stored as minimised (1) opens in its normal
    // state. The size and place are set first, which gives the window a normal geometry to return
    // to.
    if (s.DisplayState == 2)
        setWindowState(Qt::WindowMaximized);
    bool any = false;
    // Menu entry i takes stored path i - 1, since entry 0 is the separator. An empty path hides
    // its entry, and the separator appears only if at least one path is present.
    for (size_t i = 1; i < mnuRecent.size(); ++i) {
        QString path = QString::fromStdString(s.Recent[i - 1]);
        mnuRecent[i]->setText(path);
        mnuRecent[i]->setVisible(!path.isEmpty());
        any = any || !path.isEmpty();
    }
    mnuRecent[0]->setVisible(any);
}

void frmDesigner::setStatusText(const QString& text) { m_statusText->setText(text); }

QString frmDesigner::statusText() const { return m_statusText->text(); }

void frmDesigner::setStatusPicture(const QPixmap& picture) { m_statusPicture->setPixmap(picture); }

// The level is not used: messages of whatever level go to the top of the same panel.
void frmDesigner::addWarning(int, const std::string& text) {
    txtInfo->prepend(QString::fromStdString(text));
}

// True at once when no design is open or nothing has changed. Otherwise No goes on, Yes goes on
// only if SaveVehicle() reports success, and Cancel or another answer stops the caller.
bool frmDesigner::AskToSaveChanges() {
    if (!VehicleOpen || !bChangedFlag)
        return true;
    MsgResult answer = dialogs().messageBox("Save changes to current vehicle?",
                                            MsgButtons::YesNoCancel, MsgIcon::Information,
                                            "Save Confirmation");
    switch (answer) {
    case MsgResult::No:
        return true;
    case MsgResult::Yes:
        return SaveVehicle();
    default:
        return false;
    }
}

void frmDesigner::LoadNewVehicle() {
    // Asked before anything is reset, so a refusal leaves the present design and its title, path
    // and flags as they were.
    if (!AskToSaveChanges())
        return;
    releaseDesignEngine();
    setWindowTitle("untitled - Corvanta");
    CurrentFilePath = "untitled";
    bChangedFlag = false;
    HasFileName = false;
    VehicleOpen = true;
    // The panel is emptied before the first-task message is added, otherwise the message would be
    // wiped too.
    txtInfo->setText(QString());
    AddWarning(1, kFirstTask);

    const ProgramSettings& s = Settings();
    DesignEngine& engine = oDesignEngine();
    engine.SetWarningPanel(this);
    engine.SetFormatCode(s.FormatCode);
    if (!engine.AddComponent(1, "1_", "", 44, "Body", false))
        return;
    // The key must be the one passed to AddComponent() above.
    Component& body = engine.components().Item("1_");
    body.set("Datatype", Value(int16_t(1)));
    body.set("BattleSuit", Value("none"));
    body.set("key", Value("1_"));
    body.set("component", Value("Body"));
    body.set("Image", Value(int16_t(44)));
    body.set("Description", Value("Body"));
    body.set("customDescription", Value("Body"));
    body.set("Author", Value(s.AuthorName));
    body.set("CopyrightDate", Value(s.AuthorCopyright));
    body.set("Email", Value(s.AuthorEmail));
    body.set("URL", Value(s.AuthorURL));
    body.set("Header", Value(s.AuthorHeader));
    body.set("Footer", Value(s.AuthorFooter));
    body.set("UseSurfaceAreaTable", Value(s.UseSurfaceAreaTable));
    engine.RecalculateVehicle();
    setStatusText(QString::fromStdString(body.get("PrintOutput").toString()));
}

bool frmDesigner::LoadVehicle(const QString& path) {
    // Reading vehicle files is not part of this build yet: every load fails
    // the way an unreadable file does and leaves a new design.
    Q_UNUSED(path);
    dialogs().messageBox("Unable to load file.  Vehicle file is either invalid or corrupt.");
    VehicleOpen = false;
    LoadNewVehicle();
    return false;
}

bool frmDesigner::SaveVehicle() {
    if (!HasFileName)
        return mnuSaveAs_Click();
    return false;
}

bool frmDesigner::mnuSaveAs_Click() {
    FileDialogRequest request;
    request.title = "Save Vehicle As";
    request.initialDir = Settings().VehiclesSavePath;
    request.filter = "Vehicle Files (*.veh)|*.veh";
    request.defaultExt = "veh";
    std::optional<std::string> path = dialogs().saveFile(request);
    if (!path)
        return false;
    AddWarning(1, "Error in mnuSaveAs_Click:  Vehicle files cannot be written by this build.");
    return false;
}

// Minimised is tested first because Qt can report a window as minimised and maximised at once;
// such a window gives 1.
int frmDesigner::windowStateCode() const {
    if (isMinimized())
        return 1;
    if (isMaximized())
        return 2;
    return 0;
}

SettingsWindowState frmDesigner::settingsSnapshot() const {
    SettingsWindowState w;
    // Without a primary screen the size is recorded as 0 by 0 instead of reading through a null
    // pointer.
    QSize screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size()
                                                     : QSize(0, 0);
    w.screenWidth = toTwips(screen.width());
    w.screenHeight = toTwips(screen.height());
    w.windowState = windowStateCode();
    // pos() and width() are the counterparts of the move() and resize() calls in Form_Load(), so
    // the values go back in the way they came out. A width of 800 pixels is stored as 12000 twips.
    w.top = toTwips(pos().y());
    w.left = toTwips(pos().x());
    w.width = toTwips(width());
    w.height = toTwips(height());
    const ProgramSettings& s = Settings();
    // The splitter values are carried over from the current settings, not measured from the
    // window.
    w.splitter1 = s.Splitter1;
    w.splitter2 = s.Splitter2;
    w.hSplitter = s.HSplitter;
    // Undoes the shift made in Form_Load(): menu entries 1 to 5 go to places 0 to 4.
    for (size_t i = 1; i < mnuRecent.size(); ++i)
        w.recentCaptions[i - 1] = mnuRecent[i]->text().toStdString();
    return w;
}

bool frmDesigner::Form_QueryUnload() { return AskToSaveChanges(); }

// The window is hidden and pending events are handled first, so it leaves the screen before the
// settings are written. The window's own name is passed on so that UnloadAllForms() does not close
// it again.
void frmDesigner::Form_Unload() {
    hide();
    QCoreApplication::processEvents();
    SaveSettings(Settings(), AppPath(), settingsSnapshot());
    releaseDesignEngine();
    UnloadAllForms(objectName());
}

void frmDesigner::closeEvent(QCloseEvent* event) {
    // A close event that comes after unloading has begun is accepted without asking or saving
    // again.
    if (m_unloaded) {
        event->accept();
        return;
    }
    bool goOn = true;
    runCommand("Form_QueryUnload", [&] { goOn = Form_QueryUnload(); });
    if (!goOn) {
        event->ignore();
        return;
    }
    // Set before Form_Unload() runs, because that method processes events and a second close could
    // arrive during it.
    m_unloaded = true;
    runCommand("Form_Unload", [&] { Form_Unload(); });
    event->accept();
}

// Hidden windows are skipped, and a window that refuses to close stays open, since the result of
// close() is not looked at.
void UnloadAllForms(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() != name && w->isVisible())
            w->close();
    }
}

} // namespace corvanta
